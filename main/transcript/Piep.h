#pragma once

#include <functional>

class SchermStaat;

// The keyword alert sound.
namespace Piep {

// Plays the alert sound once through the installed player.
void speel(SchermStaat& s);

// The player in use. Until the alert output has its own, a beep here or, when the
// engine names an alert device, a request to the engine to play it there.
std::function<void(SchermStaat&)>& speler();

} // namespace Piep
