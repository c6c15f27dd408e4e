#pragma once

#include <QString>

#include <chrono>

// Durations worked out from a line's text or a display setting, in seconds.
namespace Duren {

// How long a final line takes to reveal: grows with its word count, 0.2 to 1.8 s.
double onthulling(const QString& tekst);
// How long a screen flash of that many pulses lasts (Weergave::Waarden::flitsAantal,
// which the layer shares).
double schermFlits(int aantal);
// The start of a line as a hit shows it: 140 UTF-16 units, a split pair repaired.
QString fragment(const QString& tekst);
// Seconds as a timer's delay, `tempo` times faster (tests speed them up).
std::chrono::milliseconds alsDuur(double seconden, double tempo);

} // namespace Duren
