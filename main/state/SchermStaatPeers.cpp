// The other computers whose transcript is shown here: their groups, channels and speakers.
#include "state/SchermStaat.h"

#include <QJsonArray>

std::optional<QSet<QString>> SchermStaat::ontvangLijst(const QString& hostId) const
{
    return lan().ontvangLijst(hostId);
}

QList<SchermStaat::PeerGroep> SchermStaat::peerGroepen() const
{
    return lan().peerGroepen();
}

QSet<QString> SchermStaat::peerSprekers() const
{
    return lan().sprekendePeerKanalen();
}

std::optional<std::pair<QString, QString>> SchermStaat::peerInterim() const
{
    return lan().peerInterim();
}

void SchermStaat::peerChat(const QJsonObject& bericht, const QString& hostId)
{
    chat().ontvangPeerChatBericht(bericht, hostId);
    trefwoorden().meldChat(bericht.value(QLatin1String("from_id")).toString(),
                           bericht.value(QLatin1String("text")).toString());
}

QMap<QString, QSet<QString>> SchermStaat::peerOntvangLijsten() const
{
    QMap<QString, QSet<QString>> uit;
    for (const QJsonObject& h : lan().lanHosts()) {
        const QJsonValue id = h.value(QLatin1String("id"));
        if (!id.isString() || uit.contains(id.toString()))
            continue;
        if (const auto lijst = lan().ontvangLijst(id.toString()))
            uit.insert(id.toString(), *lijst);
    }
    return uit;
}
