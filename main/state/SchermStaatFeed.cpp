// The lines of the feed under the current filter.
#include "state/SchermStaat.h"

#include "transcript/Feed.h"

namespace {

// The rules read the groups and hosts in their own plain form.
QList<Feed::Groep> feedGroepen(const QList<SchermStaat::Groep>& groepen)
{
    QList<Feed::Groep> uit;
    for (const SchermStaat::Groep& g : groepen)
        uit.append({g.id, g.kanalen});
    return uit;
}

QSet<QString> hosts(const QMap<QString, QJsonObject>& ontvangst)
{
    QSet<QString> uit;
    for (auto it = ontvangst.cbegin(); it != ontvangst.cend(); ++it)
        uit.insert(it.key());
    return uit;
}

} // namespace

QList<TxRegel> SchermStaat::feedRegels() const
{
    // Held here: the picked lines point into it.
    const QList<TxRegel> peer = lan().peerRegels();
    return Feed::kopie(Feed::kies(transcript().tx(), peer, panelen().filter(), feedGroepen(zijbalk().groepen()),
                                  hosts(lan().peerOntvangst())));
}

Feed::Venster SchermStaat::feedVenster(qsizetype extra, const QString& zoekterm) const
{
    const QList<TxRegel> peer = lan().peerRegels();
    return Feed::venster(Feed::kies(transcript().tx(), peer, panelen().filter(), feedGroepen(zijbalk().groepen()),
                                    hosts(lan().peerOntvangst())),
                         extra, zoekterm);
}
