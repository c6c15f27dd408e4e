/*
 * Picks and orders what the feed shows, without changing the lists passed in. A filter string
 * first selects lines from the own and the peer list; where both take part they are merged on rx.
 * The window step then drops blank lines and keeps the newest, and a last step weaves chat
 * messages between the lines that are left. Merging and weaving take a linear path when their
 * input is already in rx order and fall back to sorting when it is not.
 */
#include "transcript/Feed.h"

#include <algorithm>
#include <iterator>

namespace {

bool isPeerKanaal(const QString& ch, const QString& host)
{
    // The size test keeps at() within range, and the colon keeps hosts with a common start apart:
    // for host "mac", "mac:mic" passes and "mac2:mic" does not.
    return ch.size() > host.size() && ch.startsWith(host) && ch.at(host.size()) == u':';
}

template <class P>
QList<TxRegel> waar(const QList<TxRegel>& regels, P&& past)
{
    QList<TxRegel> uit;
    std::copy_if(regels.cbegin(), regels.cend(), std::back_inserter(uit), std::forward<P>(past));
    return uit;
}

template <class T>
bool opVolgorde(const QList<T>& lijst)
{
    return std::is_sorted(lijst.cbegin(), lijst.cend(), [](const T& x, const T& y) { return x.rx < y.rx; });
}

bool isWit(QChar c)
{
    // Spaces and tabs; a line break is text here.
    return c == u'\t' || c.category() == QChar::Separator_Space;
}

} // namespace

namespace Feed {

QList<TxRegel> regelsVoorFilter(const QList<TxRegel>& eigen, const QList<TxRegel>& peer, const QString& f,
                                const QList<Groep>& groepen, const QSet<QString>& peerHosts)
{
    if (f.startsWith(QLatin1String("chat:")))
        return {};
    if (f.startsWith(QLatin1String("peer:"))) {
        const QString host = f.mid(5);
        return waar(peer, [&](const TxRegel& r) { return isPeerKanaal(r.ch, host); });
    }
    const bool isGroep = f.startsWith(QLatin1String("g:"));
    // A colon alone does not make a peer channel: the part before the first one must be a known
    // host, otherwise the filter is matched against the own lines below. Group filters are kept
    // out, so a host named "g" cannot capture them.
    if (const qsizetype dubbele = f.indexOf(u':'); !isGroep && dubbele >= 0 && peerHosts.contains(f.left(dubbele)))
        return waar(peer, [&](const TxRegel& r) { return r.ch == f; });
    if (f == QLatin1String("all"))
        return regelsSamenvoegen(eigen, peer);
    if (!isGroep)
        return waar(eigen, [&](const TxRegel& r) { return r.ch == f; });
    const auto g = std::find_if(groepen.cbegin(), groepen.cend(),
                                [&](const Groep& x) { return QStringLiteral("g:") + x.id == f; });
    // A group that is gone shows everything rather than nothing.
    if (g == groepen.cend())
        return regelsSamenvoegen(eigen, peer);
    const QSet<QString> kanalen(g->kanalen.cbegin(), g->kanalen.cend());
    // Own "__chat__" lines stay out even when the group lists that channel.
    return regelsSamenvoegen(
        waar(eigen, [&](const TxRegel& r) { return r.ch != QLatin1String("__chat__") && kanalen.contains(r.ch); }),
        waar(peer, [&](const TxRegel& r) { return kanalen.contains(r.ch); }));
}

QList<TxRegel> regelsSamenvoegen(const QList<TxRegel>& a, const QList<TxRegel>& b)
{
    const auto eerder = [](const TxRegel& x, const TxRegel& y) { return x.rx < y.rx; };
    QList<TxRegel> uit;
    uit.reserve(a.size() + b.size());
    // Each list arrives in receive order, so a linear merge gives what the stable
    // sort would; a clock that stepped back falls through to the sort.
    if (opVolgorde(a) && opVolgorde(b)) {
        // On equal rx the line from a goes first, as in the stable sort below.
        std::merge(a.cbegin(), a.cend(), b.cbegin(), b.cend(), std::back_inserter(uit), eerder);
        return uit;
    }
    uit << a << b;
    std::stable_sort(uit.begin(), uit.end(), eerder);
    return uit;
}

bool isLeeg(const TxRegel& r)
{
    // A note counts as filled even with blank text; an empty text is blank, since all_of holds for
    // no characters.
    return !r.note && std::all_of(r.text.cbegin(), r.text.cend(), isWit);
}

Venster venster(const QList<TxRegel>& regels, qsizetype extra, const QString& zoekterm)
{
    Venster v;
    v.getoond.reserve(regels.size());
    std::copy_if(regels.cbegin(), regels.cend(), std::back_inserter(v.getoond), [](const TxRegel& r) { return !isLeeg(r); });
    // A search shows every line, so each hit has a row to scroll to.
    const qsizetype w = vensterRegels + std::max<qsizetype>(extra, 0);
    // Counted after the blank lines are gone: with w at 100 and 130 lines left, verborgen becomes
    // 30 and the last 100 stay.
    if (zoekterm.isEmpty() && v.getoond.size() > w) {
        v.verborgen = v.getoond.size() - w;
        v.getoond.remove(0, v.verborgen);
    }
    return v;
}

QList<FeedItem> items(const QList<TxRegel>& getoond, const QList<ChatBericht>& berichten)
{
    QList<FeedItem> uit;
    uit.reserve(getoond.size() + berichten.size());
    if (opVolgorde(getoond) && opVolgorde(berichten)) {
        // A message goes before a line only when strictly older: on a tie the line leads.
        auto r = getoond.cbegin();
        for (const ChatBericht& b : berichten) {
            // Lines at rx 1 and 3 both go in before a message at rx 3.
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

} // namespace Feed
