// Storing one screen choice.
#include "state/SchermStaat.h"

#include "state/SchermOpslag.h"

void SchermStaat::bewaar(const QString& sleutel, const std::optional<QString>& waarde)
{
    SchermOpslag::zet(sleutel, waarde);
    // An empty hook tests false, so the choice is then only stored and marked.
    if (const OpslaanHook& hook = opslaan.ongevolgd())
        hook(sleutel, waarde);
    opslagGewijzigd = true;
}
