/*
 * Builds the list of other computers from the state in LanStaat, storing nothing itself. lijst
 * first gathers ids and names from peers and hosts, then settles one state per id, and weggevallen
 * filters that result. The JSON helpers turn values of an unexpected type into an empty text or no
 * date, so a malformed entry cannot stop the merge.
 */
#include "peers/model/AndereMacs.h"

#include "peers/model/LanStaat.h"
#include "texts/Maten.h"

#include <QJsonObject>
#include <QMap>

#include <algorithm>

namespace {

QString tekstVan(const QJsonValue& v)
{
    return v.isString() ? v.toString() : QString();
}

// A text that does not parse gives no date, just as a missing value does.
std::optional<QDateTime> datumVan(const QJsonValue& v)
{
    // A summary keeps its date as a JSON number of milliseconds or as an ISO text.
    if (v.isDouble())
        return QDateTime::fromMSecsSinceEpoch(qint64(v.toDouble()));
    if (v.isString()) {
        const QDateTime d = QDateTime::fromString(v.toString(), Qt::ISODateWithMs);
        if (d.isValid())
            return d;
    }
    return std::nullopt;
}

} // namespace

namespace AndereMacs {

QList<AndereMac> lijst(const LanStaat& lan)
{
    const QList<QJsonObject>& peers = lan.lanPeers();
    const QList<QJsonObject>& hosts = lan.lanHosts();
    QStringList volgorde;
    QMap<QString, QString> namen;
    auto neem = [&](const QJsonObject& e) {
        const QString id = tekstVan(e.value(QLatin1String("id")));
        if (id.isEmpty())
            return;
        // namen doubles as the record of ids already seen, so this test has to come before the
        // name is stored below.
        if (!namen.contains(id))
            volgorde << id;
        const QJsonValue naam = e.value(QLatin1String("name"));
        // A later non-empty name replaces an earlier one, while the id is only a stand-by. A peer
        // "a" without a name is first called "a"; a host "a" named "Studio" then renames it and it
        // keeps its place.
        if (naam.isString() && !naam.toString().isEmpty())
            namen[id] = naam.toString();
        else if (!namen.contains(id))
            namen[id] = id;
    };
    for (const QJsonObject& p : peers)
        neem(p);
    for (const QJsonObject& h : hosts)
        neem(h);

    const QMap<QString, QJsonObject>& ontvangst = lan.peerOntvangst();
    const QSet<QString>& gepauzeerd = lan.gepauzeerdeMacs();
    const QMap<QString, QDateTime>& wegSinds = lan.macWegSinds();
    QList<AndereMac> uit;
    uit.reserve(volgorde.size());
    for (const QString& id : volgorde) {
        // Points into the list held by lan, so that list must not change during the loop. It stays
        // null for a host that is not a peer.
        const QJsonObject* peer = nullptr;
        for (const QJsonObject& p : peers)
            if (tekstVan(p.value(QLatin1String("id"))) == id) {
                peer = &p;
                break;
            }
        const auto samenvatting = ontvangst.constFind(id);
        const QString status = samenvatting == ontvangst.constEnd()
                                   ? QString()
                                   : tekstVan(samenvatting->value(QLatin1String("status")));
        AndereMac mac;
        mac.id = id;
        mac.naam = namen.value(id);
        mac.isHost = std::any_of(hosts.begin(), hosts.end(), [&](const QJsonObject& h) {
            return tekstVan(h.value(QLatin1String("id"))) == id;
        });
        // The order decides: a pause outranks a live connection, and either source saying
        // connected outranks any date of loss.
        if (gepauzeerd.contains(id)) {
            mac.stand = AndereMac::Stand::gepauzeerd;
        } else if (peer && peer->value(QLatin1String("connected")) == QJsonValue(true)) {
            mac.stand = AndereMac::Stand::verbonden;
        } else if (status == QLatin1String("connected")) {
            mac.stand = AndereMac::Stand::verbonden;
        } else {
            // The earliest known date wins: with downSince at 12:00:05 and macWegSinds at 12:00:02
            // the computer is gone since 12:00:02. macWegSinds counts only for an id in the peer
            // list.
            std::optional<QDateTime> vroegst;
            if (samenvatting != ontvangst.constEnd() && samenvatting->contains(QLatin1String("downSince")))
                vroegst = datumVan(samenvatting->value(QLatin1String("downSince")));
            if (peer) {
                const auto d = wegSinds.constFind(id);
                if (d != wegSinds.constEnd() && (!vroegst || *d < *vroegst))
                    vroegst = *d;
            }
            // Connecting shows only while no loss date is known; a host that retries after
            // dropping out stays weg and keeps its date.
            if (!vroegst && status == QLatin1String("connecting")) {
                mac.stand = AndereMac::Stand::verbinden;
            } else {
                mac.stand = AndereMac::Stand::weg;
                mac.wegSinds = vroegst;
            }
        }
        uit << mac;
    }
    return uit;
}

QList<AndereMac> weggevallen(const LanStaat& lan, const QDateTime& nu)
{
    const QSet<QString>& verborgen = lan.macMeldingWeg();
    QList<AndereMac> uit;
    // Strictly more than 1000 ms: a loss of exactly one second is not listed yet, and one without
    // a date is never listed.
    for (const AndereMac& m : lijst(lan))
        if (m.stand == AndereMac::Stand::weg && m.wegSinds && !verborgen.contains(m.id)
            && m.wegSinds->msecsTo(nu) > 1000)
            uit << m;
    return uit;
}

void verbindOpnieuw(LanStaat& lan, const QString& id)
{
    lan.verbindOpnieuw(id);
}

} // namespace AndereMacs

QString wegDuurTekst(const std::optional<QDateTime>& sinds, const QDateTime& nu)
{
    if (!sinds)
        return QString();
    // Whole seconds, cut off rather than rounded: 59,999 ms counts as 59.
    return Maten::geleden(sinds->msecsTo(nu) / 1000);
}
