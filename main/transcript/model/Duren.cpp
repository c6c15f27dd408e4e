/*
 * Works out how long a reveal or a flash lasts, cuts a line to a short fragment and turns seconds
 * into a timer's delay.
 */
#include "transcript/model/Duren.h"

#include <algorithm>
#include <cmath>

namespace Duren {

double onthulling(const QString& tekst)
{
    qsizetype woorden = 0;
    bool inWoord = false;
    for (const QChar c : tekst) {
        const bool wit = c.isSpace();
        if (!wit && !inWoord)
            ++woorden;
        inWoord = !wit;
    }
    // Ten words give 10 × 0.045 + 0.15 = 0.6 s; an empty text is lifted to 0.2, and from 37 words
    // on the cap of 1.8 applies.
    return std::min(std::max(double(woorden) * 0.045 + 0.15, 0.2), 1.8);
}

double schermFlits(int aantal)
{
    const double p = aantal < 2 ? 0.64 : 0.38;
    // One pulse gives 0.64 + 0.12 = 0.76 s, three give 3 × 0.38 + 0.12 = 1.26 s.
    return p * aantal + 0.12;
}

QString fragment(const QString& tekst)
{
    QString f = tekst.left(140);
    // The cut can fall inside a surrogate pair; whole pairs are stepped over and a lone half is
    // replaced.
    for (qsizetype i = 0; i < f.size(); ++i) {
        const QChar c = f.at(i);
        if (c.isHighSurrogate() && i + 1 < f.size() && f.at(i + 1).isLowSurrogate())
            ++i;
        else if (c.isSurrogate())
            f[i] = QChar::ReplacementCharacter;
    }
    return f;
}

std::chrono::milliseconds alsDuur(double seconden, double tempo)
{
    // A tempo of zero or less counts as 1.
    return std::chrono::milliseconds(qint64(std::llround(seconden * 1000.0 / (tempo > 0 ? tempo : 1.0))));
}

} // namespace Duren
