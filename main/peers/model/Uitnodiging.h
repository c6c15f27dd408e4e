#pragma once

#include "core/MotorKlant.h"

#include <QJsonObject>

#include <optional>

// What came of answering another computer's invitation; the dialog words every failure.
enum class UitnodigingUitkomst {
    gelukt,
    algemeen,
    app,
    verlopen,
    nietGevonden,
    anderNetwerk,
    geenRoute,
    geweigerd,
    onbereikbaar,
};

// Only what the engine took succeeds: an engine that failed with a 500 must
// never read as paired. A failure keeps the engine's code, so a 4xx "expired"
// still gets its own advice.
UitnodigingUitkomst uitnodigingUitkomst(MotorUitslag uitslag, const QJsonObject& antwoord);
