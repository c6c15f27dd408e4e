/*
 * Finds the largest number of dots that fits beside a name, measuring the count of the others
 * along with them.
 */
#include "controls/view/StippenRij.h"

#include "texts/Maten.h"
#include "texts/Teksten.h"

#include <algorithm>

namespace StippenRij {

Deel passend(qsizetype aantal, qreal ruimte, qreal stap, qreal tussen,
             const std::function<qreal(const QString&)>& breedte)
{
    if (aantal <= 0)
        return {};
    if (aantal <= max && qreal(aantal) * stap <= ruimte)
        return {int(aantal), {}, qreal(aantal) * stap};
    // Starts at least one dot short of the total, so the count never reads zero: 20 dots start at
    // 12 with 8 left over.
    for (qsizetype k = std::min<qsizetype>(aantal - 1, max); k > 0; --k) {
        const QString r = rest(aantal - k);
        const qreal nodig = qreal(k) * stap + breedte(r) + tussen;
        if (nodig <= ruimte)
            return {int(k), r, nodig};
    }
    // Not even one dot fits: the count alone, which the name gives way to.
    const QString r = rest(aantal);
    return {0, r, breedte(r) + tussen};
}

QString rest(qsizetype aantal)
{
    return Teksten::tekst("audioConfig.meerSprekers").replace(QStringLiteral("{1}"), Maten::getal(double(aantal), 0));
}

} // namespace StippenRij
