/*
 * Builds the card of one other computer and keeps it in step with the state. The constructor lays
 * out the header and two route groups, then starts a follower that runs werkBij, which takes one
 * snapshot from stand() and passes it on to the buttons, texts and groups. The button and chip
 * actions leave the widgets alone: they write to LanStaat, to the shared routing choices or to the
 * question panel, and the card shows the result at its next update. Sending is judged against the
 * sidebar's channels, receiving against the channels the other computer lists, and both count the
 * chat as one more id.
 */
#include "peers/view/PeerKaart.h"

#include "controls/model/DialoogVraag.h"
#include "controls/view/FoutRegel.h"
#include "controls/view/Gedimd.h"
#include "controls/view/Toegang.h"
#include "core/Instelling.h"
#include "look/Icoon.h"
#include "look/Kleur.h"
#include "look/Palet.h"
#include "look/TekstLijn.h"
#include "look/TekstStijl.h"
#include "look/ThemaStaat.h"
#include "observation/Waarneming.h"
#include "peers/view/LanIndeling.h"
#include "peers/view/LanKnop.h"
#include "peers/view/RouteGroep.h"
#include "peers/model/LanStaat.h"
#include "screen/model/PanelenStaat.h"
#include "texts/Teksten.h"

#include <QBoxLayout>
#include <QPointer>

namespace {

using Richting = Routering::Richting;
using Soort = MacKaartStand::Soort;

// sleutel is a text key still to be looked up, not the text on screen. It points at a string
// literal, so a copy of the struct never dangles.
struct StandLijn {
    const char* sleutel;
    QColor kleur;
    QString glyph;
};

// The colours are asked for on each call, so a new call after a theme change gives the new ones.
// nietVerbonden leaves the switch and shares the last return with any value outside the list, so
// the function has a result for every input.
StandLijn standLijn(Soort soort)
{
    switch (soort) {
    case Soort::gepauzeerd: return {"network.gepauzeerd", Kleur::fg3(), {}};
    // Three of the six states carry a glyph; werkBij hides the glyph label when the string is
    // empty.
    case Soort::tweeRichting: return {"network.tweeRichtingVerbonden", Kleur::signaal(), QStringLiteral("\u21C4")};
    case Soort::verbinden: return {"network.verbindenEllipsis", Kleur::fg2(), {}};
    case Soort::verzenden: return {"network.alleenVerzenden", Kleur::info(), QStringLiteral("\u2192")};
    case Soort::ontvangen: return {"network.alleenOntvangen", Kleur::info(), QStringLiteral("\u2190")};
    case Soort::nietVerbonden: break;
    }
    return {"network.nietVerbonden", Kleur::fg3(), {}};
}

// Keeps the tooltip and the accessible description the same text. The comparison looks at the
// tooltip alone, so a widget whose tip is set here should not get either of them elsewhere.
void zetTip(QWidget* w, const QString& tip)
{
    if (w->toolTip() == tip)
        return;
    w->setToolTip(tip);
    w->setAccessibleDescription(tip);
}

} // namespace

// The card stores references to the states and to keuzes, so these must outlive it. Only the id is
// its own copy.
MacKaart::MacKaart(LanStaat& lan, const ZijbalkStaat& zijbalk, PanelenStaat& panelen,
                   QString id, RouteKeuzes& keuzes, QWidget* ouder)
    : QWidget(ouder)
    , m_lan(lan)
    , m_zijbalk(zijbalk)
    , m_panelen(panelen)
    , m_id(std::move(id))
    , m_keuzes(keuzes)
{
    // Read as the computer's item: the keyboard rests here when the card before it went.
    Toegang::zet(this, {.rol = QAccessible::ListItem});
    auto* kolom = new QVBoxLayout(this);
    kolom->setContentsMargins(0, 2, 0, 2);
    kolom->setSpacing(0);

    auto* kop = new QWidget(this);
    auto* rij = new PeerKaartKop(kop);
    rij->setContentsMargins(0, 0, 0, 0);
    // The icon gets a function instead of a colour, so it reads m_standKleur itself. werkBij
    // changes the member and then asks the icon to repaint.
    m_monitor = new Icoon(QStringLiteral("monitor"), 13, [this] { return m_standKleur; },
                          std::nullopt, {}, kop);
    m_naam = new Regel({}, kop);
    m_glyph = new Regel({}, kop);
    m_standTekst = new Regel({}, kop);
    // The buttons are children of kop, itself a child of the card, so their lambdas can hold a
    // bare this.
    m_herverbind = new LanKnop(new Icoon(QStringLiteral("link"), 11, [] { return Kleur::accent(); }),
                               QString(), LanKnop::Soort::gewoon, [this] { verbindOpnieuw(); }, kop);
    m_pauze = new LanKnop(new Pauze, QString(), LanKnop::Soort::gewoon, [this] { pauzeer(); }, kop);
    m_hervat = new LanKnop(new Afspeel, QString(), LanKnop::Soort::primair, [this] { hervat(); }, kop);
    m_vergeet = new LanKnop(nullptr, QString(), LanKnop::Soort::gevaar, [this] { vergeet(); }, kop);
    rij->voegToe(m_monitor, PeerKaartKop::Rol::icoon);
    rij->voegToe(m_naam, PeerKaartKop::Rol::naam);
    rij->voegToe(m_glyph, PeerKaartKop::Rol::stand);
    rij->voegToe(m_standTekst, PeerKaartKop::Rol::stand);
    for (LanKnop* knop : {m_herverbind, m_pauze, m_hervat, m_vergeet})
        rij->voegToe(knop, PeerKaartKop::Rol::knop);
    // An elided name gives its whole text as a tooltip.
    rij->bijNaamAfgekapt([this](bool afgekapt) {
        // The name's tip has two writers: this callback when the header reports on elision, and
        // werkBij when the name may have changed. The flag carries the last report from the one to
        // the other.
        m_naamAfgekapt = afgekapt;
        zetTip(m_naam, afgekapt ? m_naam->inhoud().tekst : QString());
    });
    auto* overloop = new Overloop;
    overloop->addWidget(kop);
    kolom->addLayout(overloop);
    m_vergeetFout = new FoutRegel(this);
    kolom->addWidget(m_vergeetFout);

    // The key a chip hands back is the id that verzendGroep or ontvangGroep gave it: a channel id
    // or Routering::chatId.
    m_verzend = new RouteGroep([this] { allesVerzend(); }, [this](const QString& k) { wisselVerzend(k); }, this);
    m_ontvang = new RouteGroep([this] { allesOntvang(); }, [this](const QString& k) { wisselOntvang(k); }, this);
    kolom->addWidget(m_verzend);
    kolom->addWidget(m_ontvang);

    // Must stay last. werkBij uses every child pointer, and those have no value until the lines
    // above have set them.
    new Waarneming::Volger(this, [this] { werkBij(); });
}

// Worked out anew on each call. werkBij therefore takes it once and hands the same snapshot to
// both groups, so the parts of a card cannot disagree.
MacKaartStand MacKaart::stand() const
{
    const LanStaat& lan = m_lan;
    return MacKaartStand::van(m_id, lan.lanPeers(), lan.lanHosts(), lan.peerOntvangst(), lan.gepauzeerdeMacs());
}

// Never empty: without channels the list still holds the chat. It has to name the same ids as the
// chips in verzendGroep, or the switch-all would be judged over another set than the one shown.
QStringList MacKaart::verzendIds() const
{
    QStringList ids;
    for (const ZijbalkStaat::Kanaal& k : m_zijbalk.kanalen())
        ids << k.id;
    ids << Routering::chatId;
    return ids;
}

QList<Routering::PeerKanaal> MacKaart::ontvangKanalen() const
{
    // A computer without an entry gives an empty list. The callers take that as no channels
    // listed, which hides the switch-all and changes how a full set is handled.
    const auto it = m_lan.peerOntvangst().constFind(m_id);
    if (it == m_lan.peerOntvangst().cend())
        return {};
    return Routering::peerKanalen(*it, m_id);
}

// Reads the set the engine reports, or an empty RouteSet when the entry is missing, and lets the
// page's choices decide what counts. Chips and click actions both start here, so a click works on
// what the card shows.
RouteSet MacKaart::effectief(Richting richting) const
{
    const MacKaartStand s = stand();
    // Sending is looked up in the peer entry, receiving in the host entry. Both belong to the
    // local s, so the reference must not leave this function.
    const std::optional<QJsonObject>& entry = richting == Richting::verzenden ? s.peer : s.host;
    const RouteSet motor = entry ? Routering::leesSet(entry->value(Routering::woord(richting))) : RouteSet();
    return m_keuzes.effectief(m_id, richting, motor);
}

// A direction's group: its header, state and switch-all, and a chip a channel and one for the chat.
struct MacKaart::Groep {
    RouteGroep::Inhoud inhoud;
    QList<RouteGroep::Chip> chips;
};

namespace {

// The initialisers run each time one is made, so both groups look their texts up again on every
// update. A static instance would keep the first language.
struct GroepTeksten {
    QString alles = Teksten::tekst("network.alles");
    QString allesAan = Teksten::tekst("network.allesDoorgestuurd");
    QString allesUit = Teksten::tekst("network.allesInschakelen");
    QString tipAan = Teksten::tekst("network.doorstuurAan");
    QString tipUit = Teksten::tekst("network.doorstuurUit");
    QString chat = Teksten::tekst("network.chat");
};

} // namespace

// The pair is the label and its tooltip, in that order. No value hides the mark.
std::optional<std::pair<QString, QString>> MacKaart::misluktMark(Richting r) const
{
    if (!m_keuzes.isMislukt(m_id, r))
        return std::nullopt;
    return std::pair{Teksten::tekst("network.routeMislukt"), Teksten::tekst("network.routeMisluktTip")};
}

MacKaart::Groep MacKaart::verzendGroep(const MacKaartStand& s) const
{
    const GroepTeksten t;
    Groep g;
    RouteGroep::Inhoud& verzend = g.inhoud;
    QList<RouteGroep::Chip>& verzendChips = g.chips;
    const RouteSet eff = effectief(Richting::verzenden);
    const QStringList ids = verzendIds();
    // Judged once over all ids and passed to isAan for each chip, so the chips and the switch-all
    // follow the same verdict.
    const bool allesAanNu = Routering::isAlles(eff, ids);
    verzend.titel = Teksten::tekst("network.verzenden");
    verzend.inkomend = false;
    verzend.status = s.verzendt ? RouteGroep::Status::aan : RouteGroep::Status::uit;
    verzend.alles = allesAanNu;
    verzend.allesTip = allesAanNu ? t.allesAan : t.allesUit;
    verzend.allesTekst = t.alles;
    verzend.allesKnop = true;
    verzend.mislukt = misluktMark(Richting::verzenden);
    const QMap<QString, QString>& namen = m_zijbalk.kanaalNamen();
    const QMap<QString, QString>& kleuren = m_zijbalk.kanaalKleuren();
    const bool licht = Palet::isLicht();
    const bool cvd = Palet::isCvd();
    for (const ZijbalkStaat::Kanaal& k : m_zijbalk.kanalen()) {
        RouteChip::Inhoud c;
        // The name and colour kept by id win over the channel's own. value() falls back only when
        // the id is absent, so an empty entry still wins.
        c.tekst = namen.value(k.id, k.naam);
        c.kleur = Palet::normaliseerHex(kleuren.value(k.id, k.kleur), licht, cvd);
        c.aan = Routering::isAan(eff, allesAanNu, k.id);
        c.tipAan = t.tipAan;
        c.tipUit = t.tipUit;
        verzendChips.append({k.id, c});
    }
    // The chat has no colour of its own; the chip then paints itself in Kleur::info().
    verzendChips.append(
        {Routering::chatId, {t.chat, std::nullopt, Routering::isAan(eff, allesAanNu, Routering::chatId), t.tipAan, t.tipUit}});
    return g;
}

// Call only when s.host has a value: the address below is read from it unchecked. werkBij makes
// that test.
MacKaart::Groep MacKaart::ontvangGroep(const MacKaartStand& s) const
{
    const GroepTeksten t;
    Groep g;
    RouteGroep::Inhoud& ontvang = g.inhoud;
    QList<RouteGroep::Chip>& ontvangChips = g.chips;
    const RouteSet eff = effectief(Richting::ontvangen);
    const QList<Routering::PeerKanaal> kanalen = ontvangKanalen();
    QStringList ids;
    for (const Routering::PeerKanaal& k : kanalen)
        ids << k.id;
    ids << Routering::chatId;
    // The last argument says whether the other computer listed channels. With none, ids is just
    // the chat, and having that on must not pass for everything. wisselOntvang and allesOntvang
    // pass the same flag, so they have to change together.
    const bool allesAanNu = Routering::isAlles(eff, ids, !kanalen.isEmpty());
    ontvang.titel = Teksten::tekst("network.ontvangen");
    ontvang.inkomend = true;
    // Receiving wins over connecting: with both true the dot shows aan.
    ontvang.status = s.ontvangt ? RouteGroep::Status::aan
                     : s.verbindt ? RouteGroep::Status::bezig
                                  : RouteGroep::Status::uit;
    ontvang.alles = allesAanNu;
    ontvang.allesTip = allesAanNu ? t.allesAan : t.allesUit;
    ontvang.allesTekst = t.alles;
    // Without listed channels the chat is the only chip, so there is nothing to switch together.
    ontvang.allesKnop = !kanalen.isEmpty();
    ontvang.mislukt = misluktMark(Richting::ontvangen);
    const QJsonValue addr = s.host->value(QLatin1String("addr"));
    // A missing addr reads as an undefined value, for which isString() is false, so the note
    // appears only with a real, filled-in address.
    if (!s.ontvangt && addr.isString() && !addr.toString().isEmpty())
        ontvang.offline = Teksten::tekst("network.bereikbaarVia").replace(QStringLiteral("{1}"), addr.toString())
                          + QStringLiteral(" \u00B7 ") + Teksten::tekst("network.zelfdWifi");
    if (kanalen.isEmpty() && !s.ontvangt)
        ontvang.geenKanalen = Teksten::tekst("network.offlineGeenKanalen");
    for (const Routering::PeerKanaal& k : kanalen)
        ontvangChips.append({k.id, {k.naam, k.kleur, Routering::isAan(eff, allesAanNu, k.id), t.tipAan, t.tipUit}});
    ontvangChips.append(
        {Routering::chatId, {t.chat, std::nullopt, Routering::isAan(eff, allesAanNu, Routering::chatId), t.tipAan, t.tipUit}});
    return g;
}

// Works in two halves: first every text and state is read, then the widgets are written. A new
// read of state belongs in the first half, above stil, or the card would not be updated when it
// changes.
void MacKaart::werkBij()
{
    (void)ThemaStaat::gedeeld().tokens();
    const MacKaartStand s = stand();
    const StandLijn lijn = standLijn(s.soort);
    const QString standTekst = Teksten::tekst(lijn.sleutel);
    const QString herverbind = Teksten::tekst("network.verbindOpnieuw");
    const QString pauze = Teksten::tekst("network.pauzeer");
    const QString pauzeTip = Teksten::tekst("network.pauzeerTip");
    const QString hervat = Teksten::tekst("network.hervat");
    const QString hervatTip = Teksten::tekst("network.hervatTip");
    const QString vergeet = Teksten::tekst("network.verwijderen");
    const QString vergeetTip = Teksten::tekst("network.verbindingVerwijderen");
    // Without an entry an empty Groep fills the place. It never reaches the screen, because the
    // matching section is hidden below.
    const Groep verzend = s.peer ? verzendGroep(s) : Groep{};
    const Groep ontvang = s.host ? ontvangGroep(s) : Groep{};
    // Sharing off: nothing goes out, but the choices stay for when it is on again.
    const bool delenUit = s.peer && m_lan.lanIk().value(QLatin1String("share")) == QJsonValue(false);
    // Only an explicit false turned sharing off above: a missing share key gives an undefined
    // value, which does not equal false.
    const QString delenUitTip = delenUit ? Teksten::tekst("network.delenUit") : QString();
    const QString vergeetFout = nietToegepast(m_lan.vergeetFout(m_id));

    Waarneming::ZonderVolgen stil;
    m_standKleur = lijn.kleur;
    Regel::Inhoud naam = regelInhoud(s.naam, Stijlen::macKaartNaam, Kleur::fg1());
    naam.afkappen = true;
    m_naam->zet(naam);
    // Goes by the last reported elision. If the new name changes that, the callback from the
    // constructor sets the tip again.
    zetTip(m_naam, m_naamAfgekapt ? s.naam : QString());
    m_glyph->zet(regelInhoud(lijn.glyph, Stijlen::macKaartGlyph, lijn.kleur));
    m_glyph->setVisible(!lijn.glyph.isEmpty());
    m_standTekst->zet(regelInhoud(standTekst, Stijlen::macKaartStand, lijn.kleur));
    m_monitor->update();
    m_herverbind->zetTekst(herverbind);
    zetTip(m_herverbind, herverbind);
    m_herverbind->setVisible(s.herverbindKnop());
    m_pauze->zetTekst(pauze);
    zetTip(m_pauze, pauzeTip);
    // Pause and resume hang on the same flag, so exactly one of the two is shown.
    m_pauze->setVisible(!s.gepauzeerd);
    m_hervat->zetTekst(hervat);
    zetTip(m_hervat, hervatTip);
    m_hervat->setVisible(s.gepauzeerd);
    m_vergeet->zetTekst(vergeet);
    zetTip(m_vergeet, vergeetTip);
    m_vergeetFout->zetTekst(vergeetFout);
    // Read among other cards: each button says which computer it acts on.
    const auto metNaam = [&s](const char* sleutel) {
        return Teksten::tekst(sleutel).replace(QStringLiteral("{1}"), s.naam);
    };
    m_pauze->setAccessibleName(metNaam("network.pauzeerNaam"));
    m_hervat->setAccessibleName(metNaam("network.hervatNaam"));
    m_vergeet->setAccessibleName(metNaam("network.verwijderenNaam"));
    setAccessibleName(s.naam + QStringLiteral(" \u00B7 ") + standTekst);

    if (s.peer) {
        m_verzend->zet(verzend.inhoud, verzend.chips);
        // Compares the wanted state with the opacity in force, so the dimming is set only on a
        // change. With sharing just turned off the opacity is 1, true differs from false and it
        // goes to 0.4; at the next update 0.4 < 1 matches and nothing happens.
        if (delenUit != (gedimdDekking(m_verzend) < 1))
            gedimd(m_verzend, delenUit, 0.4);
        zetTip(m_verzend, delenUitTip);
    }
    m_verzend->setVisible(s.peer.has_value());
    if (s.host)
        m_ontvang->zet(ontvang.inhoud, ontvang.chips);
    m_ontvang->setVisible(s.host.has_value());
}

// ---- actions

void MacKaart::pauzeer()
{
    m_lan.zetGepauzeerd(m_id, true);
}

void MacKaart::hervat()
{
    m_lan.zetGepauzeerd(m_id, false);
}

void MacKaart::verbindOpnieuw()
{
    Waarneming::ZonderVolgen stil;
    const MacKaartStand s = stand();
    // The address and name come from the host entry, so without one there is nothing to connect
    // to.
    if (!s.host)
        return;
    const QJsonValue addr = s.host->value(QLatin1String("addr"));
    const QJsonValue naam = s.host->value(QLatin1String("name"));
    // A missing address is passed on as an empty string, a missing name as the id.
    m_lan.verbindMetHost(m_id, addr.isString() ? addr.toString() : QString(),
                                 naam.isString() ? naam.toString() : m_id);
}

void MacKaart::vergeet()
{
    Waarneming::ZonderVolgen stil;
    // The question can still be open when the card is gone. Its answer therefore holds guarded
    // pointers and a copy of the id, and never this.
    QPointer<PanelenStaat> panelen(&m_panelen);
    QPointer<LanStaat> lan(&m_lan);
    const QString id = m_id;
    const auto sluit = [panelen] {
        if (panelen)
            panelen->sluitVraag();
    };
    DialoogVraag vraag;
    // The name is filled in now; a later rename does not change a question already open.
    vraag.titel = Teksten::tekst("network.vergeetTitel").arg(stand().naam);
    vraag.tekst = Teksten::tekst("network.vergeetTekst");
    vraag.ok = {Teksten::tekst("network.verwijderen"), Kleur::live(), [lan, sluit, id] {
                    sluit();
                    if (lan)
                        lan->vergeetMac(id);
                }};
    m_panelen.stelVraag(std::move(vraag));
}

void MacKaart::wisselVerzend(const QString& kanaal)
{
    Waarneming::ZonderVolgen stil;
    // The sidebar's list is complete, so the last argument is true and a full set may become the
    // choice for everything.
    const RouteSet nieuw = Routering::wissel(effectief(Richting::verzenden), verzendIds(), kanaal, true);
    m_keuzes.zet(m_id, Richting::verzenden, nieuw);
}

void MacKaart::wisselOntvang(const QString& kanaal)
{
    Waarneming::ZonderVolgen stil;
    // The ids must be built as in ontvangGroep, channels first and then the chat, so that the
    // click is worked out over the chips on screen.
    const QList<Routering::PeerKanaal> kanalen = ontvangKanalen();
    QStringList ids;
    for (const Routering::PeerKanaal& k : kanalen)
        ids << k.id;
    ids << Routering::chatId;
    // Without listed channels a full set stays a list, so unlisted channels are never switched on.
    const RouteSet nieuw = Routering::wissel(effectief(Richting::ontvangen), ids, kanaal, !kanalen.isEmpty());
    m_keuzes.zet(m_id, Richting::ontvangen, nieuw);
}

void MacKaart::allesVerzend()
{
    Waarneming::ZonderVolgen stil;
    // allesKeuze is told whether everything is on before the click and gives the set to store.
    // isAlles runs over the same ids as the switch-all on screen.
    m_keuzes.zet(m_id, Richting::verzenden, Routering::allesKeuze(Routering::isAlles(effectief(Richting::verzenden), verzendIds())));
}

void MacKaart::allesOntvang()
{
    Waarneming::ZonderVolgen stil;
    const QList<Routering::PeerKanaal> kanalen = ontvangKanalen();
    QStringList ids;
    for (const Routering::PeerKanaal& k : kanalen)
        ids << k.id;
    ids << Routering::chatId;
    m_keuzes.zet(m_id, Richting::ontvangen,
                 Routering::allesKeuze(Routering::isAlles(effectief(Richting::ontvangen), ids, !kanalen.isEmpty())));
}
