#include "core/TxRegel.h"

#include <chrono>

double ontvangstTijd()
{
    // Sub-millisecond, so a line and a message rarely tie by accident.
    const auto nu = std::chrono::system_clock::now().time_since_epoch();
    return std::chrono::duration<double, std::milli>(nu).count();
}
