/*
 * Makes the keywords tab without a parent and returns it as a plain QWidget.
 */
#include "settings/view/TrefwoordenTab.h"
#include "settings/view/WeergavePagina.h"

QWidget* maakTrefwoordenTab(TrefwoordStaat& trefwoorden, LadeStaat& lade)
{
    return new TrefwoordenTab(trefwoorden, lade);
}
