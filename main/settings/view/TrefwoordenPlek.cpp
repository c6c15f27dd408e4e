#include "settings/view/WeergavePagina.h"

// Until the keyword tab is built: an empty stretch in the page's frame.
QWidget* maakTrefwoordenTab(SchermStaat&)
{
    auto* leeg = new PaginaKader;
    leeg->setObjectName(QStringLiteral("trefwoordenTab"));
    return leeg;
}
