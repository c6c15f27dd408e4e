/*
 * Accepts a few session and LAN requests without acting on them: a JSON object gets {ok:true},
 * anything else a 400.
 */
#include "SessieRoutes.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace SessieRoutes {

namespace {

void antwoord(httplib::Response& res, int status, const QJsonObject& o)
{
    const QByteArray json = QJsonDocument(o).toJson(QJsonDocument::Compact);
    res.status = status;
    res.set_content(json.constData(), size_t(json.size()), "application/json");
}

} // namespace

void zet(httplib::Server& server, const std::function<httplib::Server::Handler(httplib::Server::Handler)>& bewaakt)
{
    // Each takes a JSON object, as the front end always sends one.
    const auto neemAan = bewaakt([](const httplib::Request& req, httplib::Response& res) {
        // fromJson gives a null document for an empty or malformed body, so this one test refuses
        // those as well as an array such as [].
        if (!QJsonDocument::fromJson(QByteArray::fromStdString(req.body)).isObject())
            return antwoord(res, 400, {{QStringLiteral("ok"), false}, {QStringLiteral("error"), QStringLiteral("expected a JSON object")}});
        antwoord(res, 200, {{QStringLiteral("ok"), true}});
    });
    // One handler, wrapped once by bewaakt, serves these paths alike.
    for (const char* pad : {"/session/new", "/lan/forget_all", "/lan/settings"})
        server.Post(pad, neemAan);
}

} // namespace SessieRoutes
