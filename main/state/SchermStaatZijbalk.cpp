// What the sidebar's names and groups read of the rest of the screen state.
#include "state/SchermStaat.h"

#include "core/Strikt.h"

namespace {

QString naamOfChat(const QJsonValue& naam)
{
    return naam.isString() && !naam.toString().isEmpty() ? naam.toString() : QStringLiteral("Chat");
}

} // namespace

QString SchermStaat::automatischeChatTitel() const
{
    // The last connected computer names the chat, even when it has no name to give.
    const QList<QJsonObject>& peers = lan().lanPeers();
    for (auto it = peers.crbegin(); it != peers.crend(); ++it)
        if (Strikt::vlag(*it, QLatin1String("connected")) == true)
            return naamOfChat(it->value(QLatin1String("name")));
    const QStringList& volgorde = lan().boek().peerVolgorde;
    if (!volgorde.isEmpty())
        return naamOfChat(lan().peerOntvangst().value(volgorde.first()).value(QLatin1String("name")));
    return QStringLiteral("Chat");
}

qint64 SchermStaat::nuInMs() const
{
    return nu().toMSecsSinceEpoch();
}
