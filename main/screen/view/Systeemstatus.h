#pragma once

#include "core/MotorStaat.h"

#include <QList>
#include <QString>
#include <QWidget>

#include <array>

class SysteemPlek;

// The card of system figures in the right panel: this app's processor and
// memory use, the speech models' GPU memory, and, when asked for or when a
// battery is known, the figures of the whole machine. A missing figure hides
// its row.
class Systeemstatus : public QWidget {
public:
    using Statistiek = MotorStaat::Statistiek;

    // One of the card's eight places, as the figures fill it.
    struct Plek {
        enum class Soort { kop, rij };
        int nummer = 0; // 1 to 8, the place in the card
        Soort soort = Soort::rij;
        QString label;  // a heading's text, or a row's label
        QString waarde; // a row's figure
        QString tipSleutel; // text key of the row's tooltip, or empty
        bool operator==(const Plek&) const = default;
    };

    static constexpr qreal breedte = 176;
    static constexpr qreal hoek = 7;

    explicit Systeemstatus(QWidget* ouder = nullptr);

    // The places shown, in order; texts in English for "en", else Dutch.
    static QList<Plek> plekken(const Statistiek& stat, bool totaal);

    // Repaints only what changed.
    void zet(const Statistiek& stat, bool totaal, const QString& taal);
    // The shown places' widgets, in order (tests).
    QList<QWidget*> getoond() const;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QWidget* m_titel = nullptr;
    std::array<SysteemPlek*, 8> m_plekken{};
};
