#include "state/SchermStaat.h"

void SchermStaat::nieuweSessie(bool)
{
    panelen().bevestigNieuweSessie = false;
}

void SchermStaat::bewaarEnNieuweSessie()
{
    panelen().bevestigNieuweSessie = false;
}

void SchermStaat::stuurTrefwoorden(const QList<QJsonObject>&)
{
}
