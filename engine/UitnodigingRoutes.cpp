/*
 * Keeps invitations until they are answered and reports both ends on the event stream. A simulated
 * invite is stored under a new nonce and broadcast with it; the respond route takes that nonce
 * back, removes the invitation and, when accepted, broadcasts the join from the stored fields. The
 * handlers share one Uitnodigingen through a shared_ptr and guard it with `slot`. Gebeurtenissen
 * is captured as a plain pointer, so it must outlive the handlers.
 */
#include "UitnodigingRoutes.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QString>

#include <map>
#include <memory>
#include <mutex>

namespace {

struct Uitnodigingen {
    struct Open {
        QString van;
        QString naam;
        QString addr;
    };
    std::mutex slot;
    std::map<QString, Open> open; // by nonce
    int teller = 0;
    // 0 means no fault is set; another value becomes the status of the next respond answer.
    int foutStatus = 0;
    QJsonObject foutBody;
};

void uitnodigingJson(httplib::Response& res, int status, const QJsonObject& o)
{
    const QByteArray json = QJsonDocument(o).toJson(QJsonDocument::Compact);
    res.status = status;
    res.set_content(json.constData(), size_t(json.size()), "application/json");
}

QJsonObject leesObject(const httplib::Request& req)
{
    // Unreadable JSON, or JSON that is no object, gives an empty object, so handlers see missing
    // keys instead of an error.
    return QJsonDocument::fromJson(QByteArray::fromStdString(req.body)).object();
}

} // namespace

namespace UitnodigingRoutes {

void zet(httplib::Server& server, const std::function<httplib::Server::Handler(httplib::Server::Handler)>& bewaakt,
         Gebeurtenissen& gebeurtenissen, bool sim)
{
    auto u = std::make_shared<Uitnodigingen>();
    Gebeurtenissen* g = &gebeurtenissen;
    server.Post("/lan/respond", bewaakt([u, g](const httplib::Request& req, httplib::Response& res) {
        const QJsonObject o = leesObject(req);
        const QString nonce = o.value(QLatin1String("nonce")).toString();
        Uitnodigingen::Open open;
        {
            std::lock_guard lock(u->slot);
            // Checked before the lookup, so a failed answer leaves the invitation open and the
            // same nonce can be sent again. The exchange resets the status, so one setting spoils
            // one answer.
            if (u->foutStatus != 0) {
                const int status = std::exchange(u->foutStatus, 0);
                return uitnodigingJson(res, status, u->foutBody);
            }
            const auto it = u->open.find(nonce);
            if (nonce.isEmpty() || it == u->open.end())
                return uitnodigingJson(res, 200, {{QStringLiteral("ok"), false}, {QStringLiteral("code"), "notfound"}});
            open = it->second;
            // Copied first, since erase invalidates the iterator. Finding and erasing under one
            // lock lets only one of two simultaneous answers succeed; the other gets "notfound".
            u->open.erase(it);
        }
        uitnodigingJson(res, 200, {{QStringLiteral("ok"), true}});
        // Only the boolean true joins. A refusal or a missing `accept` still uses up the
        // invitation and is answered with ok.
        if (o.value(QLatin1String("accept")) == QJsonValue(true))
            g->zend({{QStringLiteral("type"), QStringLiteral("lan_joined")}, {QStringLiteral("host_id"), open.van},
                     {QStringLiteral("addr"), open.addr}, {QStringLiteral("host_name"), open.naam}});
    }));
    if (!sim)
        return;
    server.Post("/_sim/invite", bewaakt([u, g](const httplib::Request& req, httplib::Response& res) {
        const QJsonObject o = leesObject(req);
        QJsonObject e{{QStringLiteral("type"), QStringLiteral("lan_invite")},
                      {QStringLiteral("from_id"), o.value(QLatin1String("from_id"))},
                      {QStringLiteral("from_name"), o.value(QLatin1String("from_name"))}};
        if (o.contains(QLatin1String("code")))
            e.insert(QStringLiteral("code"), o.value(QLatin1String("code")));
        QString nonce;
        {
            std::lock_guard lock(u->slot);
            nonce = QStringLiteral("n%1").arg(++u->teller);
            // Stored before the event is sent, because a front end may answer the nonce at once.
            // The first nonce is "n1". `addr` is not in the invite event and first appears in
            // lan_joined.
            u->open[nonce] = {o.value(QLatin1String("from_id")).toString(), o.value(QLatin1String("from_name")).toString(),
                              o.value(QLatin1String("addr")).toString()};
        }
        e.insert(QStringLiteral("nonce"), nonce);
        g->zend(e);
        uitnodigingJson(res, 200, {{QStringLiteral("ok"), true}, {QStringLiteral("nonce"), nonce}});
    }));
    server.Post("/_sim/invite/fault", bewaakt([u](const httplib::Request& req, httplib::Response& res) {
        const QJsonObject o = leesObject(req);
        const QJsonValue status = o.value(QLatin1String("respond_status"));
        {
            std::lock_guard lock(u->slot);
            // A status of 0 withdraws a waiting fault; 600 or a text leaves the earlier one
            // standing. The body is replaced in each case, by an empty object when none is given.
            if (status.isDouble() && status.toInt() >= 0 && status.toInt() <= 599)
                u->foutStatus = status.toInt();
            u->foutBody = o.value(QLatin1String("body")).toObject();
        }
        uitnodigingJson(res, 200, {{QStringLiteral("ok"), true}});
    }));
}

} // namespace UitnodigingRoutes
