#include "texts/Vertaler.h"

#include "texts/TaalStaat.h"

namespace Vertaler {

QString vertaal(const QString& engels)
{
    const QString taal = TaalStaat::gedeeld().ui();
    if (engels.isEmpty() || taal == QLatin1String("nl") || taal == QLatin1String("en"))
        return engels;
    // No translation tables are installed yet: English stands in.
    return engels;
}

} // namespace Vertaler
