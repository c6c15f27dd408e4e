#pragma once

// The C library keeps what a burst of events freed, for the next burst; the
// window runs for hours between them.
namespace Geheugen {

// Hands the heap's free pages back to the system, on a worker thread; a call
// while one is under way does nothing.
void geefVrijTerug();

} // namespace Geheugen
