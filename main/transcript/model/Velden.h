#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QString>

#include <cmath>
#include <optional>

// The members of a transcript or chat event, each read by its own kind: a member
// of another kind counts as absent.
namespace Velden {

inline QString tekst(const QJsonObject& e, const char* sleutel)
{
    const QJsonValue v = e.value(QLatin1String(sleutel));
    return v.isString() ? v.toString() : QString();
}

inline std::optional<QString> tekstOfNiets(const QJsonObject& e, const char* sleutel)
{
    const QJsonValue v = e.value(QLatin1String(sleutel));
    return v.isString() ? std::optional<QString>(v.toString()) : std::nullopt;
}

// Only a real JSON number: a Boolean here is no offset.
inline std::optional<double> getal(const QJsonObject& e, const char* sleutel)
{
    const QJsonValue v = e.value(QLatin1String(sleutel));
    if (!v.isDouble() || !std::isfinite(v.toDouble()))
        return std::nullopt;
    return v.toDouble();
}

// A message id: a whole number that a double holds exactly. Anything else is no id,
// so a huge or fractional number can never be cast into some other line's id.
inline std::optional<qint64> heelGetal(const QJsonObject& e, const char* sleutel)
{
    constexpr double grens = 9007199254740992.0; // 2^53
    const auto x = getal(e, sleutel);
    if (!x || std::trunc(*x) != *x || std::fabs(*x) > grens)
        return std::nullopt;
    return static_cast<qint64>(*x);
}

inline bool isWaar(const QJsonObject& e, const char* sleutel)
{
    return e.value(QLatin1String(sleutel)) == QJsonValue(true);
}

} // namespace Velden
