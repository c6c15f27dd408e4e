#pragma once

#include <QJsonValue>
#include <QString>

#include <chrono>

// Durations worked out from a line's text or a display setting, in seconds.
namespace Duren {

// How long a final line takes to reveal: grows with its word count, 0.2 to 1.8 s.
double onthulling(const QString& tekst);
// How long a screen flash lasts for the "flashCount" setting (1 when not a number).
double schermFlits(const QJsonValue& aantal);
// The pulses of a screen flash for "flashCount": rounded half away from zero,
// 1 to 10; 1 when not a finite number. The layer and its clearing share it.
int flitsAantal(const QJsonValue& aantal);
// The strength of a screen flash for "flashIntensity" in whole percent, 0 to
// 100; 45 when not a finite number.
int flitsProcent(const QJsonValue& sterkte);
// The start of a line as a hit shows it: 140 UTF-16 units, a split pair repaired.
QString fragment(const QString& tekst);
// Seconds as a timer's delay, `tempo` times faster (tests speed them up).
std::chrono::milliseconds alsDuur(double seconden, double tempo);

} // namespace Duren
