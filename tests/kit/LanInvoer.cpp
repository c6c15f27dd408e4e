/*
 * Puts a LanStaat into a wanted state by feeding it reports, stored settings and stream events
 * through its own handlers, without setting its fields. The free functions build one JSON input
 * and pass it to the model; the drop-out helper sends pairs of reports with the clock moved in
 * between. Peers does the same for streams: it registers a host with the model, then sends events
 * for it through one PeerVerbindingen, its own or the caller's.
 */
#include "kit/LanInvoer.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QStringList>

#include <algorithm>

namespace LanInvoer {

namespace {

QJsonArray lijst(const QList<QJsonObject>& objecten)
{
    QJsonArray uit;
    for (const QJsonObject& o : objecten)
        uit.append(o);
    return uit;
}

} // namespace

void meld(LanStaat& lan, const Staat& staat)
{
    // All three lists go into each report, so one left out is repeated from the model's present
    // value. An empty list that is given does go out as empty.
    QJsonObject d{{QStringLiteral("peers"), lijst(staat.peers.value_or(lan.lanPeers.ongevolgd()))},
                  {QStringLiteral("hosts"), lijst(staat.hosts.value_or(lan.lanHosts.ongevolgd()))},
                  {QStringLiteral("discovered"), lijst(staat.gevonden.value_or(lan.lanGevonden.ongevolgd()))}};
    if (staat.ik)
        d.insert(QStringLiteral("me"), *staat.ik);
    lan.verwerkLanStaat(d);
}

void valWeg(LanStaat& lan, SchermNu& nu, const QMap<QString, QDateTime>& sinds)
{
    // Taken before the loop, as each report below may change the model's list.
    const QList<QJsonObject> peers = lan.lanPeers.ongevolgd();
    const SchermNu was = nu;
    for (auto it = sinds.cbegin(); it != sinds.cend(); ++it) {
        QList<QJsonObject> verbonden = peers;
        const auto plek = std::find_if(verbonden.begin(), verbonden.end(), [&](const QJsonObject& p) {
            return p.value(QLatin1String("id")) == QJsonValue(it.key());
        });
        if (plek == verbonden.end())
            verbonden.append(QJsonObject{{QStringLiteral("id"), it.key()}, {QStringLiteral("connected"), true}});
        else
            plek->insert(QStringLiteral("connected"), true);
        meld(lan, {.peers = verbonden});
        // The clock moves only between the two reports, so the change from connected to the old
        // entry is seen at this id's time.
        const QDateTime t = it.value();
        nu = [t] { return t; };
        meld(lan, {.peers = peers});
        nu = was;
    }
}

void pauzeer(LanStaat& lan, const QSet<QString>& ids)
{
    QStringList lijst(ids.cbegin(), ids.cend());
    // A QSet has no fixed order; sorted, the ids b and a always give ["a","b"].
    lijst.sort();
    lan.herstel({{QStringLiteral("qn_paused_peers"),
                  QString::fromUtf8(QJsonDocument(QJsonArray::fromStringList(lijst)).toJson(QJsonDocument::Compact))}});
}

void nodigUit(LanStaat& lan, const QMap<QString, QString>& uitnodiging)
{
    QJsonObject e;
    for (auto it = uitnodiging.cbegin(); it != uitnodiging.cend(); ++it)
        e.insert(it.key(), it.value());
    lan.verwerkUitnodiging(e);
}

// The initialisers rely on m_eigen being declared before m_pv, which may refer to the object it
// owns.
Peers::Peers(LanStaat& lan, PeerVerbindingen* verbindingen)
    : m_lan(lan)
    , m_eigen(verbindingen ? nullptr : std::make_unique<PeerVerbindingen>(lan))
    , m_pv(verbindingen ? *verbindingen : *m_eigen)
{
}

std::shared_ptr<PeerHost> Peers::host(const QString& id, const QString& naam, const QList<QJsonObject>& kanalen,
                                      Stand stand)
{
    const std::shared_ptr<PeerHost> h = m_lan.neemPeerHostOp(id, QStringLiteral("127.0.0.1:9"), QStringLiteral("t"), naam);
    if (!kanalen.isEmpty())
        meld(h, {{QStringLiteral("type"), QStringLiteral("config")}, {QStringLiteral("epoch_reset"), false},
                 {QStringLiteral("channels"), lijst(kanalen)}});
    zetStand(h, stand);
    return h;
}

void Peers::zetStand(const std::shared_ptr<PeerHost>& host, Stand stand)
{
    // For verbindt nothing is sent, so it doesn't undo an earlier state.
    if (stand == Stand::verbonden) {
        // After the first stream only an event connects again.
        m_pv.peerVerbonden(host);
        meld(host, {{QStringLiteral("type"), QStringLiteral("ping")}});
    } else if (stand == Stand::weg)
        m_pv.peerMislukt(host);
}

void Peers::regel(const std::shared_ptr<PeerHost>& host, const QJsonValue& ch, const QString& tekst,
                  const QJsonObject& extra)
{
    // The fixed fields go in last and replace any of the same name in extra.
    QJsonObject e = extra;
    e.insert(QStringLiteral("type"), QStringLiteral("result"));
    e.insert(QStringLiteral("ch"), ch);
    e.insert(QStringLiteral("text"), tekst);
    meld(host, e);
}

void Peers::meld(const std::shared_ptr<PeerHost>& host, const QJsonObject& e)
{
    m_pv.verwerkPeerGebeurtenis(host, e);
}

} // namespace LanInvoer
