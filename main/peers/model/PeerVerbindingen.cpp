/*
 * Keeps a stream open to peers and brings it back when it breaks. verbindHost gets a token from
 * the engine, startPeerHost records the host and starts its PeerStroom, and the stream's callbacks
 * mark the host connected or lost or pass its events to PeerInhoud. After a loss planHerverbinding
 * waits ever longer and then goes back through LanStaat to connect. bewaakPeerHosts compares
 * stored times with the clock, so it notices silence only when it is called again and again. The
 * state is shared in LanStaat's m_boek, where peersBezig holds the ids with an attempt or a wait
 * under way.
 */
#include "peers/model/PeerVerbindingen.h"

#include "core/MotorKlant.h"
#include "core/Strikt.h"
#include "peers/model/PeerHost.h"

#include <QHostAddress>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRandomGenerator>
#include <QScopeGuard>

#include <algorithm>
#include <cmath>

namespace {

QString tekstOf(const QJsonObject& o, const char* sleutel, const QString& anders)
{
    const QString t = Strikt::tekst(o, QLatin1String(sleutel)).value_or(QString());
    return t.isEmpty() ? anders : t;
}

// A host name of letters, digits, dots and hyphens, as DNS allows.
bool isHostNaam(const QString& h)
{
    if (h.isEmpty() || h.size() > 253 || h.startsWith(u'.') || h.startsWith(u'-'))
        return false;
    return std::all_of(h.cbegin(), h.cend(), [](QChar c) {
        return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'.'
               || c == u'-';
    });
}

} // namespace

QByteArray peerCodeer(const QString& tekst)
{
    // Letters, digits, the marks - . _ ~ and the five listed here stay as they are; the rest is
    // encoded. "a&b" becomes "a%26b", so a value cannot end its own query parameter.
    return tekst.toUtf8().toPercentEncoding("!*'()");
}

QUrl peerRelayAdres(const QUrl& basis, const QString& hostId)
{
    QUrl u = basis;
    u.setPath(QStringLiteral("/lan/peer_events"));
    u.setQuery(QStringLiteral("id=") + QString::fromLatin1(peerCodeer(hostId)), QUrl::StrictMode);
    return u.isValid() ? u : QUrl();
}

std::optional<QUrl> peerDirectAdres(const QString& addr, const QString& token)
{
    // The address comes from another computer: one host and one port, nothing that could
    // add a user, a path or a query to the address the token goes to.
    const qsizetype dubbel = addr.lastIndexOf(u':');
    // The last colon parts host and port, since an IPv6 address has colons itself:
    // "[fe80::1]:8080" gives "[fe80::1]" and "8080". No colon, or nothing before it, is refused.
    if (dubbel <= 0)
        return std::nullopt;
    QString host = addr.left(dubbel);
    bool ok = false;
    const QStringView poortTekst = QStringView(addr).mid(dubbel + 1);
    // toInt alone would also take a sign, as in "+80", so the digits are checked apart. Five of
    // them can still be too much, as 70000 is, hence the range test below.
    const bool alleenCijfers = !poortTekst.isEmpty() && poortTekst.size() <= 5
            && std::all_of(poortTekst.cbegin(), poortTekst.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; });
    const int poort = poortTekst.toInt(&ok);
    if (!alleenCijfers || !ok || poort < 1 || poort > 65535)
        return std::nullopt;
    if (host.startsWith(u'[') && host.endsWith(u']'))
        host = host.mid(1, host.size() - 2);
    QHostAddress ip;
    if (!ip.setAddress(host)) {
        if (!isHostNaam(host))
            return std::nullopt;
    } else if (ip.protocol() == QAbstractSocket::IPv6Protocol && !addr.startsWith(u'[')) {
        // Without brackets the split is a guess: in "fe80::1:80" the 80 could be a port or the
        // last group of the address.
        return std::nullopt;
    }
    QUrl u;
    u.setScheme(QStringLiteral("http"));
    u.setHost(ip.isNull() ? host : ip.toString(), QUrl::StrictMode);
    u.setPort(poort);
    u.setPath(QStringLiteral("/events"));
    u.setQuery(QStringLiteral("tk=") + QString::fromLatin1(peerCodeer(token)), QUrl::StrictMode);
    if (!u.isValid() || u.host().isEmpty())
        return std::nullopt;
    return u;
}

PeerVerbindingen::PeerVerbindingen(LanStaat& lan, QObject* ouder)
    : QObject(ouder)
    , toeval([] { return 0.5 + 0.5 * QRandomGenerator::global()->generateDouble(); })
    , m_lan(lan)
    , m_inhoud(lan)
{
}

PeerVerbindingen::~PeerVerbindingen()
{
    // The hosts outlive this: nothing of theirs may call back into it.
    for (const std::shared_ptr<PeerHost>& h : std::as_const(m_lan.m_boek.peerHosts)) {
        stopTaak(*h);
        if (auto w = std::exchange(h->herverbind, nullptr))
            w->annuleer();
    }
}

bool PeerVerbindingen::isHuidig(const std::shared_ptr<PeerHost>& host) const
{
    // The object is compared, not just the id: a host removed and taken up again under the same id
    // can be another object, and late calls from the old one's stream must not touch it. An
    // expired weak pointer arrives as null and gives false.
    return host && m_lan.m_boek.peerHosts.value(host->hostId) == host;
}

void PeerVerbindingen::stopTaak(PeerHost& host)
{
    if (auto taak = std::exchange(host.taak, nullptr))
        taak->annuleer();
}

void PeerVerbindingen::verbindHost(const QString& hostId, const QString& addr, const QString& naam)
{
    const qint64 generatie = m_lan.m_boek.peerGeneratie;
    JS::motorVraag(QStringLiteral("GET"), QStringLiteral("lan/host_token"), {{QStringLiteral("id"), hostId}},
                   std::nullopt, this, [this, hostId, addr, naam, generatie](const JS::Antwoord& a) {
        // Runs on every way out of this callback, failures included. An id left in peersBezig
        // would make bewaakPeerHosts pass the host over.
        const auto klaar = qScopeGuard([&] { m_lan.m_boek.peersBezig.remove(hostId); });
        if (a.status < 200 || a.status >= 300 || !a.body)
            return;
        const QJsonDocument doc = QJsonDocument::fromJson(*a.body);
        if (!doc.isObject())
            return;
        const QJsonObject o = doc.object();
        if (Strikt::vlag(o, QLatin1String("ok")) != true || m_lan.m_boek.peerGeneratie != generatie)
            return;
        startPeerHost(tekstOf(o, "id", hostId), tekstOf(o, "addr", addr),
                      Strikt::tekst(o, QLatin1String("token")).value_or(QString()), tekstOf(o, "name", naam));
    });
}

void PeerVerbindingen::verbreekHost(const QString& hostId)
{
    verwijderPeerHost(hostId);
}

void PeerVerbindingen::startPeerHost(const QString& hostId, const QString& addr, const QString& token,
                                     const QString& naam)
{
    if (hostId.isEmpty() || addr.isEmpty() || token.isEmpty() || m_lan.isEigenMacId(hostId))
        return;
    if (m_lan.gepauzeerdeMacs.ongevolgd().contains(hostId))
        return;
    // A host with a running stream keeps it, together with its old address and token; the stream
    // must be stopped first for a new one to start.
    if (const std::shared_ptr<PeerHost> oud = m_lan.m_boek.peerHosts.value(hostId); oud && oud->taak)
        return;
    const std::shared_ptr<PeerHost> host = m_lan.neemPeerHostOp(hostId, addr, token, naam);

    const QUrl relay = peerRelayAdres(motorBasisURL(), hostId);
    if (relay.isEmpty())
        return;
    // The direct road is plain HTTP with the token in it: only for a computer that does not encrypt anyway.
    std::optional<QUrl> direct;
    for (const QJsonObject& h : m_lan.lanHosts.ongevolgd())
        if (Strikt::tekst(h, QLatin1String("id")) == hostId) {
            // Only an explicit false opens the direct road. If the field is missing or the host is
            // not listed, direct stays empty and PeerStroom takes a 404 from the relay as a
            // refusal.
            if (Strikt::vlag(h, QLatin1String("versleuteld")) == false)
                direct = peerDirectAdres(addr, token);
            break;
        }

    // The host owns its stream and the stream owns these callbacks; a shared pointer in them would
    // close the circle and keep both alive.
    std::weak_ptr<PeerHost> zwak = host;
    PeerStroom::Terugroep terug;
    terug.verbonden = [this, zwak] { peerVerbonden(zwak.lock()); };
    terug.geweigerd = [this, zwak] { peerMislukt(zwak.lock()); };
    terug.onderbroken = [this, zwak] {
        const auto h = zwak.lock();
        if (!isHuidig(h))
            return;
        h->spreekt.clear();
        h->interim.reset();
        m_lan.werkPeerOntvangstBij();
    };
    terug.gebeurtenis = [this, zwak](const QJsonObject& e) {
        if (const auto h = zwak.lock())
            verwerkPeerGebeurtenis(h, e);
    };
    // The stream may be let go from inside one of its own calls: it is deleted once that call returned.
    host->taak = std::shared_ptr<PeerStroom>(new PeerStroom(relay, direct, std::move(terug), stroomTijden),
                                             [](PeerStroom* s) {
                                                 s->annuleer();
                                                 s->deleteLater();
                                             });
    host->taak->start();
}

void PeerVerbindingen::verwijderPeerHost(const QString& hostId)
{
    LanStaat::Boekhouding& boek = m_lan.m_boek;
    const std::shared_ptr<PeerHost> host = boek.peerHosts.value(hostId);
    if (!host)
        return;
    if (auto h = std::exchange(host->herverbind, nullptr))
        h->annuleer();
    boek.peersBezig.remove(hostId);
    stopTaak(*host);
    boek.peerHosts.remove(hostId);
    boek.peerVolgorde.removeAll(hostId);
    m_lan.werkPeerOntvangstBij();
    m_lan.werkPeerRegelsBij();
    m_lan.werkVerlorenMacsBij();
}

void PeerVerbindingen::peerVerbonden(const std::shared_ptr<PeerHost>& host)
{
    if (!isHuidig(host))
        return;
    // An answer of 200 alone proves nothing (a relay may answer it and close at
    // once): after a stream that brought no event, only an event connects again.
    if (std::exchange(host->stilSindsKop, true))
        return;
    markeerVerbonden(*host);
}

void PeerVerbindingen::markeerVerbonden(PeerHost& host)
{
    host.status = QStringLiteral("connected");
    host.mislukt = 0;
    host.wegSinds.reset();
    // Silence is counted from now; with the time of the previous connection still in place,
    // bewaakPeerHosts could declare the host lost again at once.
    host.laatsteRx = m_lan.m_nu();
    m_lan.zetPermHint(false);
    if (auto h = std::exchange(host.herverbind, nullptr))
        h->annuleer();
    m_lan.werkPeerOntvangstBij();
    m_lan.werkVerlorenMacsBij();
}

void PeerVerbindingen::peerMislukt(const std::shared_ptr<PeerHost>& host)
{
    if (!isHuidig(host))
        return;
    host->spreekt.clear();
    host->interim.reset();
    host->status = QStringLiteral("lost");
    if (!host->wegSinds)
        host->wegSinds = m_lan.m_nu();
    ++host->mislukt;
    // The hint comes from the third failure in a row on, and only if the host is listed while no
    // peer is connected. This host's status is already "lost", so it does not count itself.
    if (host->mislukt > 2) {
        const bool gelijst = std::any_of(m_lan.lanHosts.ongevolgd().cbegin(), m_lan.lanHosts.ongevolgd().cend(),
                                         [&](const QJsonObject& h) {
                                             return Strikt::tekst(h, QLatin1String("id")) == host->hostId;
                                         });
        const auto& hosts = m_lan.m_boek.peerHosts;
        const bool eenVerbonden = std::any_of(hosts.cbegin(), hosts.cend(), [](const std::shared_ptr<PeerHost>& h) {
            return h->status == QLatin1String("connected");
        });
        if (gelijst && !eenVerbonden)
            m_lan.zetPermHint(true);
    }
    // The stream must be let go before the wait ends: the planned attempt gives up when host->taak
    // is still set.
    stopTaak(*host);
    m_inhoud.sluitOpenRegels(*host);
    planHerverbinding(host);
    m_lan.werkPeerOntvangstBij();
    m_lan.werkVerlorenMacsBij();
}

void PeerVerbindingen::planHerverbinding(const std::shared_ptr<PeerHost>& host)
{
    if (auto h = std::exchange(host->herverbind, nullptr))
        h->annuleer();
    m_lan.m_boek.peersBezig.insert(host->hostId);
    const double r = std::clamp(toeval ? toeval() : 1.0, 0.5, 1.0);
    // The wait doubles per failure: 0 gives 0.8 s, 1 gives 1.6 s, 3 gives 6.4 s, and 6 would give
    // 51.2 s but is held to 30. The random factor comes after that bound, so the longest waits
    // spread between 15 and 30 s and peers lost together need not all be asked at one moment.
    const double seconden = std::min(0.8 * std::pow(2.0, double(std::min<qint64>(host->mislukt, 6))), 30.0) * r;
    const QString id = host->hostId;
    std::weak_ptr<PeerHost> zwak = host;
    host->herverbind = Werkitem::plan(this, std::chrono::milliseconds(qint64(std::llround(seconden * 1000))),
                                      [this, zwak, id] {
        if (const auto h = zwak.lock())
            h->herverbind.reset();
        m_lan.m_boek.peersBezig.remove(id);
        // Only the id is relied on from here: during the wait the host may have been removed or
        // replaced, or have got a stream by another way.
        const auto host = m_lan.m_boek.peerHosts.value(id);
        if (!host || host->taak)
            return;
        host->laatstePoging = m_lan.m_nu();
        m_lan.verbindMetHost(id, host->addr, host->naam);
    });
}

void PeerVerbindingen::verwerkPeerGebeurtenis(const std::shared_ptr<PeerHost>& host, const QJsonObject& e)
{
    if (!isHuidig(host))
        return;
    // exchange stands first so that the flag is cleared by an event even when the host is
    // connected already.
    if (std::exchange(host->stilSindsKop, false) && host->status != QLatin1String("connected"))
        markeerVerbonden(*host);
    const QDateTime nu = m_lan.m_nu();
    host->laatsteRx = nu;
    m_inhoud.verwerk(*host, e, nu);
}

void PeerVerbindingen::bewaakPeerHosts()
{
    const QDateTime nu = m_lan.m_nu();
    const SchermTijden& t = m_lan.m_tijden;
    bool gewijzigd = false;
    // A reconnection may be planned on the way: walk a copy.
    const auto hosts = m_lan.m_boek.peerHosts;
    for (const std::shared_ptr<PeerHost>& h : hosts) {
        const qsizetype voor = h->spreekt.size();
        h->spreekt.removeIf([&](const auto& it) { return it.value().msecsTo(nu) >= t.spreekVerval.count(); });
        gewijzigd |= h->spreekt.size() != voor;

        // An open stream can fall silent without ending. No failure is counted here, and
        // connecting set the count to 0, so the first new attempt is planned within 0.8 s.
        if (h->status == QLatin1String("connected") && h->laatsteRx
            && h->laatsteRx->msecsTo(nu) > t.peerStilte.count()) {
            h->status = QStringLiteral("lost");
            if (!h->wegSinds)
                h->wegSinds = nu;
            h->spreekt.clear();
            h->interim.reset();
            stopTaak(*h);
            m_inhoud.sluitOpenRegels(*h);
            if (!h->herverbind && !m_lan.m_boek.peersBezig.contains(h->hostId))
                planHerverbinding(h);
            gewijzigd = true;
        }
        // Catches a host that nothing is working on: no stream, no planned wait, no mark in
        // peersBezig. A host lost just above has its wait or its mark by now and is passed over,
        // so one round does not handle it twice.
        if (h->status != QLatin1String("connected") && !h->taak && !h->herverbind
            && !m_lan.m_boek.peersBezig.contains(h->hostId) && !m_lan.gepauzeerdeMacs.ongevolgd().contains(h->hostId)
            && h->laatstePoging.msecsTo(nu) > t.peerOpnieuw.count()) {
            h->status = QStringLiteral("lost");
            if (!h->wegSinds)
                h->wegSinds = nu;
            ++h->mislukt;
            h->laatstePoging = nu;
            m_inhoud.sluitOpenRegels(*h);
            planHerverbinding(h);
            gewijzigd = true;
        }
    }
    if (!gewijzigd)
        return;
    m_lan.werkPeerOntvangstBij();
    m_lan.werkVerlorenMacsBij();
}
