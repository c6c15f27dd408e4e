#pragma once

#include "onboarding/model/RondleidingStaat.h"
#include "onboarding/model/TourStap.h"

// Puts a tour step's examples on the screen as the tour does (the screen's
// windows closed and columns unfolded, as a step leaves them); the tour's
// overlay going takes them away again (RondleidingStaat::opruimen).
inline void toonTourVoorbeeld(RondleidingStaat& rondleiding, const TourToestand& t)
{
    rondleiding.toepassen(t, &rondleiding, [] {});
}
