/*
 * Paints the face shared by the small icon buttons: a rounded plate, and over it a named icon
 * whose corner is settled in window coordinates.
 */
#include "controls/view/Knop28.h"

#include "look/Icoon.h"
#include "look/SVGIcoon.h"

#include <QPainter>
#include <QPainterPath>
#include <QWidget>

namespace Knop28 {

void tekenVlak(QPainter& p, const QColor& kleur)
{
    QPainterPath vlak;
    vlak.addRoundedRect(QRectF(0, 0, maat, maat), hoek, hoek);
    p.fillPath(vlak, kleur);
}

void tekenIcoon(QPainter& p, const QWidget* w, const QString& naam, qreal grootte, const QColor& kleur,
                const QRectF& vak, QPointF verschuiving)
{
    const SVGIcoon* icoon = SVGIcoon::vind(naam);
    // An unknown name draws nothing.
    if (!icoon)
        return;
    const QWidget* venster = w->window();
    const QPointF oorsprong = (venster == w ? QPointF() : QPointF(w->mapTo(venster, QPoint()))) + vak.topLeft();
    // The corner is worked out from vak's place in the window; adding vak.topLeft() gives it in
    // the widget's coordinates again.
    const QPointF hoekpunt = Icoon::hoekpunt(oorsprong, vak.size(), grootte, verschuiving) + vak.topLeft();
    icoon->teken(p, Icoon::tekenKleur(kleur), QRectF(hoekpunt, QSizeF(grootte, grootte)));
}

} // namespace Knop28
