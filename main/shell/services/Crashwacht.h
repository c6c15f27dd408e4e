#pragma once

#include <QString>

#include <optional>

// Knows whether the previous run ended without a clean quit, and leaves a line
// (and a short report) behind when a fatal signal or an uncaught exception ends this one.
namespace Crashwacht {

// First thing at launch on the main thread: run marker, log descriptor, handlers.
// A later call only writes the run marker again.
void start();

// At the very end of a clean quit: removes the run marker.
void stop();

// True when the run marker was already there at start().
bool vorigeKeerOnverwacht();

// The app log's descriptor (for Meld::schrijf); -1 until start() opened it.
int logFd();

// The newest crash report of this program younger than 30 days, if any.
std::optional<QString> laatsteCrashrapport();

} // namespace Crashwacht
