#pragma once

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

// status 0 is no answer at all. Only a 2xx answer whose "ok" is true succeeds: an
// engine that failed with a 500 must never read as paired. A failure keeps the
// engine's code, so a 4xx "expired" still gets its own advice.
UitnodigingUitkomst uitnodigingUitkomst(int status, const std::optional<QJsonObject>& antwoord);
