/*
 * Answers pairing requests from a queue of scripted replies. The simulation route appends to the
 * queue and /lan/connect takes from its front, so replies are used once and in the order they were
 * posted. Both handlers share the queue through a shared_ptr and guard it with slot, which is
 * released before a pairing answer is written.
 */
#include "LanVerbindRoutes.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <deque>
#include <memory>
#include <mutex>

namespace {

struct Koppelantwoorden {
    struct Antwoord {
        int status = 200;
        QJsonObject body;
    };
    // Bounded: a test queues a handful.
    static constexpr size_t max = 64;
    std::mutex slot;
    std::deque<Antwoord> rij;
};

void koppelJson(httplib::Response& res, int status, const QJsonObject& o)
{
    const QByteArray json = QJsonDocument(o).toJson(QJsonDocument::Compact);
    res.status = status;
    res.set_content(json.constData(), size_t(json.size()), "application/json");
}

} // namespace

namespace LanVerbindRoutes {

void zet(httplib::Server& server, const std::function<httplib::Server::Handler(httplib::Server::Handler)>& bewaakt,
         bool sim)
{
    auto k = std::make_shared<Koppelantwoorden>();
    server.Post("/lan/connect", bewaakt([k](const httplib::Request& req, httplib::Response& res) {
        // A body that is not a JSON object turns into an empty object here and so ends in the 400
        // below.
        const QJsonObject o = QJsonDocument::fromJson(QByteArray::fromStdString(req.body)).object();
        if (!o.value(QLatin1String("target_id")).isString() && !o.value(QLatin1String("addr")).isString())
            return koppelJson(res, 400, {{QStringLiteral("ok"), false}, {QStringLiteral("error"), QStringLiteral("target_id or addr")}});
        // The fallback is filled in first and replaced only when a scripted reply is waiting.
        Koppelantwoorden::Antwoord a{200, {{QStringLiteral("ok"), false}, {QStringLiteral("code"), QStringLiteral("refused")},
                                           {QStringLiteral("same_net"), true}}};
        {
            std::lock_guard lock(k->slot);
            if (!k->rij.empty()) {
                a = k->rij.front();
                k->rij.pop_front();
            }
        }
        koppelJson(res, a.status, a.body);
    }));
    if (!sim)
        return;
    server.Post("/_sim/lan/connect", bewaakt([k](const httplib::Request& req, httplib::Response& res) {
        const QJsonObject o = QJsonDocument::fromJson(QByteArray::fromStdString(req.body)).object();
        const QJsonValue status = o.value(QLatin1String("status"));
        Koppelantwoorden::Antwoord a;
        // A status outside 200 to 599, such as 100 or 700, or one that is not a number, leaves the
        // default of 200.
        if (status.isDouble() && status.toInt() >= 200 && status.toInt() <= 599)
            a.status = status.toInt();
        a.body = o.value(QLatin1String("body")).toObject();
        {
            std::lock_guard lock(k->slot);
            // At 64 waiting replies the new one is refused with 429 and the queue stays as it was,
            // so a test notices at once instead of getting fewer replies than it posted.
            if (k->rij.size() >= Koppelantwoorden::max)
                return koppelJson(res, 429, {{QStringLiteral("ok"), false}});
            k->rij.push_back(a);
        }
        koppelJson(res, 200, {{QStringLiteral("ok"), true}});
    }));
}

} // namespace LanVerbindRoutes
