#pragma once

#include "look/Palet.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>

// What the benchmarks play: five keyword groups as the operator stores them,
// and show-calling lines of which one in eight names a cue.
namespace Showregels {

inline const char* const woorden[5][10] = {
    {"standby", "go", "hold", "cue", "lights", "sound", "video", "flys", "spot", "blackout"},
    {"fire", "smoke", "evacuate", "medic", "injury", "security", "police", "stop show", "front of house", "exit"},
    {"mic 1", "mic 2", "mic 3", "mic 4", "mic 5", "mic 6", "mic 7", "mic 8", "mic 9", "mic 10"},
    {"camera", "tally", "wide", "close", "pan", "tilt", "zoom", "focus", "iris", "record"},
    {"doors", "house open", "beginners", "interval", "act two", "bows", "encore", "curtain", "preset", "clearance"},
};

inline QList<QJsonObject> groepen()
{
    QList<QJsonObject> uit;
    for (int g = 0; g < 5; ++g) {
        QJsonArray lijst;
        for (const char* w : woorden[g])
            lijst.append(QString::fromUtf8(w));
        uit.append(QJsonObject{{"name", QStringLiteral("groep %1").arg(g)},
                               {"color", Palet::keuzeLijst().at(g)},
                               {"words", lijst},
                               {"flash", g % 2 == 0},
                               {"sound", g == 1},
                               {"flashMode", g == 4 ? "both" : "line"}});
    }
    return uit;
}

// Most lines hit nothing; one in eight names a cue.
inline QString zin(int n)
{
    if (n % 8 == 0)
        return QStringLiteral("Standby lichtcue %1 and go on my mark, follow spot twee").arg(n);
    return QStringLiteral("Follow spot twee pakt de zanger op links bij maat %1, daarna naar rechts").arg(n);
}

} // namespace Showregels
