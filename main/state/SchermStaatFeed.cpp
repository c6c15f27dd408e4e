// The lines of the feed under the current filter.
#include "state/SchermStaat.h"

#include "transcript/model/Feed.h"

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

// Hands the lines the filter picks to `doe`; they point into the lists, so they
// are used before the peer lines held here go.
template <typename Doe>
auto metGekozenRegels(const SchermStaat& staat, Doe&& doe)
{
    const QList<TxRegel> peer = staat.lan().peerRegels();
    return doe(Feed::kies(staat.transcript().tx(), peer, staat.panelen().filter(), feedGroepen(staat.zijbalk().groepen()),
                          hosts(staat.lan().peerOntvangst())));
}

} // namespace

QList<TxRegel> SchermStaat::feedRegels() const
{
    return metGekozenRegels(*this, [](const QList<const TxRegel*>& regels) { return Feed::kopie(regels); });
}

Feed::Venster SchermStaat::feedVenster(qsizetype extra, const QString& zoekterm) const
{
    return metGekozenRegels(*this, [&](const QList<const TxRegel*>& regels) {
        return Feed::venster(regels, extra, zoekterm);
    });
}
