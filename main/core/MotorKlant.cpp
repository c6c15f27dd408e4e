/*
 * Sends HTTP requests to the engine and judges its answers. Each request gets its address from
 * motorURL, built on the base URL, and its time limit from verzoek; both rest on file-wide values
 * that the two setters change for later requests. Settings go through motorSchrijf, which reduces
 * the answer to a MotorUitslag, and haalMotorObject fetches a JSON object. Both run through
 * JS::motorVraag, which hands its query on to motorVraagOpVolgorde.
 */
#include "core/MotorKlant.h"

#include "core/JS.h"
#include "platform/Netwerk.h"
#include "platform/Poort.h"

#include <QJsonDocument>

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

namespace {

constexpr int standaardLimietMs = 60 * 1000;

QUrl s_basis;
int s_limietMs = standaardLimietMs;

} // namespace

QUrl motorURL(const QString& pad)
{
    // The path is appended to that of the base, with one slash between: an empty base path and
    // "lan/settings" give "/lan/settings". `pad` itself should not start with a slash, or there
    // would be two.
    QUrl url = motorBasisURL();
    QString map = url.path();
    if (!map.endsWith(u'/'))
        map += u'/';
    // Decoded mode: a "?" or "%" in the path is a character of the path, not syntax.
    url.setPath(map + pad, QUrl::DecodedMode);
    return url;
}

QUrl motorWebBasisURL()
{
    return QUrl(QStringLiteral("http://localhost:%1").arg(motorBasisURL().port()));
}

bool isMotorAdres(const QUrl& adres)
{
    // port() is -1 when an address names no port. Without that check, two addresses without a port
    // would count as equal.
    const QString host = adres.host();
    return (host == QLatin1String("localhost") || host == QLatin1String("127.0.0.1")) && adres.port() != -1
        && adres.port() == motorBasisURL().port();
}

namespace {

QNetworkRequest verzoek(const QUrl& url)
{
    QNetworkRequest v(url);
    // Qt counts this limit from the last bytes transferred, so a long answer that keeps coming is
    // not cut off.
    v.setTransferTimeout(s_limietMs);
    return v;
}

// Nothing serialisable (a non-finite number) means an empty body.
QByteArray jsonBody(const QJsonValue& waarde)
{
    return JS::tekst(waarde).value_or(QString()).toUtf8();
}

} // namespace

QUrl motorBasisURL()
{
    // The port is asked for once, on the first call, and kept. An empty base set through
    // zetMotorBasisURL brings this address back.
    static const QUrl vast(QStringLiteral("http://127.0.0.1:%1").arg(Poort::nummer()));
    return s_basis.isEmpty() ? vast : s_basis;
}

void zetMotorBasisURL(const QUrl& basis)
{
    s_basis = basis;
}

void zetMotorTijdslimietMs(int ms)
{
    s_limietMs = ms > 0 ? ms : standaardLimietMs;
}

void motorPost(const QString& pad, const QJsonObject& body)
{
    motorPostJson(pad, jsonBody(body));
}

void motorPostJson(const QString& pad, const QByteArray& json)
{
    QNetworkRequest v = verzoek(motorURL(pad));
    v.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
    // Nobody waits for the answer: there is no context object and the callback drops the outcome,
    // so a refusal goes unnoticed here.
    Netwerk::vraag(v, "POST", json, nullptr, [](Netwerk::Antwoord) {});
}

MotorUitslag motorUitslag(int status, const std::optional<QByteArray>& body)
{
    if (status == 0)
        return MotorUitslag::geenAntwoord;
    if (status < 200 || status > 299)
        return MotorUitslag::geweigerd;
    const QJsonDocument doc = body ? QJsonDocument::fromJson(*body) : QJsonDocument();
    // For a body that is no JSON object this is null, not undefined, so the checks below pass and
    // the 2xx status alone decides.
    const QJsonValue ok = doc.isObject() ? doc.object().value(QLatin1String("ok")) : QJsonValue();
    if ((ok.isBool() && !ok.toBool()) || (ok.isDouble() && ok.toDouble() == 0))
        return MotorUitslag::geweigerd;
    // An answer that gives a reason and does not say it is fine says it failed.
    const QJsonValue fout = doc.isObject() ? doc.object().value(QLatin1String("error")) : QJsonValue();
    // Applies just when "ok" is absent: {"error": "busy"} is refused, {"ok": true, "error":
    // "busy"} is taken, and a blank reason does not count.
    if (ok.isUndefined() && fout.isString() && !fout.toString().trimmed().isEmpty())
        return MotorUitslag::geweigerd;
    return MotorUitslag::genomen;
}

MotorUitslag motorUitslag(const Netwerk::Antwoord& antwoord)
{
    // Has to come first, because the other overload turns every status 0 into geenAntwoord.
    if (antwoord.status == 0 && antwoord.geenVerbinding)
        return MotorUitslag::geenVerbinding;
    return motorUitslag(antwoord.status, antwoord.body);
}

void motorSchrijf(const QString& pad, const QJsonObject& body, QObject* context, std::function<void(MotorUitslag)> klaar)
{
    JS::motorVraag(QStringLiteral("POST"), pad, {}, body, context,
                   [klaar = std::move(klaar)](JS::Antwoord a) { klaar(motorUitslag(a)); });
}

void haalMotorObject(const QString& pad, QObject* context, std::function<void(std::optional<QJsonObject>)> klaar)
{
    JS::motorVraag(QStringLiteral("GET"), pad, {}, std::nullopt, context,
                   [klaar = std::move(klaar)](JS::Antwoord a) {
                       // Stricter than motorUitslag: another 2xx status, such as 204, also gives
                       // nullopt.
                       if (a.status != 200 || !a.body)
                           return klaar(std::nullopt);
                       const QJsonDocument doc = QJsonDocument::fromJson(*a.body);
                       klaar(doc.isObject() ? std::optional<QJsonObject>(doc.object()) : std::nullopt);
                   });
}

namespace JS {

void motorVraag(const QString& methode, const QString& pad, const QMap<QString, QString>& query,
                const std::optional<QJsonValue>& body, QObject* context, std::function<void(Antwoord)> klaar)
{
    QList<std::pair<QString, QString>> items;
    // A QMap runs in key order, so the query comes out sorted by name; a caller that needs its own
    // order uses motorVraagOpVolgorde.
    for (auto it = query.cbegin(); it != query.cend(); ++it)
        items.append({it.key(), it.value()});
    motorVraagOpVolgorde(methode, pad, items, body, context, std::move(klaar));
}

void motorVraagOpVolgorde(const QString& methode, const QString& pad, const QList<std::pair<QString, QString>>& query,
                const std::optional<QJsonValue>& body, QObject* context, std::function<void(Antwoord)> klaar)
{
    QUrl url = motorURL(pad);
    if (!query.isEmpty()) {
        // Built by hand: QUrlQuery would leave "+" alone, which servers read as a space.
        // ":", ",", "/" and "@" mean nothing special in a query and stay as they are.
        const QByteArray blijft = QByteArrayLiteral(":,/@");
        QByteArray tekst;
        for (const auto& [naam, waarde] : query) {
            if (!tekst.isEmpty())
                tekst += '&';
            // Name and value are encoded separately, so a "&" or "=" inside them cannot split the
            // query: "q" with "a+b c" becomes q=a%2Bb%20c.
            tekst += QUrl::toPercentEncoding(naam, blijft) + '=' + QUrl::toPercentEncoding(waarde, blijft);
        }
        url.setQuery(QString::fromLatin1(tekst), QUrl::StrictMode);
    }

    QNetworkRequest v = verzoek(url);
    std::optional<QByteArray> lichaam;
    // Without a body the header is left out and nullopt is passed on, which differs from a body
    // that cannot be written as JSON: that one goes as empty bytes with the header.
    if (body) {
        v.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
        lichaam = jsonBody(*body);
    }
    Netwerk::vraag(v, methode.toLatin1(), lichaam, context, std::move(klaar));
}

} // namespace JS
