// The other computers whose transcript is shown here: their groups, channels and speakers.
#include "state/SchermStaat.h"

#include <QJsonArray>

namespace {

QString tekstVan(const QJsonObject& o, const QString& sleutel)
{
    const QJsonValue v = o.value(sleutel);
    return v.isString() ? v.toString() : QString();
}

} // namespace

std::optional<QSet<QString>> SchermStaat::ontvangLijst(const QString& hostId) const
{
    return lan().ontvangLijst(hostId);
}

QList<SchermStaat::PeerGroep> SchermStaat::peerGroepen() const
{
    lan().peerSnapshotTeller();
    const QMap<QString, QJsonObject>& ontvangst = lan().peerOntvangst();
    // Hosts in the order they were added; one the snapshot knows only comes after them.
    QStringList volgorde = lan().boek().peerVolgorde;
    for (auto it = ontvangst.cbegin(); it != ontvangst.cend(); ++it)
        if (!volgorde.contains(it.key()))
            volgorde.append(it.key());
    QList<PeerGroep> uit;
    for (const QString& h : volgorde) {
        const auto it = ontvangst.constFind(h);
        if (it == ontvangst.cend())
            continue;
        const auto recv = ontvangLijst(h);
        PeerGroep g;
        g.hostId = h;
        g.naam = tekstVan(*it, QStringLiteral("name"));
        g.kleur = tekstVan(*it, QStringLiteral("color"));
        g.status = tekstVan(*it, QStringLiteral("status"));
        const QJsonValue lijst = it->value(QStringLiteral("channels"));
        // A peer's list is bounded when it is read from the peer; this only walks it.
        for (const QJsonValue& v : lijst.toArray()) {
            const QJsonObject o = v.toObject();
            const QJsonValue id = o.value(QLatin1String("id"));
            if (!id.isString())
                continue;
            ZijbalkStaat::Kanaal k;
            k.id = id.toString();
            if (recv && !recv->contains(k.id.mid(h.size() + 1)))
                continue;
            const QJsonValue naam = o.value(QLatin1String("name"));
            k.naam = naam.isString() ? naam.toString() : k.id;
            k.kort = tekstVan(o, QStringLiteral("short"));
            k.kleur = tekstVan(o, QStringLiteral("color"));
            // A snapshot that does not say counts as a device that is there.
            k.apparaatOK = o.value(QLatin1String("device_ok")) != QJsonValue(false);
            g.kanalen.append(k);
        }
        uit.append(g);
    }
    return uit;
}

QSet<QString> SchermStaat::peerSprekers() const
{
    return lan().sprekendePeerKanalen();
}

