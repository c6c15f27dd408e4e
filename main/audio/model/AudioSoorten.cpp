/*
 * Turns the JSON of the configuration and of the engine's device list into plain values, and the
 * view settings back into JSON. The small readers in AudioJson carry the rest: apparaatUit and
 * rijenUit fill gaps with defaults, while a list of numbers or devices with one bad element reads
 * as none. ApInfo::uitConfig and ApInfo::naarConfig are each other's counterpart and share the
 * same three keys. Nothing here keeps state, so the calls need no fixed order.
 */
#include "audio/model/AudioSoorten.h"

#include "platform/Blanco.h"
#include "core/JS.h"
#include "core/Strikt.h"

#include <algorithm>
#include <cmath>
#include <limits>

// ApInfo

QMap<QString, ApInfo> ApInfo::uitConfig(const QJsonValue& apparaten)
{
    QMap<QString, ApInfo> uit;
    if (!apparaten.isObject())
        return uit;
    const QJsonObject o = apparaten.toObject();
    for (auto it = o.begin(); it != o.end(); ++it) {
        // An entry that is no object is left out; the other devices stay.
        if (!it.value().isObject())
            continue;
        const QJsonObject a = it.value().toObject();
        ApInfo info;
        info.verborgen = JS::alsBool(a.value(QLatin1String("verborgen")));
        // One element that is no int makes the whole list none, which shows every input. An empty
        // array stays an empty list, which is not the same as none.
        info.ingangen = AudioJson::getallenLijst(a.value(QLatin1String("ingangen")));
        const QJsonValue namen = a.value(QLatin1String("namen"));
        if (namen.isObject()) {
            const QJsonObject n = namen.toObject();
            for (auto j = n.begin(); j != n.end(); ++j)
                if (j.value().isString())
                    info.namen.insert(j.key(), j.value().toString());
        }
        uit.insert(it.key(), info);
    }
    return uit;
}

QJsonObject ApInfo::naarConfig(const QMap<QString, ApInfo>& ap)
{
    QJsonObject uit;
    for (auto it = ap.begin(); it != ap.end(); ++it) {
        QJsonObject namen;
        for (auto j = it->namen.begin(); j != it->namen.end(); ++j)
            namen.insert(j.key(), j.value());
        uit.insert(it.key(), QJsonObject{{QStringLiteral("verborgen"), it->verborgen},
                                         {QStringLiteral("ingangen"), AudioJson::lijstOfNull(it->ingangen)},
                                         {QStringLiteral("namen"), namen}});
    }
    return uit;
}

// Rows

QString AudioRij::kanaalNaam() const
{
    // Only the result is trimmed; naam stays as typed. A blank name on the row with id 3 gives
    // "_p3".
    const QString n = Blanco::zonderRand(naam);
    return n.isEmpty() ? QStringLiteral("_p") + QString::number(id) : n;
}

qsizetype plekVanRij(const QList<AudioRij>& rijen, int id)
{
    for (qsizetype i = 0; i < rijen.size(); ++i)
        if (rijen.at(i).id == id)
            return i;
    return -1;
}

// JSON

namespace AudioJson {

std::optional<int> geheelGetal(const QJsonValue& v)
{
    if (!v.isDouble())
        return std::nullopt;
    // Cut off before the range check, so 2147483647.9 still gives 2147483647 and -0.5 gives 0. NaN
    // needs isfinite, because both comparisons are false for it.
    const double d = std::trunc(v.toDouble());
    if (!std::isfinite(d) || d < std::numeric_limits<int>::min() || d > std::numeric_limits<int>::max())
        return std::nullopt;
    return int(d);
}

std::optional<QList<int>> getallenLijst(const QJsonValue& v)
{
    if (!v.isArray())
        return std::nullopt;
    QList<int> uit;
    for (const QJsonValue& e : v.toArray()) {
        const std::optional<int> n = geheelGetal(e);
        if (!n)
            return std::nullopt;
        uit << *n;
    }
    return uit;
}

std::optional<int> decimaal(const QString& s)
{
    qsizetype i = 0;
    if (i < s.size() && (s.at(i) == u'+' || s.at(i) == u'-'))
        ++i;
    if (i == s.size())
        return std::nullopt;
    // Checked by hand because toInt also accepts white space around a number. "2147483648" passes
    // this loop but overflows in toInt, and so gives none as well.
    for (qsizetype j = i; j < s.size(); ++j)
        if (s.at(j) < u'0' || s.at(j) > u'9')
            return std::nullopt;
    bool ok = false;
    const int n = s.toInt(&ok, 10);
    return ok ? std::optional<int>(n) : std::nullopt;
}

QJsonValue ofNull(std::optional<int> n)
{
    return n ? QJsonValue(*n) : QJsonValue(QJsonValue::Null);
}

QJsonValue lijstOfNull(const std::optional<QList<int>>& l)
{
    // None becomes null and an empty list an empty array, so getallenLijst reads either back as it
    // was.
    if (!l)
        return QJsonValue::Null;
    QJsonArray a;
    for (int n : *l)
        a.append(n);
    return a;
}

namespace {

AudioApparaat apparaatUit(const QJsonObject& o)
{
    AudioApparaat a;
    a.index = geheelGetal(o.value(QLatin1String("index"))).value_or(-1);
    a.naam = o.value(QLatin1String("name")).toString();
    // A missing count gives 0, -3 gives 0 and 5000 gives 1024.
    a.kanalen = std::clamp(geheelGetal(o.value(QLatin1String("channels"))).value_or(0), 0, AudioApparaat::maxKanalen);
    const QJsonValue sr = o.value(QLatin1String("sr"));
    a.sr = sr.isDouble() ? sr.toDouble() : 48000;
    const QJsonValue namen = o.value(QLatin1String("channel_names"));
    if (namen.isArray()) {
        QStringList lijst;
        for (const QJsonValue& n : namen.toArray()) {
            if (lijst.size() == AudioApparaat::maxKanalen)
                break;
            // One element that is no string drops all the names: leaving out just that one would
            // move the later names to another place in the list.
            if (!n.isString()) {
                lijst.clear();
                break;
            }
            lijst << n.toString();
        }
        a.kanaalNamen = lijst;
    }
    return a;
}

} // namespace

std::optional<QList<AudioApparaat>> apparatenUit(const QJsonValue& v)
{
    // None means the value was no usable list; an empty array gives an empty list instead.
    if (!v.isArray())
        return std::nullopt;
    QList<AudioApparaat> uit;
    for (const QJsonValue& e : v.toArray()) {
        if (!e.isObject())
            return std::nullopt;
        uit << apparaatUit(e.toObject());
    }
    return uit;
}

QList<AudioRij> rijenUit(const QJsonObject& config)
{
    QList<AudioRij> uit;
    const std::optional<QList<QJsonObject>> sprekers = Strikt::objecten(config.value(QLatin1String("speakers")));
    if (!sprekers)
        return uit;
    uit.reserve(sprekers->size());
    int id = 0;
    for (const QJsonObject& o : *sprekers) {
        AudioRij r;
        // The id follows from the place in the list, so after a reread in another order the same
        // id can stand for another speaker.
        r.id = ++id;
        r.naam = o.value(QLatin1String("name")).toString();
        r.devIdx = geheelGetal(o.value(QLatin1String("device_index")));
        r.devNaam = o.value(QLatin1String("device_name")).toString();
        const QJsonValue sr = o.value(QLatin1String("device_sr"));
        r.sr = sr.isDouble() ? sr.toDouble() : 48000;
        r.ch = geheelGetal(o.value(QLatin1String("input_channel"))).value_or(0);
        uit << r;
    }
    return uit;
}

} // namespace AudioJson
