#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// Strict readers of engine JSON: a value of another kind than expected counts as absent.
namespace Strikt {

std::optional<QString> tekst(const QJsonObject& o, QLatin1String sleutel);
std::optional<QJsonObject> object(const QJsonObject& o, QLatin1String sleutel);
// A flag: a Boolean, or a number that is exactly 0 or 1.
std::optional<bool> vlag(const QJsonObject& o, QLatin1String sleutel);
// A number: a number, or a Boolean read as 1 or 0. Never NaN or infinite.
std::optional<double> getal(const QJsonObject& o, QLatin1String sleutel);
// A list whose every element is an object; one element of another kind voids it.
std::optional<QList<QJsonObject>> objecten(const QJsonObject& o, QLatin1String sleutel);

// The same rules for a value on its own (stored JSON, list elements).
std::optional<bool> vlag(const QJsonValue& v);
std::optional<QList<QJsonObject>> objecten(const QJsonValue& v);
// A list whose every element is a text.
std::optional<QStringList> teksten(const QJsonValue& v);

// A JSON number as the text it stands for: whole numbers within 2^53 without a fraction.
QString getalTekst(double x);
// Whether an id is the plain decimal form of a whole number within 2^53, so a
// stored number gives exactly this id back.
bool isCanoniekGetal(const QString& id);

// A whole number written as an optional sign and ASCII digits, nothing else (no
// blanks, no fraction); none when it does not fit in 64 bits.
std::optional<qint64> geheel(QStringView tekst);
std::optional<qint64> geheel(QByteArrayView tekst);

} // namespace Strikt
