#pragma once

#include "look/Animatieklok.h"

// The two eases every motion of the screen uses, as the cubic Bezier timing
// curves the screens give: an arrival that slows hard at the end, and a softer
// one for hover and selection.
Verloop aankomstVerloop();
Verloop zachtVerloop();
