#pragma once

#include <QColor>

#include <algorithm>
#include <cmath>

// The contrast ratio of two opaque colours, as the accessibility guidelines define it.
inline double contrast(const QColor& a, const QColor& b)
{
    const auto kanaal = [](double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    const auto licht = [&kanaal](const QColor& k) {
        return 0.2126 * kanaal(k.redF()) + 0.7152 * kanaal(k.greenF()) + 0.0722 * kanaal(k.blueF());
    };
    const double la = licht(a);
    const double lb = licht(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}
