#pragma once

#include "look/TekstStijl.h"
#include "look/TekstZetsel.h"

#include <QList>
#include <QString>
#include <QWidget>

// A line under a choice that explains it, and can name the recommended
// option in the signal colour. A text longer than its width wraps, and the
// hint grows to show all of it: the recommendation is the part that matters.
class SegHint : public QWidget {
public:
    struct Inhoud {
        QString tekst {};
        bool aanbevolen = false;  // the current choice is the recommended one
        QString aanbevolenNaam {}; // the recommended option's name
        bool alternatief = false; // point to the recommended option by name
        bool geheelGroen = false; // mark the whole text instead
        bool operator==(const Inhoud&) const = default;
    };

    explicit SegHint(Inhoud inhoud, QWidget* ouder = nullptr);
    void zet(Inhoud inhoud);
    const Inhoud& inhoud() const { return m_inhoud; }

    // The parts as they are typeset.
    static QList<TekstDeel> delen(const Inhoud& inhoud);

    static constexpr qreal boven = 5;
    static constexpr qreal regelhoogte = *Stijlen::toelichting.regelhoogte;

    QSize sizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int breedte) const override;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    TekstZetsel zetsel(qreal breedte) const;
    void ververs();

    Inhoud m_inhoud;
    // The last height asked for, by width: a layout asks the same one often.
    mutable int m_gemetenBreedte = -1;
    mutable int m_gemetenHoogte = 0;
};
