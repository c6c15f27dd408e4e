#pragma once

#include <QPainterPath>
#include <QRectF>

class QColor;
class QPainter;

// A thin border as a filled ring: the outline of a rounded rectangle dikte
// thick. Fill it with the odd-even rule (the path's own); a huge straal gives
// a capsule.
struct Rand {
    qreal straal = 0;
    qreal dikte = 1;

    QPainterPath pad(const QRectF& r) const;
    // The rounded plate r filled with vlak, and this border on it in rand.
    void teken(QPainter& p, const QRectF& r, const QColor& vlak, const QColor& rand) const;
};
