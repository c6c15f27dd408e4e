/*
 * Turns JSON settings into Scenario values, from a file at start and from requests while running.
 * Both ways end in pasToe, which picks a strict reader for each key; a reader that meets a wrong
 * type returns false and names the key in fout rather than converting. lees passes unknown keys on
 * as warnings, while Afstelling::wijzig refuses them and works on a copy under its mutex, so other
 * threads see a change whole or not at all.
 */
#include "Scenario.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>

#include <cmath>
#include <limits>

namespace {

bool leesGetal(const QJsonValue& v, const QString& sleutel, int minimum, int& uit, QString& fout)
{
    // JSON numbers are doubles, so the checks come before the cast: 2.5 fails on floor and
    // 2147483648 on the int maximum. A value that is no number becomes NaN and fails isDouble.
    const double d = v.toDouble(std::numeric_limits<double>::quiet_NaN());
    if (!v.isDouble() || std::floor(d) != d || d < minimum || d > std::numeric_limits<int>::max()) {
        fout = sleutel + QStringLiteral(" must be an integer of at least ") + QString::number(minimum);
        return false;
    }
    uit = int(d);
    return true;
}

bool leesVlag(const QJsonValue& v, const QString& sleutel, bool& uit, QString& fout)
{
    // No conversion: 1 and "true" are refused, where toBool alone would quietly give false.
    if (!v.isBool()) {
        fout = sleutel + QStringLiteral(" must be true or false");
        return false;
    }
    uit = v.toBool();
    return true;
}

bool leesTekst(const QJsonValue& v, const QString& sleutel, QString& uit, QString& fout)
{
    if (!v.isString()) {
        fout = sleutel + QStringLiteral(" must be a text");
        return false;
    }
    uit = v.toString();
    return true;
}

bool leesNaTijd(const QJsonValue& v, const QString& sleutel, const QString& waardeSleutel, int minimum,
                std::optional<Scenario::NaTijd>& uit, QString& fout)
{
    if (!v.isObject()) {
        fout = sleutel + QStringLiteral(" must be an object");
        return false;
    }
    const QJsonObject o = v.toObject();
    // Filled aside, so uit changes only when both parts are good. With waardeSleutel "code",
    // {"code": 3, "after_ms": 50} gives waarde 3 and naMs 50; without after_ms, naMs stays 0.
    Scenario::NaTijd t;
    if (!leesGetal(o.value(waardeSleutel), sleutel + u'.' + waardeSleutel, minimum, t.waarde, fout))
        return false;
    if (o.contains(QLatin1String("after_ms"))
        && !leesGetal(o.value(QLatin1String("after_ms")), sleutel + QStringLiteral(".after_ms"), 0, t.naMs, fout))
        return false;
    uit = t;
    return true;
}

bool leesStatus(const QJsonValue& v, const QString& sleutel, int& uit, QString& fout)
{
    // leesGetal stores the number before the upper bound is checked: 600 is already in uit when
    // this returns false, so callers must drop the value on failure.
    if (!leesGetal(v, sleutel, 100, uit, fout))
        return false;
    if (uit > 599) {
        fout = sleutel + QStringLiteral(" must be an HTTP status");
        return false;
    }
    return true;
}

// {"/vocab": 500, "/configure": "close"}: a status, or "close" for no answer at all.
bool leesFaalPaden(const QJsonValue& v, const QString& sleutel, QMap<QString, int>& uit, QString& fout)
{
    if (!v.isObject()) {
        fout = sleutel + QStringLiteral(" must be an object of paths");
        return false;
    }
    // Built aside and then assigned whole. A new object replaces the earlier map instead of adding
    // to it, so {} ends all failures.
    QMap<QString, int> paden;
    const QJsonObject o = v.toObject();
    for (auto it = o.begin(); it != o.end(); ++it) {
        const QString naam = sleutel + u'.' + it.key();
        if (!it.key().startsWith(u'/')) {
            fout = naam + QStringLiteral(": a path starts with /");
            return false;
        }
        if (it.value() == QJsonValue(QStringLiteral("close"))) {
            // 0 is free to mean "no answer", because leesStatus accepts nothing below 100.
            paden.insert(it.key(), 0);
            continue;
        }
        int status = 0;
        if (!leesStatus(it.value(), naam, status, fout)) {
            // Completes the reader's message, since here the text "close" would have been valid
            // too.
            fout += QStringLiteral(" or \"close\"");
            return false;
        }
        paden.insert(it.key(), status);
    }
    uit = paden;
    return true;
}

} // namespace

QString Scenario::pad()
{
    QString tmp = qEnvironmentVariable("TMPDIR");
    if (tmp.isEmpty())
        tmp = QStringLiteral("/tmp");
    // "/tmp//" becomes "/tmp", so the joined path has a single slash. The size test keeps a bare
    // "/" from becoming empty.
    while (tmp.size() > 1 && tmp.endsWith(u'/'))
        tmp.chop(1);
    return tmp + QStringLiteral("/qn-standin.json");
}

bool Scenario::lees(const QString& pad, Scenario& uit, QString& fout, QStringList& waarschuwingen)
{
    QFile f(pad);
    if (!f.exists())
        return true;
    if (!f.open(QIODevice::ReadOnly)) {
        fout = pad + QStringLiteral(": ") + f.errorString();
        return false;
    }
    QJsonParseError p;
    const QJsonDocument doc = QJsonDocument::fromJson(f.readAll(), &p);
    if (p.error != QJsonParseError::NoError || !doc.isObject()) {
        fout = pad + QStringLiteral(": not a JSON object");
        return false;
    }
    QStringList onbekend;
    // Keys are written straight into uit, so after a failure it can hold part of the file and must
    // not be used.
    if (!uit.pasToe(doc.object(), false, fout, &onbekend)) {
        fout = pad + QStringLiteral(": ") + fout;
        return false;
    }
    for (const QString& s : onbekend)
        waarschuwingen << pad + QStringLiteral(": unknown key ") + s;
    return true;
}

bool Scenario::pasToe(const QJsonObject& o, bool alleenLooptijd, QString& fout, QStringList* onbekend)
{
    // Keys that only count at start. With alleenLooptijd they are refused by name, before their
    // value is looked at, even if it equals the present one.
    static const QStringList alleenBijStart = {
        QStringLiteral("listen"), QStringLiteral("listen_after_ms"), QStringLiteral("exit_at_start"),
        QStringLiteral("crash_signal"), QStringLiteral("dump_env"), QStringLiteral("load_ms"),
        QStringLiteral("seed"), QStringLiteral("demo"), QStringLiteral("sim"), QStringLiteral("models"),
        QStringLiteral("no_channels")};

    // Each value is stored as soon as it is read, and the first bad key ends the loop. Keys
    // handled before it stay applied, which is why wijzig calls this on a copy.
    for (auto it = o.begin(); it != o.end(); ++it) {
        const QString& k = it.key();
        const QJsonValue v = it.value();
        if (alleenLooptijd && alleenBijStart.contains(k)) {
            fout = QStringLiteral("cannot change ") + k + QStringLiteral(" while running");
            return false;
        }
        bool ok = true;
        if (k == QLatin1String("health_app"))
            ok = leesTekst(v, k, healthApp, fout);
        else if (k == QLatin1String("health_status"))
            ok = leesStatus(v, k, healthStatus, fout);
        else if (k == QLatin1String("events_status"))
            ok = leesStatus(v, k, eventsStatus, fout);
        else if (k == QLatin1String("levels_status"))
            ok = leesStatus(v, k, niveausStatus, fout);
        else if (k == QLatin1String("levels_every_ms"))
            ok = leesGetal(v, k, 1, niveausElkeMs, fout);
        else if (k == QLatin1String("levels_split_bytes"))
            ok = leesGetal(v, k, 0, niveausStukBytes, fout);
        else if (k == QLatin1String("levels_close_after")) {
            // null takes the limit away, while 0 is a limit in its own right: null gives nullopt,
            // 0 gives an optional holding 0.
            int n = 0;
            ok = v.isNull() || leesGetal(v, k, 0, n, fout);
            niveausSluitNa = ok && !v.isNull() ? std::optional<int>(n) : std::nullopt;
        } else if (k == QLatin1String("levels_script")) {
            QStringList script;
            // toArray gives an empty list for anything but an array, so the loop does nothing then
            // and the type check below sets the error. After one bad element, ok stays false and
            // the rest is not read, which keeps the first message.
            for (const QJsonValue& stuk : v.toArray())
                ok = ok && leesTekst(stuk, k + QStringLiteral("[]"), script.emplace_back(), fout);
            if (!v.isNull() && !v.isArray()) {
                fout = k + QStringLiteral(" must be a list of texts or null");
                ok = false;
            }
            // An empty list is still a script, one with no writes; only null takes the script
            // away.
            niveausScript = v.isArray() ? std::optional<QStringList>(script) : std::nullopt;
        } else if (k == QLatin1String("export_status")) {
            ok = leesGetal(v, k, 100, exportStatus, fout);
            if (ok && exportStatus > 599) {
                fout = k + QStringLiteral(" must be an HTTP status");
                ok = false;
            }
        } else if (k == QLatin1String("chat_status"))
            ok = leesStatus(v, k, chatStatus, fout);
        else if (k == QLatin1String("fail_paths")) {
            ok = leesFaalPaden(v, k, faalPaden, fout);
        } else if (k == QLatin1String("export_delay_ms"))
            ok = leesGetal(v, k, 0, exportVertragingMs, fout);
        else if (k == QLatin1String("export_empty"))
            ok = leesVlag(v, k, exportLeeg, fout);
        else if (k == QLatin1String("health_delay_ms"))
            ok = leesGetal(v, k, 0, healthVertragingMs, fout);
        else if (k == QLatin1String("ignore_sigterm"))
            ok = leesVlag(v, k, negeerSigterm, fout);
        else if (k == QLatin1String("talk"))
            ok = leesVlag(v, k, praten, fout);
        else if (k == QLatin1String("talk_every_ms"))
            ok = leesGetal(v, k, 1, praatElkeMs, fout);
        else if (k == QLatin1String("keepalive_ms"))
            ok = leesGetal(v, k, 1, keepaliveMs, fout);
        else if (k == QLatin1String("listen"))
            ok = leesVlag(v, k, luisteren, fout);
        else if (k == QLatin1String("listen_after_ms"))
            ok = leesGetal(v, k, 0, luisterNaMs, fout);
        else if (k == QLatin1String("exit_at_start"))
            ok = leesNaTijd(v, k, QStringLiteral("code"), 0, uitgangBijStart, fout);
        else if (k == QLatin1String("crash_signal"))
            ok = leesNaTijd(v, k, QStringLiteral("signal"), 1, crashSignaal, fout);
        else if (k == QLatin1String("dump_env"))
            ok = leesTekst(v, k, omgevingNaar, fout);
        else if (k == QLatin1String("load_ms"))
            ok = leesGetal(v, k, 0, laadMs, fout);
        else if (k == QLatin1String("seed")) {
            // Read as an int, so a seed runs from 0 to 2147483647. zaad keeps its earlier state
            // unless the number is good.
            int z = 0;
            ok = leesGetal(v, k, 0, z, fout);
            if (ok)
                zaad = quint32(z);
        } else if (k == QLatin1String("demo"))
            ok = leesVlag(v, k, demo, fout);
        else if (k == QLatin1String("no_channels"))
            ok = leesVlag(v, k, zonderKanalen, fout);
        else if (k == QLatin1String("sim"))
            ok = leesVlag(v, k, sim, fout);
        else if (k == QLatin1String("models")) {
            // Only the outer shape is checked; the keys inside are stored as they come.
            ok = v.isObject();
            if (ok)
                modellen = v.toObject();
            else
                fout = k + QStringLiteral(" must be an object");
        }
        else if (onbekend)
            *onbekend << k;
        if (!ok)
            return false;
    }
    return true;
}

bool Afstelling::wijzig(const QJsonObject& o, QString& fout)
{
    // Held from the copy to the assignment. If two changes could overlap, both would start from
    // the same values and the later one would undo the earlier.
    std::lock_guard lock(m_mutex);
    Scenario nieuw = m_waarden;
    QStringList onbekend;
    if (!nieuw.pasToe(o, true, fout, &onbekend))
        return false;
    // pasToe only collects unknown keys and still returns true, so they have to be refused here,
    // before the copy is taken over. Only the first is named.
    if (!onbekend.isEmpty()) {
        fout = QStringLiteral("unknown key ") + onbekend.first();
        return false;
    }
    m_waarden = nieuw;
    return true;
}
