#pragma once

// The cubic Bezier timing curve from (0, 0) to (1, 1) through the control points
// (x1, y1) and (x2, y2), as CSS's cubic-bezier: the y at progress x. Views that
// run on their own clock ease their phase with it. Nothing is clamped.
namespace Bezier {

double waarde(double x, double x1, double y1, double x2, double y2);

} // namespace Bezier
