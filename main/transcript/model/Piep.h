#pragma once

#include <QJsonObject>

#include <functional>

// The keyword alert sound.
namespace Piep {

using Speler = std::function<void(const QJsonObject& weergave, const QJsonObject& motorConfig)>;

// Plays the alert sound once through the installed player.
void speel(const QJsonObject& weergave, const QJsonObject& motorConfig);

// The player in use. Until the alert output has its own, a beep here or, when the
// engine names an alert device, a request to the engine to play it there.
Speler& speler();

} // namespace Piep
