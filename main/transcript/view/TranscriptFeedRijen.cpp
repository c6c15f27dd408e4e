// The feed's row widgets kept in step with the window of lines it shows.
#include "transcript/view/TranscriptFeed.h"

#include "look/Kleur.h"
#include "look/TekstStijl.h"
#include "texts/Teksten.h"
#include "transcript/model/Feed.h"
#include "transcript/model/FeedStaat.h"
#include "transcript/view/TranscriptFeedDelen.h"

#include <QFontMetricsF>

#include <algorithm>
#include <unordered_map>

namespace FeedDelen {

// Decides whether a row must be replaced and measured again. maakRij keeps the old content when
// this returns true, so a difference in a field that is not compared here never reaches the
// screen.
bool zelfdeRij(const TranscriptRegelWeergave& a, const TranscriptRegelWeergave& b)
{
    return a.regel == b.regel && a.naam == b.naam && a.voorlezen == b.voorlezen
           && a.naamKleur == b.naamKleur && a.puntKleur == b.puntKleur
           && a.ik == b.ik && a.opmaak == b.opmaak && a.groepen == b.groepen && a.flitsKleur == b.flitsKleur
           && a.zoek == b.zoek && a.zoekActief == b.zoekActief;
}

} // namespace FeedDelen

using FeedDelen::zelfdeRij;

// Holds the line rows only, rebuilt on the first call after pasToe or bouwAlles set the flag. An
// index here is not one into m_rijen: with line, chat, line, the second line is 1 here and 2
// there.
const QList<TranscriptRegelWeergave>& TranscriptFeed::rijen() const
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

// Here i counts all rows, chat included, and must lie within m_rijen; a chat row gives null.
const TranscriptRegelWeergave* TranscriptFeed::regelRij(qsizetype i) const
{
    const Rij& r = *m_rijen.at(std::size_t(i));
    return r.chat() ? nullptr : &r.regel;
}

ChatRij* TranscriptFeed::berichtRij(qsizetype i) const
{
    return m_rijen.at(std::size_t(i))->bericht;
}

QList<QWidget*> TranscriptFeed::kinderenBoven() const
{
    QList<QWidget*> uit;
    // Asks about visibility relative to the viewport, so the answer does not depend on whether the
    // window itself is on screen.
    if (m_oudereKnop->isVisibleTo(viewport()))
        uit << m_oudereKnop;
    return uit;
}

QList<QWidget*> TranscriptFeed::kinderenOnder() const
{
    QList<QWidget*> uit;
    for (QWidget* w : {static_cast<QWidget*>(m_staartTekst), m_leegHint, m_indicator})
        if (w && w->isVisibleTo(viewport()))
            uit << w;
    return uit;
}

// Finds the line's point by id, then searches m_rijen by halves, which needs the rows sorted by
// point. The index counts chat rows too. The last comparison catches a point that has no row, as
// lower_bound then stops at a later one; that gives -1.
qsizetype TranscriptFeed::rijVanRegel(qint64 id) const
{
    const auto it = m_regelPunten.constFind(id);
    if (it == m_regelPunten.constEnd())
        return -1;
    const auto plek = std::lower_bound(m_rijen.begin(), m_rijen.end(), *it,
                                       [](const std::unique_ptr<Rij>& r, const FeedPunt& p) { return r->punt < p; });
    return plek != m_rijen.end() && (*plek)->punt == *it ? qsizetype(plek - m_rijen.begin()) : -1;
}

// Builds the row for a point, or renews oud, which it takes over and which must be a row of the
// same kind. The point must still be in the feed. The row becomes vuil only when its content
// differs; pasToe uses that to skip changes nobody would see.
std::unique_ptr<TranscriptFeed::Rij> TranscriptFeed::maakRij(const FeedPunt& punt, std::unique_ptr<Rij> oud)
{
    std::unique_ptr<Rij> r = oud ? std::move(oud) : std::make_unique<Rij>();
    r->punt = punt;
    ++m_gemaakt;
    if (punt.bron == FeedPunt::Bron::chat) {
        const ChatBericht& b = *m_feed.bericht(punt);
        const ChatRij::Weergave w = m_bron.chatRij(b);
        if (!r->bericht) {
            r->bericht = new ChatRij(viewport());
            r->bericht->hide();
            r->vuil = true;
        }
        // Runs for an unchanged message as well, since bouwAlles empties this map before it calls
        // here.
        m_chatRijen.insert(b.id, r->bericht);
        if (!(r->bericht->weergave() == w)) {
            r->bericht->zet(w);
            r->vuil = true;
        }
        return r;
    }
    TranscriptRegelWeergave w = m_bron.regelRij(*m_feed.regel(punt));
    // Has to come before the new content is moved in, while r still holds the old line to compare
    // with.
    if (!(r->regel.regel == w.regel))
        m_toestanden.bijwerken(w.regel);
    // Looks at both old and new, so a line that opens, changes while open or closes is noticed; on
    // closing only the old one is interim.
    if (r->regel.regel.interim || w.regel.interim)
        m_openGewijzigd = true;
    if (!zelfdeRij(r->regel, w)) {
        r->regel = std::move(w);
        // Content the row was measured with is gone: measure again whatever the reveal does.
        r->gemetenBreedte = -1;
        r->vuil = true;
    }
    // Reads the id from the row, because w may have been moved from by now.
    m_regelPunten.insert(r->regel.regel.id, punt);
    return r;
}

// Drops what is kept under the row's id, but leaves the row itself in m_rijen for the caller to
// erase.
void TranscriptFeed::vergeetRij(Rij& r)
{
    if (r.chat()) {
        if (r.bericht) {
            // The id comes from the widget, so the map entry must go before the widget is deleted.
            m_chatRijen.remove(r.bericht->weergave().bericht.id);
            delete r.bericht;
            r.bericht = nullptr;
        }
        return;
    }
    const qint64 id = r.regel.regel.id;
    // Rows that left the window give up their measure, typesetting and image;
    // their row state stays with the transcript's owner.
    m_zetsels.vergeet(id);
    m_beelden.remove(id);
    m_gedimdeBeelden.remove(id);
    m_regelPunten.remove(id);
    if (m_zweefId == id)
        m_zweefId = -1;
    if (r.regel.regel.interim)
        m_openGewijzigd = true;
}

// Applies one window change to m_rijen. False means the change does not fit the rows held here, or
// asks for everything anew; lees() then rebuilds. Positions refer to the rows as the earlier
// changes left them, so the order matters.
bool TranscriptFeed::pasToe(const FeedVenster::Wijziging& w)
{
    using S = FeedVenster::Wijziging::Soort;
    const std::size_t n = m_rijen.size();
    const std::size_t i = std::size_t(w.rij);
    switch (w.soort) {
    case S::ingevoegd:
        // A position equal to the row count appends: with 5 rows, 5 is accepted and 6 is not.
        if (w.rij < 0 || i > n)
            return false;
        m_rijen.insert(m_rijen.begin() + w.rij, maakRij(w.punt));
        if (!m_rijen[i]->chat())
            m_gewijzigd.insert(m_rijen[i]->regel.regel.id);
        break;
    case S::gewijzigd: {
        if (w.rij < 0 || i >= n || !(m_rijen[i]->punt == w.punt))
            return false;
        m_rijen[i] = maakRij(w.punt, std::move(m_rijen[i]));
        // Nothing visible changed, so the layout and the cached list of line rows stay valid.
        if (!m_rijen[i]->vuil)
            return true;
        if (!m_rijen[i]->chat())
            m_gewijzigd.insert(m_rijen[i]->regel.regel.id);
        break;
    }
    case S::weg:
        if (w.rij < 0 || i >= n || !(m_rijen[i]->punt == w.punt))
            return false;
        vergeetRij(*m_rijen[i]);
        m_rijen.erase(m_rijen.begin() + w.rij);
        break;
    case S::alles:
        return false;
    }
    // After a removal this is the row that moved up into the place, or the row count if the last
    // one went: removing row 4 of 5 marks 4 with 4 rows left.
    markeer(w.rij);
    m_regelRijenOud = true;
    return true;
}

void TranscriptFeed::bouwAlles()
{
    // Rows keep what they were made and measured with by item id: a new look or a
    // list that started over only measures the rows that look different now.
    std::unordered_map<qint64, std::unique_ptr<Rij>> regels;
    std::unordered_map<QString, std::unique_ptr<Rij>> berichten;
    for (std::unique_ptr<Rij>& r : m_rijen) {
        if (r->chat())
            berichten.emplace(r->bericht->weergave().bericht.id, std::move(r));
        else
            regels.emplace(r->regel.regel.id, std::move(r));
    }
    m_rijen.clear();
    m_regelPunten.clear();
    m_chatRijen.clear();
    const std::vector<FeedPunt>& punten = m_venster.rijen();
    m_rijen.reserve(punten.size());
    for (const FeedPunt& p : punten) {
        std::unique_ptr<Rij> oud;
        if (p.bron == FeedPunt::Bron::chat) {
            if (const auto it = berichten.find(m_feed.bericht(p)->id); it != berichten.end()) {
                oud = std::move(it->second);
                // Taken out once reused, so that what remains in the maps at the end is exactly
                // what left the window.
                berichten.erase(it);
            }
        } else if (const auto it = regels.find(m_feed.regel(p)->id); it != regels.end()) {
            oud = std::move(it->second);
            regels.erase(it);
        }
        m_rijen.push_back(maakRij(p, std::move(oud)));
    }
    // The leftovers are forgotten only now, when it is known that no point in the window claimed
    // them.
    for (auto& [id, r] : regels)
        vergeetRij(*r);
    for (auto& [id, r] : berichten)
        vergeetRij(*r);
    m_openGewijzigd = true;
    m_regelRijenOud = true;
    markeer(0);
}

// Tells the listener only when the set of channels with an open line changes. New words in an open
// line, or one of two open lines in the same channel closing, leave the set equal and give no
// call.
void TranscriptFeed::meldOpenRegels()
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

// The new listener gets the current open lines at once, even if there are none, and the channels
// are recorded so that the next meldOpenRegels compares with what it was told.
void TranscriptFeed::zetBijOpenRegels(std::function<void(const QList<TxRegel>&)> bij)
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

// Reads first, acts later: what should cause another read is read above the ZonderVolgen guard,
// and the work below it runs without being followed. The version is taken before the changes are
// applied and stored afterwards as the starting point of the next read.
void TranscriptFeed::lees()
{
    const Kader kader = m_bron.kader();
    const bool look = m_bron.lookGewijzigd();
    const qint64 versie = m_venster.versie();
    const qsizetype verborgen = m_venster.verborgen();
    const qint64 teller = m_feed.binnengekomen();
    // Read here so a theme switch brings a fresh layout (the typesetting keys on the look).
    (void)Kleur::bg();
    m_springKnop->setAccessibleName(Teksten::tekst("feed.nieuweRegels"));
    Waarneming::ZonderVolgen zonder;
    bool alles = look || !m_gelezen;
    if (!alles) {
        // After one change fails, the short circuit skips the rest, which would otherwise be
        // applied to rows that no longer match. A false result, for changes that were not all
        // kept, leads to the same rebuild.
        const bool bewaard = m_venster.wijzigingenSinds(
            m_versie, [&](const FeedVenster::Wijziging& w) { alles = alles || !pasToe(w); });
        alles = alles || !bewaard;
    }
    if (alles) {
        // A new look's fonts load with sample rows now, not in the frame of the first words.
        TranscriptRegelWeergave::verwarm([this](const TxRegel& r) { return m_bron.regelRij(r); });
        bouwAlles();
        m_heelBeeld = true;
    }
    m_gelezen = true;
    m_versie = versie;
    // Waits until all changes are in, so the listener hears at most once per read and sees the
    // finished rows.
    if (m_openGewijzigd)
        meldOpenRegels();
    // What stands around the rows can change the text under them and their place.
    if (!(kader == m_kader))
        m_heelBeeld = true;
    m_kader = kader;
    m_verborgen = verborgen;
    m_teller = teller;

    // New items: followed at the end, announced away from it. The count of items
    // that came in only grows, also once the stores are full and drop their oldest.
    if (m_onderaan.ongevolgd()) {
        m_gezien = m_teller;
        m_nieuwSindsOnder = false;
        if (m_kader.autoscroll && !m_scroll)
            m_naarEinde = true;
    } else if (m_teller > m_gezien) {
        m_nieuwSindsOnder = true;
    }
    auto* oudere = static_cast<FeedDelen::OudereKnop*>(m_oudereKnop);
    if (m_verborgen > 0) {
        oudere->zet(m_verborgen);
        // Comes after zet(), which can change the button's height; a button 30 high reserves 42.
        zetKopHoogte(oudere->height() + 12);
    } else {
        zetKopHoogte(0);
    }
    oudere->setVisible(m_verborgen > 0);

    // The text under the rows.
    const bool tekst = m_kader.staart == Kader::Staart::geenTranscript || m_kader.staart == Kader::Staart::geenTreffers;
    if (tekst) {
        TekstOpmaak o;
        o.midden = true;
        o.kleur = Kleur::fg3();
        QString t;
        if (m_kader.staart == Kader::Staart::geenTranscript) {
            t = Teksten::tekst("feed.nogGeenTranscript");
            o.zetStijl(Stijlen::leegHint);
            m_staartTekst->setContentsMargins(32, 32, 32, 32);
        } else {
            t = Teksten::tekst("feed.geenTreffersVoor").replace(QStringLiteral("{1}"), m_kader.zoekterm);
            o.letter = Stijlen::geenTreffers.letter();
            o.regelhoogte = QFontMetricsF(o.letter).height();
            m_staartTekst->setContentsMargins(0, 8, 0, 16);
        }
        m_staartTekst->zet({TekstDeel{t}}, o);
        m_staartTekst->setAccessibleName(t);
    }
    m_staartTekst->setVisible(tekst);
    if (m_leegHint)
        m_leegHint->setVisible(m_kader.staart == Kader::Staart::leegHint);
    // The tail's height can change with its text.
    markeer(qsizetype(m_rijen.size()));
    planFrame();
    // Sent last, so a listener finds the rows, counts and texts of this read in place.
    Q_EMIT ingelezen();
}
