#pragma once

#include "look/TekstStijl.h"
#include "look/TekstZetsel.h"

#include <QList>
#include <QString>
#include <QWidget>

// One line under a choice that explains it, and can name the recommended
// option in the signal colour. Only the first line ever shows.
class SegHint : public QWidget {
public:
    struct Inhoud {
        QString tekst;
        bool aanbevolen = false;  // the current choice is the recommended one
        QString aanbevolenNaam;   // the recommended option's name
        bool alternatief = false; // point to the recommended option by name
        bool geheelGroen = false; // mark the whole text instead
    };

    explicit SegHint(Inhoud inhoud, QWidget* ouder = nullptr);
    void zet(Inhoud inhoud);
    const Inhoud& inhoud() const { return m_inhoud; }

    // The parts as they are typeset.
    static QList<TekstDeel> delen(const Inhoud& inhoud);

    static constexpr qreal boven = 5;
    static constexpr qreal regelhoogte = *Stijlen::toelichting.regelhoogte;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    Inhoud m_inhoud;
};
