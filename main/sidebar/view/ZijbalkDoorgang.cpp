// One pass of the sidebar: what it reads of the state, and the rows, group
// sections and headers it places from that.
#include "sidebar/view/Zijbalk.h"

#include "controls/view/Gedimd.h"
#include "controls/view/Knop.h"
#include "controls/view/ScrollRond.h"
#include "controls/view/ToetsStop.h"
#include "controls/view/TourDoel.h"
#include "look/Kleur.h"
#include "look/Palet.h"
#include "sidebar/view/BewerkRij.h"
#include "sidebar/view/ZijbalkRij.h"
#include "screen/model/Opdrachten.h"
#include "screen/model/PanelenStaat.h"
#include "settings/model/LadeStaat.h"
#include "transcript/model/TranscriptStaat.h"
#include "texts/TaalStaat.h"
#include "texts/Teksten.h"

#include <algorithm>
#include <climits>
#include <cmath>

using Dichtheid = ZijbalkWaarden::Dichtheid;

namespace {

// Maps a stored colour to the one for the current light or dark look and colour vision setting. A
// value the palette can't map comes back unchanged, so the caller still has a colour to paint
// with.
QString getoondHex(const QString& hex)
{
    return Palet::normaliseerHex(hex, Palet::isLicht(), Palet::isCvd()).value_or(hex);
}

// The edit row reads the name being typed and hands each change to the model.
Waarneming::Binding<QString> bewerkNaam(ZijbalkStaat& z)
{
    // Both functions hold the model by reference, so the binding must not outlive the ZijbalkStaat
    // it was made from.
    return {[&z]() -> const QString& { return z.bewerkNaam(); }, [&z](QString naam) { z.zetBewerkNaam(naam); }};
}

} // namespace

// What one pass of the sidebar reads of the state, read once at its start, and
// where the pass has got to.
struct Zijbalk::Doorgang {
    // The two drag values are passed in because they are fields of the sidebar itself and not part
    // of Modellen.
    Doorgang(const Modellen& s, std::optional<QString> gesleept_, std::optional<QString> erboven_);

    // Members are initialised in the order they are declared, so waarden has to stay ahead of
    // dicht, groepDicht, stijl and items, which are read through it. In the same way groepen has
    // to stay ahead of tour.
    const ZijbalkWaarden waarden;
    const QString taal;
    const QString filter;
    const Dichtheid dicht;
    const Dichtheid groepDicht;
    const QString stijl;
    const QList<ZijbalkWaarden::KanaalItem> items;
    const QList<ZijbalkStaat::Groep> groepen;
    const QSet<QString> ingeklapt;
    const std::optional<QString> bewerkKanaal;
    const bool bewerkChat;
    const std::optional<QString> bewerkGroep;
    const QMap<QString, QDateTime> spreekt;
    const QList<LanStaat::PeerGroep> peers;
    const QSet<QString> peerSprekers;
    const bool typt;
    const bool tour;
    const std::optional<QString> gesleept;
    const std::optional<QString> erboven;
    const QColor accent;
    // Line counts only where they are shown, once per pass.
    QHash<QString, int> regels;
    // Counted apart from the local lines, so a channel id that exists both here and on another
    // computer doesn't add the two together.
    QHash<QString, int> peerRegels;
    QList<LanStaat::PeerGroep> verbonden;
    // Channel rows are built only between these heights, and where they must be.
    std::pair<int, int> band;
    // Row keys that must be built even when they lie outside the band; werkBij fills this before
    // any section is placed.
    QSet<QString> houd;
    // These two heights stand in for rows that aren't built. They have to equal what a built row
    // measures, or everything below would shift as rows enter and leave the band.
    int kanaalHoogte = 0;
    int peerHoogte = 0;

    // The top of the next thing to place. Whatever places something adds its height and gap here,
    // so the order of calls in werkBij is the order on screen.
    int y = 4;
    BewerkRij* openBewerking = nullptr;
    QString klikWijzig;
    QString klikFilter;
    // The grouped ids, the tour's example group included while it shows.
    QSet<QString> gegroepeerd;
    // Stays without members when the tour example isn't shown, so code that goes through its
    // channels then does nothing.
    ZijbalkStaat::Groep tourGroep;
    QString chatHex;
    // Set by the first chat row that opens for editing, so a later chat row in the same pass stays
    // a plain row.
    bool chatBewerkGezien = false;
};

namespace {

// Read without following: the lamps follow who speaks on their own (werkSprekersBij).
// The speaking of other computers is worked out from several fields, not kept in one.
template <typename F>
auto ongevolgd(F lees)
{
    // The guard lives until the function returns, so it covers the whole of lees().
    Waarneming::ZonderVolgen stil;
    return lees();
}

} // namespace

// One channel row of any kind.
struct Zijbalk::KanaalRegel {
    // The first half of the row key: "root", "g:" with a group id, or "peer:" with a host id. The
    // same channel under two prefixes is two separate rows.
    QString prefix;
    QString id;
    QString naam;
    QString kleur; // as shown
    bool ok = true;
    int breedte = ZijbalkMaat::rij;
    // Null for a channel of this computer. When set, it selects the peer height, the peer line
    // counts and the network link. It points into the pass's own list, so it must not be kept
    // after the pass.
    const LanStaat::PeerGroep* peer = nullptr;
    std::optional<QString> tourDoel;
};

// Takes one consistent picture of the state, so that all sections of a pass agree with each other.
// Who speaks is read without following here, while the other fields are read the ordinary way.
Zijbalk::Doorgang::Doorgang(const Modellen& s, std::optional<QString> gesleept_, std::optional<QString> erboven_)
    : waarden(s.zijbalk, s.lade)
    , taal(TaalStaat::gedeeld().ui())
    , filter(s.panelen.filter())
    , dicht(waarden.kanaalDichtheid())
    , groepDicht(waarden.groepDichtheid())
    , stijl(waarden.signaalStijl())
    , items(waarden.kanaalItems())
    , groepen(s.zijbalk.groepen())
    , ingeklapt(s.zijbalk.ingeklapteGroepen())
    , bewerkKanaal(s.zijbalk.bewerkKanaal())
    , bewerkChat(s.zijbalk.bewerkChat())
    , bewerkGroep(s.zijbalk.bewerkGroep())
    , spreekt(s.transcript.spreekt.ongevolgd())
    , peers(s.lan.peerGroepen())
    , peerSprekers(ongevolgd([&] { return s.lan.sprekendePeerKanalen(); }))
    , typt(!s.lan.chatTypers().isEmpty())
    , tour(s.tourVoorbeeldGroep() && groepen.isEmpty())
    , gesleept(std::move(gesleept_))
    , erboven(std::move(erboven_))
    , accent(Kleur::accent())
{
    // The counts appear in the second line of a row, which exists at the largest density alone, so
    // other densities skip going through all lines. A channel without lines gets no entry and
    // later reads as 0.
    if (dicht == Dichtheid::max) {
        for (const TxRegel& r : s.transcript.tx())
            ++regels[r.ch];
        for (const TxRegel& r : s.lan.peerRegels())
            ++peerRegels[r.ch];
    }
    // Computers in any other state get no header, no channels and no chat row in this pass.
    for (const LanStaat::PeerGroep& p : peers)
        if (p.status == QLatin1String("connected"))
            verbonden.append(p);
    // A channel row's height, built or not (see kanaalRij).
    Rij::Inhoud rij;
    // Only what the height depends on is filled in. The "0" merely makes the second line present;
    // its text is never shown.
    rij.dichtheid = dicht;
    if (dicht == Dichtheid::max)
        rij.tweede = QStringLiteral("0");
    kanaalHoogte = Rij::hoogteVoor(rij);
    // Set after the local height has been taken: rows of other computers carry the link, local
    // ones don't.
    rij.link = true;
    peerHoogte = Rij::hoogteVoor(rij);
}

// Updates the lamps in place from the sources the last pass listed. It copies a row's content,
// changes the one flag and sets it back, so nothing is placed or measured again.
void Zijbalk::werkSprekersBij()
{
    // These two reads come before the guard on purpose: they are what this function follows.
    // Everything read after the guard, such as the rows' content, must not trigger it again.
    const QMap<QString, QDateTime>& spreekt = m_m.transcript.spreekt();
    const QSet<QString>& peerSprekers = m_m.lan.sprekendePeerKanalen();
    Waarneming::ZonderVolgen stil;
    for (const Spreekbron& b : m_spreekbronnen) {
        // A source of another computer holds exactly one channel id; a local one may hold many,
        // such as all members of a group.
        const bool reserve = b.peer ? peerSprekers.contains(b.ids.value(0)) : ZijbalkWaarden::reserve(b.ids, spreekt);
        // The comparison comes first, so a lamp that already stands right isn't set again. The
        // header's source has no row, and a source whose row has since been deleted reads as null,
        // so both fall through the branch below.
        if (b.kop && m_kop->inhoud().signaal && m_kop->inhoud().signaal->reserve != reserve) {
            KopKanalen::Inhoud i = m_kop->inhoud();
            i.signaal->reserve = reserve;
            m_kop->zet(i);
        } else if (b.rij && b.rij->inhoud().strip.signaal && b.rij->inhoud().strip.signaal->reserve != reserve) {
            Rij::Inhoud i = b.rij->inhoud();
            i.strip.signaal->reserve = reserve;
            b.rij->zet(i);
        }
    }
}

// Works in three stages: read the state and decide which rows must exist, place the sections from
// top to bottom, then clear away leftovers and settle the Tab order and the size. The later stages
// depend on the lists the sections fill.
void Zijbalk::werkBij()
{
    Doorgang d(m_m, sleep(), sleepBoven());
    volgScrollRond(m_scroll, this, this, [this] { volgZicht(); });
    // The band is also kept in the member, because volgZicht runs between passes and needs to know
    // what this pass built.
    d.band = m_band = band(extraZicht);
    // Kept out of sight: a row waiting to act on a click, holding the focus or the mouse.
    QWidget* focus = QApplication::focusWidget();
    // This has to run before the first row is placed, since kanaalRij consults the set to decide
    // whether a row outside the band may be left out.
    for (auto it = m_plekken.cbegin(); it != m_plekken.cend(); ++it) {
        const Plek& p = it.value();
        const bool metFocus = focus && ((p.rij && p.rij->isAncestorOf(focus)) || (p.bewerk && p.bewerk->isAncestorOf(focus)));
        if (metFocus || (p.rij && (p.rij->wacht() || houdtMuis(p.rij))))
            d.houd.insert(it.key());
    }
    // From here the results of the previous pass are dropped and refilled by the sections.
    // m_groepIds is left alone for now, because werkToevoegBij still needs the old order.
    m_rijen.begin();
    m_volgorde.clear();
    m_plekVak.clear();
    m_reeks = {m_kop};
    m_secties.clear();
    m_spreekbronnen.clear();
    d.klikWijzig = Teksten::tekst("sidebar.klikWijzig");
    d.klikFilter = Teksten::tekst("sidebar.klikFilter");

    werkKopBij(d);
    // Must precede all sections below: the loose channels, the other computers' chats and the
    // local chat each ask this set whether a group already holds them.
    verzamelGegroepeerd(d);
    // Worked out ahead of the groups because the chat row may stand inside one of them.
    d.chatHex = getoondHex(m_m.zijbalk.chatKleur().value_or(Palet::standaardHex()));
    // Hidden at the start of the pass; groepSectie brings it back if a drag is over one of the
    // sections, so a finished drag leaves no bar behind.
    m_dropStreep->hide();
    if (d.tour)
        groepSectie(d, d.tourGroep, true, true);
    for (qsizetype i = 0; i < d.groepen.size(); ++i)
        groepSectie(d, d.groepen[i], i == 0 && !d.tour, false);
    werkLosseKanalenBij(d);
    werkAndereMacsBij(d);
    if (!d.gegroepeerd.contains(ZijbalkStaat::chatLid)) {
        d.y += 4;
        chatRij(d, QStringLiteral("chat"), ZijbalkMaat::rij, 8, nullptr);
    }
    werkToevoegBij(d);
    // Only now may the list take the new order. werkToevoegBij has just compared the old one with
    // the current groups to see whether the group of an open form was deleted.
    m_groepIds.clear();
    for (const ZijbalkStaat::Groep& g : d.groepen)
        m_groepIds.append(g.id);

    // Comes after the last section, when it is known which keys are still in use; the Tab order is
    // then made from what was placed.
    ruimOp();
    ordenToetsen(m_reeks);
    // Room below the last part. The height is fixed to the sum of what was placed, unbuilt rows
    // included, so a scroll area sees the full length.
    d.y += 16;
    m_hoogte = d.y;
    setFixedSize(ZijbalkMaat::breedte, d.y);
    setAccessibleName(Teksten::tekst("sidebar.kanalen"));
    setAccessibleDescription(
        Teksten::telling("sidebar.aantalRijen", m_volgorde.size()));
    // The open palette lies over the rows below its row.
    if (d.openBewerking)
        d.openBewerking->hefPalet();
}

// Header: all channels.
void Zijbalk::werkKopBij(Doorgang& d)
{
    // The header's lamp stands for all local channels together, so it gets the complete list of
    // ids, grouped or not.
    QStringList alle;
    for (const ZijbalkWaarden::KanaalItem& k : d.items)
        alle.append(k.id);
    QList<std::optional<QString>> namen(alle.cbegin(), alle.cend());
    m_kop->zet({Teksten::tekst("sidebar.kanalen"), d.filter == QLatin1String("all"),
                d.waarden.signaalBron(namen, d.accent, ZijbalkWaarden::reserve(alle, d.spreekt))});
    // No row and kop set: werkSprekersBij then updates the header instead of a row.
    m_spreekbronnen.append({nullptr, alle, false, true});
    m_kop->move(8, d.y);
    d.y += KopKanalen::hoogte + 4;
}

// Fills one set with all that groups hold: channel ids, the local chat's id and "chat:" with a
// host id. The example group takes the first two channels, or fewer if there are fewer. With
// channels a, b and c it holds a and b, and c stays among the loose ones.
void Zijbalk::verzamelGegroepeerd(Doorgang& d)
{
    if (d.tour) {
        d.tourGroep.id = QStringLiteral("__rondleiding__");
        d.tourGroep.naam = QStringLiteral("Crew");
        d.tourGroep.kleur = QStringLiteral("#7DB4D2");
        for (qsizetype i = 0; i < std::min<qsizetype>(2, d.items.size()); ++i)
            d.tourGroep.kanalen.append(d.items[i].id);
    }
    for (const ZijbalkStaat::Groep& g : d.groepen)
        for (const QString& id : g.kanalen)
            d.gegroepeerd.insert(id);
    for (const QString& id : d.tourGroep.kanalen)
        d.gegroepeerd.insert(id);
}

// Shows either the row or its edit row at the current height and moves the pass on. The caller
// must have set p.bewerkt and made the edit row if it needs one. A widget 30 high placed at 100
// with a gap of 2 puts the next one at 132.
void Zijbalk::zetPlek(Doorgang& d, Plek& p, int x, int onder)
{
    if (p.bewerkt && p.bewerk) {
        p.rij->hide();
        p.bewerk->zetActief(true);
    } else {
        p.rij->show();
        // An edit ended by its keys hands the focus back to its row, not to
        // whatever follows it in the chain.
        if (p.bewerk && p.bewerk->isVisible() && p.bewerk->isAncestorOf(QApplication::focusWidget()))
            p.rij->setFocus(Qt::OtherFocusReason);
        // Comes after the focus test above, which needs the edit row still visible and holding the
        // focus.
        if (p.bewerk)
            p.bewerk->zetActief(false);
    }
    QWidget* toon = getoond(p);
    toon->move(x, d.y);
    // Filed under the row's key even when the edit row is the one shown, so looking up a place
    // works the same during an edit.
    m_plekVak.insert(p.rij->objectName(), QRect(x, d.y, toon->width(), toon->height()));
    m_reeks.append(toon);
    d.y += toon->height() + onder;
    m_volgorde.append(p.rij->objectName());
}

// Either records just the place of a row far from view, or builds and fills the row and places it
// through zetPlek. Both ways add one key, one rectangle and the same height, so the layout doesn't
// depend on what is built.
void Zijbalk::kanaalRij(Doorgang& d, const KanaalRegel& k, int x, QList<QWidget*>* sectie)
{
    const QString sleutel = rijSleutel(k.prefix, k.id);
    const int hoogte = k.peer ? d.peerHoogte : d.kanaalHoogte;
    // A row counts when it overlaps the band; touching an edge isn't enough. With a band from 500
    // to 1500, a row 30 high at 470 ends exactly at 500 and stays out, while one at 471 is built.
    const bool inZicht = d.y < d.band.second && d.y + hoogte > d.band.first;
    if (!inZicht && d.bewerkKanaal != sleutel && k.tourDoel != QLatin1String("ch") && !d.houd.contains(sleutel)) {
        // Only its place: a built row of it goes with the pass's clean-up.
        m_volgorde.append(sleutel);
        m_plekVak.insert(sleutel, QRect(x, d.y, k.breedte, hoogte));
        // The 2 must match the gap given to zetPlek at the end of this function, or rows would
        // jump when they are built.
        d.y += hoogte + 2;
        return;
    }
    Plek& p = plek(sleutel);
    const bool actief = d.filter == k.id;
    const QColor kleur = Kleur::hex(k.kleur);
    Rij::Inhoud i;
    i.dichtheid = d.dicht;
    i.breedte = k.breedte;
    i.actief = actief;
    i.peer = k.peer != nullptr;
    i.uitstelMs = 210;
    i.puntKleur = kleur;
    // A channel without its device is shown faded, unless it is the active filter: then it gets
    // full strength, as does its name below.
    i.puntDekking = k.ok || actief ? 1 : 0.45;
    i.naam = k.naam;
    i.naamDekking = k.ok || actief ? 1 : 0.55;
    if (d.dicht == Dichtheid::max) {
        const int n = (k.peer ? d.peerRegels : d.regels).value(k.id);
        i.tweede = Teksten::telling("sidebar.regels", n);
    }
    i.hulp = actief ? d.klikWijzig : d.klikFilter;
    if (k.peer) {
        i.link = true;
        // The computer's name is its own: filled in after the translation.
        i.linkHulp = Teksten::tekst("sidebar.vanKlikNetwerk").replace(QStringLiteral("{1}"), k.peer->naam);
    }
    // A channel without its device has no lamp, and for the same reason is not listed as a
    // speaking source further down.
    if (k.ok) {
        const bool reserve = k.peer ? d.peerSprekers.contains(k.id) : d.spreekt.contains(k.id);
        i.strip.signaal = d.waarden.signaalBron({k.peer ? std::nullopt : std::optional<QString>(k.id)}, kleur, reserve);
    }
    i.strip.tandwiel = true;
    i.strip.tandwielHulp = Teksten::tekst("sidebar.kanaalBewerken");
    i.strip.geenApparaat = !k.ok;
    i.strip.taal = d.taal;
    Rij* r = p.rij;
    r->zet(i);
    if (k.ok)
        m_spreekbronnen.append({r, {k.id}, k.peer != nullptr});
    // Copies for the callbacks, which run long after k and the pass are gone.
    const QString id = k.id;
    const QString naam = k.naam;
    // The first click filters on the channel and a click on the already active one starts editing.
    // The filter is read at the moment of the click, since the pass's own copy may be out of date
    // by then.
    r->tik = [this, id, sleutel, naam] {
        if (m_m.panelen.filter.ongevolgd() != id)
            m_m.panelen.kiesFilter(id);
        else
            m_m.zijbalk.beginKanaalBewerken(sleutel, naam);
    };
    r->dubbel = [this, sleutel, naam] { m_m.zijbalk.beginKanaalBewerken(sleutel, naam); };
    // Copied from the double click, which therefore has to be set first.
    r->iconen()->tandwielActie = r->dubbel;
    r->iconen()->geenApparaatActie = [this] { m_m.opdrachten.openInstellingen(LadePagina::audio); };
    r->link()->actie = [this] { m_m.opdrachten.openInstellingen(LadePagina::netwerk); };
    TourDoel::zet(r, k.tourDoel);
    // Compared by row key and not by channel id, so a channel that stands in two groups opens one
    // edit row, not two.
    p.bewerkt = d.bewerkKanaal == sleutel;
    if (p.bewerkt) {
        BewerkRij* b = bewerkVoor(p);
        b->zet({d.dicht, k.breedte, kleur, Palet::keuzeKleuren(), Teksten::tekst("sidebar.kanaalnaam"),
                Teksten::tekst("sidebar.kanaalnaamVeld"), k.peer ? std::nullopt : std::optional<QString>(k.id)});
        b->naam = bewerkNaam(m_m.zijbalk);
        b->bewaar = [this] { m_m.zijbalk.bewaarKanaalBewerking(); };
        b->stop = [this] { m_m.zijbalk.annuleerKanaalBewerking(); };
        // The edit row takes the place of the hidden row, so it carries the same tour target.
        TourDoel::zet(b, k.tourDoel);
        d.openBewerking = b;
    }
    zetPlek(d, p, x, 2);
    if (sectie)
        sectie->append(getoond(p));
}

// The local chat, at the top level or inside a group.
void Zijbalk::chatRij(Doorgang& d, const QString& sleutel, int breedte, int x, QList<QWidget*>* sectie)
{
    // Unlike a channel row, this one is built wherever it lies, without asking the band.
    Plek& p = plek(sleutel);
    const bool actief = d.filter == ZijbalkStaat::chatLid;
    const QColor kleur = Kleur::hex(d.chatHex);
    Rij::Inhoud i;
    i.dichtheid = d.dicht;
    i.breedte = breedte;
    i.actief = actief;
    i.puntKleur = kleur;
    i.naam = m_m.zijbalk.chatTitel();
    i.hulp = actief ? d.klikWijzig : d.klikFilter;
    // The lamp shows that someone is typing. It is settled here for the whole pass, and the row is
    // not listed as a speaking source, so werkSprekersBij leaves it alone.
    if (d.typt && d.stijl != QLatin1String("off"))
        i.strip.signaal = SignaalBron{{std::nullopt}, kleur, true, d.stijl, false, d.taal};
    i.strip.tandwiel = true;
    i.strip.tandwielHulp = Teksten::tekst("sidebar.chatBewerken");
    i.strip.taal = d.taal;
    Rij* r = p.rij;
    r->zet(i);
    r->tik = [this] {
        if (m_m.panelen.filter.ongevolgd() != ZijbalkStaat::chatLid)
            m_m.panelen.kiesFilter(ZijbalkStaat::chatLid);
        else
            m_m.zijbalk.beginChatBewerken();
    };
    r->dubbel = [this] { m_m.zijbalk.beginChatBewerken(); };
    r->iconen()->tandwielActie = r->dubbel;
    TourDoel::zet(r, QStringLiteral("chat-rij"));
    // One edit row for the chat, even when it stands in several groups.
    p.bewerkt = d.bewerkChat && !d.chatBewerkGezien;
    // With the chat in groups A and B, both unfolded, the row in A opens for editing and the one
    // in B stays plain. A folded group places no chat row, so it doesn't use up the turn.
    if (p.bewerkt) {
        d.chatBewerkGezien = true;
        BewerkRij* b = bewerkVoor(p);
        b->zet({d.dicht, breedte, kleur, Palet::keuzeKleuren(), Teksten::tekst("sidebar.chatnaam"),
                Teksten::tekst("sidebar.chatnaamVeld"), std::nullopt});
        b->naam = bewerkNaam(m_m.zijbalk);
        b->bewaar = [this] { m_m.zijbalk.bewaarChatBewerking(); };
        b->stop = [this] { m_m.zijbalk.annuleerChatBewerking(); };
        d.openBewerking = b;
    }
    zetPlek(d, p, x, 2);
    if (sectie)
        sectie->append(getoond(p));
}

// The chat with another computer.
void Zijbalk::peerChatRij(Doorgang& d, const QString& sleutel, const LanStaat::PeerGroep& g, int breedte, int x,
                          QList<QWidget*>* sectie)
{
    Plek& p = plek(sleutel);
    Rij::Inhoud i;
    i.dichtheid = d.dicht;
    i.breedte = breedte;
    const QString chat = Teksten::tekst("sidebar.chatLabel");
    i.naam = g.naam.isEmpty() ? chat : g.naam + QStringLiteral(" \u00B7 ") + chat;
    // The filter value names the computer's chat, not the row. The same chat in two groups thus
    // has two row keys but one filter, and both rows light up.
    peerRij(d, p, i, g, QStringLiteral("chat:") + g.hostId);
    zetPlek(d, p, x, 2);
    if (sectie)
        sectie->append(p.rij);
}

// Another computer's header: its name over its channels, so two computers' channels of the
// same names never read as one run. A click shows that computer's lines.
void Zijbalk::peerKop(Doorgang& d, const LanStaat::PeerGroep& g)
{
    // The row key starts with "peergroep:" while the filter it sets starts with "peer:", the
    // prefix that the computer's channel rows use in their keys.
    Plek& p = plek(QStringLiteral("peergroep:") + g.hostId);
    Rij::Inhoud i;
    i.dichtheid = d.groepDicht;
    i.breedte = ZijbalkMaat::rij;
    i.groep = true;
    i.peer = true;
    i.puntHoek = 2;
    i.naam = g.naam.isEmpty() ? g.hostId : g.naam;
    i.gewicht = Gewicht::semibold;
    peerRij(d, p, i, g, QStringLiteral("peer:") + g.hostId);
    zetPlek(d, p, 8, 2);
}

// Finishes the content its callers began. They must have set the name already, because the tooltip
// is copied from it. Such a row can't be edited: the double click is cleared and bewerkt is false,
// so zetPlek shows the plain row.
void Zijbalk::peerRij(Doorgang& d, Plek& p, Rij::Inhoud i, const LanStaat::PeerGroep& g, const QString& doel)
{
    i.actief = d.filter == doel;
    i.puntKleur = Kleur::hex(getoondHex(g.kleur));
    // The computer's name is the operator's: never through the translator.
    i.hulp = i.naam;
    i.iconen = false;
    Rij* r = p.rij;
    r->zet(i);
    r->tik = [this, doel] { m_m.panelen.kiesFilter(doel); };
    r->dubbel = nullptr;
    p.bewerkt = false;
}

// A group section: its header (or the group form) and its members.
void Zijbalk::groepSectie(Doorgang& d, const ZijbalkStaat::Groep& g, bool eerste, bool voorbeeld)
{
    // Remembered so that the rectangle of the whole section can be worked out once header and
    // members have been placed.
    const int top = d.y;
    QList<QWidget*> widgets;
    // Members follow the order of the channel list, not that of the group. A group holding c, a in
    // a list a, b, c shows a, then c. An id without a matching channel gives no row and isn't
    // counted.
    const QSet<QString> leden(g.kanalen.cbegin(), g.kanalen.cend());
    QList<ZijbalkWaarden::KanaalItem> ledenItems;
    for (const ZijbalkWaarden::KanaalItem& k : d.items)
        if (leden.contains(k.id))
            ledenItems.append(k);
    const bool metChat = leden.contains(ZijbalkStaat::chatLid);
    QList<const LanStaat::PeerGroep*> peerChats;
    for (const LanStaat::PeerGroep& p : d.verbonden)
        if (leden.contains(QStringLiteral("chat:") + p.hostId))
            peerChats.append(&p);
    // Also right for a folded group, since it is counted before any row is placed. Three channels,
    // the local chat and one connected computer's chat make 5.
    const int aantal = int(ledenItems.size()) + (metChat ? 1 : 0) + int(peerChats.size());
    const bool dicht = d.ingeklapt.contains(g.id);

    if (!voorbeeld && d.bewerkGroep == g.id)
        toonFormulier(d, g.id, plek(QStringLiteral("groep:") + g.id).rij, widgets);
    else
        groepKop(d, g, aantal, dicht, ledenItems, eerste, voorbeeld, widgets);

    // Members of a folded group get no key and no place at all, so they are missing from
    // m_volgorde too.
    if (!dicht) {
        const int x = 8 + ZijbalkMaat::inspringing;
        for (const ZijbalkWaarden::KanaalItem& k : ledenItems)
            kanaalRij(d, {QStringLiteral("g:") + g.id, k.id, k.naam, k.kleur, k.ok, ZijbalkMaat::lid, nullptr, {}}, x,
                      &widgets);
        if (metChat)
            chatRij(d, rijSleutel(QStringLiteral("g:") + g.id, ZijbalkStaat::chatLid), ZijbalkMaat::lid, x, &widgets);
        // Grouped peer chats stand inside their group: without this they would have no row at all.
        for (const LanStaat::PeerGroep* p : peerChats)
            peerChatRij(d, rijSleutel(QStringLiteral("g:") + g.id, QStringLiteral("chat:") + p->hostId), *p,
                        ZijbalkMaat::lid, x, &widgets);
    }
    for (QWidget* w : widgets) {
        // Both settings are written in either state, so a row that was dimmed during a drag
        // returns to normal in the next pass. The example group lets clicks pass through.
        w->setAttribute(Qt::WA_TransparentForMouseEvents, voorbeeld);
        gedimd(w, d.gesleept == g.id, 0.4);
    }
    const QRect vak(8, top, ZijbalkMaat::rij, d.y - top);
    if (!voorbeeld)
        m_secties.append({g.id, vak});
    // No bar over the dragged group's own section, where a drop would change nothing.
    if (!voorbeeld && d.erboven == g.id && d.gesleept != g.id) {
        const bool vanBoven = sleepKomtVan(g.id);
        // QRect::bottom() is the last line inside the rectangle. For a section at 100 with height
        // 80 the bar lies at 180 when the group comes from above, and at 98 when it comes from
        // below.
        m_dropStreep->setGeometry(vak.left(), vanBoven ? vak.bottom() + 1 : vak.top() - 2, vak.width(), 2);
        m_dropStreep->show();
        m_dropStreep->raise();
    }
}

// The group form in place of its group's header.
void Zijbalk::toonFormulier(Doorgang& d, const QString& groepId, Rij* kop, QList<QWidget*>& widgets)
{
    // A form already open for this group is kept, so a new pass doesn't throw away what has been
    // typed. Another group's form is hidden at once, because deleteLater waits for the event loop.
    if (m_maker && (m_formulierVoor != groepId || !m_formulier)) {
        if (m_formulier) {
            m_formulier->hide();
            m_formulier->deleteLater();
        }
        m_formulier = m_maker(groepId, this);
        m_formulierVoor = groepId;
    }
    // The header isn't placed, so its key is absent from m_volgorde while the form is open. The
    // members that follow start below the form.
    kop->hide();
    if (m_formulier) {
        m_reeks.append(m_formulier);
        m_formulier->move(8, d.y);
        m_formulier->show();
        m_formulier->raise();
        d.y += m_formulier->height();
        widgets.append(m_formulier);
    }
}

void Zijbalk::groepKop(Doorgang& d, const ZijbalkStaat::Groep& g, int aantal, bool dicht,
                       const QList<ZijbalkWaarden::KanaalItem>& leden, bool eerste, bool voorbeeld,
                       QList<QWidget*>& widgets)
{
    Plek& kopPlek = plek(QStringLiteral("groep:") + g.id);
    Rij* kop = kopPlek.rij;
    const QString groepHex =
        Palet::normaliseerHex(g.kleur, Palet::isLicht(), Palet::isCvd()).value_or(QStringLiteral("#6B6B72"));
    // Kept as an optional as well: when the palette can't map the colour, the lamp takes the
    // accent, whereas the dot takes the grey above.
    const auto gemapt = Palet::normaliseerHex(g.kleur, Palet::isLicht(), Palet::isCvd());
    Rij::Inhoud i;
    i.dichtheid = d.groepDicht;
    i.breedte = ZijbalkMaat::rij;
    i.actief = d.filter == QStringLiteral("g:") + g.id;
    i.groep = true;
    i.puntKleur = Kleur::hex(groepHex);
    i.puntHoek = 2;
    i.naam = g.naam;
    i.gewicht = Gewicht::semibold;
    if (d.groepDicht == Dichtheid::max)
        i.tweede = Teksten::tekst("sidebar.kanalenInGroep").replace(QStringLiteral("{1}"), Teksten::aantal(aantal));
    i.strip.chevron = true;
    i.strip.ingeklapt = dicht;
    i.strip.pijlDoel = eerste;
    // Channels alone feed the group's lamp; chats in the group don't count. The source is listed
    // for a folded group too, so its header still shows that a hidden member speaks.
    QStringList ids;
    for (const ZijbalkWaarden::KanaalItem& k : leden)
        ids.append(k.id);
    i.strip.signaal = d.waarden.signaalBron(QList<std::optional<QString>>(ids.cbegin(), ids.cend()),
                                            gemapt ? Kleur::hex(*gemapt) : d.accent, ZijbalkWaarden::reserve(ids, d.spreekt));
    m_spreekbronnen.append({kop, ids, false});
    i.strip.tandwiel = true;
    i.strip.tandwielHulp = Teksten::tekst("sidebar.groepBewerken");
    i.strip.taal = d.taal;
    kop->zet(i);
    const QString id = g.id;
    const ZijbalkStaat::Groep groep = g;
    kop->tik = [this, id] { m_m.panelen.kiesFilter(QStringLiteral("g:") + id); };
    kop->dubbel = [this, groep] { m_m.zijbalk.beginGroepBewerken(groep); };
    kop->iconen()->tandwielActie = kop->dubbel;
    kop->iconen()->klap = [this, id] { m_m.zijbalk.wisselGroepIngeklapt(id); };
    TourDoel::zet(kop, eerste ? std::optional<QString>(QStringLiteral("groep-kop")) : std::nullopt);
    kop->setAttribute(Qt::WA_TransparentForMouseEvents, voorbeeld);
    // The mark sits on the widget, so later passes skip a header already reported while a newly
    // made one is reported again. Without a callback no mark is set, so a callback set later still
    // gets the headers in the next pass.
    if (!voorbeeld && bijGroepKop && !kop->property("qnKopGemeld").toBool()) {
        kop->setProperty("qnKopGemeld", true);
        bijGroepKop(kop, g.id);
    }
    kopPlek.bewerkt = false;
    zetPlek(d, kopPlek, 8, 2);
    widgets.append(kop);
}

// Channels in no group; the first carries the tour target "ch".
void Zijbalk::werkLosseKanalenBij(Doorgang& d)
{
    // Exactly one row gets "ch", the target that kanaalRij builds even out of view. With a in a
    // group and b and c loose, b gets "ch" and c gets "ch-c".
    bool eersteLos = true;
    for (const ZijbalkWaarden::KanaalItem& k : d.items) {
        if (d.gegroepeerd.contains(k.id))
            continue;
        const QString doel = eersteLos ? QStringLiteral("ch") : QStringLiteral("ch-") + k.id;
        eersteLos = false;
        kanaalRij(d, {QStringLiteral("root"), k.id, k.naam, k.kleur, k.ok, ZijbalkMaat::rij, nullptr, doel}, 8,
                  nullptr);
    }
}

// The connected computers' channels, each computer's under its name, then their chats that no group holds.
void Zijbalk::werkAndereMacsBij(Doorgang& d)
{
    // Names and colours kept here by channel id win over what the other computer sends; its own
    // values serve where none is kept.
    const QMap<QString, QString>& namen = m_m.zijbalk.kanaalNamen();
    const QMap<QString, QString>& kleuren = m_m.zijbalk.kanaalKleuren();
    for (const LanStaat::PeerGroep& g : d.verbonden) {
        peerKop(d, g);
        for (const ZijbalkStaat::Kanaal& k : g.kanalen)
            kanaalRij(d, {QStringLiteral("peer:") + g.hostId, k.id, namen.value(k.id, k.naam),
                          getoondHex(kleuren.value(k.id, k.kleur)), k.apparaatOK, ZijbalkMaat::rij, &g, {}},
                      8, nullptr);
    }
    for (const LanStaat::PeerGroep& g : d.verbonden)
        if (!d.gegroepeerd.contains(QStringLiteral("chat:") + g.hostId))
            peerChatRij(d, QStringLiteral("peerchat:") + g.hostId, g, ZijbalkMaat::rij, 8, nullptr);
}

// The add area, or the form of a new group in its place; an old form goes.
Rij* Zijbalk::groepOpPlek(const QString& weg) const
{
    // Searches the order of the previous pass, in which the deleted group still stands. With a, b,
    // c and b gone it tries c, then a. An unknown id gives -1: the first loop is stopped by its
    // check and the second never starts, so the result is null.
    const qsizetype plek = m_groepIds.indexOf(weg);
    // Passes over groups that have no row, or whose header is hidden because their form is open.
    const auto getoond = [this](const QString& id) -> Rij* {
        Rij* kop = rij(QStringLiteral("groep:") + id);
        return kop && !kop->isHidden() ? kop : nullptr;
    };
    for (qsizetype i = plek + 1; plek >= 0 && i < m_groepIds.size(); ++i)
        if (Rij* kop = getoond(m_groepIds.at(i)))
            return kop;
    for (qsizetype i = plek - 1; i >= 0; --i)
        if (Rij* kop = getoond(m_groepIds.at(i)))
            return kop;
    return nullptr;
}

// Ends the list with the add area or the form for a new group, then removes a form the state no
// longer wants. It must run after the group sections, as their headers may receive the focus here.
void Zijbalk::werkToevoegBij(Doorgang& d)
{
    if (d.bewerkGroep == QStringLiteral("new")) {
        m_toevoeg->hide();
        if (m_maker && (m_formulierVoor != QStringLiteral("new") || !m_formulier)) {
            if (m_formulier) {
                m_formulier->hide();
                m_formulier->deleteLater();
            }
            m_formulier = m_maker(std::nullopt, this);
            m_formulierVoor = QStringLiteral("new");
        }
        if (m_formulier) {
            m_reeks.append(m_formulier);
            m_formulier->move(8, d.y);
            m_formulier->show();
            d.y += m_formulier->height();
        }
    } else {
        // The texts are set in each pass that shows the buttons, so a change of language reaches
        // them.
        m_kanaalKnop->zetTekst(Teksten::tekst("sidebar.kanaal"));
        m_kanaalKnop->setToolTip(Teksten::tekst("sidebar.kanaalViaAudio"));
        m_groepKnop->zetTekst(Teksten::tekst("sidebar.groep"));
        m_groepKnop->setToolTip(Teksten::tekst("sidebar.groepToevoegen"));
        // Read alone on the bus, "Channel" would name a row, not what the button does.
        m_kanaalKnop->setAccessibleName(Teksten::tekst("sidebar.kanaalToevoegen"));
        m_groepKnop->setAccessibleName(Teksten::tekst("sidebar.groepToevoegen"));
        d.y += 8;
        m_toevoeg->setGeometry(8, d.y, ZijbalkMaat::rij, int(Knoppen::toevoeg().hoogte));
        m_toevoeg->show();
        m_reeks.append(m_toevoeg);
        d.y += int(Knoppen::toevoeg().hoogte) + 4;
    }
    // The form goes once the state no longer holds it open here.
    if (m_formulier && (!d.bewerkGroep || *d.bewerkGroep != m_formulierVoor)) {
        // The focus goes back to what the form stood for: its group's header, or
        // the button that opened a new one. A group deleted hands it to the group
        // now in its place, else to the list: never to Add group, which a second
        // Space would press.
        if (m_formulier->isVisible() && m_formulier->isAncestorOf(QApplication::focusWidget())) {
            const bool nieuw = m_formulierVoor == QStringLiteral("new");
            Rij* kop = nieuw ? nullptr : rij(QStringLiteral("groep:") + m_formulierVoor);
            // True if the previous pass knew the group and the current state doesn't, which sets a
            // deleted group apart from a form that was merely closed.
            const bool weg = !nieuw && m_groepIds.contains(m_formulierVoor)
                && std::none_of(d.groepen.cbegin(), d.groepen.cend(),
                                [this](const ZijbalkStaat::Groep& g) { return g.id == m_formulierVoor; });
            if (weg)
                kop = groepOpPlek(m_formulierVoor);
            // A visible group header comes first. The header for all channels takes over when the
            // group is gone with none left, or when the add area is hidden; otherwise the focus
            // goes to the add button.
            QWidget* terug = kop && !kop->isHidden() ? static_cast<QWidget*>(kop)
                             : weg || m_toevoeg->isHidden() ? static_cast<QWidget*>(m_kop)
                                                            : static_cast<QWidget*>(m_groepKnop);
            // Done before the form is hidden, since Qt would otherwise move the focus along the
            // chain by itself.
            terug->setFocus(Qt::OtherFocusReason);
        }
        m_formulier->hide();
        m_formulier->deleteLater();
        // Cleared at once: the widget lives on until the event loop deletes it, and a pass before
        // then must not take it for an open form.
        m_formulier = nullptr;
        m_formulierVoor.clear();
    }
}
