#pragma once

#include <QJsonValue>
#include <QString>

// Durations worked out from a line's text or a display setting, in seconds.
namespace Duren {

// How long a final line takes to reveal: grows with its word count, 0.2 to 1.8 s.
double onthulling(const QString& tekst);
// How long a screen flash lasts for the "flashCount" setting (1 when not a number).
double schermFlits(const QJsonValue& aantal);
// The start of a line as a hit shows it: 140 UTF-16 units, a split pair repaired.
QString fragment(const QString& tekst);

} // namespace Duren
