#pragma once

#include <QColor>
#include <QPointF>
#include <QRectF>
#include <QString>

class QPainter;
class QWidget;

// The square face of the small icon buttons: a 28 pt square with a rounded
// plate and an icon centred on it. Knoppen::icoon28 is the button; painted
// controls of their own draw the same face with these.
namespace Knop28 {

inline constexpr qreal maat = 28;
inline constexpr qreal hoek = 5;

// Fills the rounded 28 pt face at the painter's origin.
void tekenVlak(QPainter& p, const QColor& kleur);
// Draws a named icon centred in vak (the widget's coordinates) the way Icoon
// does: its corner on a whole point of the window unless it is moved.
void tekenIcoon(QPainter& p, const QWidget* w, const QString& naam, qreal grootte, const QColor& kleur,
                const QRectF& vak, QPointF verschuiving = {});

} // namespace Knop28
