#include "PeerRoutes.h"

#include <QJsonDocument>

#include <memory>

namespace {

void peerJson(httplib::Response& res, int status, const QJsonObject& o)
{
    const QByteArray json = QJsonDocument(o).toJson(QJsonDocument::Compact);
    res.status = status;
    res.set_content(json.constData(), size_t(json.size()), "application/json");
}

} // namespace

void PeerRoutes::registreer(httplib::Server& server, const Bewaking& bewaakt, Handler eigenStroom, bool sim)
{
    server.Get("/events", bewaakt([this, eigenStroom](const httplib::Request& req, httplib::Response& res) {
        std::string nodig;
        {
            std::lock_guard lock(m_mutex);
            nodig = m_stroomToken;
        }
        if (!nodig.empty() && req.get_param_value("tk") != nodig)
            return peerJson(res, 403, {{QStringLiteral("ok"), false}, {QStringLiteral("error"), "bad token"}});
        eigenStroom(req, res);
    }));
    server.Get("/lan/host_token", bewaakt([this](const httplib::Request& req, httplib::Response& res) {
        hostToken(req, res);
    }));
    server.Get("/lan/peer_events", bewaakt([this](const httplib::Request& req, httplib::Response& res) {
        relay(req, res);
    }));
    if (sim)
        server.Post("/_sim/peer", bewaakt([this](const httplib::Request& req, httplib::Response& res) {
            zet(req, res);
        }));
}

void PeerRoutes::hostToken(const httplib::Request& req, httplib::Response& res)
{
    const QString id = QString::fromStdString(req.get_param_value("id"));
    std::lock_guard lock(m_mutex);
    const auto it = m_hosts.find(id);
    if (it == m_hosts.end())
        return peerJson(res, 200, {{QStringLiteral("ok"), false}});
    peerJson(res, 200, {{QStringLiteral("ok"), true}, {QStringLiteral("id"), id},
                        {QStringLiteral("addr"), QString::fromStdString(it->second.addr)},
                        {QStringLiteral("token"), QString::fromStdString(it->second.token)},
                        {QStringLiteral("name"), it->second.naam}});
}

void PeerRoutes::relay(const httplib::Request& req, httplib::Response& res)
{
    Host host;
    {
        std::lock_guard lock(m_mutex);
        const auto it = m_hosts.find(QString::fromStdString(req.get_param_value("id")));
        if (!m_relay || it == m_hosts.end())
            return peerJson(res, 404, {{QStringLiteral("ok"), false}, {QStringLiteral("error"), "not found"}});
        host = it->second;
    }
    const size_t dubbel = host.addr.rfind(':');
    if (dubbel == std::string::npos)
        return peerJson(res, 502, {{QStringLiteral("ok"), false}});
    auto klant = std::make_shared<httplib::Client>(host.addr.substr(0, dubbel), std::stoi(host.addr.substr(dubbel + 1)));
    klant->set_read_timeout(3600, 0);
    const std::string pad = "/events?tk=" + httplib::detail::encode_query_param(host.token);
    // Byte for byte: the other Mac's stream as it comes, until either side ends it.
    res.set_chunked_content_provider("text/event-stream", [klant, pad](size_t, httplib::DataSink& sink) {
        int status = 0;
        klant->Get(pad, httplib::Headers{{"Accept", "text/event-stream"}},
                   [&status](const httplib::Response& r) {
                       status = r.status;
                       return r.status == 200;
                   },
                   [&sink](const char* data, size_t n) { return sink.write(data, n); });
        sink.done();
        return true;
    });
}

void PeerRoutes::zet(const httplib::Request& req, httplib::Response& res)
{
    QJsonParseError p{};
    const QJsonDocument doc = QJsonDocument::fromJson(QByteArray::fromStdString(req.body), &p);
    if (p.error != QJsonParseError::NoError || !doc.isObject())
        return peerJson(res, 400, {{QStringLiteral("ok"), false}, {QStringLiteral("error"), "expected a JSON object"}});
    const QJsonObject o = doc.object();
    std::lock_guard lock(m_mutex);
    if (o.contains(QLatin1String("hosts"))) {
        m_hosts.clear();
        const QJsonObject hosts = o.value(QLatin1String("hosts")).toObject();
        for (auto it = hosts.begin(); it != hosts.end(); ++it) {
            const QJsonObject h = it.value().toObject();
            m_hosts[it.key()] = Host{h.value(QLatin1String("addr")).toString().toStdString(),
                                     h.value(QLatin1String("token")).toString().toStdString(),
                                     h.value(QLatin1String("name")).toString()};
        }
    }
    if (o.value(QLatin1String("relay")).isBool())
        m_relay = o.value(QLatin1String("relay")).toBool();
    if (o.value(QLatin1String("stream_token")).isString())
        m_stroomToken = o.value(QLatin1String("stream_token")).toString().toStdString();
    peerJson(res, 200, {{QStringLiteral("ok"), true}});
}
