// The feed's rows kept in step with the window of lines it shows.
#include "transcript/view/FeedRijen.h"

#include "transcript/model/FeedStaat.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace FeedDelen {

// Decides whether a remade line row may keep its measured height. A field that changes the drawing
// but is not compared here would leave the old row standing, since maakRij then drops the new one.
bool zelfdeRij(const TranscriptRegelWeergave& a, const TranscriptRegelWeergave& b)
{
    return a.regel == b.regel && a.naam == b.naam && a.voorlezen == b.voorlezen
           && a.naamKleur == b.naamKleur && a.puntKleur == b.puntKleur
           && a.ik == b.ik && a.opmaak == b.opmaak && a.groepen == b.groepen && a.flitsKleur == b.flitsKleur
           && a.zoek == b.zoek && a.zoekActief == b.zoekActief;
}

} // namespace FeedDelen

using FeedDelen::zelfdeRij;

FeedRijen::FeedRijen(const FeedStaat& feed, FeedBron& bron, RegelToestanden& toestanden, QWidget* houder)
    : m_feed(feed)
    , m_bron(bron)
    , m_toestanden(toestanden)
    , m_houder(houder)
    , m_venster(feed)
{
}

// Built on demand: row changes only raise the flag, and the next call copies the line rows, in
// feed order, without the chat rows. The returned list is refilled in place, so a reference to it
// shows other rows after a later change.
const QList<TranscriptRegelWeergave>& FeedRijen::regels() const
{
    if (m_regelRijenOud) {
        m_regelRijen.clear();
        for (const auto& r : m_rijen)
            if (!r->chat())
                m_regelRijen.append(r->regel);
        m_regelRijenOud = false;
    }
    return m_regelRijen;
}

const TranscriptRegelWeergave* FeedRijen::regelRij(qsizetype i) const
{
    const Rij& r = rij(i);
    return r.chat() ? nullptr : &r.regel;
}

// Goes by way of the line's point, because m_rijen is ordered by point and not by id. The binary
// search relies on that order.
qsizetype FeedRijen::rijVanRegel(qint64 id) const
{
    const auto it = m_regelPunten.constFind(id);
    if (it == m_regelPunten.constEnd())
        return -1;
    const auto plek = std::lower_bound(m_rijen.begin(), m_rijen.end(), *it,
                                       [](const std::unique_ptr<Rij>& r, const FeedPunt& p) { return r->punt < p; });
    // The search gives the first row not before the point, which may be another row; only an exact
    // match counts.
    return plek != m_rijen.end() && (*plek)->punt == *it ? qsizetype(plek - m_rijen.begin()) : -1;
}

qsizetype FeedRijen::rijVanBericht(const QString& id) const
{
    const ChatRij* bericht = chatRij(id);
    if (!bericht)
        return -1;
    for (std::size_t k = 0; k < m_rijen.size(); ++k)
        if (m_rijen[k]->bericht == bericht)
            return qsizetype(k);
    return -1;
}

// The flag alone does not get the row measured: FeedIndeling::meet starts at its first marked row,
// so the caller needs the returned index to mark from there. An unknown id gives -1 and changes
// nothing.
qsizetype FeedRijen::maakVuil(qint64 id)
{
    const qsizetype i = rijVanRegel(id);
    if (i >= 0)
        rij(i).vuil = true;
    return i;
}

// Needs one top more than there are rows, as each bottom is the next row's top. Subtracting y0
// turns content heights into viewport heights: with y0 at 80, a row from 100 to 150 lands at 20
// and is 50 high.
void FeedRijen::plaats(const QList<qreal>& toppen, qreal y0, int x, int breedte, int hoogte)
{
    QList<QString> zicht;
    QHash<QString, QRect> vakken;
    for (std::size_t i = 0; i < m_rijen.size(); ++i) {
        const ChatRij* rij = m_rijen[i]->bericht;
        if (!rij)
            continue;
        const qreal top = toppen.at(qsizetype(i)) - y0;
        const qreal bodem = toppen.at(qsizetype(i) + 1) - y0;
        const QString& id = rij->weergave().bericht.id;
        vakken.insert(id, QRect(x, int(std::lround(top)), breedte, int(std::lround(bodem - top))));
        // A row that only touches an edge is out of view: a bottom at exactly 0 or a top at
        // exactly hoogte does not count.
        if (bodem > 0 && top < hoogte)
            zicht.append(id);
    }
    m_berichten.volg(
        zicht,
        [&vakken](const QString& id) -> std::optional<QRect> {
            const auto it = vakken.constFind(id);
            return it == vakken.cend() ? std::nullopt : std::optional<QRect>(*it);
        },
        [this](const QString& id) { return maakBericht(id); });
}

ChatRij* FeedRijen::maakBericht(const QString&)
{
    auto* rij = new ChatRij(m_houder);
    // Without an explicit hide, a child widget shows along with its parent, here before it has
    // been given a place.
    rij->hide();
    return rij;
}

// Makes a row, or brings an old one up to date so that it keeps its measured height. It only ever
// raises vuil, so a row still waiting to be measured stays marked even when nothing differs this
// time.
std::unique_ptr<FeedRijen::Rij> FeedRijen::maakRij(const FeedPunt& punt, std::unique_ptr<Rij> oud)
{
    std::unique_ptr<Rij> r = oud ? std::move(oud) : std::make_unique<Rij>();
    r->punt = punt;
    ++m_gemaakt;
    if (punt.bron == FeedPunt::Bron::chat) {
        const ChatBericht& b = *m_feed.bericht(punt);
        const ChatRij::Weergave w = m_bron.chatRij(b);
        ChatRij* rij = m_berichten.rij(b.id, [this](const QString& id) { return maakBericht(id); });
        if (r->bericht != rij) {
            r->bericht = rij;
            r->vuil = true;
        }
        if (!(r->bericht->weergave() == w)) {
            r->bericht->zet(w);
            r->vuil = true;
        }
        return r;
    }
    TranscriptRegelWeergave w = m_bron.regelRij(*m_feed.regel(punt));
    // Compares the line itself, not its look, so a change of colours or font leaves the row state
    // alone. It must come before the old line is overwritten below.
    if (!(r->regel.regel == w.regel))
        m_toestanden.bijwerken(w.regel);
    // Looks at both old and new, so that a line that opens and a line that becomes final each
    // count.
    if (r->regel.regel.interim || w.regel.interim)
        m_openGewijzigd = true;
    if (!zelfdeRij(r->regel, w)) {
        r->regel = std::move(w);
        // Content the row was measured with is gone: measure again whatever the reveal does.
        r->gemetenBreedte = -1;
        r->vuil = true;
    }
    // Also needed for an unchanged row: its point can be new, and bouwAlles has emptied the table.
    // The id is read from the row because w may have been moved from.
    m_regelPunten.insert(r->regel.regel.id, punt);
    return r;
}

void FeedRijen::vergeetRij(Rij& r)
{
    if (r.chat()) {
        if (r.bericht) {
            // It may be handling the event that removed it: it goes after that.
            const QString id = r.bericht->weergave().bericht.id;
            m_berichten.laatGaan([&id](const QString& k) { return k == id; });
            r.bericht = nullptr;
        }
        return;
    }
    const qint64 id = r.regel.regel.id;
    // Rows that left the window give up their measure, typesetting and image;
    // their row state stays with the transcript's owner.
    m_regelPunten.remove(id);
    if (m_meldingen.vergeten)
        m_meldingen.vergeten(id);
    if (r.regel.regel.interim)
        m_openGewijzigd = true;
}

// Applies one change of the window to the rows. False means the change does not fit the rows held
// here, and lees then builds the whole list anew.
bool FeedRijen::pasToe(const FeedVenster::Wijziging& w)
{
    using S = FeedVenster::Wijziging::Soort;
    const std::size_t n = m_rijen.size();
    const std::size_t i = std::size_t(w.rij);
    switch (w.soort) {
    case S::ingevoegd:
        // An index equal to the count appends: with 4 rows, 4 is accepted and 5 is refused.
        if (w.rij < 0 || i > n)
            return false;
        m_rijen.insert(m_rijen.begin() + w.rij, maakRij(w.punt));
        if (!m_rijen[i]->chat() && m_meldingen.gewijzigd)
            m_meldingen.gewijzigd(m_rijen[i]->regel.regel.id);
        break;
    case S::gewijzigd: {
        // The point must match as well as the index, or the change would land on a different item.
        if (w.rij < 0 || i >= n || !(m_rijen[i]->punt == w.punt))
            return false;
        m_rijen[i] = maakRij(w.punt, std::move(m_rijen[i]));
        // Nothing to measure: the rows below keep their tops, so neither notice is sent.
        if (!m_rijen[i]->vuil)
            return true;
        if (!m_rijen[i]->chat() && m_meldingen.gewijzigd)
            m_meldingen.gewijzigd(m_rijen[i]->regel.regel.id);
        break;
    }
    case S::weg:
        if (w.rij < 0 || i >= n || !(m_rijen[i]->punt == w.punt))
            return false;
        // Before the erase, since it reads the row's id and lets its chat widget go.
        vergeetRij(*m_rijen[i]);
        m_rijen.erase(m_rijen.begin() + w.rij);
        break;
    case S::alles:
        return false;
    }
    if (m_meldingen.vanaf)
        m_meldingen.vanaf(w.rij);
    m_regelRijenOud = true;
    return true;
}

void FeedRijen::bouwAlles()
{
    // Rows keep what they were made and measured with by item id: a new look or a
    // list that started over only measures the rows that look different now.
    std::unordered_map<qint64, std::unique_ptr<Rij>> regels;
    std::unordered_map<QString, std::unique_ptr<Rij>> berichten;
    // Matched by id and not by point, because an item can have another point in the new list. The
    // rows are moved out first, as clearing the list would destroy them with their measures.
    for (std::unique_ptr<Rij>& r : m_rijen) {
        if (r->chat())
            berichten.emplace(r->bericht->weergave().bericht.id, std::move(r));
        else
            regels.emplace(r->regel.regel.id, std::move(r));
    }
    m_rijen.clear();
    m_regelPunten.clear();
    const std::vector<FeedPunt>& punten = m_venster.rijen();
    m_rijen.reserve(punten.size());
    for (const FeedPunt& p : punten) {
        std::unique_ptr<Rij> oud;
        if (p.bron == FeedPunt::Bron::chat) {
            if (const auto it = berichten.find(m_feed.bericht(p)->id); it != berichten.end()) {
                oud = std::move(it->second);
                berichten.erase(it);
            }
        } else if (const auto it = regels.find(m_feed.regel(p)->id); it != regels.end()) {
            oud = std::move(it->second);
            regels.erase(it);
        }
        m_rijen.push_back(maakRij(p, std::move(oud)));
    }
    // What is left in the maps found no place in the new window. Only now is that known;
    // forgetting rows earlier would also cost the ones that stay their typesetting.
    for (auto& [id, r] : regels)
        vergeetRij(*r);
    for (auto& [id, r] : berichten)
        vergeetRij(*r);
    m_openGewijzigd = true;
    m_regelRijenOud = true;
    if (m_meldingen.vanaf)
        m_meldingen.vanaf(0);
}

// Replays the changes since the last version read, or builds everything on the first call, for a
// new look, or when the changes cannot be followed. True means that all rows were built anew.
bool FeedRijen::lees(qint64 versie, bool look)
{
    bool alles = look || !m_gelezen;
    if (!alles) {
        const bool bewaard =
            m_venster.wijzigingenSinds(m_versie, [&](const FeedVenster::Wijziging& w) { alles = alles || !pasToe(w); });
        alles = alles || !bewaard;
    }
    if (alles) {
        // A new look's fonts load with sample rows now, not in the frame of the first words.
        TranscriptRegelWeergave::verwarm([this](const TxRegel& r) { return m_bron.regelRij(r); });
        bouwAlles();
    }
    m_gelezen = true;
    m_versie = versie;
    if (m_openGewijzigd)
        meldOpenRegels();
    return alles;
}

// Reports when the set of channels with an interim line changes, not for every new word. With one
// channel open, more text in it stays silent; a second channel opening, or the first one closing,
// is reported with all open lines.
void FeedRijen::meldOpenRegels()
{
    m_openGewijzigd = false;
    QList<TxRegel> open;
    QSet<QString> kanalen;
    for (const auto& r : m_rijen)
        if (!r->chat() && r->regel.regel.interim) {
            open.append(r->regel.regel);
            kanalen.insert(r->regel.regel.ch);
        }
    if (kanalen == m_openKanalen)
        return;
    m_openKanalen = kanalen;
    if (m_bijOpenRegels)
        m_bijOpenRegels(open);
}

// A new listener hears the present state at once, even when no line is open. The channels are
// recorded along with it, so the next report comes only when they differ from what it was just
// told.
void FeedRijen::zetBijOpenRegels(std::function<void(const QList<TxRegel>&)> bij)
{
    m_bijOpenRegels = std::move(bij);
    m_openKanalen.clear();
    QList<TxRegel> open;
    for (const auto& r : m_rijen)
        if (!r->chat() && r->regel.regel.interim) {
            open.append(r->regel.regel);
            m_openKanalen.insert(r->regel.regel.ch);
        }
    if (m_bijOpenRegels)
        m_bijOpenRegels(open);
}
