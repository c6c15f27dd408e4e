// The lines of the feed under the current filter.
#include "state/SchermStaat.h"

#include "transcript/Feed.h"

QList<TxRegel> SchermStaat::feedRegels() const
{
    QList<Feed::Groep> groepen;
    for (const Groep& g : zijbalk().groepen())
        groepen.append({g.id, g.kanalen});
    const QMap<QString, QJsonObject>& ontvangst = lan().peerOntvangst();
    QSet<QString> hosts;
    for (auto it = ontvangst.cbegin(); it != ontvangst.cend(); ++it)
        hosts.insert(it.key());
    return Feed::regelsVoorFilter(transcript().tx(), lan().peerRegels(), panelen().filter(), groepen, hosts);
}
