/*
 * Counts failed checks in one atomic counter and logs each as a warning; relaxed order is enough,
 * as the count guards no other data.
 */
#include "observation/Controle.h"

#include <atomic>

Q_LOGGING_CATEGORY(qnControle, "qn.controle")

namespace Controle {

namespace {
std::atomic<int> s_mislukt{0};
}

void mislukt(const char* voorwaarde, const char* bestand, int regel)
{
    s_mislukt.fetch_add(1, std::memory_order_relaxed);
    qCWarning(qnControle, "Check failed: \"%s\" in %s:%d", voorwaarde, bestand, regel);
}

int aantalMislukt()
{
    return s_mislukt.load(std::memory_order_relaxed);
}

} // namespace Controle
