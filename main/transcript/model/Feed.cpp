#include "transcript/model/Feed.h"

#include <algorithm>
#include <iterator>

namespace {

bool isPeerKanaal(const QString& ch, const QString& host)
{
    return ch.size() > host.size() && ch.startsWith(host) && ch.at(host.size()) == u':';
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

// The lines are picked and merged as pointers into the two lists: only the rows
// that are shown get copied, which keeps a layout of thousands of lines cheap.
QList<const TxRegel*> kies(const QList<TxRegel>& eigen, const QList<TxRegel>& peer, const QString& f,
                           const QList<Groep>& groepen, const QSet<QString>& peerHosts)
{
    const auto waar = [](const QList<TxRegel>& regels, auto&& past) {
        QList<const TxRegel*> uit;
        for (const TxRegel& r : regels)
            if (past(r))
                uit.append(&r);
        return uit;
    };
    const auto alle = [](const TxRegel&) { return true; };
    if (f.startsWith(QLatin1String("chat:")))
        return {};
    if (f.startsWith(QLatin1String("peer:"))) {
        const QString host = f.mid(5);
        return waar(peer, [&](const TxRegel& r) { return isPeerKanaal(r.ch, host); });
    }
    const bool isGroep = f.startsWith(QLatin1String("g:"));
    if (const qsizetype dubbele = f.indexOf(u':'); !isGroep && dubbele >= 0 && peerHosts.contains(f.left(dubbele)))
        return waar(peer, [&](const TxRegel& r) { return r.ch == f; });
    if (f == QLatin1String("all"))
        return samenvoegen(waar(eigen, alle), waar(peer, alle));
    if (!isGroep)
        return waar(eigen, [&](const TxRegel& r) { return r.ch == f; });
    const auto g = std::find_if(groepen.cbegin(), groepen.cend(),
                                [&](const Groep& x) { return QStringLiteral("g:") + x.id == f; });
    // A group that is gone shows everything rather than nothing.
    if (g == groepen.cend())
        return samenvoegen(waar(eigen, alle), waar(peer, alle));
    const QSet<QString> kanalen(g->kanalen.cbegin(), g->kanalen.cend());
    return samenvoegen(
        waar(eigen, [&](const TxRegel& r) { return r.ch != QLatin1String("__chat__") && kanalen.contains(r.ch); }),
        waar(peer, [&](const TxRegel& r) { return kanalen.contains(r.ch); }));
}

QList<const TxRegel*> samenvoegen(const QList<const TxRegel*>& a, const QList<const TxRegel*>& b)
{
    const auto eerder = [](const TxRegel* x, const TxRegel* y) { return x->rx < y->rx; };
    QList<const TxRegel*> uit;
    uit.reserve(a.size() + b.size());
    // Each list arrives in receive order, so a linear merge gives what the stable
    // sort would; a clock that stepped back falls through to the sort.
    if (std::is_sorted(a.cbegin(), a.cend(), eerder) && std::is_sorted(b.cbegin(), b.cend(), eerder)) {
        std::merge(a.cbegin(), a.cend(), b.cbegin(), b.cend(), std::back_inserter(uit), eerder);
        return uit;
    }
    uit << a << b;
    std::stable_sort(uit.begin(), uit.end(), eerder);
    return uit;
}

QList<TxRegel> regelsVoorFilter(const QList<TxRegel>& eigen, const QList<TxRegel>& peer, const QString& filter,
                                const QList<Groep>& groepen, const QSet<QString>& peerHosts)
{
    return kopie(kies(eigen, peer, filter, groepen, peerHosts));
}

QList<TxRegel> regelsSamenvoegen(const QList<TxRegel>& a, const QList<TxRegel>& b)
{
    const auto alle = [](const QList<TxRegel>& l) {
        QList<const TxRegel*> uit;
        uit.reserve(l.size());
        for (const TxRegel& r : l)
            uit.append(&r);
        return uit;
    };
    return kopie(samenvoegen(alle(a), alle(b)));
}

QList<TxRegel> kopie(const QList<const TxRegel*>& regels)
{
    QList<TxRegel> uit;
    uit.reserve(regels.size());
    for (const TxRegel* r : regels)
        uit.append(*r);
    return uit;
}

bool isLeeg(const TxRegel& r)
{
    return !r.note && std::all_of(r.text.cbegin(), r.text.cend(), isWit);
}

Venster venster(const QList<const TxRegel*>& regels, qsizetype extra, const QString& zoekterm)
{
    // A search shows every line, so each hit has a row to scroll to.
    const qsizetype w = zoekterm.isEmpty() ? vensterRegels + std::max<qsizetype>(extra, 0) : regels.size();
    // From the end: the last w lines with text are shown, the others with text are counted.
    qsizetype begin = regels.size();
    qsizetype getoond = 0;
    Venster v;
    v.ids.reserve(regels.size());
    for (qsizetype i = regels.size() - 1; i >= 0; --i) {
        if (isLeeg(*regels.at(i)))
            continue;
        v.ids.append(regels.at(i)->id);
        if (getoond < w) {
            ++getoond;
            begin = i;
        } else {
            ++v.verborgen;
        }
    }
    std::reverse(v.ids.begin(), v.ids.end());
    v.getoond.reserve(getoond);
    for (qsizetype i = begin; i < regels.size(); ++i)
        if (!isLeeg(*regels.at(i)))
            v.getoond.append(*regels.at(i));
    return v;
}

Venster venster(const QList<TxRegel>& regels, qsizetype extra, const QString& zoekterm)
{
    QList<const TxRegel*> refs;
    refs.reserve(regels.size());
    for (const TxRegel& r : regels)
        refs.append(&r);
    return venster(refs, extra, zoekterm);
}

QList<FeedItem> items(const QList<TxRegel>& getoond, const QList<ChatBericht>& berichten)
{
    QList<FeedItem> uit;
    uit.reserve(getoond.size() + berichten.size());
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

} // namespace Feed
