/*
 * Derives from the transcript, panel and sidebar state what the feed shows: the lines and messages
 * that pass the filter, and the search hits among them. regelPast and berichtPast are the shared
 * filter rules, used by the live filtered lists, by the search index and by the static functions
 * on plain lists. The search index replays list changes instead of scanning again where it can.
 * The steps to the next or previous hit write only an index into that hit list, which is clamped
 * whenever it is used.
 */
#include "state/AfgeleideWeergaven.h"

#include "transcript/model/FeedItem.h"
#include "transcript/model/Markeren.h"

#include <algorithm>

namespace {

// Term and text must both go through this before they are compared, or equal words could fail to
// match.
QString gevouwen(const QString& tekst)
{
    // Locale-free lower case, and one form for precomposed and combining letters.
    return tekst.toLower().normalized(QString::NormalizationForm_C);
}

// Group id "5" answers to filter "g:5". The result points into groepen, so it is good only while
// that list lives unchanged; null means no such group, which the filter rules below treat as no
// restriction.
const ZijbalkStaat::Groep* zoekGroep(const QList<ZijbalkStaat::Groep>& groepen, const QString& filter)
{
    for (const ZijbalkStaat::Groep& g : groepen)
        if (QStringLiteral("g:") + g.id == filter)
            return &g;
    return nullptr;
}

} // namespace

qint64 AfgeleideWeergaven::getoondeIndex(qint64 index, qint64 aantal)
{
    // With 3 hits, index 7 becomes 2 and -1 becomes 0. The test for an empty list also keeps
    // std::clamp from getting an upper bound of -1, below its lower one, which is undefined.
    return aantal > 0 ? std::clamp<qint64>(index, 0, aantal - 1) : 0;
}

// The search hits, kept up to date from the list changes: a changed line is
// folded and tested alone, and the hit list is touched only when that line's
// answer changed. A new term, filter or group set starts over.
class AfgeleideWeergaven::ZoekIndex : public Waarneming::Bijgehouden {
public:
    explicit ZoekIndex(const AfgeleideWeergaven& staat)
        : m_staat(staat)
    {
    }

    QStringList operator()() const
    {
        lees();
        return m_ids;
    }

private:
    // One hit in feed order: receive time, a line before a message, then list order.
    struct Treffer {
        // The defaulted comparison goes through the fields in the order declared, so moving one
        // changes the order of the hits.
        double rx;
        bool bericht;
        // Counted from the list's basis and not from its current start: with basis 100, position
        // 103 is index 3. Stored hits thus keep their position when elements go from the front.
        qint64 positie;
        auto operator<=>(const Treffer&) const = default;
    };
    struct Sleutel {
        QString term;
        FilterSleutel filter;
        bool operator==(const Sleutel&) const = default;
    };

    void bijwerken() override
    {
        const TranscriptStaat& t = m_staat.m_transcript;
        // Counted with the same trimmed term the rows mark, so the counter agrees with the marks.
        Sleutel sleutel{gevouwen(Markeren::zoekKern(m_staat.m_panelen.zoekterm())), m_staat.filterSleutel()};
        // The results are dropped on purpose: these are the tracked reads of the two lists, as the
        // work below reads them through ongevolgd().
        t.tx();
        t.chatBerichten();
        const bool zelfde = m_geldig && sleutel == m_sleutel;
        // Stored before the changes are replayed, because raak and pasToe test against m_sleutel.
        m_sleutel = std::move(sleutel);
        m_geldig = true;
        bool gewijzigd = false;
        // The chain stops at the first false: a new key, or a list that cannot replay its changes,
        // skips the rest and leads to a full rebuild. Hits half updated by then do no harm, since
        // alles() clears them first.
        const bool bij = zelfde
            && t.tx.wijzigingenSinds(m_txVersie,
                                     [&](const Waarneming::LijstWijziging& w) { gewijzigd |= pasToe(w, false); })
            && t.chatBerichten.wijzigingenSinds(
                m_chatVersie, [&](const Waarneming::LijstWijziging& w) { gewijzigd |= pasToe(w, true); });
        // Taken over after a rebuild too, as that has read both lists in their present state.
        m_txVersie = t.tx.versie();
        m_chatVersie = t.chatBerichten.versie();
        if (!bij) {
            alles();
            gewijzigd = true;
        }
        if (gewijzigd)
            schrijfIds();
    }

    template <class E>
    static const E* op(const Waarneming::LijstVeld<E>& lijst, qint64 positie)
    {
        // Null for a position outside the list, such as one whose element has since been removed
        // from the front.
        const qint64 i = positie - lijst.basis();
        return i >= 0 && i < lijst.ongevolgd().size() ? &lijst.ongevolgd().at(qsizetype(i)) : nullptr;
    }

    bool raak(const TxRegel& r) const
    {
        return regelPast(r, m_sleutel.filter) && gevouwen(r.text).contains(m_sleutel.term);
    }
    bool raak(const ChatBericht& b) const
    {
        return berichtPast(b, m_sleutel.filter) && gevouwen(b.tekst).contains(m_sleutel.term);
    }

    void alles()
    {
        m_treffers.clear();
        // Every text contains the empty string, so without this an empty term would hit the whole
        // feed.
        if (m_sleutel.term.isEmpty())
            return;
        const TranscriptStaat& t = m_staat.m_transcript;
        for (qsizetype i = 0; i < t.tx.ongevolgd().size(); ++i)
            if (const TxRegel& r = t.tx.ongevolgd().at(i); raak(r))
                m_treffers.push_back({r.rx, false, t.tx.basis() + i});
        for (qsizetype i = 0; i < t.chatBerichten.ongevolgd().size(); ++i)
            if (const ChatBericht& b = t.chatBerichten.ongevolgd().at(i); raak(b))
                m_treffers.push_back({b.rx, true, t.chatBerichten.basis() + i});
        // Lines and messages were appended one list after the other; the binary search in
        // werkElementBij needs them merged into one order.
        std::sort(m_treffers.begin(), m_treffers.end());
    }

    // Brings one element's hit in step; true when the hit list changed.
    template <class E>
    bool werkElementBij(const Waarneming::LijstVeld<E>& lijst, qint64 positie, bool bericht)
    {
        // Looks at the element as it is now, not as it was at the time of the change, so replaying
        // several changes to one position ends in the same result.
        const E* e = op(lijst, positie);
        const bool isRaak = e && raak(*e);
        const auto zelfde = [&](const Treffer& t) { return t.bericht == bericht && t.positie == positie; };
        if (e) {
            const Treffer nieuw{e->rx, bericht, positie};
            // Finds the hit by its whole key, and so counts on the element still having the rx it
            // was stored with.
            const auto plek = std::lower_bound(m_treffers.begin(), m_treffers.end(), nieuw);
            const bool had = plek != m_treffers.end() && *plek == nieuw;
            if (had == isRaak)
                return false;
            if (isRaak)
                m_treffers.insert(plek, nieuw);
            else
                m_treffers.erase(plek);
            return true;
        }
        // The element is gone and its rx with it, so the sorted order is of no help and the hit is
        // sought by list and position.
        const auto weg = std::find_if(m_treffers.begin(), m_treffers.end(), zelfde);
        if (weg == m_treffers.end())
            return false;
        m_treffers.erase(weg);
        return true;
    }

    bool pasToe(const Waarneming::LijstWijziging& w, bool bericht)
    {
        if (m_sleutel.term.isEmpty())
            return false;
        const TranscriptStaat& t = m_staat.m_transcript;
        bool gewijzigd = false;
        switch (w.soort) {
        case Waarneming::LijstWijziging::Soort::toegevoegd:
        case Waarneming::LijstWijziging::Soort::gewijzigd:
            // Here van and aantal give a range: 40 and 3 stand for positions 40, 41 and 42.
            for (qint64 p = w.van; p < w.van + w.aantal; ++p)
                gewijzigd |= bericht ? werkElementBij(t.chatBerichten, p, true) : werkElementBij(t.tx, p, false);
            break;
        case Waarneming::LijstWijziging::Soort::vooraanWeg: {
            // Here van is the first position that stays; hits of the other list are left alone, as
            // their positions count separately.
            const auto n = std::erase_if(m_treffers, [&](const Treffer& h) {
                return h.bericht == bericht && h.positie < w.van;
            });
            gewijzigd = n > 0;
            break;
        }
        case Waarneming::LijstWijziging::Soort::alles:
            // Rebuilds the hits of both lists, whichever of them reported it. Changes replayed
            // after this find their hits already in step.
            alles();
            gewijzigd = true;
            break;
        }
        return gewijzigd;
    }

    void schrijfIds()
    {
        const TranscriptStaat& t = m_staat.m_transcript;
        m_ids.clear();
        m_ids.reserve(qsizetype(m_treffers.size()));
        for (const Treffer& h : m_treffers) {
            if (h.bericht)
                m_ids.append(op(t.chatBerichten, h.positie)->id);
            else
                m_ids.append(QLatin1Char('r') + QString::number(op(t.tx, h.positie)->id));
        }
    }

    const AfgeleideWeergaven& m_staat;
    Sleutel m_sleutel;
    std::vector<Treffer> m_treffers;
    QStringList m_ids;
    qint64 m_txVersie = 0;
    qint64 m_chatVersie = 0;
    // False until the first update, which therefore always builds from scratch, even when the key
    // equals the default one.
    bool m_geldig = false;
};

// The filter lambdas and the search index hold on to this object, so it must stay at its address;
// the four states are kept by reference and must outlive it.
AfgeleideWeergaven::AfgeleideWeergaven(TranscriptStaat& transcript, PanelenStaat& panelen, const ZijbalkStaat& zijbalk,
                                       const LadeStaat& lade)
    : m_transcript(transcript)
    , m_panelen(panelen)
    , m_zijbalk(zijbalk)
    , m_lade(lade)
    , m_zichtbareRegels(std::make_unique<Waarneming::GefilterdeLijst<TxRegel, FilterSleutel>>(
          transcript.tx, [this] { return filterSleutel(); }, &AfgeleideWeergaven::regelPast))
    // Messages ignore the hidden channels.
    , m_chatVoorFilter(std::make_unique<Waarneming::GefilterdeLijst<ChatBericht, FilterSleutel>>(
          transcript.chatBerichten, [this] { return FilterSleutel{m_panelen.filter(), m_zijbalk.groepen(), {}}; },
          &AfgeleideWeergaven::berichtPast))
    , m_zoekIndex(std::make_unique<ZoekIndex>(*this))
    , m_tellingen(transcript.tx)
{
}

// Defined here because ZoekIndex must be a complete type where its owner destroys it.
AfgeleideWeergaven::~AfgeleideWeergaven() = default;

AfgeleideWeergaven::FilterSleutel AfgeleideWeergaven::filterSleutel() const
{
    return {m_panelen.filter(), m_zijbalk.groepen(), m_zijbalk.kanaalVerborgen()};
}

bool AfgeleideWeergaven::regelPast(const TxRegel& r, const FilterSleutel& f)
{
    // Comes first, so a hidden channel stays hidden under "all", in a group and when it is itself
    // the filter.
    if (f.verborgen.contains(r.ch))
        return false;
    if (f.filter.startsWith(QLatin1String("g:"))) {
        const Groep* g = zoekGroep(f.groepen, f.filter);
        // Lines on "__chat__" do not pass a group filter, even if the group lists that channel;
        // messages have their own rule in berichtPast.
        return !g || (r.ch != QLatin1String("__chat__") && g->kanalen.contains(r.ch));
    }
    return f.filter == QLatin1String("all") || r.ch == f.filter;
}

bool AfgeleideWeergaven::berichtPast(const ChatBericht& b, const FilterSleutel& f)
{
    if (f.filter == QLatin1String("all"))
        return true;
    if (f.filter.startsWith(QLatin1String("g:"))) {
        const Groep* g = zoekGroep(f.groepen, f.filter);
        if (!g)
            return true;
        // A group names a host's chat as "chat:" plus the host id, and the chat without a host as
        // "__chat__".
        return b.hostId ? g->kanalen.contains(QStringLiteral("chat:") + *b.hostId)
                        : g->kanalen.contains(QStringLiteral("__chat__"));
    }
    if (f.filter.startsWith(QLatin1String("chat:")) || f.filter.startsWith(QLatin1String("peer:")))
        return b.hostId == f.filter.mid(5);
    return false;
}

QList<TxRegel> AfgeleideWeergaven::regelsVoorFilter(const QList<TxRegel>& tx, const QString& filter,
                                             const QList<Groep>& groepen, const QSet<QString>& verborgen)
{
    const FilterSleutel f{filter, groepen, verborgen};
    QList<TxRegel> uit;
    for (const TxRegel& r : tx)
        if (regelPast(r, f))
            uit.append(r);
    return uit;
}

QList<ChatBericht> AfgeleideWeergaven::berichtenVoorFilter(const QList<ChatBericht>& berichten, const QString& filter,
                                                    const QList<Groep>& groepen)
{
    const FilterSleutel f{filter, groepen, {}};
    QList<ChatBericht> uit;
    for (const ChatBericht& b : berichten)
        if (berichtPast(b, f))
            uit.append(b);
    return uit;
}

// Expects lists that are already filtered, and gives the ids in the order of FeedItem::sorteer; a
// term with nothing left after trimming gives no hits.
QStringList AfgeleideWeergaven::treffers(const QList<TxRegel>& regels, const QList<ChatBericht>& berichten,
                                  const QString& term)
{
    const QString q = gevouwen(Markeren::zoekKern(term));
    if (q.isEmpty())
        return {};
    QList<FeedItem> items;
    items.reserve(regels.size() + berichten.size());
    for (const TxRegel& r : regels)
        items.append(FeedItem(r));
    for (const ChatBericht& b : berichten)
        items.append(FeedItem(b));
    FeedItem::sorteer(items);
    QStringList uit;
    for (const FeedItem& item : items)
        if (gevouwen(item.tekst()).contains(q))
            uit.append(item.id());
    return uit;
}

qint64 AfgeleideWeergaven::woorden(const QList<TxRegel>& tx)
{
    qint64 n = 0;
    for (const TxRegel& r : tx)
        n += SessieTellingen::woordenIn(r.text);
    return n;
}

QStringList AfgeleideWeergaven::zoekTreffers() const
{
    return (*m_zoekIndex)();
}

std::optional<QString> AfgeleideWeergaven::huidigeTreffer() const
{
    // zoekTreffers returns by value; binding the result to a const reference keeps it alive to the
    // end of the function.
    const QStringList& t = zoekTreffers();
    if (t.isEmpty())
        return std::nullopt;
    return t.at(getoondeIndex(m_panelen.zoekIndex(), t.size()));
}

void AfgeleideWeergaven::volgendeTreffer()
{
    const qint64 n = zoekTreffers().size();
    // Clamps before stepping, as the hit list may have shrunk since the index was stored: with 3
    // hits, a stored 7 counts as 2 and the step wraps to 0.
    m_panelen.zoekIndex = n > 0 ? (getoondeIndex(m_panelen.zoekIndex.ongevolgd(), n) + 1) % n : 0;
}

void AfgeleideWeergaven::vorigeTreffer()
{
    const qint64 n = zoekTreffers().size();
    // Adding n keeps the remainder from going negative: from 0 with 3 hits, (0 - 1 + 3) % 3 gives
    // 2, where -1 % 3 would give -1.
    m_panelen.zoekIndex = n > 0 ? (getoondeIndex(m_panelen.zoekIndex.ongevolgd(), n) - 1 + n) % n : 0;
}

bool AfgeleideWeergaven::alertFlash() const
{
    return TranscriptStaat::alertFlash(m_lade.weergave());
}
