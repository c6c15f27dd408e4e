/*
 * Keeps a small in-memory picture of the local machine, its peers and its hosts, and serves the
 * routes that change it. The handlers share one LanKaarten through a shared_ptr, so it lives as
 * long as the registered routes do. A change is made under slot, copied into a lan_state event
 * while still locked, answered, and then broadcast with the lock released. The simulation routes
 * fill the lists, script failures and hold routing answers back so that overlapping requests can
 * be observed.
 */
#include "LanKaartRoutes.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <QString>

#include <condition_variable>
#include <memory>
#include <mutex>

namespace {

struct LanKaarten {
    std::mutex slot;
    std::condition_variable vrij;
    QJsonObject me;
    QJsonArray peers;
    QJsonArray hosts;
    int foutStatus = 0;
    int foutAantal = 0;
    QJsonObject foutBody;
    bool houd = false;
    QSet<QString> onderweg; // id ":" key of routing requests not yet answered
    QJsonArray routingLog;
};

void kaartJson(httplib::Response& res, int status, const QJsonObject& o)
{
    const QByteArray json = QJsonDocument(o).toJson(QJsonDocument::Compact);
    res.status = status;
    res.set_content(json.constData(), size_t(json.size()), "application/json");
}

std::optional<QJsonObject> kaartLees(const httplib::Request& req)
{
    const QJsonDocument d = QJsonDocument::fromJson(QByteArray::fromStdString(req.body));
    if (!d.isObject())
        return std::nullopt;
    return d.object();
}

// Null passes as a set of its own, next to a list of texts; an empty list passes too. A missing
// key yields an undefined value, which is neither null nor an array and so fails.
bool isRouteSet(const QJsonValue& v)
{
    if (v.isNull())
        return true;
    if (!v.isArray())
        return false;
    const QJsonArray a = v.toArray();
    return std::all_of(a.begin(), a.end(), [](const QJsonValue& e) { return e.isString(); });
}

QJsonObject lanStaatVan(const LanKaarten& k)
{
    return {{QStringLiteral("type"), QStringLiteral("lan_state")}, {QStringLiteral("me"), k.me},
            {QStringLiteral("peers"), k.peers}, {QStringLiteral("hosts"), k.hosts}};
}

// Sets key of the first entry with the id; false when there is none.
bool zetInLijst(QJsonArray& lijst, const QString& id, const QString& sleutel, const QJsonValue& waarde)
{
    // QJsonArray hands out copies of its entries, so the changed object has to be put back with
    // replace.
    for (qsizetype i = 0; i < lijst.size(); ++i) {
        QJsonObject o = lijst.at(i).toObject();
        // Compared as JSON values: an entry whose id is the number 5 does not match the text "5".
        if (o.value(QLatin1String("id")) != QJsonValue(id))
            continue;
        o.insert(sleutel, waarde);
        lijst.replace(i, o);
        return true;
    }
    return false;
}

QJsonArray zonderId(const QJsonArray& lijst, const QString& id)
{
    QJsonArray uit;
    for (const QJsonValue& v : lijst)
        if (v.toObject().value(QLatin1String("id")) != QJsonValue(id))
            uit.append(v);
    return uit;
}

} // namespace

namespace LanKaartRoutes {

void zet(httplib::Server& server, const std::function<httplib::Server::Handler(httplib::Server::Handler)>& bewaakt,
         Gebeurtenissen& gebeurtenissen, bool sim)
{
    auto k = std::make_shared<LanKaarten>();
    Gebeurtenissen* g = &gebeurtenissen;
    server.Post("/lan/routing", bewaakt([k, g](const httplib::Request& req, httplib::Response& res) {
        const std::optional<QJsonObject> o = kaartLees(req);
        const bool send = o && o->contains(QLatin1String("send"));
        const bool recv = o && o->contains(QLatin1String("recv"));
        const QString sleutel = send ? QStringLiteral("send") : QStringLiteral("recv");
        // With send == recv a body that has both keys or neither is refused, and the size test
        // refuses any extra key. So {id:"a", send:null} passes with 2 keys, while {id:"a",
        // send:[], recv:[]} does not.
        if (!o || !o->value(QLatin1String("id")).isString() || send == recv || o->size() != 2
            || !isRouteSet(o->value(sleutel)))
            return kaartJson(res, 400, {{QStringLiteral("ok"), false},
                                        {QStringLiteral("error"), QStringLiteral("expected {id, send|recv: [ids]|null}")}});
        const QString id = o->value(QLatin1String("id")).toString();
        const QString rij = id + u':' + sleutel;
        std::unique_lock lock(k->slot);
        QJsonObject regel = *o;
        // Looked up before this request adds its own key, otherwise every request would report an
        // overlap with itself.
        regel.insert(QStringLiteral("overlap"), k->onderweg.contains(rij));
        k->routingLog.append(regel);
        k->onderweg.insert(rij);
        // The wait gives up slot while it blocks, so other requests can still be logged and
        // routing_hold can get in to switch the hold off. A held request does keep its server
        // thread occupied.
        k->vrij.wait(lock, [&k] { return !k->houd; });
        k->onderweg.remove(rij);
        // Read after the wait, so a fault scripted during a hold also hits the requests already
        // held. With n = 2 the count goes 2, 1, 0; at 0 the status is cleared and the third
        // request is applied normally.
        if (k->foutStatus != 0 && k->foutAantal > 0) {
            const int status = k->foutStatus;
            if (--k->foutAantal == 0)
                k->foutStatus = 0;
            return kaartJson(res, status, k->foutBody);
        }
        // An id that matches no entry changes nothing; the answer is still 200 and lan_state still
        // goes out.
        zetInLijst(send ? k->peers : k->hosts, id, sleutel, o->value(sleutel));
        const QJsonObject staat = lanStaatVan(*k);
        // The copy in staat makes it possible to let go of slot before writing the answer and
        // taking the event queue's own lock.
        lock.unlock();
        kaartJson(res, 200, {{QStringLiteral("ok"), true}});
        g->zend(staat);
    }));
    server.Post("/lan/forget", bewaakt([k, g](const httplib::Request& req, httplib::Response& res) {
        const std::optional<QJsonObject> o = kaartLees(req);
        if (!o || !o->value(QLatin1String("id")).isString())
            return kaartJson(res, 400, {{QStringLiteral("ok"), false}, {QStringLiteral("error"), QStringLiteral("expected {id}")}});
        const QString id = o->value(QLatin1String("id")).toString();
        std::unique_lock lock(k->slot);
        k->peers = zonderId(k->peers, id);
        k->hosts = zonderId(k->hosts, id);
        const QJsonObject staat = lanStaatVan(*k);
        lock.unlock();
        kaartJson(res, 200, {{QStringLiteral("ok"), true}});
        g->zend(staat);
    }));
    if (!sim)
        return;
    server.Post("/_sim/lan", bewaakt([k, g](const httplib::Request& req, httplib::Response& res) {
        const std::optional<QJsonObject> o = kaartLees(req);
        if (!o)
            return kaartJson(res, 400, {{QStringLiteral("ok"), false}});
        std::unique_lock lock(k->slot);
        // A missing or wrongly typed key becomes an empty object or list, so a post replaces the
        // whole picture instead of merging into it.
        k->me = o->value(QLatin1String("me")).toObject();
        k->peers = o->value(QLatin1String("peers")).toArray();
        k->hosts = o->value(QLatin1String("hosts")).toArray();
        const QJsonObject staat = lanStaatVan(*k);
        lock.unlock();
        kaartJson(res, 200, {{QStringLiteral("ok"), true}});
        g->zend(staat);
    }));
    server.Post("/_sim/lan/routing_fault", bewaakt([k](const httplib::Request& req, httplib::Response& res) {
        const QJsonObject o = kaartLees(req).value_or(QJsonObject());
        std::lock_guard lock(k->slot);
        // A body without a status gives 0, which means no fault.
        k->foutStatus = o.value(QLatin1String("status")).toInt();
        k->foutAantal = o.value(QLatin1String("n")).toInt(1);
        k->foutBody = o.value(QLatin1String("body")).toObject();
        kaartJson(res, 200, {{QStringLiteral("ok"), true}});
    }));
    server.Post("/_sim/lan/routing_hold", bewaakt([k](const httplib::Request& req, httplib::Response& res) {
        const QJsonObject o = kaartLees(req).value_or(QJsonObject());
        {
            std::lock_guard lock(k->slot);
            k->houd = o.value(QLatin1String("on")).toBool();
        }
        // All waiters are woken, since several requests may be held at once; each checks houd
        // again under the lock.
        k->vrij.notify_all();
        kaartJson(res, 200, {{QStringLiteral("ok"), true}});
    }));
    server.Get("/_sim/lan/routing", bewaakt([k](const httplib::Request&, httplib::Response& res) {
        std::lock_guard lock(k->slot);
        kaartJson(res, 200, {{QStringLiteral("requests"), k->routingLog}});
    }));
}

} // namespace LanKaartRoutes
