/*
 * Solves the curve's x polynomial for the parameter t, by Newton's method or else by bisection,
 * and returns y at that t.
 */
#include "look/Bezier.h"

#include <cmath>

double Bezier::waarde(double x, double x1, double y1, double x2, double y2)
{
    const double cx = 3 * x1;
    const double bx = 3 * (x2 - x1) - cx;
    // The three coefficients sum to 1, so X(1) = 1, and with no constant term X(0) = 0.
    const double ax = 1 - cx - bx;
    const double cy = 3 * y1;
    const double by = 3 * (y2 - y1) - cy;
    const double ay = 1 - cy - by;
    const auto X = [&](double t) { return ((ax * t + bx) * t + cx) * t; };
    const auto Y = [&](double t) { return ((ay * t + by) * t + cy) * t; };

    // Newton first: fast and exact enough almost everywhere.
    double t = x;
    for (int i = 0; i < 8; ++i) {
        const double e = X(t) - x;
        if (std::abs(e) < 1e-6)
            return Y(t);
        const double d = (3 * ax * t + 2 * bx) * t + cx;
        if (std::abs(d) < 1e-6)
            break;
        t -= e / d;
    }
    // Bisection where the slope is flat or Newton wandered off.
    double lo = 0;
    // Halving relies on X rising over 0 to 1, as it does with x1 and x2 in that range.
    double hi = 1;
    t = x;
    while (lo < hi) {
        const double v = X(t);
        if (std::abs(v - x) < 1e-6)
            break;
        (v < x ? lo : hi) = t;
        const double w = hi - lo;
        t = lo + w / 2;
        if (w < 1e-7)
            break;
    }
    return Y(t);
}
