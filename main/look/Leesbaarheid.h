#pragma once

#include <QColor>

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

} // namespace Kleur
