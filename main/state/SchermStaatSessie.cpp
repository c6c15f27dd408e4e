// The session entry points; the work itself lives in the showfile model.
#include "state/SchermStaat.h"

void SchermStaat::nieuweSessie(bool vergeetMacs)
{
    showfiles().nieuweSessie(vergeetMacs);
}

void SchermStaat::bewaarEnNieuweSessie()
{
    showfiles().bewaarEnNieuweSessie();
}

void SchermStaat::stuurTrefwoorden(const QList<QJsonObject>& groepen)
{
    showfiles().stuurTrefwoorden(groepen);
}
