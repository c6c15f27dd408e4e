#pragma once

#include "sidebar/view/Bezier.h"

#include <QDateTime>

#include <algorithm>
#include <array>
#include <functional>

// The indicators take their time from a clock (ms since 1970) that tests set,
// so a fade or a breath is drawn at a chosen moment without waiting.
using SignaalKlok = std::function<double()>;

inline SignaalKlok echteSignaalKlok()
{
    return [] { return double(QDateTime::currentMSecsSinceEpoch()); };
}

// Seconds since 1 January 2001 UTC: the phase of the breathing pictures, so
// every lamp and simulated meter on screen moves in step.
inline double signaalSeconden(double ms)
{
    return ms / 1000 - 978307200.0;
}

// One value moving from where it stood towards a target over a time, eased by
// a timing curve; evaluated at any moment of the clock.
struct Overgang {
    using Curve = std::array<double, 4>;
    static constexpr Curve lineair{0, 0, 1, 1};
    static constexpr Curve aankomst{0.16, 1.0, 0.3, 1.0};
    static constexpr Curve zacht{0.22, 0.61, 0.36, 1.0};

    double van = 0;
    double naar = 0;
    double begin = 0;
    double duur = 0;
    Curve curve = lineair;

    double waarde(double nu) const
    {
        if (duur <= 0 || nu >= begin + duur)
            return naar;
        const double x = std::clamp((nu - begin) / duur, 0.0, 1.0);
        const double y = curve == lineair ? x : Bezier::waarde(x, curve[0], curve[1], curve[2], curve[3]);
        return van + (naar - van) * y;
    }
    bool loopt(double nu) const { return duur > 0 && nu < begin + duur; }

    // From wherever it stands now, so a reversal halfway does not jump.
    void naarToe(double doel, double nu, double duurMs, Curve c)
    {
        van = waarde(nu);
        naar = doel;
        begin = nu;
        duur = duurMs;
        curve = c;
    }
    void meteen(double doel)
    {
        van = naar = doel;
        duur = 0;
    }
};

#include <QVariantAnimation>
#include <QWidget>

// Repaints w on every animation frame while it runs; the widget starts it
// when something moves and stops it when nothing does.
inline QVariantAnimation* beeldslagVoor(QWidget* w)
{
    auto* a = new QVariantAnimation(w);
    a->setStartValue(0.0);
    a->setEndValue(1.0);
    a->setDuration(1000);
    a->setLoopCount(-1);
    QObject::connect(a, &QVariantAnimation::valueChanged, w, [w] { w->update(); });
    return a;
}

inline void houdBeeldslag(QVariantAnimation* a, bool nodig)
{
    if (nodig && a->state() != QAbstractAnimation::Running)
        a->start();
    else if (!nodig && a->state() != QAbstractAnimation::Stopped)
        a->stop();
}
