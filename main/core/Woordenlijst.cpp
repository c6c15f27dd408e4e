/*
 * Screens a list of words: blank ones drop out uncounted, refused or surplus ones are counted, and
 * the rest are kept trimmed and in order.
 */
#include "core/Woordenlijst.h"

namespace Woordenlijst {

bool neemtAan(const QString& woord)
{
    if (woord.size() > maxLengte)
        return false;
    for (QChar c : woord)
        if (c.category() == QChar::Other_Control && c != u'\t')
            return false;
    return true;
}

Begrensd begrens(const QStringList& woorden, int hoogstens)
{
    Begrensd uit;
    for (const QString& ruw : woorden) {
        const QString w = ruw.trimmed();
        if (w.isEmpty())
            continue;
        // Duplicates each take a place; with hoogstens 2, "a", "a", "b" keeps both "a" and counts
        // one skipped.
        if (!neemtAan(w) || uit.woorden.size() >= hoogstens)
            ++uit.overgeslagen;
        else
            uit.woorden.append(w);
    }
    return uit;
}

} // namespace Woordenlijst
