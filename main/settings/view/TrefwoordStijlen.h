#pragma once

#include "look/TekstStijl.h"

// The keyword tab's text styles, beside the table's own: a group's word chips,
// the presets heading and its pills.
namespace Stijlen {

inline constexpr TekstStijl woordChip {.grootte = 12, .regelhoogte = 16};
inline constexpr TekstStijl presetsKop {.grootte = 12, .gewicht = Gewicht::semibold, .regelhoogte = 16.8};
inline constexpr TekstStijl presetNaam {.grootte = 12, .regelhoogte = 16};
inline constexpr TekstStijl presetAantal {.grootte = 10.5, .regelhoogte = 16};

} // namespace Stijlen
