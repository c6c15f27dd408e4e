#include "core/JS.h"

#include "core/Strikt.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <cmath>

namespace JS {

namespace {

// QJsonDocument writes a non-finite number as null; such a value has no
// faithful JSON text, so it must be caught before writing.
bool heeftJsonVorm(const QJsonValue& waarde)
{
    switch (waarde.type()) {
    case QJsonValue::Undefined:
        return false;
    case QJsonValue::Double:
        return std::isfinite(waarde.toDouble());
    case QJsonValue::Array: {
        const QJsonArray lijst = waarde.toArray();
        return std::all_of(lijst.begin(), lijst.end(), [](const QJsonValue& v) { return heeftJsonVorm(v); });
    }
    case QJsonValue::Object: {
        const QJsonObject object = waarde.toObject();
        return std::all_of(object.begin(), object.end(), [](const QJsonValue& v) { return heeftJsonVorm(v); });
    }
    default:
        return true;
    }
}

} // namespace

bool alsBool(const QJsonValue& waarde)
{
    switch (waarde.type()) {
    case QJsonValue::Undefined:
    case QJsonValue::Null:
        return false;
    case QJsonValue::Bool:
        return waarde.toBool();
    case QJsonValue::Double: {
        const double d = waarde.toDouble();
        return d != 0 && !std::isnan(d);
    }
    case QJsonValue::String:
        return !waarde.toString().isEmpty();
    default:
        return true;
    }
}

std::optional<QString> tekst(const QJsonValue& waarde)
{
    if (waarde.isNull() || !heeftJsonVorm(waarde))
        return std::nullopt;
    if (waarde.isObject())
        return QString::fromUtf8(QJsonDocument(waarde.toObject()).toJson(QJsonDocument::Compact));
    if (waarde.isArray())
        return QString::fromUtf8(QJsonDocument(waarde.toArray()).toJson(QJsonDocument::Compact));
    // QJsonDocument writes no bare values: write it as the only member of an
    // array, so the escaping is the same, and take the brackets off.
    const QByteArray lijst = QJsonDocument(QJsonArray{waarde}).toJson(QJsonDocument::Compact);
    return QString::fromUtf8(lijst.mid(1, lijst.size() - 2));
}

QString idTekst(const QJsonValue& waarde)
{
    if (waarde.isString())
        return waarde.toString();
    if (waarde.isDouble() && std::isfinite(waarde.toDouble()))
        return Strikt::getalTekst(waarde.toDouble());
    return {};
}

} // namespace JS
