/*
 * Builds the name collator with digits compared as characters, so "10" sorts before "9".
 */
#include "controls/model/StabieleVolgorde.h"

namespace StabieleVolgorde {

QCollator vergelijker(const QLocale& locale)
{
    QCollator c(locale);
    c.setCaseSensitivity(Qt::CaseSensitive);
    c.setNumericMode(false);
    c.setIgnorePunctuation(false);
    return c;
}

} // namespace StabieleVolgorde
