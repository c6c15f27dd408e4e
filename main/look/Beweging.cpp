#include "look/Beweging.h"

#include <QPointF>
#include <QVariantAnimation>

namespace {

QEasingCurve kubisch(qreal x1, qreal y1, qreal x2, qreal y2)
{
    QEasingCurve c(QEasingCurve::BezierSpline);
    c.addCubicBezierSegment(QPointF(x1, y1), QPointF(x2, y2), QPointF(1, 1));
    return c;
}

} // namespace

QEasingCurve aankomstCurve()
{
    static const QEasingCurve c = kubisch(0.16, 1.0, 0.3, 1.0);
    return c;
}

QEasingCurve zachteCurve()
{
    static const QEasingCurve c = kubisch(0.22, 0.61, 0.36, 1.0);
    return c;
}

Verloop aankomstVerloop()
{
    return Verloop::kubisch(0.16, 1.0, 0.3, 1.0);
}

Verloop zachtVerloop()
{
    return Verloop::kubisch(0.22, 0.61, 0.36, 1.0);
}

QVariantAnimation* menging(QVariantAnimation* a, int duurMs, const QEasingCurve& curve, std::function<void(qreal)> stap)
{
    a->setDuration(duurMs);
    a->setEasingCurve(curve);
    QObject::connect(a, &QVariantAnimation::valueChanged, a, [stap = std::move(stap)](const QVariant& v) { stap(v.toReal()); });
    return a;
}

void mengNaar(QVariantAnimation* a, qreal van, qreal tot)
{
    a->stop();
    a->setStartValue(van);
    a->setEndValue(tot);
    a->start();
}
