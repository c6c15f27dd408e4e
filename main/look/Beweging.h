#pragma once

#include <QEasingCurve>

// The two eases every motion of the screen uses: an arrival that slows hard
// at the end, and a softer one for hover and selection.
QEasingCurve aankomstCurve();
QEasingCurve zachteCurve();
