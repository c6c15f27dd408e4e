/*
 * Registers the POST routes that change the vocabulary state, each wrapped by bewaakt. A handler
 * checks the JSON body first, then hands the value to the shared Toestand, and answers with "ok"
 * and, on refusal, an error text. The handlers hold Toestand by reference, so it must outlive the
 * server's use of them.
 */
#include "WoordenschatRoutes.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace WoordenschatRoutes {

namespace {

void woordenschatAntwoord(httplib::Response& res, int status, const QJsonObject& o)
{
    const QByteArray json = QJsonDocument(o).toJson(QJsonDocument::Compact);
    res.status = status;
    res.set_content(json.constData(), size_t(json.size()), "application/json");
}

void weiger(httplib::Response& res, int status, const QString& melding)
{
    woordenschatAntwoord(res, status, {{QStringLiteral("ok"), false}, {QStringLiteral("error"), melding}});
}

} // namespace

void zet(httplib::Server& server, const std::function<httplib::Server::Handler(httplib::Server::Handler)>& bewaakt,
         Toestand& toestand, bool sim)
{
    server.Post("/vocab", bewaakt([&toestand](const httplib::Request& req, httplib::Response& res) {
        const QJsonDocument d = QJsonDocument::fromJson(QByteArray::fromStdString(req.body));
        const QJsonValue lijst = d.object().value(QLatin1String("vocab"));
        // Text that does not parse gives a null document, and its object() is empty, so bad JSON
        // ends here as well as a missing or wrongly typed list.
        if (!d.isObject() || !lijst.isArray())
            return weiger(res, 400, QStringLiteral("vocab must be a list of texts"));
        // The whole list is checked before anything is stored: ["a", 3] is refused without keeping
        // "a". An empty list passes.
        for (const QJsonValue& w : lijst.toArray())
            if (!w.isString())
                return weiger(res, 400, QStringLiteral("vocab must be a list of texts"));
        QString fout;
        if (!toestand.zetVocab(lijst.toArray(), fout))
            return weiger(res, 500, QStringLiteral("cannot write the settings: ") + fout);
        woordenschatAntwoord(res, 200, {{QStringLiteral("ok"), true}});
    }));
    // Without the test controls the route below is never registered.
    if (!sim)
        return;
    server.Post("/_sim/vocab", bewaakt([&toestand](const httplib::Request& req, httplib::Response& res) {
        const QJsonObject o = QJsonDocument::fromJson(QByteArray::fromStdString(req.body)).object();
        const QJsonValue zonder = o.value(QLatin1String("config_without_vocab"));
        // A missing key or unparsable body yields an undefined value and is refused too, as are 1
        // and "true"; nothing is converted to a boolean.
        if (!zonder.isBool())
            return weiger(res, 400, QStringLiteral("config_without_vocab must be true or false"));
        toestand.zetConfigZonderVocab(zonder.toBool());
        woordenschatAntwoord(res, 200, {{QStringLiteral("ok"), true}});
    }));
}

} // namespace WoordenschatRoutes
