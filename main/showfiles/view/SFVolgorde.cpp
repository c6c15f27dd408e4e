/*
 * Each function sorts its own by-value copy of the list and returns it, one by save time, the
 * other by name through a collator for the locale.
 */
#include "showfiles/view/SFVolgorde.h"

#include "controls/model/StabieleVolgorde.h"

namespace SFVolgorde {

QList<Showfile> leesbaar(QList<Showfile> lijst)
{
    StabieleVolgorde::grootsteEerst(lijst, [](const Showfile& s) { return s.bewaardOp(); });
    return lijst;
}

QList<Showfile> onleesbaar(QList<Showfile> lijst, const QLocale& locale)
{
    const QCollator vergelijk = StabieleVolgorde::vergelijker(locale);
    StabieleVolgorde::opNaam(lijst, [](const Showfile& s) { return s.naam(); }, vergelijk);
    return lijst;
}

} // namespace SFVolgorde
