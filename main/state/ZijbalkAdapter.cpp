#include "state/ZijbalkAdapter.h"

#include "core/Strikt.h"
#include "peers/model/LanStaat.h"
#include "screen/model/PanelenStaat.h"

namespace {

QString naamOfChat(const QJsonValue& naam)
{
    return naam.isString() && !naam.toString().isEmpty() ? naam.toString() : QStringLiteral("Chat");
}

} // namespace

QString ZijbalkAdapter::automatischeChatTitel() const
{
    // The last connected computer names the chat, even when it has no name to give.
    const QList<QJsonObject>& peers = m_lan.lanPeers();
    for (auto it = peers.crbegin(); it != peers.crend(); ++it)
        if (Strikt::vlag(*it, QLatin1String("connected")) == true)
            return naamOfChat(it->value(QLatin1String("name")));
    const QStringList& volgorde = m_lan.boek().peerVolgorde;
    if (!volgorde.isEmpty())
        return naamOfChat(m_lan.peerOntvangst().value(volgorde.first()).value(QLatin1String("name")));
    return QStringLiteral("Chat");
}

QString ZijbalkAdapter::huidigFilter() const
{
    return m_panelen.filter.ongevolgd();
}

void ZijbalkAdapter::zetFilter(const QString& filter)
{
    m_panelen.filter = filter;
}

qint64 ZijbalkAdapter::nuInMs() const
{
    return m_nu().toMSecsSinceEpoch();
}
