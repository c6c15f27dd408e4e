/*
 * Decides from the start-up, showfile, engine and sidebar models whether the set-up screen shows.
 */
#include "state/SchermStaat.h"

bool SchermStaat::toonInstelscherm() const
{
    return !opstart().setupOvergeslagen() && !opstart().sessieKeuze() && !showfiles().showfilesOpen()
        && motor().configOntvangen() && motor().verbinding() == Verbinding::verbonden && zijbalk().kanalen().isEmpty();
}
