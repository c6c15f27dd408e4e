#include "settings/view/TrefwoordenTab.h"
#include "settings/view/WeergavePagina.h"

QWidget* maakTrefwoordenTab(SchermStaat& staat)
{
    return new TrefwoordenTab(staat);
}
