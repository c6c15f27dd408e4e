/*
 * Trims the glibc heap on a pool thread, with an atomic flag admitting one job at a time;
 * elsewhere does nothing.
 */
#include "platform/Geheugen.h"

#include <QThreadPool>

#include <atomic>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace Geheugen {

void geefVrijTerug()
{
#if defined(__GLIBC__)
    static std::atomic<bool> bezig{false};
    if (bezig.exchange(true))
        return;
    QThreadPool::globalInstance()->start([] {
        malloc_trim(0);
        bezig = false;
    });
#endif
}

} // namespace Geheugen
