/*
 * Holds drawing helpers shared by controls: a ring path, an offscreen layer for fading a whole
 * drawing, rounding to device pixels, and a label with an optional icon. Layer and rounding take
 * their scale from the painter's transform, so both follow the resolution really drawn at. The
 * label uses the rounding to place its text.
 */
#include "controls/KitTekenen.h"

#include "look/Icoon.h"
#include "look/SVGIcoon.h"

#include <QImage>
#include <QPainter>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace KitTekenen {

QPainterPath ring(const QRectF& r, qreal straal, qreal dikte)
{
    // A 100 × 40 rectangle with radius 30 gets corners of 20. With thickness 2 the inner shape is
    // 96 × 36 with corners of 18, so the band stays even around the bends; the odd-even fill
    // leaves that inner shape open.
    const qreal hoek = std::min({straal, r.width() / 2, r.height() / 2});
    QPainterPath pad;
    pad.setFillRule(Qt::OddEvenFill);
    pad.addRoundedRect(r, hoek, hoek);
    const QRectF binnen = r.adjusted(dikte, dikte, -dikte, -dikte);
    if (binnen.width() > 0 && binnen.height() > 0) {
        const qreal binnenHoek = std::max<qreal>(0, hoek - dikte);
        pad.addRoundedRect(binnen, binnenHoek, binnenHoek);
    }
    return pad;
}

namespace {

// Pixels per point where the painter ends up; a widget rendered into an image
// paints through its own device, so the device's ratio may not be the one drawn at.
qreal schaalVan(const QPainter& p)
{
    return std::max(std::abs(p.deviceTransform().m11()), qreal(1));
}

} // namespace

void alsLaag(QPainter& p, const QSize& maat, qreal dekking, const std::function<void(QPainter&)>& teken)
{
    const qreal schaal = schaalVan(p);
    // Rounded up so that a part pixel at the edge is not lost: 33 points at scale 1.5 make 49.5,
    // so 50 pixels.
    QImage laag(QSize(int(std::ceil(maat.width() * schaal)), int(std::ceil(maat.height() * schaal))),
                QImage::Format_ARGB32_Premultiplied);
    if (laag.isNull())
        return;
    laag.setDevicePixelRatio(schaal);
    laag.fill(Qt::transparent);
    {
        QPainter l(&laag);
        l.setRenderHints(p.renderHints());
        teken(l);
    }
    p.save();
    // The opacity applies once to the finished image, so overlapping shapes inside it do not show
    // through each other.
    p.setOpacity(p.opacity() * dekking);
    p.drawImage(QPointF(0, 0), laag);
    p.restore();
}

qreal opPixel(const QPainter& p, qreal lengte)
{
    const qreal schaal = schaalVan(p);
    // At scale 1.5 a length of 10.3 is 15.45 pixels, rounded to 15, which gives 10.
    return std::round(lengte * schaal) / schaal;
}

qreal Label::breedte() const
{
    const qreal tekstBreedte = Regel::kader(tekst).breedte;
    if (icoon.isEmpty())
        return tekstBreedte;
    return icoonMaat + tussenruimte + tekstBreedte;
}

void Label::teken(QPainter& p, const QWidget* widget, qreal x, qreal hoogte) const
{
    if (!icoon.isEmpty()) {
        if (const SVGIcoon* beeld = SVGIcoon::vind(icoon)) {
            const QWidget* venster = widget->window();
            const QPointF widgetPlek = venster == widget ? QPointF() : QPointF(widget->mapTo(venster, QPoint()));
            const QPointF vak(x, (hoogte - icoonMaat) / 2);
            const QPointF hoek = vak + Icoon::hoekpunt(widgetPlek + vak, QSizeF(icoonMaat, icoonMaat), icoonMaat, {});
            beeld->teken(p, Icoon::tekenKleur(tekst.kleur), QRectF(hoek, QSizeF(icoonMaat, icoonMaat)));
        }
        // The room is kept even when no icon is found by that name, so the text stays where
        // breedte counts it.
        x += icoonMaat + tussenruimte;
    }
    const TekstLijn lijn = Regel::lijnVoor(tekst);
    p.save();
    p.translate(x, opPixel(p, (hoogte - lijn.hoogte) / 2));
    lijn.tekenDun(p, Regel::kader(tekst).breedte, 0);
    p.restore();
}

} // namespace KitTekenen
