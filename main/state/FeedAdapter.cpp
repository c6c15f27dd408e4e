/*
 * Gives the feed its view of three models: the panels for filter and search term, the sidebar for
 * channels and local chat, and the peers for what other computers send. Most calls forward
 * directly; kanaalGroepen and peerOntvangLijsten build a new container in the feed's own shape.
 * The only write is zetFilter, which goes to the panels.
 */
#include "state/FeedAdapter.h"

#include "peers/model/LanStaat.h"
#include "screen/model/PanelenStaat.h"
#include "sidebar/model/ZijbalkStaat.h"

FeedAdapter::FeedAdapter(PanelenStaat& panelen, const ZijbalkStaat& zijbalk, const LanStaat& lan)
    : m_panelen(panelen)
    , m_zijbalk(zijbalk)
    , m_lan(lan)
{
}

QString FeedAdapter::feedFilter() const
{
    return m_panelen.filter();
}

void FeedAdapter::zetFilter(const QString& filter)
{
    m_panelen.kiesFilter(filter);
}

QString FeedAdapter::zoekterm() const
{
    return m_panelen.zoekterm();
}

QList<Feed::Groep> FeedAdapter::kanaalGroepen() const
{
    QList<Feed::Groep> uit;
    // Only the id and the channels are carried over, in the sidebar's order.
    for (const ZijbalkStaat::Groep& g : m_zijbalk.groepen())
        uit.append({g.id, g.kanalen});
    return uit;
}

QSet<QString> FeedAdapter::verborgenKanalen() const
{
    return m_zijbalk.kanaalVerborgen();
}

QList<ZijbalkStaat::Kanaal> FeedAdapter::eigenKanalen() const
{
    return m_zijbalk.kanalen();
}

std::optional<QString> FeedAdapter::lokaleChatKleur() const
{
    return m_zijbalk.chatKleur();
}

QString FeedAdapter::lokaleChatTitel() const
{
    return m_zijbalk.chatTitel();
}

const Waarneming::LijstVeld<TxRegel>& FeedAdapter::peerRegels() const
{
    // Hands out the model's own list by reference, so the caller sees later changes to it.
    return m_lan.peerRegels;
}

QMap<QString, QJsonObject> FeedAdapter::peerOntvangst() const
{
    return m_lan.peerOntvangst();
}

std::optional<std::pair<QString, QString>> FeedAdapter::peerInterim() const
{
    return m_lan.peerInterim();
}

QMap<QString, QSet<QString>> FeedAdapter::peerOntvangLijsten() const
{
    QMap<QString, QSet<QString>> uit;
    for (const QJsonObject& h : m_lan.lanHosts()) {
        const QJsonValue id = h.value(QLatin1String("id"));
        // A host without a text id is passed over, and once an id has an entry, later hosts with
        // that id are skipped.
        if (!id.isString() || uit.contains(id.toString()))
            continue;
        // A host without a list gets no entry, which the caller can tell from a host whose list is
        // empty.
        if (const auto lijst = m_lan.ontvangLijst(id.toString()))
            uit.insert(id.toString(), *lijst);
    }
    return uit;
}
