/*
 * Builds the network page and keeps it in step with the LAN state. bouw makes the widgets, at the
 * start and again for a new interface language, and two followers fill them: ververs for this
 * computer, the found rows and the manual connection, werkKaartenBij for the cards of connected
 * computers. Presses go out as requests through the LAN state or m_koppelen, and what comes of
 * them returns through the followers. Unsaved typing and the open manual section are kept in page
 * fields, because the widgets do not outlive a rebuild.
 */
#include "peers/view/NetwerkPagina.h"

#include "controls/view/DRij.h"
#include "controls/view/DSectie.h"
#include "controls/view/Gedimd.h"
#include "controls/view/Knop.h"
#include "controls/view/SFInvoer.h"
#include "controls/view/Schakelaar.h"
#include "controls/view/ScrollRond.h"
#include "controls/view/Toegang.h"
#include "controls/view/UitstekItem.h"
#include "core/MotorKlant.h"
#include "look/Icoon.h"
#include "look/Kleur.h"
#include "look/TekstLijn.h"
#include "look/TekstStijl.h"
#include "look/TekstZetsel.h"
#include "peers/model/AndereMacs.h"
#include "peers/model/LanStaat.h"
#include "peers/view/LanKnop.h"
#include "peers/view/PeerKaart.h"
#include "peers/view/VerbindAdvies.h"
#include "core/Instelling.h"
#include "texts/Teksten.h"

#include <QBoxLayout>
#include <QJsonArray>
#include <QPainter>
#include <QPainterPath>

namespace {

constexpr qreal macIcoon = 15;
constexpr qreal macTussen = 9;
constexpr qreal macBoven = 9;
constexpr qreal macOpzij = 11;
constexpr qreal verbondenPunt = 6;
constexpr int gevondenTussen = 6;
constexpr qreal nootDekking = 0.5;

TekstOpmaak lanOpmaak(const TekstStijl& stijl, const QColor& kleur)
{
    TekstOpmaak o;
    o.zetStijl(stijl);
    o.kleur = kleur;
    return o;
}

QString jsonTekst(const QJsonObject& o, const char* sleutel)
{
    // A missing key and a value of another type both give an empty string, so callers need one
    // test for "nothing usable here".
    const QJsonValue v = o.value(QLatin1String(sleutel));
    return v.isString() ? v.toString() : QString();
}

// A block with room around it, for parts the page places with their own padding.
QWidget* omhuld(QWidget* deel, int links, int boven, int rechts, int onder)
{
    auto* vak = new QWidget;
    vak->setAttribute(Qt::WA_TranslucentBackground);
    auto* stapel = new QVBoxLayout(vak);
    stapel->setContentsMargins(links, boven, rechts, onder);
    stapel->setSpacing(0);
    // The layout makes vak the parent of deel. Callers lean on that: they hide
    // deel->parentWidget(), so that the margins go with the part instead of leaving a gap.
    stapel->addWidget(deel);
    return vak;
}

DRij::Hint lanHint(const char* titel, const char* tekst)
{
    // Both arguments are keys, looked up when the row is built, which is one reason a new language
    // needs a rebuild.
    return {Teksten::tekst(titel), Teksten::tekst(tekst)};
}

// Places its widget a fixed distance past the leading edge of the room it is
// given, which a box layout will not do: it drops negative margins. The room
// it reaches into must belong to the same parent, or the widget is clipped.

} // namespace

// ---- one found computer

GevondenMacRij::GevondenMacRij(std::function<void(const QString&, const QJsonObject&)> nodigUit, QWidget* ouder)
    : QWidget(ouder)
    , m_icoon(new Icoon(QStringLiteral("monitor"), macIcoon, [this] { return m_inhoud.verbonden ? Kleur::info() : Kleur::fg3(); }))
    , m_naam(new Regel({}))
    , m_adres(new Regel({}))
    , m_hint(new TekstBlok({}, {}))
    , m_verbonden(new QWidget)
    , m_verbondenTekst(new Regel({}))
    , m_rechtsTekst(new Regel({}))
    , m_knop(new LanKnop(nullptr, QString(), LanKnop::Soort::primair,
                         [this, nodigUit = std::move(nodigUit)] { nodigUit(m_inhoud.id, m_inhoud.apparaat); }))
{
    // The icon's colour and the button's action read m_inhoud when they run, not when they are
    // made. One build therefore serves each later zet, and a press invites the computer the row
    // holds at that moment. m_inhoud is declared before the widgets, so it exists before any of
    // them can ask for it.
    setAttribute(Qt::WA_TranslucentBackground);
    auto* rij = new QHBoxLayout(this);
    rij->setContentsMargins(int(macOpzij), int(macBoven), int(macOpzij), int(macBoven));
    rij->setSpacing(int(macTussen));
    rij->addWidget(m_icoon, 0, Qt::AlignVCenter);

    // The texts take the room the icon and the right-hand side leave.
    auto* tekstVak = new QWidget;
    tekstVak->setAttribute(Qt::WA_TranslucentBackground);
    tekstVak->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto* tekst = new QVBoxLayout(tekstVak);
    tekst->setContentsMargins(0, 0, 0, 0);
    tekst->setSpacing(0);
    tekst->addWidget(m_naam);
    tekst->addWidget(m_adres, 0, Qt::AlignLeft);
    auto* hintVak = omhuld(m_hint, 0, 3, 0, 0);
    tekst->addWidget(hintVak);
    rij->addWidget(tekstVak, 1);

    auto* verbonden = new QHBoxLayout(m_verbonden);
    verbonden->setContentsMargins(0, 0, 0, 0);
    verbonden->setSpacing(4);
    auto* punt = new QWidget;
    punt->setFixedSize(int(verbondenPunt), int(verbondenPunt));
    punt->setAttribute(Qt::WA_TranslucentBackground);
    // The dot is the row's to draw: see paintEvent.
    punt->setObjectName(QStringLiteral("punt"));
    verbonden->addWidget(punt, 0, Qt::AlignVCenter);
    verbonden->addWidget(m_verbondenTekst, 0, Qt::AlignVCenter);
    // The row has three right-hand parts, and zet shows exactly one of them, chosen by rechts: the
    // linked mark, the text for a code or a sent invitation, or the invite button.
    rij->addWidget(m_verbonden, 0, Qt::AlignVCenter);
    rij->addWidget(m_rechtsTekst, 0, Qt::AlignVCenter);
    rij->addWidget(m_knop, 0, Qt::AlignVCenter);
    // Read as the computer's item: the keyboard may rest here once its Invite went.
    Toegang::zet(this, {.rol = QAccessible::ListItem});
    volgThema(this);
}

void GevondenMacRij::zet(const Inhoud& inhoud)
{
    // Stored before the widgets are set, because the icon's colour and the button's action look
    // here.
    m_inhoud = inhoud;
    Regel::Inhoud naam = regelInhoud(inhoud.naam, Stijlen::lanMacNaam, Kleur::fg1());
    naam.afkappen = true;
    m_naam->zet(naam);
    m_adres->zet(regelInhoud(inhoud.adres, Stijlen::lanMacAdres, Kleur::fg3()));
    // One text block serves two kinds of hint; hintFout picks the colour, so a refusal stands
    // apart from the different-network line.
    m_hint->zet({TekstDeel{inhoud.hint}},
                lanOpmaak(Stijlen::lanMacHint, inhoud.hintFout ? Kleur::live() : Kleur::let_op()));
    m_hint->setAccessibleName(inhoud.hint);
    // The parent is the box omhuld made, so an empty hint also gives up the 3 pixels above it.
    m_hint->parentWidget()->setVisible(!inhoud.hint.isEmpty());
    m_verbonden->setVisible(inhoud.rechts == Rechts::verbonden);
    m_verbondenTekst->zet(regelInhoud(Teksten::tekst("network.verbonden"), Stijlen::lanVerbonden, Kleur::signaal()));
    // For the two other states the old text stays in the widget, but the line below hides it.
    if (inhoud.rechts == Rechts::code)
        m_rechtsTekst->zet(regelInhoud(inhoud.code, Stijlen::lanKoppelcode, Kleur::fg1()));
    else if (inhoud.rechts == Rechts::gestuurd)
        m_rechtsTekst->zet(regelInhoud(Teksten::tekst("network.uitnodigingGestuurd"), Stijlen::lanStatus, Kleur::fg3()));
    m_rechtsTekst->setVisible(inhoud.rechts == Rechts::code || inhoud.rechts == Rechts::gestuurd);
    // zetTekst also sets the accessible name, to the bare words, so the fuller name has to be set
    // after it.
    m_knop->zetTekst(Teksten::tekst("network.nodigUit"));
    // Read in a list of found computers: the button says which one it invites.
    m_knop->setAccessibleName(Teksten::tekst("network.nodigUitNaam").replace(QStringLiteral("{1}"), inhoud.naam));
    m_knop->setVisible(inhoud.rechts == Rechts::knop);
    setAccessibleName(inhoud.naam);
    update();
}

void GevondenMacRij::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // A pen of width 1 is centred on its path. Moving the path in by half a pixel keeps the whole
    // border inside the widget; on the plain rect its outer half would be clipped.
    const QRectF vak = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(QPen(Kleur::rand(), 1));
    p.setBrush(Kleur::verhoogd());
    p.drawRoundedRect(vak, straal, straal);
    if (m_verbonden->isVisible()) {
        const QWidget* punt = m_verbonden->findChild<QWidget*>(QStringLiteral("punt"));
        // The child named punt is empty and only holds the dot's place in the layout. Its corner
        // is mapped to the row's coordinates, and the dot painted there shows through, since a
        // parent paints before its children.
        const QRectF plek(punt->mapTo(this, QPoint(0, 0)), QSizeF(verbondenPunt, verbondenPunt));
        p.setPen(Qt::NoPen);
        p.setBrush(Kleur::signaal());
        p.drawEllipse(plek);
    }
}

// ---- the page

bool NetwerkPagina::ikVlag(const QJsonObject& ik, const QString& sleutel)
{
    return LanStaat::ikVlag(ik, sleutel);
}

QString NetwerkPagina::ikNaam(const QJsonObject& ik)
{
    return jsonTekst(ik, "name");
}

QStringList NetwerkPagina::ikIps(const QJsonObject& ik)
{
    // A missing "ips", or one that is not a list, gives an empty list, which ververs shows as an
    // unknown network address. One entry of another type also drops the texts gathered before it:
    // ["a", 5] gives nothing, not "a".
    QStringList uit;
    const QJsonValue v = ik.value(QLatin1String("ips"));
    if (!v.isArray())
        return uit;
    const QJsonArray lijst = v.toArray();
    for (const QJsonValue& ip : lijst) {
        // A list with anything but texts is of another type.
        if (!ip.isString())
            return {};
        uit << ip.toString();
    }
    return uit;
}

QStringList NetwerkPagina::onversleuteld(const QList<QJsonObject>& hosts, const QList<QJsonObject>& peers)
{
    QStringList namen;
    QSet<QString> gezien;
    for (const QList<QJsonObject>* lijst : {&hosts, &peers}) {
        for (const QJsonObject& e : *lijst) {
            // Only an explicit false counts as not encrypted. An entry without the key is left
            // out, so a computer is not named in the warning for want of information.
            if (e.value(QLatin1String("versleuteld")) != QJsonValue(false))
                continue;
            const QString id = jsonTekst(e, "id");
            if (gezien.contains(id))
                continue;
            // The id is marked only after the check above. An encrypted host entry therefore does
            // not hide an unencrypted peer entry with the same id.
            gezien.insert(id);
            const QString naam = jsonTekst(e, "name");
            namen << (naam.isEmpty() ? id : naam);
        }
    }
    return namen;
}

QStringList NetwerkPagina::verbondenIds(const QList<QJsonObject>& peers, const QList<QJsonObject>& hosts)
{
    // This order is also the order of the cards. Peers a and b with hosts b and c give a, b, c: a
    // computer that is both peer and host gets one card, at its peer's place.
    QStringList ids;
    for (const QList<QJsonObject>* lijst : {&peers, &hosts})
        for (const QJsonObject& e : *lijst) {
            const QString id = jsonTekst(e, "id");
            if (!id.isEmpty() && !ids.contains(id))
                ids << id;
        }
    return ids;
}

bool NetwerkPagina::gekoppeld(const QString& id, const QList<QJsonObject>& peers, const QList<QJsonObject>& hosts)
{
    // Being listed is not enough for a peer: connected must be true. verbondenIds makes no such
    // check, so a peer with connected false has a card while its found row does not count as
    // linked, unless the hosts list it too.
    for (const QJsonObject& p : peers)
        if (jsonTekst(p, "id") == id && p.value(QLatin1String("connected")) == QJsonValue(true))
            return true;
    for (const QJsonObject& h : hosts)
        if (jsonTekst(h, "id") == id)
            return true;
    return false;
}

NetwerkPagina::NetwerkPagina(Modellen modellen, QWidget* ouder)
    : QWidget(ouder)
    , m_m(modellen)
    , m_koppelen(new LanKoppelen(m_m.lan, this))
    , m_routeKeuzes(new RouteKeuzes(m_m.lan, m_m.nu, this))
{
    setAttribute(Qt::WA_TranslucentBackground);
    auto* stapel = new QVBoxLayout(this);
    // The sides are the content's own margins: the manual button reaches into them.
    stapel->setContentsMargins(0, boven, 0, onder);
    stapel->setSpacing(0);
    // Set before the first ververs, so that run does not take the starting name for a change.
    m_laatsteIkNaam = ikNaam(m_m.lan.lanIk.ongevolgd());
    // The widgets must exist before the followers below, which write to them.
    bouw();
    new Waarneming::Volger(this, [this] { ververs(); });
    // The cards follow the peer hosts, which change far more often than the rest.
    new Waarneming::Volger(this, [this] { werkKaartenBij(); });
    // Rows take their titles when built: a new language builds them anew.
    volgTaal(this, [this] {
        // The typed address is fetched from the field here, since its bijTekst does not store it.
        // The name needs no such step: m_naam is updated with each change of its field.
        m_adresTekst = m_adresVeld->tekst();
        // deleteLater leaves the old tree alive until control is back in the event loop. Hiding it
        // now takes it out of the layout, so the old and the new content do not stand one above
        // the other meanwhile.
        m_inhoud->hide();
        m_inhoud->deleteLater();
        bouw();
        Waarneming::ZonderVolgen stil;
        // The new widgets have no found rows, cards or status texts yet, so both fills are called
        // by hand. stil stands before them to keep their reads from tying this language callback
        // to the LAN state.
        ververs();
        werkKaartenBij();
    });
}

void NetwerkPagina::bouw()
{
    // On a rebuild the old cards hang in the tree that is being dropped, so the keeper must forget
    // them. bouwMacs gives it the new column, and does the same for the found rows; the next fill
    // then makes new widgets for the same ids.
    m_kaarten = SleutelRijen<QString, QWidget>();
    m_inhoud = new QWidget;
    m_inhoud->setAttribute(Qt::WA_TranslucentBackground);
    auto* stapel = new QVBoxLayout(m_inhoud);
    stapel->setContentsMargins(opzij, 0, opzij, 0);
    stapel->setSpacing(0);
    // The cast relies on the constructor, which gives the page a QVBoxLayout before it calls bouw.
    static_cast<QVBoxLayout*>(layout())->addWidget(m_inhoud);

    bouwIk(stapel);
    bouwMacs(stapel);
    bouwHandmatig(stapel);

    // The fields may have been filled with text kept over a rebuild, so the buttons beside them
    // are set to match at once.
    werkNaamKnopBij();
    werkVerbindKnopBij();
}

// This computer: found and sharing, its name and its address.
void NetwerkPagina::bouwIk(QVBoxLayout* stapel)
{
    const QJsonObject ik = m_m.lan.lanIk.ongevolgd();
    // A press asks for a change through wisselIk. ververs later sets the switch to what the engine
    // reports, so a request that is not honoured does not leave the page showing it as done.
    m_vindbaar = new Schakelaar(ikVlag(ik, QStringLiteral("enabled")), false,
                                [this] { wisselIk(Instel::lanAan); });
    m_vindRij = new DRij({Teksten::tekst("network.lanVindbaar"), lanHint("network.lanVindbaar", "network.lanVindbaarDesc")},
                         m_vindbaar);
    stapel->addWidget(m_vindRij);
    m_delen = new Schakelaar(ikVlag(ik, QStringLiteral("share")), false, [this] { wisselIk(Instel::lanDelen); });
    m_deelRij = new DRij({Teksten::tekst("network.lanDelen"), lanHint("network.lanDelen", "network.lanDelenDesc")}, m_delen);
    stapel->addWidget(m_deelRij);

    auto* naamVak = new QWidget;
    naamVak->setAttribute(Qt::WA_TranslucentBackground);
    naamVak->setFixedWidth(naamBreedte);
    auto* naamRij = new QHBoxLayout(naamVak);
    naamRij->setContentsMargins(0, 0, 0, 0);
    naamRij->setSpacing(8);
    SFInvoer::Opties naamOpties;
    naamOpties.plaatshouder = Teksten::tekst("network.naamPlaceholder");
    naamOpties.naam = Teksten::tekst("network.naamVanDezeMac");
    naamOpties.letter = TekstStijl{.grootte = 12.5}.letter();
    naamOpties.inspringing = 7;
    m_naamVeld = new SFInvoer(naamOpties);
    m_naamVeld->setObjectName(QStringLiteral("netwerk-naam"));
    // Unsaved typing goes before the engine's name. An empty optional means nothing was typed,
    // while an optional holding an empty string means the field was cleared, and it then stays
    // clear over a rebuild.
    m_naamVeld->zetTekst(m_naam.value_or(ikNaam(ik)));
    // Connected after the field got its first text, so that filling it cannot be taken for typing.
    m_naamVeld->bijTekst = [this](const QString& t) {
        m_naam = t;
        werkNaamKnopBij();
    };
    m_naamVeld->bijEnter = [this](bool) { bewaarNaam(); };
    naamRij->addWidget(m_naamVeld, 1, Qt::AlignVCenter);
    m_opslaan = new Knop(Teksten::tekst("network.opslaan"), Knoppen::primair(), {}, [this] { bewaarNaam(); });
    naamRij->addWidget(m_opslaan, 0, Qt::AlignVCenter);
    m_naamRij = new DRij({Teksten::tekst("network.naamVanDezeMac")}, naamVak);
    stapel->addWidget(m_naamRij);

    m_adres = new Regel({});
    auto* adresVak = new QWidget;
    adresVak->setAttribute(Qt::WA_TranslucentBackground);
    adresVak->setFixedWidth(naamBreedte);
    auto* adresRij = new QHBoxLayout(adresVak);
    adresRij->setContentsMargins(0, 0, 0, 0);
    adresRij->addWidget(m_adres, 1);
    stapel->addWidget(new DRij({Teksten::tekst("network.netwerkadres"), lanHint("network.netwerkadres", "network.netwerkadresTip")},
                               adresVak));

    m_noot = new TekstBlok({}, {});
    // The box is kept apart from the text because ververs shows or hides it as a whole, with its 6
    // pixels of room.
    m_nootVak = omhuld(m_noot, 0, 6, 0, 0);
    stapel->addWidget(m_nootVak);
}

// The computers found on the network, and those connected.
void NetwerkPagina::bouwMacs(QVBoxLayout* stapel)
{
    m_gevondenKop = new DSectieKop(Teksten::tekst("network.gevondenApparaten"));
    stapel->addWidget(omhuld(m_gevondenKop, 0, 18, 0, 10));
    // This line and m_gevondenVak take turns: werkGevondenBij shows the line when the found list
    // is empty and the rows otherwise.
    m_geenGevonden = new TekstBlok({}, {});
    m_geenGevonden->setObjectName(QStringLiteral("netwerk-geen-gevonden"));
    stapel->addWidget(omhuld(m_geenGevonden, 2, 4, 2, 4));
    m_gevondenVak = new QWidget;
    m_gevondenVak->setAttribute(Qt::WA_TranslucentBackground);
    m_gevondenKolom = new QVBoxLayout(m_gevondenVak);
    m_gevondenKolom->setContentsMargins(0, 0, 0, 0);
    m_gevondenKolom->setSpacing(gevondenTussen);
    // Bound to the new column, so rows of an earlier build are not placed again.
    m_gevondenRijen = SleutelRijen<QString, GevondenMacRij>(m_gevondenKolom);
    stapel->addWidget(m_gevondenVak);

    // The heading and the cards share this widget, so werkKaartenBij can hide the whole section
    // when no computer is connected.
    m_verbonden = new QWidget;
    m_verbonden->setAttribute(Qt::WA_TranslucentBackground);
    auto* verbonden = new QVBoxLayout(m_verbonden);
    verbonden->setContentsMargins(0, 0, 0, 0);
    verbonden->setSpacing(0);
    m_verbondenKop = new DSectieKop(Teksten::tekst("network.verbondenMacs"));
    verbonden->addWidget(omhuld(m_verbondenKop, 0, 22, 0, 10));
    m_kaartenKolom = new QVBoxLayout;
    m_kaartenKolom->setContentsMargins(0, 0, 0, 0);
    m_kaartenKolom->setSpacing(kaartTussen);
    verbonden->addLayout(m_kaartenKolom);
    m_kaarten = SleutelRijen<QString, QWidget>(m_kaartenKolom);
    stapel->addWidget(m_verbonden);
}

void NetwerkPagina::bouwHandmatig(QVBoxLayout* stapel)
{
    // The manual connection: closed until its button opens it. The section
    // reaches handUitsteek into the page's margin, so the button's plus lines
    // up with the page's edge rather than its own padding; the rest keeps to the edge.
    auto* hand = new QWidget(m_inhoud);
    hand->setAttribute(Qt::WA_TranslucentBackground);
    auto* handStapel = new QVBoxLayout(hand);
    handStapel->setContentsMargins(0, 16, 0, 0);
    handStapel->setSpacing(0);
    m_handKnop = new Knop(Teksten::tekst("network.handmatigIp"), Knoppen::toevoeg(), {}, [this] {
        // The state lives in the page, not in the widget, so a section that was open is open again
        // after a rebuild.
        m_handmatigOpen = !m_handmatigOpen;
        m_handVak->setVisible(m_handmatigOpen);
        // It opens at the page's foot, often below the view: the field and
        // what became of the last connection come into sight with it.
        if (m_handmatigOpen)
            brengInBeeld(m_handVak);
    });
    m_handKnop->setObjectName(QStringLiteral("netwerk-handmatig"));
    auto* knopRij = new QHBoxLayout;
    knopRij->setContentsMargins(0, 0, 0, 0);
    knopRij->addWidget(m_handKnop, 0, Qt::AlignLeft);
    knopRij->addStretch(1);
    handStapel->addLayout(knopRij);

    m_handVak = new QWidget;
    m_handVak->setAttribute(Qt::WA_TranslucentBackground);
    auto* vakStapel = new QVBoxLayout(m_handVak);
    // The section starts handUitsteek before the content's edge, and this margin takes the same
    // amount back: with sides of 24 the button starts at 24 - 8 = 16, and the field at 16 + 8 =
    // 24. Change one and the other must follow.
    vakStapel->setContentsMargins(handUitsteek, 10, 0, 0);
    vakStapel->setSpacing(0);
    m_handUitleg = new TekstBlok({TekstDeel{Teksten::tekst("network.bonjourNietsDesc")}}, lanOpmaak(Stijlen::lanNoot, Kleur::fg3()));
    vakStapel->addWidget(omhuld(m_handUitleg, 0, 0, 0, 8));
    auto* veldRij = new QHBoxLayout;
    veldRij->setContentsMargins(0, 0, 0, 0);
    veldRij->setSpacing(8);
    SFInvoer::Opties adresOpties;
    adresOpties.plaatshouder = QStringLiteral("192.168.1.x");
    adresOpties.naam = Teksten::tekst("network.adresVeld");
    adresOpties.letter = TekstStijl{.grootte = 13}.letter();
    adresOpties.inspringing = 9;
    m_adresVeld = new SFInvoer(adresOpties);
    m_adresVeld->setObjectName(QStringLiteral("netwerk-adres"));
    m_adresVeld->zetTekst(m_adresTekst);
    // Only the button is brought up to date here; the text itself stays in the field until it is
    // used or the page is rebuilt.
    m_adresVeld->bijTekst = [this](const QString&) { werkVerbindKnopBij(); };
    m_adresVeld->bijEnter = [this](bool) { handmatigVerbinden(); };
    veldRij->addWidget(m_adresVeld, 1, Qt::AlignVCenter);
    m_verbindKnop = new Knop(Teksten::tekst("network.verbind"), Knoppen::secundair(), {},
                             [this] { handmatigVerbinden(); });
    veldRij->addWidget(m_verbindKnop, 0, Qt::AlignVCenter);
    vakStapel->addLayout(veldRij);
    m_handStatus = new TekstBlok({}, {});
    m_handStatus->setObjectName(QStringLiteral("netwerk-status"));
    vakStapel->addWidget(omhuld(m_handStatus, 0, 5, 0, 0));
    handStapel->addWidget(m_handVak);
    m_handVak->setVisible(m_handmatigOpen);
    // addItem does not give a widget a parent as addWidget does, which is why hand was made with
    // m_inhoud as its parent. The margin it reaches into is m_inhoud's own, so it is not clipped
    // there.
    stapel->addItem(new UitstekItem(hand, handUitsteek, 0));
}

void NetwerkPagina::ververs()
{
    LanStaat& lan = m_m.lan;
    const QJsonObject& ik = lan.lanIk();
    const QString naamNu = ikNaam(ik);
    const bool aan = ikVlag(ik, QStringLiteral("enabled"));
    const QStringList ips = ikIps(ik);
    const QStringList zonder = onversleuteld(lan.lanHosts(), lan.lanPeers());
    // A copy, so the status cannot change under the lines below that use it.
    const LanKoppelen::HandStatus status = m_koppelen->handStatus();
    const QString netwerkOnbekend = Teksten::tekst("network.netwerkOnbekend");
    const QString nietVersleuteld = zonder.isEmpty() ? QString()
                                                     : Teksten::tekst("network.nietVersleuteldMet").arg(Teksten::lijst(zonder));
    const QString statusTekst = handmatigStatusTekst();
    // The colours are read up front, outside the branches, so this run follows the theme even when
    // a branch that uses one of them is skipped.
    const QColor fg2 = Kleur::fg2();
    const QColor fg3 = Kleur::fg3();
    const QColor letOp = Kleur::let_op();
    // Nothing here writes an observed field: the found computers read theirs in this same run.

    m_vindbaar->zet(aan, false);
    m_delen->zet(ikVlag(ik, QStringLiteral("share")), false);
    m_vindRij->zetFout(nietToegepast(m_m.lan.fout(Instel::lanAan)));
    m_deelRij->zetFout(nietToegepast(m_m.lan.fout(Instel::lanDelen)));
    m_naamRij->zetFout(nietToegepast(m_m.lan.fout(Instel::lanNaam)));
    // Dimmed while this computer cannot be found, but still a switch that works.
    gedimd(m_deelRij, !aan, nootDekking);

    // Suppose the engine reports A and the user types B. Runs for other changes still see A, equal
    // to the last name, and leave B alone. Once the engine reports another name, be it B after a
    // save or C from elsewhere, the typing is dropped and the field shows that name.
    if (naamNu != m_laatsteIkNaam) {
        // The engine's name wins over unsaved typing.
        m_laatsteIkNaam = naamNu;
        m_naam.reset();
    }
    // Written only when it differs, so a run for some unrelated change does not disturb the field.
    if (!m_naam && m_naamVeld->tekst() != naamNu)
        m_naamVeld->zetTekst(naamNu);
    werkNaamKnopBij();

    // A computer can have several addresses; they share one line, which is cut off when it does
    // not fit.
    Regel::Inhoud adres = regelInhoud(ips.isEmpty() ? netwerkOnbekend : ips.join(QStringLiteral(", ")), Stijlen::lanAdres, fg2);
    adres.afkappen = true;
    m_adres->zet(adres);

    m_nootVak->setVisible(!zonder.isEmpty());
    if (!zonder.isEmpty())
        m_noot->zet({TekstDeel{nietVersleuteld}}, lanOpmaak(Stijlen::lanNoot, letOp));
    // Set outside the branch: when the note is hidden its old words stay in the block, but the
    // accessible name becomes empty.
    m_noot->setAccessibleName(nietVersleuteld);

    // Called within the follower, so what it reads, such as codes and refusals, brings about a new
    // run of ververs as well.
    werkGevondenBij();

    m_handStatus->parentWidget()->setVisible(status.soort != LanKoppelen::HandStatus::Soort::geen);
    // What became of the connection stands below the field, at the page's foot:
    // a new word there is scrolled into sight.
    const bool nieuw = !statusTekst.isEmpty() && statusTekst != m_handStatus->woorden();
    // The new words go in only after the comparison above, which needs the old ones. A run that
    // leaves the status as it was therefore does not scroll the page again.
    m_handStatus->zet({TekstDeel{statusTekst}}, lanOpmaak(Stijlen::lanStatus, fg3));
    m_handStatus->setAccessibleName(statusTekst);
    // Scrolling comes last, when the box has been shown and holds its new text.
    if (nieuw)
        brengInBeeld(m_handStatus->parentWidget());
    // The words do not change here, but the colour may: setting the block again gives it the
    // current theme's fg3.
    m_handUitleg->zet({TekstDeel{Teksten::tekst("network.bonjourNietsDesc")}}, lanOpmaak(Stijlen::lanNoot, fg3));
    werkVerbindKnopBij();
}

QString NetwerkPagina::handmatigStatusTekst() const
{
    using Soort = LanKoppelen::HandStatus::Soort;
    const LanKoppelen::HandStatus& s = m_koppelen->handStatus();
    // Each kind but geweigerd has its own text. A refusal leaves the switch, because its text is
    // made from the result, name and address it carries, together with this computer's own
    // addresses.
    switch (s.soort) {
    case Soort::geen: return {};
    case Soort::verbinden: return Teksten::tekst("network.verbindenStatus");
    case Soort::code: return Teksten::tekst("network.handCode").arg(s.code);
    case Soort::onversleuteld: return Teksten::tekst("network.handOnversleuteld");
    case Soort::verstuurd: return Teksten::tekst("network.handVerstuurd");
    case Soort::ongeldig: return Teksten::tekst("network.adresOngeldig");
    case Soort::geweigerd: break;
    }
    return verbindFoutTekst(s.weigering.uitslag, s.weigering.naam, s.weigering.adres, ikIps(m_m.lan.lanIk()));
}

void NetwerkPagina::werkNaamKnopBij()
{
    const QString huidig = ikNaam(m_m.lan.lanIk.ongevolgd());
    // Compared after trimming: with the engine's name Studio, typing "Studio " leaves the button
    // off and "Studio 2" turns it on. bewaarNaam makes the same test, and the two must stay alike,
    // or the button would offer a save that does nothing.
    const QString getoond = m_naam.value_or(huidig).trimmed();
    m_opslaan->zetUit(getoond.isEmpty() || getoond == huidig);
}

void NetwerkPagina::werkVerbindKnopBij()
{
    // Spaces alone count as no address.
    m_verbindKnop->zetUit(m_adresVeld->tekst().trimmed().isEmpty());
}

void NetwerkPagina::werkGevondenBij()
{
    LanStaat& lan = m_m.lan;
    const QList<QJsonObject>& lijst = lan.lanGevonden();
    const QList<QJsonObject>& peers = lan.lanPeers();
    const QList<QJsonObject>& hosts = lan.lanHosts();
    const QStringList ips = ikIps(lan.lanIk());
    const QSet<QString>& uitgenodigd = m_koppelen->uitgenodigd();
    const QMap<QString, QString>& codes = m_koppelen->koppelcode();
    const QMap<QString, LanKoppelen::Weigering>& fouten = m_koppelen->uitnodigFout();

    const QString geen = Teksten::tekst("network.geenApparatenGevonden");
    m_geenGevonden->zet({TekstDeel{geen}}, lanOpmaak(Stijlen::lanGeenGevonden, Kleur::fg3()));
    m_geenGevonden->setAccessibleName(geen);
    // The parent is the box from omhuld, so its padding disappears along with the line.
    m_geenGevonden->parentWidget()->setVisible(lijst.isEmpty());
    m_gevondenVak->setVisible(!lijst.isEmpty());

    // A row is the computer's, by its id: a row never comes to show another
    // computer under the keyboard, so a second press acts on the same one.
    QList<QString> ids;
    ids.reserve(lijst.size());
    for (const QJsonObject& e : lijst)
        ids << jsonTekst(e, "id");
    // The order matters: volg first matches the set of rows to the ids, plaats then puts them in
    // the layout, and the loop below fills them. A row whose id stays listed keeps its widget, and
    // the keyboard focus with it.
    m_gevondenRijen.volg(ids, [this](const QString&) {
        return new GevondenMacRij([this](const QString& id, const QJsonObject& apparaat) {
            m_koppelen->nodigUit(id, apparaat);
        });
    });
    m_gevondenRijen.plaats(true);
    // The first of two with the same id has the row.
    QSet<QString> gezet;
    for (const QJsonObject& e : lijst) {
        GevondenMacRij::Inhoud in;
        in.id = jsonTekst(e, "id");
        GevondenMacRij* rij = m_gevondenRijen.rij(in.id);
        // The ids a, b, a give two rows. The third entry is skipped here, so it does not overwrite
        // the name and address of the first a.
        if (!rij || gezet.contains(in.id))
            continue;
        gezet.insert(in.id);
        in.apparaat = e;
        const QString naam = jsonTekst(e, "name");
        // A computer that reports no name is shown by its id, so a row is not left without a title
        // unless both are missing.
        in.naam = naam.isEmpty() ? in.id : naam;
        in.adres = jsonTekst(e, "addr");
        in.verbonden = gekoppeld(in.id, peers, hosts);
        // A linked computer gets no hint, even when an earlier refusal is still held for its id.
        if (!in.verbonden) {
            // A refusal goes before the different-network line. That line needs an explicit false
            // in same_net; an entry without the key gets no hint.
            if (const auto f = fouten.constFind(in.id); f != fouten.constEnd()) {
                in.hint = verbindFoutTekst(f->uitslag, f->naam, f->adres, ips);
                in.hintFout = true;
            } else if (e.value(QLatin1String("same_net")) == QJsonValue(false)) {
                in.hint = Teksten::tekst("network.anderNetwerk");
            }
        }
        // The first match wins: linked, then invited with a code, then invited without one.
        // Otherwise rechts keeps its default, the invite button. A code left behind for an id that
        // is no longer invited is thus not shown, and the computer can be invited again.
        if (in.verbonden)
            in.rechts = GevondenMacRij::Rechts::verbonden;
        else if (uitgenodigd.contains(in.id) && codes.contains(in.id)) {
            in.rechts = GevondenMacRij::Rechts::code;
            in.code = codes.value(in.id);
        } else if (uitgenodigd.contains(in.id))
            in.rechts = GevondenMacRij::Rechts::gestuurd;
        rij->zet(in);
    }
}

QList<GevondenMacRij*> NetwerkPagina::gevonden() const
{
    return m_gevondenRijen.opVolgorde();
}

QWidget* NetwerkPagina::maakMacKaart(const QString& id)
{
    // The cards share the page's one RouteKeuzes. It is the page's child and not part of m_inhoud,
    // so choices that wait for confirmation remain when the cards are built anew.
    return new MacKaart(m_m.lan, m_m.zijbalk, m_m.panelen, id, *m_routeKeuzes);
}

void NetwerkPagina::werkKaartenBij()
{
    LanStaat& lan = m_m.lan;
    // Only the ids count here. A change in another field of a listed computer gives the same list,
    // and the cards stay as they are.
    const QStringList ids = verbondenIds(lan.lanPeers(), lan.lanHosts());
    m_verbonden->setVisible(!ids.isEmpty());
    // A card keeps its widget, and with it its own state, while its computer stays listed.
    m_kaarten.volg(ids, [this](const QString& id) { return maakMacKaart(id); });
    m_kaarten.plaats();
}

QList<QWidget*> NetwerkPagina::macKaarten() const
{
    QList<QWidget*> uit;
    // Follows the keeper's order, which volg took from verbondenIds: peers first, then hosts.
    for (const QString& id : m_kaarten.volgorde())
        uit << m_kaarten.rij(id);
    return uit;
}

void NetwerkPagina::wisselIk(const Instelling<bool>& instelling)
{
    m_m.lan.wisselIk(instelling);
}

void NetwerkPagina::bewaarNaam()
{
    const QString huidig = ikNaam(m_m.lan.lanIk.ongevolgd());
    const QString naam = m_naam.value_or(huidig).trimmed();
    // The button is off in these cases, but Enter in the field comes here regardless, so the test
    // is needed again. With nothing typed, naam falls back to the engine's own name, and there is
    // nothing to send.
    if (naam.isEmpty() || naam == huidig)
        return;
    // The field keeps what was typed until the engine reports a name.
    m_m.lan.zetIkNaam(naam);
}

void NetwerkPagina::handmatigVerbinden()
{
    // Enter reaches this even while the button is off, so the text can be empty. It is passed on
    // as typed, without trimming, and the outcome comes back through handStatus, which ververs
    // shows below the field.
    m_koppelen->handmatigVerbinden(m_adresVeld->tekst());
}
