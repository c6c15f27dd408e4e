#pragma once

#include "screen/view/Balken.h"
#include "screen/view/Bovenbalk.h"
#include "screen/view/Kolommen.h"
#include "screen/view/RechterPaneel.h"

class SchermStaat;

// What each part of the main screen is given of the state; the main screen, the
// tests and the gallery build the parts with these. Apart from Hoofdscherm.h so
// that its users do not take in every bar's header.
namespace HoofdschermDelen {
KolomDelen kolommen(SchermStaat& staat, AppFeiten feiten);
Bovenbalk::Modellen bovenbalk(SchermStaat& staat);
Balken::Modellen balken(SchermStaat& staat);
RechterPaneel::Modellen rechterPaneel(SchermStaat& staat);
} // namespace HoofdschermDelen
