/*
 * Turns a typed address into the host:port text the engine gets, takes the host back out of such a
 * text, and sends a connect request whose reply becomes one result value. lanHandAdres sorts its
 * input into three shapes (bracketed, bare IPv6, anything else), and each shape checks its own
 * host before the port is read and the two are joined again. lanAdresHost is the lenient way back
 * and refuses nothing. No state is kept between calls.
 */
#include "peers/model/LanVerbind.h"

#include "core/InstelSchrijver.h"
#include "core/MotorKlant.h"

#include <QHostAddress>
#include <QJsonDocument>
#include <QPointer>
#include <QRegularExpression>
#include <QStringList>

LanVerbindUitslag lanVerbindUitslag(int status, const std::optional<QByteArray>& body)
{
    LanVerbindUitslag u;
    u.geantwoord = status != 0;
    if (!u.geantwoord)
        return u;
    // The reply is read before success is judged, so a refusal keeps its object too; a body that
    // is not a JSON object leaves an empty one.
    if (body)
        u.antwoord = QJsonDocument::fromJson(*body).object();
    u.gelukt = motorUitslag(status, body) == MotorUitslag::genomen;
    return u;
}

void lanVerbind(InstelSchrijver& schrijver, const QJsonObject& body, QObject* context,
                std::function<void(LanVerbindUitslag)> klaar)
{
    QPointer<QObject> ontvanger(context);
    schrijver.handel(QStringLiteral("POST"), QStringLiteral("lan/connect"), {}, body, context,
                     [ontvanger, klaar = std::move(klaar)](const InstelSchrijver::Gedaan& g) {
        if (ontvanger)
            klaar(lanVerbindUitslag(g.status, g.body));
    });
}

namespace {

constexpr int standaardPoort = 8765;

bool hostNaam(const QString& host)
{
    // The lookahead caps the whole name at 253 characters; each label has 1 to 63, with no hyphen
    // at either end, and one closing dot may follow.
    static const QRegularExpression vorm(
        QStringLiteral("^(?=.{1,253}$)[A-Za-z0-9](?:[A-Za-z0-9-]{0,61}[A-Za-z0-9])?(?:\\.[A-Za-z0-9](?:[A-Za-z0-9-]{0,61}[A-Za-z0-9])?)*\\.?$"));
    return vorm.match(host).hasMatch();
}

std::optional<int> poort(const QString& tekst)
{
    // At most five digits keeps toInt far from overflow, and the digit test bars the signs and
    // spaces toInt would accept. "00080" passes as 80, "70000" fails the range.
    if (tekst.isEmpty() || tekst.size() > 5)
        return std::nullopt;
    for (QChar c : tekst)
        if (c < u'0' || c > u'9')
            return std::nullopt;
    const int p = tekst.toInt();
    if (p < 1 || p > 65535)
        return std::nullopt;
    return p;
}

} // namespace

std::optional<QString> lanHandAdres(const QString& invoer)
{
    const QString t = invoer.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    QString host;
    QString poortTekst;
    if (t.startsWith(u'[')) {
        const qsizetype eind = t.indexOf(u']');
        if (eind < 0)
            return std::nullopt;
        // For "[::1]:9000" eind is 4, so three characters give "::1" and the rest ":9000" gives
        // the port text "9000".
        host = t.mid(1, eind - 1);
        const QString rest = t.mid(eind + 1);
        if (!rest.isEmpty()) {
            if (!rest.startsWith(u':'))
                return std::nullopt;
            poortTekst = rest.mid(1);
            if (poortTekst.isEmpty())
                return std::nullopt;
        }
        QHostAddress a;
        if (!a.setAddress(host) || a.protocol() != QAbstractSocket::IPv6Protocol)
            return std::nullopt;
    } else if (t.count(u':') > 1) {
        // A bare IPv6 address carries no port of its own.
        QHostAddress a;
        if (!a.setAddress(t) || a.protocol() != QAbstractSocket::IPv6Protocol)
            return std::nullopt;
        host = t;
    } else {
        host = t.section(u':', 0, 0);
        if (t.contains(u':')) {
            poortTekst = t.section(u':', 1);
            if (poortTekst.isEmpty())
                return std::nullopt;
        }
        QHostAddress a;
        if (!a.setAddress(host) && !hostNaam(host))
            return std::nullopt;
    }
    int p = standaardPoort;
    if (!poortTekst.isEmpty()) {
        const std::optional<int> gelezen = poort(poortTekst);
        if (!gelezen)
            return std::nullopt;
        p = *gelezen;
    }
    // Only an IPv6 host can still hold a colon here; the brackets keep its colons apart from the
    // port's, so "::1" becomes "[::1]:8765".
    const bool v6 = host.contains(u':');
    return (v6 ? u'[' + host + u']' : host) + u':' + QString::number(p);
}

QString lanAdresHost(const QString& adres)
{
    if (adres.startsWith(u'[')) {
        const qsizetype eind = adres.indexOf(u']');
        return eind < 0 ? adres.mid(1) : adres.mid(1, eind - 1);
    }
    // A bare IPv6 address has to be caught before the split below, which would cut "fe80::1" down
    // to "fe80".
    if (adres.count(u':') > 1) {
        QHostAddress a;
        if (a.setAddress(adres))
            return adres;
    }
    const QStringList delen = adres.split(u':', Qt::SkipEmptyParts);
    return delen.isEmpty() ? QString() : delen.first();
}
