#pragma once

#include <QString>

#include <chrono>

// Services of the desktop that have no counterpart here. Each is named after
// what it stands for, so the launch reads as it would on a computer.
namespace Platform {

// Windows never merge into tabs here; nothing to turn off.
void automatischeVenstertabsUit();

// The desktop does not nap background programs; nothing to hold off.
void beginProcesActiviteit(const QString& reden);

// Audio devices need no per-program permission here; nothing to ask.
void vraagMicrofoonToegangAlsOnbepaald();

// The desktop asks a program to end with SIGTERM (logout, shutdown), SIGINT
// (a terminal) or SIGHUP (its terminal or session went away); all quit through
// the application, so the quit steps still run. A main thread that does not
// take the request within `uiterlijk` is ended by the signal as without us.
void beeindigNetjesBijSignaal(std::chrono::seconds uiterlijk = std::chrono::seconds(10));

// The desktop's "reduce motion" wish: QN_MINDER_BEWEGING in the environment
// when set (1, true or yes for less motion, anything else for full motion),
// else the desktop's own setting (BewegingVoorkeur). A view's follower that
// reads it runs again when the desktop's setting changes.
bool minderBeweging();

// Whether a window's see-through pixels show what lies under it, which takes a
// compositing manager: QN_DOORZICHT in the environment when set (1, true or yes
// for see-through, anything else for not), else on X11 whether a compositing
// manager holds the screen's selection, asked each time. Wayland always
// composites and the offscreen platform keeps the alpha in its images; any
// other platform counts as without one.
bool doorzichtigeVensters();

} // namespace Platform
