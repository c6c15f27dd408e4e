/*
 * Steps through the search hits without keeping them: each step asks the feed for the current hits
 * and hands the new index to m_kiesTreffer.
 */
#include "transcript/model/AfgeleideWeergaven.h"

#include <algorithm>

AfgeleideWeergaven::AfgeleideWeergaven(const FeedInzage& feed, const Waarneming::Veld<qint64>& zoekIndex,
                                       std::function<void(qint64)> kiesTreffer, const Waarneming::LijstVeld<TxRegel>& tx)
    : m_feed(feed)
    , m_zoekIndex(zoekIndex)
    , m_kiesTreffer(std::move(kiesTreffer))
    , m_tx(tx)
    , m_tellingen(tx)
{
}

// A stored index can outlast a shrinking list, so it is clamped; an empty list gives 0.
qint64 AfgeleideWeergaven::getoondeIndex(qint64 index, qint64 aantal)
{
    return aantal > 0 ? std::clamp<qint64>(index, 0, aantal - 1) : 0;
}

std::optional<QString> AfgeleideWeergaven::huidigeTreffer() const
{
    const QStringList t = zoekTreffers();
    if (t.isEmpty())
        return std::nullopt;
    return t.at(getoondeIndex(m_zoekIndex(), t.size()));
}

void AfgeleideWeergaven::volgendeTreffer()
{
    const qint64 n = zoekTreffers().size();
    // With 5 hits and a stored index of 9, the hit shown is 4 and the next is 0.
    m_kiesTreffer(n > 0 ? (getoondeIndex(m_zoekIndex.ongevolgd(), n) + 1) % n : 0);
}

void AfgeleideWeergaven::vorigeTreffer()
{
    const qint64 n = zoekTreffers().size();
    // Adding n keeps the remainder from going negative: from 0 of 5 it gives 4.
    m_kiesTreffer(n > 0 ? (getoondeIndex(m_zoekIndex.ongevolgd(), n) - 1 + n) % n : 0);
}

qint64 AfgeleideWeergaven::woorden(const QList<TxRegel>& tx)
{
    qint64 n = 0;
    for (const TxRegel& r : tx)
        n += SessieTellingen::woordenIn(r.text);
    return n;
}
