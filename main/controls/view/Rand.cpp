/*
 * Builds a border as the area between two rounded rectangles and paints it over a filled plate, so
 * its thickness lies wholly inside the given rectangle.
 */
#include "controls/view/Rand.h"

#include <QPainter>

#include <algorithm>

QPainterPath Rand::pad(const QRectF& r) const
{
    QPainterPath p;
    p.setFillRule(Qt::OddEvenFill);
    const qreal buiten = std::min({straal, r.width() / 2, r.height() / 2});
    p.addRoundedRect(r, buiten, buiten);
    const QRectF binnen = r.adjusted(dikte, dikte, -dikte, -dikte);
    // A rectangle no wider or higher than twice dikte gets no hole and fills solid.
    if (binnen.width() > 0 && binnen.height() > 0) {
        // Keeps both curves concentric: a huge straal on 100 x 28 becomes 14 outside and, with
        // dikte 1, 13 inside.
        const qreal s = std::max<qreal>(0, buiten - dikte);
        p.addRoundedRect(binnen, s, s);
    }
    return p;
}

void Rand::teken(QPainter& p, const QRectF& r, const QColor& vlak, const QColor& rand) const
{
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(vlak);
    p.drawRoundedRect(r, straal, straal);
    p.setBrush(rand);
    p.drawPath(pad(r));
    p.restore();
}
