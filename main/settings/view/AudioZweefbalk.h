#pragma once

#include "look/Animatieklok.h"

#include <QWidget>

class Knop;
class LadeStaat;
class QGraphicsOpacityEffect;
class Regel;
class TekstBlok;

// The save bar the drawer floats over the bottom of the audio page while that
// page asks for it: a line, then Save & start with, while nothing can be
// saved, the reason beside it, and when a save did not happen, why (the
// page's own bar is out of sight). It rises 6 into place as it fades in and goes
// at once. The drawer only shows it and runs the page's save.
class AudioZweefbalk : public QWidget {
public:
    AudioZweefbalk(LadeStaat& lade, QWidget* ouder);

    Knop* knop() const { return m_knop; }
    Regel* hint() const { return m_hint; }
    TekstBlok* fout() const { return m_fout; }
    // The shadow under the bar, a layer of its own that lets every click through.
    QWidget* schaduw() const { return m_schaduw; }
    // How far the bar has come in: 0 just appeared, 1 in place.
    qreal deel() const { return m_deel; }
    const Animatie& komst() const { return m_komst; }

    // Lays bar and shadow along the bottom of a page area of this size.
    void plaats(const QSize& vlak);

    static constexpr int links = 2;
    static constexpr int rechts = 8;
    static constexpr int opzij = 22;
    static constexpr int bovenOnder = 12;
    static constexpr int tussen = 12;
    static constexpr qreal komtVan = 6;
    static constexpr int komstDuur = 200; // ms

protected:
    void paintEvent(QPaintEvent*) override;

private:
    class Schaduw;
    void werkBij();
    void toon(bool aan);
    void zetDeel(qreal deel);

    LadeStaat& m_lade;
    Knop* m_knop = nullptr;
    Regel* m_hint = nullptr;
    TekstBlok* m_fout = nullptr;
    QWidget* m_schaduw = nullptr;
    QGraphicsOpacityEffect* m_dekking = nullptr;
    Animatie m_komst;
    qreal m_deel = 1;
    QSize m_vlak;
};
