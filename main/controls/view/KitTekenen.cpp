/*
 * Measures and paints an icon with its label, and paints the focus ring. Label::breedte and
 * Label::teken apply the same rule for the icon's room, so a caller can place a label by its width
 * before drawing it.
 */
#include "controls/view/KitTekenen.h"

#include "look/ApparaatSchaal.h"
#include "look/Icoon.h"
#include "look/Kleur.h"
#include "look/SVGIcoon.h"

#include <QPainter>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace KitTekenen {

qreal opPixel(const QPainter& p, qreal lengte)
{
    // At scale 1.5 a length of 3.4 is 5.1 device pixels, rounded to 5, which comes back as 3.33.
    const qreal schaal = apparaatSchaal(p);
    return std::round(lengte * schaal) / schaal;
}

qreal Label::breedte() const
{
    const qreal tekstBreedte = Regel::kader(tekst).breedte;
    if (icoon.isEmpty() && !leegVak)
        return tekstBreedte;
    return icoonMaat + tussenruimte + tekstBreedte;
}

void Label::teken(QPainter& p, const QWidget* widget, qreal x, qreal hoogte) const
{
    const TekstLijn lijn = Regel::lijnVoor(tekst);
    const qreal lijnTop = opPixel(p, (hoogte - lijn.hoogte) / 2);
    if (!icoon.isEmpty() || leegVak) {
        // An icon name that is not found draws nothing, yet x still moves on below, in step with
        // breedte.
        if (const SVGIcoon* beeld = icoon.isEmpty() ? nullptr : SVGIcoon::vind(icoon)) {
            const QWidget* venster = widget->window();
            const QPointF widgetPlek = venster == widget ? QPointF() : QPointF(widget->mapTo(venster, QPoint()));
            const QPointF vak(x, icoonBoven ? lijnTop + *icoonBoven : (hoogte - icoonMaat) / 2);
            // The correction is worked out from the icon's place in the window, because a whole
            // point within the widget says nothing about where the widget itself lies.
            const QPointF hoek = vak + Icoon::hoekpunt(widgetPlek + vak, QSizeF(icoonMaat, icoonMaat), icoonMaat, {});
            beeld->teken(p, Icoon::tekenKleur(tekst.kleur), QRectF(hoek, QSizeF(icoonMaat, icoonMaat)));
        }
        x += icoonMaat + tussenruimte;
    }
    p.save();
    p.translate(x, lijnTop);
    lijn.tekenDun(p, Regel::kader(tekst).breedte, 0);
    p.restore();
}

} // namespace KitTekenen

void KitTekenen::focusRing(QPainter& p, const QRectF& vak, qreal straal)
{
    focusRing(p, vak, straal, Kleur::focus());
}

QColor KitTekenen::ringKleur(qreal vol)
{
    return Kleur::meng(Kleur::focusOpVlak(), Kleur::focus(), std::clamp(vol, 0.0, 1.0));
}

void KitTekenen::focusRing(QPainter& p, const QRectF& vak, qreal straal, const QColor& kleur)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(kleur, focusDikte));
    // A pen straddles its path, so moving in by half its width, 1 of 2, keeps the whole stroke
    // inside vak.
    const qreal half = focusDikte / 2;
    p.drawRoundedRect(vak.adjusted(half, half, -half, -half), straal, straal);
    p.restore();
}
