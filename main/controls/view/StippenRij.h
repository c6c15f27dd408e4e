#pragma once

#include <QString>

#include <functional>

// Colour dots after a name, one per speaker: never more than `max`, and only
// in the room the name leaves. Dots that do not fit give way to a count of
// the rest ("+N"), so a device with many speakers keeps its name readable.
namespace StippenRij {

inline constexpr int max = 12;

struct Deel {
    int stippen = 0; // dots drawn
    QString rest;    // the count after them; empty when every dot shows
    qreal breedte = 0; // the room the dots and the count take, their gaps included
};

// `ruimte`: the room beside the name. A dot takes `stap` with its gap; the
// count stands `tussen` after the dots, as wide as `breedte` measures it.
Deel passend(qsizetype aantal, qreal ruimte, qreal stap, qreal tussen,
             const std::function<qreal(const QString&)>& breedte);

// The count for `aantal` dots left out.
QString rest(qsizetype aantal);

} // namespace StippenRij
