#pragma once

#include "core/Weergave.h"

#include <QJsonObject>

#include <functional>

// The keyword alert sound.
namespace Piep {

using Speler = std::function<void(const Weergave::Waarden& weergave, const QJsonObject& motorConfig)>;

// Plays the alert sound once through the installed player.
void speel(const Weergave::Waarden& weergave, const QJsonObject& motorConfig);

// The player in use: the chime here or, when the engine names an alert device,
// a request to the engine to play it there.
Speler& speler();

// What sounds here; the application installs its chime, a bare beep until then.
std::function<void()>& lokaal();

} // namespace Piep
