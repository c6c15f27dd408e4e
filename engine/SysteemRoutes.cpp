/*
 * Answers two POST requests from a scripted state and, when `sim` is true, adds a third route that
 * rewrites the script. The handlers share one Stand through a shared_ptr they capture by value, so
 * it lives as long as a registered handler does, even after the SysteemRoutes object is gone. The
 * handlers may run on several server threads, so each takes the mutex around the Stand; the two
 * scripted answers are sent after the lock is released.
 */
#include "SysteemRoutes.h"

#include "Afbreken.h"
#include "Proces.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <chrono>
#include <mutex>
#include <thread>

namespace {

void systeemJson(httplib::Response& res, int status, const QJsonObject& o)
{
    const QByteArray json = QJsonDocument(o).toJson(QJsonDocument::Compact);
    res.status = status;
    res.set_content(json.constData(), size_t(json.size()), "application/json");
}

} // namespace

struct SysteemRoutes::Stand {
    std::mutex mutex;
    QString staat = QStringLiteral("installed");
    bool aan = false;
    QString antwoord = QStringLiteral("ok");
    int traagAanMs = 0;
    bool herstartEinde = false;
};

SysteemRoutes::SysteemRoutes()
    : m_stand(std::make_shared<Stand>())
{
}

void SysteemRoutes::registreer(httplib::Server& server, const Bewaking& bewaakt, bool sim, std::function<void(int)> stop)
{
    const std::shared_ptr<Stand> s = m_stand;
    server.Post("/reaper_live", bewaakt([s](const httplib::Request& req, httplib::Response& res) {
        const QJsonObject body = QJsonDocument::fromJson(QByteArray::fromStdString(req.body)).object();
        QString soort;
        QJsonObject uit;
        int wacht = 0;
        {
            std::lock_guard lock(s->mutex);
            // Only the boolean true matches here: a text "true" or a 1 brings no delay.
            if (body.value(QLatin1String("on")) == QJsonValue(true))
                wacht = s->traagAanMs;
            // An `on` that is no boolean changes nothing, and neither does a body that fails to
            // parse, since that yields an empty object. The answer then just reports the current
            // values.
            if (body.value(QLatin1String("on")).isBool() && s->staat == QLatin1String("installed"))
                s->aan = body.value(QLatin1String("on")).toBool();
            soort = s->antwoord;
            uit = {{QStringLiteral("state"), s->staat}, {QStringLiteral("on"), s->aan}};
        }
        // The wait comes after the lock, so a slow answer holds up no other request. `uit` was
        // filled before it, so a change made during the wait does not show.
        if (wacht > 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(wacht));
        if (soort == QLatin1String("none"))
            return zonderAntwoord(res);
        if (soort == QLatin1String("text")) {
            res.status = 200;
            res.set_content("not json", "text/plain");
            return;
        }
        // The variants bend only the copy in `uit`; the switch in the Stand has already been set.
        if (soort == QLatin1String("no_on"))
            uit.remove(QStringLiteral("on"));
        if (soort == QLatin1String("text_on"))
            uit.insert(QStringLiteral("on"), QStringLiteral("true"));
        systeemJson(res, soort == QLatin1String("500") ? 500 : 200, uit);
    }));
    server.Post("/relaunch", bewaakt([s, stop](const httplib::Request&, httplib::Response& res) {
        bool einde = false;
        {
            std::lock_guard lock(s->mutex);
            einde = s->herstartEinde;
        }
        systeemJson(res, 200, {{QStringLiteral("ok"), true}});
        // The server sends the response once this handler returns, so stopping here directly would
        // cut off the answer.
        if (einde)
            naVertraging(200, [stop] { stop(75); });
    }));
    if (sim)
        server.Post("/_sim/systeem", bewaakt([s](const httplib::Request& req, httplib::Response& res) {
            const QJsonDocument doc = QJsonDocument::fromJson(QByteArray::fromStdString(req.body));
            if (!doc.isObject())
                return systeemJson(res, 400, {{QStringLiteral("ok"), false}, {QStringLiteral("error"), QStringLiteral("expected a JSON object")}});
            const QJsonObject o = doc.object();
            std::lock_guard lock(s->mutex);
            const QJsonObject r = o.value(QLatin1String("reaper")).toObject();
            // Each value falls back to the current one when its key is missing or has another
            // type: {"reaper": {"on": true}} changes `aan` and leaves the rest.
            s->staat = r.value(QLatin1String("state")).toString(s->staat);
            s->aan = r.value(QLatin1String("on")).toBool(s->aan);
            s->antwoord = r.value(QLatin1String("answer")).toString(s->antwoord);
            s->traagAanMs = r.value(QLatin1String("slow_on_ms")).toInt(s->traagAanMs);
            s->herstartEinde = o.value(QLatin1String("relaunch_exit")).toBool(s->herstartEinde);
            systeemJson(res, 200, {{QStringLiteral("ok"), true}});
        }));
}
