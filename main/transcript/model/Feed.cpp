/*
 * Selects the transcript lines and chat messages for a filter and puts them in feed order. For the
 * screen, regelsVoorFilter picks and merges the lines, venster drops blank ones and keeps the
 * newest, and items mixes in the messages from berichtenVoorFilter. The search goes past the
 * window: treffers runs over the lines and messages it is given and returns ids in the same order.
 * Nothing is kept between calls; the choice comes in with each one.
 */
#include "platform/Blanco.h"
#include "transcript/model/Feed.h"

#include "transcript/model/Markeren.h"

#include <algorithm>
#include <iterator>

namespace {

// The separator is checked too, so host "ab" does not claim a channel "abc:1".
bool isPeerKanaal(const QString& ch, const QString& host)
{
    return ch.size() > host.size() && ch.startsWith(host) && ch.at(host.size()) == u':';
}

template <class T>
bool opVolgorde(const QList<T>& lijst)
{
    return std::is_sorted(lijst.cbegin(), lijst.cend(), [](const T& x, const T& y) { return x.rx < y.rx; });
}

const Feed::Groep* zoekGroep(const QList<Feed::Groep>& groepen, const QString& filter)
{
    for (const Feed::Groep& g : groepen)
        if (QStringLiteral("g:") + g.id == filter)
            return &g;
    return nullptr;
}

// The filter's rule for a line, hidden channels aside; the first test that applies decides.
bool filterPast(const TxRegel& r, bool peer, const Feed::Keuze& k)
{
    // The order of the tests matters: "chat:", "peer:" and "g:" contain a colon as well, and must
    // not be read as a host with a channel.
    const QString& f = k.filter;
    if (f.startsWith(QLatin1String("chat:")))
        return false;
    if (f.startsWith(QLatin1String("peer:")))
        return peer && isPeerKanaal(r.ch, f.mid(5));
    const bool isGroep = f.startsWith(QLatin1String("g:"));
    // With "h1" among the peer hosts, "h1:mic" selects just that channel of that computer. If the
    // host is not known, the filter is compared with this computer's channels further down.
    if (const qsizetype dubbele = f.indexOf(u':'); !isGroep && dubbele >= 0 && k.peerHosts.contains(f.left(dubbele)))
        return peer && r.ch == f;
    if (f == QLatin1String("all"))
        return true;
    if (!isGroep)
        return !peer && r.ch == f;
    // A group that is gone shows everything rather than nothing.
    const Feed::Groep* g = zoekGroep(k.groepen, f);
    if (!g)
        return true;
    // This computer's "__chat__" lines stay out even when the group lists that name; in
    // berichtPast the name stands for the messages.
    return (peer || r.ch != QLatin1String("__chat__")) && g->kanalen.contains(r.ch);
}

} // namespace

namespace Feed {

bool regelPast(const TxRegel& r, bool peer, const Keuze& k)
{
    if (!peer && k.verborgen.contains(r.ch))
        return false;
    // A computer without an entry in `ontvang` passes whole; one with an entry passes only the
    // channels listed. For "h1:mic" the entry of "h1" must contain "mic".
    if (peer && !k.ontvang.isEmpty()) {
        const qsizetype dubbele = r.ch.indexOf(u':');
        if (dubbele >= 0) {
            const auto lijst = k.ontvang.constFind(r.ch.left(dubbele));
            if (lijst != k.ontvang.cend() && !lijst->contains(r.ch.mid(dubbele + 1)))
                return false;
        }
    }
    return filterPast(r, peer, k);
}

bool zichtbaar(const TxRegel& r, const Keuze& k)
{
    return !k.verborgen.contains(r.ch) && filterPast(r, false, k);
}

bool berichtPast(const ChatBericht& b, const Keuze& k)
{
    const QString& f = k.filter;
    if (f == QLatin1String("all"))
        return true;
    if (f.startsWith(QLatin1String("g:"))) {
        // As in filterPast, a group that is gone shows everything.
        const Groep* g = zoekGroep(k.groepen, f);
        if (!g)
            return true;
        return b.hostId ? g->kanalen.contains(QStringLiteral("chat:") + *b.hostId)
                        : g->kanalen.contains(QStringLiteral("__chat__"));
    }
    // Both prefixes are five characters long, so the rest is the host. A message without a hostId
    // never equals it, not even when that rest is empty.
    if (f.startsWith(QLatin1String("chat:")) || f.startsWith(QLatin1String("peer:")))
        return b.hostId == f.mid(5);
    return false;
}

bool isLeeg(const TxRegel& r)
{
    // Empty text counts as blank too, since all_of over no characters is true.
    return !r.note && std::all_of(r.text.cbegin(), r.text.cend(), Blanco::breed);
}

QList<TxRegel> regelsVoorFilter(const QList<TxRegel>& eigen, const QList<TxRegel>& peer, const Keuze& k)
{
    QList<TxRegel> a;
    QList<TxRegel> b;
    for (const TxRegel& r : eigen)
        if (regelPast(r, false, k))
            a.append(r);
    for (const TxRegel& r : peer)
        if (regelPast(r, true, k))
            b.append(r);
    return regelsSamenvoegen(a, b);
}

QList<TxRegel> zichtbareRegels(const QList<TxRegel>& eigen, const Keuze& k)
{
    QList<TxRegel> uit;
    for (const TxRegel& r : eigen)
        if (zichtbaar(r, k))
            uit.append(r);
    return uit;
}

QList<ChatBericht> berichtenVoorFilter(const QList<ChatBericht>& berichten, const Keuze& k)
{
    QList<ChatBericht> uit;
    for (const ChatBericht& b : berichten)
        if (berichtPast(b, k))
            uit.append(b);
    return uit;
}

QList<TxRegel> regelsSamenvoegen(const QList<TxRegel>& a, const QList<TxRegel>& b)
{
    QList<TxRegel> uit;
    uit.reserve(a.size() + b.size());
    uit << a << b;
    std::stable_sort(uit.begin(), uit.end(), [](const TxRegel& x, const TxRegel& y) { return x.rx < y.rx; });
    return uit;
}

Venster venster(const QList<TxRegel>& regels, qsizetype extra, const QString& zoekterm)
{
    // A search shows every line, so each hit has a row to scroll to.
    const qsizetype w = zoekterm.isEmpty() ? vensterRegels + std::max<qsizetype>(extra, 0) : regels.size();
    Venster v;
    for (const TxRegel& r : regels)
        if (!isLeeg(r))
            v.ids.append(r.id);
    // With 400 lines that have text and no extra, begin is 50: the first 50 are hidden and 350
    // shown. With fewer lines than the window it stays 0.
    const qsizetype begin = std::max<qsizetype>(0, v.ids.size() - w);
    v.verborgen = begin;
    qsizetype n = 0;
    // `n` counts only lines with text, so it runs in step with the places in `ids`; blank lines
    // must not raise it.
    for (const TxRegel& r : regels)
        if (!isLeeg(r) && n++ >= begin)
            v.getoond.append(r);
    return v;
}

QList<FeedItem> items(const QList<TxRegel>& getoond, const QList<ChatBericht>& berichten)
{
    QList<FeedItem> uit;
    uit.reserve(getoond.size() + berichten.size());
    // When both lists are in time order one pass merges them; otherwise everything is sorted
    // below. Both ways must give the same order, because treffers sorts with FeedItem::sorteer.
    if (opVolgorde(getoond) && opVolgorde(berichten)) {
        // A message goes before a line only when strictly older: on a tie the line leads.
        auto r = getoond.cbegin();
        for (const ChatBericht& b : berichten) {
            for (; r != getoond.cend() && !(b.rx < r->rx); ++r)
                uit.append(FeedItem(*r));
            uit.append(FeedItem(b));
        }
        for (; r != getoond.cend(); ++r)
            uit.append(FeedItem(*r));
        return uit;
    }
    for (const TxRegel& r : getoond)
        uit.append(FeedItem(r));
    for (const ChatBericht& b : berichten)
        uit.append(FeedItem(b));
    FeedItem::sorteer(uit);
    return uit;
}

QString zoekVorm(const QString& term)
{
    return Markeren::zoekKern(term).toLower().normalized(QString::NormalizationForm_C);
}

// Expects a term that went through zoekVorm: the text is folded here but the term is not, so a
// term with capitals would find nothing. An empty term matches nothing, although every text
// contains it.
bool raakt(const QString& tekst, const QString& gevouwenTerm)
{
    // Locale-free lower case, and one form for precomposed and combining letters.
    return !gevouwenTerm.isEmpty() && tekst.toLower().normalized(QString::NormalizationForm_C).contains(gevouwenTerm);
}

// Hits can include lines that the normal window hides; venster shows all lines with text once it
// gets the search term.
QStringList treffers(const QList<TxRegel>& regels, const QList<ChatBericht>& berichten, const QString& term)
{
    const QString q = zoekVorm(term);
    if (q.isEmpty())
        return {};
    QList<FeedItem> alle;
    alle.reserve(regels.size() + berichten.size());
    for (const TxRegel& r : regels)
        if (!isLeeg(r))
            alle.append(FeedItem(r));
    for (const ChatBericht& b : berichten)
        alle.append(FeedItem(b));
    FeedItem::sorteer(alle);
    QStringList uit;
    for (const FeedItem& item : alle)
        if (raakt(item.tekst(), q))
            uit.append(item.id());
    return uit;
}

} // namespace Feed
