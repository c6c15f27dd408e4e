#include "platform/Platform.h"

namespace Platform {

void automatischeVenstertabsUit() {}

void beginProcesActiviteit(const QString&) {}

void vraagMicrofoonToegangAlsOnbepaald() {}

} // namespace Platform
