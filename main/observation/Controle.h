#pragma once

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(qnControle)

// A check that logs and carries on instead of aborting: a broken assumption
// costs one warning and a skipped step, never the show.
//
//     QN_CHECK(index >= 0, return {});
//
// On failure it warns once with the place and the condition (category
// "qn.controle"), then runs the action (return, continue, a fallback value).
#define QN_CHECK(voorwaarde, actie)                                          \
    if (Q_LIKELY(voorwaarde)) {                                              \
    } else {                                                                 \
        ::Controle::mislukt(#voorwaarde, __FILE__, __LINE__);                \
        actie;                                                               \
    }                                                                        \
    do {                                                                     \
    } while (false)

namespace Controle {

// Logs one failed check; QN_CHECK calls this. Safe from any thread.
void mislukt(const char* voorwaarde, const char* bestand, int regel);
// How many checks failed since the program started (tests compare before and after).
int aantalMislukt();

} // namespace Controle
