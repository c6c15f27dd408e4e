#pragma once

#include "controls/view/Knop.h"

// The old name of a button that paints itself, for views that still use it.
using KnopBasis = Knop;
