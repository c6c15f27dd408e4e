#pragma once

#include "state/SchermStaat.h"
#include "transcript/view/TranscriptVlak.h"

// The feed pane's models, out of a whole screen state.
inline TranscriptVlak::Modellen feedModellen(const SchermStaat& s)
{
    return {s.transcriptGebied(), s.afgeleid(), s.motor(), s.lade(), s.panelen(), s.zijbalk(), s.lan(), s.rondleiding().omhoog};
}
