/*
 * Returns the Dutch text untouched, or translates the English one on demand.
 */
#include "texts/Kies.h"

#include "texts/TaalStaat.h"
#include "texts/Vertaler.h"

QString kies(const QString& nl, const QString& en)
{
    if (TaalStaat::gedeeld().ui() == QLatin1String("nl"))
        return nl;
    return Vertaler::vertaal(en);
}
