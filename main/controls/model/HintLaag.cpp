/*
 * Creates the shared hint layer at the first call and returns it.
 */
#include "controls/model/HintLaag.h"

HintLaag& HintLaag::gedeeld()
{
    static HintLaag laag;
    return laag;
}
