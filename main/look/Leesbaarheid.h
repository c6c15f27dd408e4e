#pragma once

#include <QColor>
#include <QRectF>

#include <optional>

class QPainter;

// How a text's colour stands out from what lies behind it.
namespace Kleur {

// a laid over b by a's opacity, as the eye sees it; opaque.
QColor over(const QColor& a, const QColor& b);
// The contrast ratio of two opaque colours by their relative luminance, 1 to 21.
double contrastTussen(const QColor& a, const QColor& b);
// The colour in its own hue, lighter on a dark ground or darker on a light
// one, just far enough to read on grond at minimum:1; as it is where it
// already does. Opacity stays.
QColor leesbaarOp(const QColor& kleur, const QColor& grond, double minimum = 4.5);
// The ring a colour dot needs to stand out at minimum:1 from the ground it lies
// on (a selection in the accent colour): white or black, whichever sets the
// dot's colour off more; none where the dot already stands out.
std::optional<QColor> stipRing(const QColor& stip, const QColor& grond, double minimum = 3);
// The dot in vak, with its ring around it where the ground asks for one.
void tekenStip(QPainter& p, const QRectF& vak, const QColor& stip, const QColor& grond);
inline constexpr qreal stipRingDikte = 1.5;

} // namespace Kleur
