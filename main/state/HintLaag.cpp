/*
 * Holds the one shared hint layer, built on the first gedeeld() call.
 */
#include "state/HintLaag.h"

HintLaag& HintLaag::gedeeld()
{
    static HintLaag laag;
    return laag;
}
