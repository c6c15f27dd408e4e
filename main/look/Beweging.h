#pragma once

#include "look/Animatieklok.h"

#include <functional>

#include <QEasingCurve>

class QVariantAnimation;

// The two eases every motion of the screen uses: an arrival that slows hard
// at the end, and a softer one for hover and selection.
QEasingCurve aankomstCurve();
QEasingCurve zachteCurve();
// The same two as the cubic Bezier timing curves the screens give, for the animation clock.
Verloop aankomstVerloop();
Verloop zachtVerloop();

// Sets a 0-to-1 animation up to call stap on every step; gives it back.
QVariantAnimation* menging(QVariantAnimation* a, int duurMs, const QEasingCurve& curve, std::function<void(qreal)> stap);
// Runs it to tot from van, where the value stands now, so a reversal halfway does not jump.
void mengNaar(QVariantAnimation* a, qreal van, qreal tot);
