#pragma once

#include "look/Animatieklok.h"

#include <QColor>
#include <QWidget>

#include <cmath>
#include <utility>

class QPainter;

// Seconds since 1 January 2001 UTC at ms since 1970: the phase of the breathing
// pictures, so every lamp and simulated meter on screen moves in step.
inline double signaalSeconden(double ms)
{
    return ms / 1000 - 978307200.0;
}

// The lit lamp of the dot style: a disc in the channel's colour with a soft
// halo, breathing with the clock unless motion is reduced.
namespace SignaalLamp {

// The breath (0 at rest, 1 at the top) at s seconds since 1 January 2001 UTC.
double fase(double s);
// The breath in this many steps, and what a breathing lamp repaints for. A step
// grows the 17 pt ring by a fifth of a device pixel at 2x and moves its colour by
// about 2 %; each step repaints every lit lamp and the rows under it, 11 times a
// second at this count while channels talk.
inline constexpr int stappen = 8;
int stap(double fase);
// The face around midden at the given breath; `geanimeerd` adds the outer ring.
// It reaches `uitloop` points beyond its 9 x 9 pt place on every side.
void teken(QPainter& p, QPointF midden, const QColor& kleur, double fase, bool geanimeerd, bool cvd);
// The same at its breath step, copied from a face drawn once for that step where
// it lands on whole device pixels: what a breathing lamp draws.
void tekenBewaard(QPainter& p, QPointF midden, const QColor& kleur, double fase, bool geanimeerd, bool cvd);
inline constexpr qreal uitloop = 6;

} // namespace SignaalLamp

// The unlit signal dot: a faint disc with a ring, in a 9 x 9 pt frame. While not
// `zichtbaar` it keeps its place and draws nothing.
class Signaalpunt : public QWidget {
public:
    explicit Signaalpunt(QWidget* ouder = nullptr);

    void zetZichtbaar(bool zichtbaar);
    bool zichtbaar() const { return m_zichtbaar; }

    static void teken(QPainter& p, const QRectF& kader, double dekking);
    static constexpr qreal maat = 9;

    QSize sizeHint() const override { return QSize(int(maat), int(maat)); }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    bool m_zichtbaar = true;
};

// The dot style of an indicator: the unlit dot with the lamp over it,
// crossfading when the signal comes and goes. The widget holds the 9 x 9 pt
// dot centred with room for the lamp's halo around it (SignaalLamp::uitloop).
// A lit lamp breathes on the animation clock and repaints when its breath
// reaches another step.
class SignaalPuntLive : public QWidget {
public:
    explicit SignaalPuntLive(QWidget* ouder = nullptr);

    // Repaints only when something changed.
    void zet(bool aan, const QColor& kleur);
    // Fades the whole dot out or back in (idle indicators that hide).
    void zetVerborgen(bool verborgen);
    // Reduced motion: the lamp stands still. It follows the platform's wish on
    // its own; this sets it until the platform's wish changes again.
    void zetMinderBeweging(bool minder);

    bool aan() const { return m_aan; }
    QColor kleur() const { return m_kleur; }
    bool verborgen() const { return m_verborgen; }
    // At the clock's time: the lamp's opacity (the unlit dot has the rest), and the whole's.
    double lampDekking() const { return m_lamp.waarde(); }
    double dekking() const { return m_zicht.waarde(); }
    // A fade shows in this many steps, as the breath does: a step is a new picture.
    static constexpr int fadeStappen = 16;
    static double opStap(double dekking) { return std::round(dekking * fadeStappen) / fadeStappen; }
    // The 9 x 9 pt place of the dot inside the widget.
    QRectF kader() const;
    // Whether it runs on the clock's frames now (crossfading, fading or breathing).
    bool beweegt() const;
    // The breath step it drew last.
    int getekendeStap() const { return m_getekendeStap; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;
    void showEvent(QShowEvent*) override;
    void hideEvent(QHideEvent*) override;

private:
    void houdBij();
    void adem();
    void fade();

    bool m_aan = false;
    QColor m_kleur;
    bool m_verborgen = false;
    bool m_minderBeweging = false;
    bool m_eerste = true;
    bool m_eersteZicht = true;
    Animatie m_lamp;
    Animatie m_zicht;
    Beeldslag m_adem;
    int m_getekendeStap = -1;
    std::pair<double, double> m_getekendeFade{-1, -1}; // lamp and whole, on their steps
};
