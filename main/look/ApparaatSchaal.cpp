/*
 * Takes the size of the horizontal scale, so a mirrored painter counts too.
 */
#include "look/ApparaatSchaal.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

qreal apparaatSchaal(const QPainter& p)
{
    return std::max(std::abs(p.deviceTransform().m11()), qreal(1));
}
