#pragma once

#include "platform/Blanco.h"

#include <QString>
#include <QStringList>

// The one rule for names and folders of showfiles, in the front end and the
// engine alike: nothing that could leave the showfiles folder or name another place.
namespace ShowfilePad {

// One piece of a path: not empty, ".", "..", no "/", "\" or control characters,
// and no leading "~". Spaces and tabs around it do not count.
inline bool isGeldigStuk(const QString& stuk)
{
    const QString schoon = Blanco::zonderRand(stuk);
    if (schoon.isEmpty() || schoon == QLatin1String(".") || schoon == QLatin1String("..")
        || schoon.startsWith(QLatin1Char('~')))
        return false;
    for (const QChar c : stuk)
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.unicode() < 0x20 || c.unicode() == 0x7f
            || c.category() == QChar::Other_Control)
            return false;
    return true;
}

// A showfile's name: one piece.
inline bool isGeldigeNaam(const QString& naam)
{
    return isGeldigStuk(naam);
}

// A folder below the showfiles folder: empty for the top, else pieces joined by "/".
// A leading "/" is absolute and never a folder here.
inline bool isGeldigeMap(const QString& map)
{
    if (map.isEmpty())
        return true;
    if (map.startsWith(QLatin1Char('/')))
        return false;
    for (const QString& stuk : map.split(QLatin1Char('/')))
        if (!isGeldigStuk(stuk))
            return false;
    return true;
}

// A file's path as the engine lists it: a folder, then a name.
inline bool isGeldigPad(const QString& pad)
{
    const qsizetype slash = pad.lastIndexOf(QLatin1Char('/'));
    if (slash < 0)
        return isGeldigStuk(pad);
    return slash > 0 && isGeldigeMap(pad.left(slash)) && isGeldigStuk(pad.mid(slash + 1));
}

} // namespace ShowfilePad
