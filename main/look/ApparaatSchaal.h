#pragma once

#include <QtGlobal>

class QPainter;

// Pixels per point where the painter's strokes end up, at least 1. A widget
// rendered into an image paints through its own device, whose ratio is the
// screen's, not the image's; the painter's transform knows the real one.
qreal apparaatSchaal(const QPainter& p);
