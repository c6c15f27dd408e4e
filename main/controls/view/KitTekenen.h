#pragma once

#include "look/TekstLijn.h"

#include <QPainterPath>
#include <QRectF>
#include <QString>

#include <optional>


class QPainter;
class QWidget;

// Drawing pieces the kit's painted controls share.
namespace KitTekenen {

// A length rounded to whole device pixels of the painter's device.
qreal opPixel(const QPainter& p, qreal lengte);

// The ring where the keyboard stands: 2 wide in the focus colour, just inside vak.
void focusRing(QPainter& p, const QRectF& vak, qreal straal);
void focusRing(QPainter& p, const QRectF& vak, qreal straal, const QColor& kleur);
// The ring's colour over a face the strong accent fills this far (0 to 1, as a
// chosen segment fades in): the focus colour turns to the look's ring for a filled face.
QColor ringKleur(qreal vol);
constexpr qreal focusDikte = 2;

// An optional icon and a one-line label side by side, both centred vertically
// unless the icon is given its own place under the line's top.
// The icon takes the label's colour.
struct Label {
    QString icoon; // empty: no icon
    qreal icoonMaat = 0;
    qreal tussenruimte = 0;
    Regel::Inhoud tekst;
    bool leegVak = false; // without an icon its room stays, empty
    std::optional<qreal> icoonBoven {}; // the icon's top under the line's top; none: centred

    qreal breedte() const;
    // Draws from x in a box of the given height starting at the widget's top;
    // the icon's corner lands on a whole point of the window.
    void teken(QPainter& p, const QWidget* widget, qreal x, qreal hoogte) const;
};

} // namespace KitTekenen
