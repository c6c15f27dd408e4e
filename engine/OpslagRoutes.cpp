/*
 * Keeps a made-up list of speech models in memory, answers the storage page from it and screens
 * configure requests before they go on. The handlers share one Stand, so what a scripted POST
 * changes is what the next list, delete or configure request meets. A body is parsed before the
 * lock is taken, and the lock is held while the shared state is read or changed. The configure
 * wrapper checks the folder first and the start mode second, and calls the next handler with no
 * lock held.
 */
#include "OpslagRoutes.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <memory>
#include <mutex>
#include <optional>

namespace OpslagRoutes {

namespace {

void opslagAntwoord(httplib::Response& res, int status, const QJsonObject& o)
{
    const QByteArray json = QJsonDocument(o).toJson(QJsonDocument::Compact);
    res.status = status;
    res.set_content(json.constData(), size_t(json.size()), "application/json");
}

// An empty code leaves the key out altogether, so a scripted delete failure carries none until
// delete_code has been set.
void opslagFout(httplib::Response& res, int status, const QString& melding, const QString& code = {})
{
    QJsonObject o{{QStringLiteral("ok"), false}, {QStringLiteral("error"), melding}};
    if (!code.isEmpty())
        o.insert(QStringLiteral("code"), code);
    opslagAntwoord(res, status, o);
}

// Broken JSON, an empty body and a top-level array all come out as nullopt, while {} is a value
// without keys. Callers test the optional before they look anything up.
std::optional<QJsonObject> opslagObject(const httplib::Request& req)
{
    const QJsonDocument d = QJsonDocument::fromJson(QByteArray::fromStdString(req.body));
    if (!d.isObject())
        return std::nullopt;
    return d.object();
}

QJsonObject model(const char* naam, const char* label, double mb, bool inGebruik)
{
    return {{QStringLiteral("name"), QLatin1String(naam)},
            {QStringLiteral("label"), QLatin1String(label)},
            {QStringLiteral("size_mb"), mb},
            {QStringLiteral("in_use"), inGebruik}};
}

// The models the engine's own list of engines installs, the one in use marked.
QJsonArray beginModellen()
{
    return {model("parakeet-tdt-0.6b", "Parakeet", 2300, true), model("whisper-large-v3", "Whisper large v3", 1536, false),
            model("whisper-base", "base", 141.6, false)};
}

// Tests the whole Unicode control category, so DEL and the range from U+0080 to U+009F count as
// well as tab, newline and NUL.
bool heeftStuurteken(const QString& s)
{
    for (const QChar c : s)
        if (c.category() == QChar::Other_Control)
            return true;
    return false;
}

// The mutex guards the other fields. The handlers own this through shared pointers, so it lives
// until the last of them is gone.
struct Stand {
    std::mutex mutex;
    QJsonArray modellen = beginModellen();
    std::optional<double> totaal; // none: the sum of the sizes
    int lijstStatus = 200;
    int wegStatus = 200;
    QString wegCode;
    int opstartStatus = 200;
    int mapStatus = 200;

    // Takes no lock itself: the caller holds the mutex, which cannot be locked twice. Without a
    // set total the starting list gives 2300 + 1536 + 141.6 = 3977.6, and an entry without a
    // numeric size counts as 0.
    QJsonObject lijst() const
    {
        double som = 0;
        for (const QJsonValue& m : modellen)
            som += m.toObject().value(QLatin1String("size_mb")).toDouble();
        return {{QStringLiteral("models"), modellen}, {QStringLiteral("total_mb"), totaal.value_or(som)}};
    }
};

// A folder the engine can keep showfiles in: the default, or an absolute one it can make.
bool geldigeMap(const QString& pad)
{
    if (pad.isEmpty())
        return true;
    // A relative path would depend on the process's working directory. Backslashes are refused on
    // every platform, so C:\shows fails even where it is absolute.
    if (!QDir::isAbsolutePath(pad) || heeftStuurteken(pad) || pad.contains(QLatin1Char('\\')))
        return false;
    const QFileInfo info(pad);
    if (info.exists())
        return info.isDir();
    // The check has a side effect: a missing folder is made here with its parents, and it stays
    // even when the request is refused further on.
    return QDir().mkpath(pad);
}

} // namespace

Handler zet(httplib::Server& server, const std::function<Handler(Handler)>& bewaakt, bool sim, Handler verder)
{
    auto s = std::make_shared<Stand>();
    server.Get("/models/local", bewaakt([s](const httplib::Request&, httplib::Response& res) {
        std::lock_guard lock(s->mutex);
        if (s->lijstStatus != 200)
            return opslagFout(res, s->lijstStatus, QStringLiteral("scripted"));
        opslagAntwoord(res, 200, s->lijst());
    }));
    server.Post("/models/delete", bewaakt([s](const httplib::Request& req, httplib::Response& res) {
        const std::optional<QJsonObject> o = opslagObject(req);
        if (!o || !o->value(QLatin1String("name")).isString())
            return opslagFout(res, 400, QStringLiteral("name must be a text"), QStringLiteral("invalid"));
        const QString naam = o->value(QLatin1String("name")).toString();
        std::lock_guard lock(s->mutex);
        // Comes after the body check and before the search, so a malformed request still gets its
        // 400, and a scripted failure hits unknown names too and leaves the list as it was.
        if (s->wegStatus != 200)
            return opslagFout(res, s->wegStatus, QStringLiteral("scripted"), s->wegCode);
        for (qsizetype i = 0; i < s->modellen.size(); ++i) {
            const QJsonObject m = s->modellen.at(i).toObject();
            if (m.value(QLatin1String("name")).toString() != naam)
                continue;
            if (m.value(QLatin1String("in_use")).toBool())
                return opslagFout(res, 409, QStringLiteral("the model is in use"), QStringLiteral("in_gebruik"));
            s->modellen.removeAt(i);
            // A scripted total has to shrink by hand, and stops at 0: 100 less a model of 141.6
            // gives 0. Without one, lijst() adds up what is left. The size can still be read
            // because m is a copy, not a reference into the list.
            if (s->totaal)
                *s->totaal = std::max(0.0, *s->totaal - m.value(QLatin1String("size_mb")).toDouble());
            return opslagAntwoord(res, 200, {{QStringLiteral("ok"), true}});
        }
        opslagFout(res, 404, QStringLiteral("no such model"));
    }));
    if (sim)
        server.Post("/_sim/storage", bewaakt([s](const httplib::Request& req, httplib::Response& res) {
            const std::optional<QJsonObject> o = opslagObject(req);
            if (!o)
                return opslagFout(res, 400, QStringLiteral("expected a JSON object"));
            std::lock_guard lock(s->mutex);
            // A new list drops the old total before total_mb is looked at. The other way round, a
            // body with both would lose the total it just set.
            if (o->value(QLatin1String("models")).isArray()) {
                s->modellen = o->value(QLatin1String("models")).toArray();
                s->totaal.reset();
            }
            if (o->value(QLatin1String("total_mb")).isDouble())
                s->totaal = o->value(QLatin1String("total_mb")).toDouble();
            // A key that is missing or not a number leaves its field alone, so a body can change
            // one status and keep the rest.
            const auto status = [&](const char* sleutel, int& doel) {
                if (o->value(QLatin1String(sleutel)).isDouble())
                    doel = o->value(QLatin1String(sleutel)).toInt();
            };
            status("list_status", s->lijstStatus);
            status("delete_status", s->wegStatus);
            status("startup_status", s->opstartStatus);
            status("folder_status", s->mapStatus);
            if (o->value(QLatin1String("delete_code")).isString())
                s->wegCode = o->value(QLatin1String("delete_code")).toString();
            opslagAntwoord(res, 200, {{QStringLiteral("ok"), true}});
        }));

    return [s, verder = std::move(verder)](const httplib::Request& req, httplib::Response& res) {
        const std::optional<QJsonObject> o = opslagObject(req);
        // A body that is no JSON object skips both checks and reaches verder untouched, which then
        // answers for it.
        if (o && o->contains(QLatin1String("showfiles_dir"))) {
            const QJsonValue map = o->value(QLatin1String("showfiles_dir"));
            if (!map.isString() || !geldigeMap(map.toString()))
                return opslagFout(res, 400, QStringLiteral("showfiles_dir must be empty or an absolute folder"),
                                  QStringLiteral("invalid"));
            std::lock_guard lock(s->mutex);
            if (s->mapStatus != 200)
                return opslagFout(res, s->mapStatus, QStringLiteral("scripted"));
        }
        if (o && o->contains(QLatin1String("startup_mode"))) {
            // A value that is not a text reads as empty here, matches none of the three modes and
            // is refused with them.
            const QString modus = o->value(QLatin1String("startup_mode")).toString();
            if (modus != QLatin1String("ask") && modus != QLatin1String("auto") && modus != QLatin1String("none"))
                return opslagFout(res, 400, QStringLiteral("startup_mode must be ask, auto or none"),
                                  QStringLiteral("invalid"));
            std::lock_guard lock(s->mutex);
            if (s->opstartStatus != 200)
                return opslagFout(res, s->opstartStatus, QStringLiteral("scripted"));
        }
        verder(req, res);
    };
}

} // namespace OpslagRoutes
