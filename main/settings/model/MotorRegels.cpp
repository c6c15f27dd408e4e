/*
 * Answers questions about the speech engines from the engine's status and config JSON, keeping no
 * state of its own. A value that is missing or of the wrong type comes back as unknown rather than
 * as no, and the functions built on those lookups choose by == true or != false which way unknown
 * falls.
 */
#include "settings/model/MotorRegels.h"

#include "texts/Maten.h"

#include <QJsonArray>

#include <algorithm>
#include <cmath>

namespace MotorRegels {

// The numbers 0 and 1 pass as false and true; 2, 0.5 and the text "true" are unknown.
std::optional<bool> alsBoolStrikt(const QJsonValue& waarde)
{
    if (waarde.isBool())
        return waarde.toBool();
    if (waarde.isDouble()) {
        const double d = waarde.toDouble();
        if (d == 0 || d == 1)
            return d == 1;
    }
    return std::nullopt;
}

std::optional<double> alsGetal(const QJsonValue& waarde)
{
    if (waarde.isDouble())
        return waarde.toDouble();
    if (waarde.isBool())
        return waarde.toBool() ? 1.0 : 0.0;
    return std::nullopt;
}

QString huidigeEngine(const QJsonObject& config)
{
    const QJsonValue e = config.value(QLatin1String("engine"));
    if (e.isString() && (e.toString() == parakeet || e.toString() == whisper || e.toString() == apple))
        return e.toString();
    return parakeet;
}

std::optional<QJsonObject> engineInfo(const std::optional<QJsonObject>& status, const QString& id)
{
    if (!status)
        return std::nullopt;
    const QJsonValue lijst = status->value(QLatin1String("engines"));
    if (!lijst.isArray())
        return std::nullopt;
    const QJsonArray elementen = lijst.toArray();
    // One element that is not an object makes the whole list unusable, even when the wanted id
    // stands before it.
    for (const QJsonValue& v : elementen)
        if (!v.isObject())
            return std::nullopt;
    for (const QJsonValue& v : elementen) {
        const QJsonValue eigen = v.toObject().value(QLatin1String("id"));
        if (eigen.isString() && eigen.toString() == id)
            return v.toObject();
    }
    return std::nullopt;
}

std::optional<bool> klaarVan(const std::optional<QJsonObject>& entry)
{
    return entry ? alsBoolStrikt(entry->value(QLatin1String("ready"))) : std::nullopt;
}

std::optional<bool> beschikbaarVan(const std::optional<QJsonObject>& entry)
{
    return entry ? alsBoolStrikt(entry->value(QLatin1String("available"))) : std::nullopt;
}

bool appleBeschikbaar(const std::optional<QJsonObject>& status)
{
    // Unknown counts as not available.
    return beschikbaarVan(engineInfo(status, apple)) == true;
}

bool modelKlaar(const std::optional<QJsonObject>& status, const QString& id)
{
    // Unknown counts as ready, so a missing status does not report a missing model.
    return klaarVan(engineInfo(status, id)) != false;
}

QStringList ontbrekendeModellen(const std::optional<QJsonObject>& status)
{
    QStringList uit;
    for (const QString& id : {parakeet, whisper}) {
        const std::optional<QJsonObject> e = engineInfo(status, id);
        // Listed only when ready is known to be false; an engine known to be unavailable is left
        // out, one of unknown availability is not.
        if (klaarVan(e) == false && beschikbaarVan(e) != false)
            uit << id;
    }
    return uit;
}

const char* labelSleutel(const QString& id)
{
    if (id == whisper)
        return "settings.whisperGpu";
    if (id == apple)
        return "settings.apple";
    return "settings.parakeetTurbo";
}

double downloadMB(const std::optional<QJsonObject>& entry)
{
    if (!entry)
        return 0;
    const QJsonValue modellen = entry->value(QLatin1String("models"));
    bool lijstVanObjecten = modellen.isArray() && !modellen.toArray().isEmpty();
    for (const QJsonValue& m : modellen.toArray())
        lijstVanObjecten = lijstVanObjecten && m.isObject();
    // A filled list of objects decides alone: sizes 600 and none add up to 600, and the entry's
    // own size_mb is not read. An empty or mixed list falls back to that figure.
    if (lijstVanObjecten) {
        double som = 0;
        for (const QJsonValue& m : modellen.toArray())
            som += alsGetal(m.toObject().value(QLatin1String("size_mb"))).value_or(0);
        return som;
    }
    return alsGetal(entry->value(QLatin1String("size_mb"))).value_or(0);
}

QString grootteTekst(double mb)
{
    return Maten::grootte(mb);
}

double balkDeel(double pct)
{
    // Checked before the clamp, which would let NaN through. Infinity also gives 0, while 150
    // gives 1 and 42 gives 0.42.
    if (!std::isfinite(pct))
        return 0;
    return std::clamp(pct, 0.0, 100.0) / 100.0;
}

} // namespace MotorRegels
