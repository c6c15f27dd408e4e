#pragma once

#include <QJsonValue>
#include <QString>

#include <optional>

// Lenient readers of decoded JSON values, for everything except the event
// dispatcher, which reads its own fields strictly by kind.
namespace JS {

// JavaScript's Boolean(x) ("bool" itself is taken by C++): undefined, null,
// false, 0, -0, NaN and "" are false; everything else is true, also "false",
// "0", [] and {}.
bool alsBool(const QJsonValue& waarde);

// The compact JSON text of an array or object, or of a bare text, number or
// Boolean (a text comes back quoted and escaped; "/" is not escaped).
// Null, undefined and anything holding a non-finite number give nullopt.
std::optional<QString> tekst(const QJsonValue& waarde);

// An id as text, read the same way wherever one is read: a text as it stands, a
// number as its shortest text ("42", "2.5", "1e+21"); anything else is no id (empty).
QString idTekst(const QJsonValue& waarde);

} // namespace JS
