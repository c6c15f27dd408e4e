/*
 * Decides whether a kept picture may stand in for drawing, and makes the empty one.
 */
#include "look/BewaardBeeld.h"

#include <cmath>

std::optional<qreal> BeeldKopie::exacteSchaal(const QPainter& p)
{
    const QTransform t = p.deviceTransform();
    const qreal s = t.m11();
    const auto heel = [](qreal v) { return v == std::round(v); };
    // The compares are exact: a mirrored, unevenly scaled or slightly shifted painter gets none.
    if (t.type() > QTransform::TxScale || t.m22() != s || s < 1 || !heel(t.dx()) || !heel(t.dy()) || p.opacity() != 1
        || p.compositionMode() != QPainter::CompositionMode_SourceOver)
        return std::nullopt;
    return s;
}

QImage BeeldKopie::leeg(QSize maat, qreal schaal)
{
    // Rounded up, so 33 points at 1.5 get 50 pixels and the edge is kept.
    QImage beeld(int(std::ceil(maat.width() * schaal)), int(std::ceil(maat.height() * schaal)),
                 QImage::Format_ARGB32_Premultiplied);
    beeld.setDevicePixelRatio(schaal);
    beeld.fill(Qt::transparent);
    return beeld;
}
