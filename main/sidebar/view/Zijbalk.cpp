#include "sidebar/view/Zijbalk.h"

#include "controls/view/Knop.h"
#include "controls/view/ScrollRond.h"
#include "controls/view/ToetsStop.h"
#include "controls/view/TourDoel.h"
#include "look/Kleur.h"
#include "look/Palet.h"
#include "platform/EigenWidget.h"
#include "sidebar/view/BewerkRij.h"
#include "sidebar/view/ZijbalkRij.h"
#include "state/SchermStaat.h"
#include "texts/TaalStaat.h"
#include "texts/Teksten.h"

#include <QAbstractScrollArea>
#include <QAccessibleWidget>
#include <QApplication>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QSet>

#include <climits>
#include <cmath>

using Dichtheid = ZijbalkWaarden::Dichtheid;

namespace {

const QString chatLid = QStringLiteral("__chat__");

QString getoondHex(const QString& hex)
{
    return Palet::normaliseerHex(hex, Palet::isLicht(), Palet::isCvd()).value_or(hex);
}

// Dims a widget (a dragged group's rows) without a repaint of its own when nothing changes.
void zetDekking(QWidget* w, qreal dekking)
{
    auto* effect = qobject_cast<QGraphicsOpacityEffect*>(w->graphicsEffect());
    if (dekking >= 1) {
        if (effect)
            w->setGraphicsEffect(nullptr);
        return;
    }
    if (!effect) {
        effect = new QGraphicsOpacityEffect(w);
        w->setGraphicsEffect(effect);
    }
    effect->setOpacity(dekking);
}

// The bar that marks where a dragged group would land.
class DropStreep : public QWidget {
public:
    explicit DropStreep(QWidget* ouder)
        : QWidget(ouder)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), Kleur::accent());
    }
};

QAccessibleInterface* zijbalkToegang(const QString&, QObject* o)
{
    if (auto* z = alsEigenWidget<Zijbalk>(o))
        return new QAccessibleWidget(z, QAccessible::List);
    return nullptr;
}

} // namespace

Zijbalk::Zijbalk(SchermStaat& staat, QWidget* ouder)
    : QWidget(ouder)
    , m_staat(staat)
{
    static const bool fabriek = (QAccessible::installFactory(zijbalkToegang), true);
    (void)fabriek;
    m_kop = new KopKanalen(staat.niveaus, this);
    m_kop->tik = [this] { m_staat.panelen().filter = QStringLiteral("all"); };
    m_kop->installEventFilter(this);
    TourDoel::zet(m_kop, QStringLiteral("side-kop"));

    m_toevoeg = new QWidget(this);
    TourDoel::zet(m_toevoeg, QStringLiteral("side-add-row"));
    auto* rij = new QHBoxLayout(m_toevoeg);
    rij->setContentsMargins(0, 0, 0, 0);
    rij->setSpacing(0);
    m_kanaalKnop = new Knop(QString(), Knoppen::toevoeg(), {}, [this] {
        ZijbalkStaat& z = m_staat.zijbalk();
        // An open group form is finished first: a name saves it, no name drops it.
        if (z.bewerkGroep.ongevolgd())
            z.sluitGroepFormulier();
        m_staat.opdrachten().openInstellingen(LadePagina::audio);
    });
    TourDoel::zet(m_kanaalKnop, QStringLiteral("add-channel-btn"));
    m_groepKnop = new Knop(QString(), Knoppen::toevoeg(), {}, [this] { m_staat.zijbalk().beginNieuweGroep(); });
    TourDoel::zet(m_groepKnop, QStringLiteral("add-group-btn"));
    rij->addWidget(m_kanaalKnop);
    rij->addWidget(m_groepKnop);
    rij->addStretch(1);

    m_dropStreep = new DropStreep(this);
    m_dropStreep->hide();

    m_volger = new Waarneming::Volger(this, [this] { werkBij(); });
    m_volger->voerUit();
}

void Zijbalk::zetGroepFormulier(FormulierMaker maker)
{
    m_maker = std::move(maker);
    if (m_formulier) {
        m_formulier->hide();
        m_formulier->deleteLater();
    }
    m_formulierVoor.clear();
    if (m_volger)
        m_volger->voerUit();
}

QSize Zijbalk::sizeHint() const
{
    return QSize(ZijbalkMaat::breedte, m_hoogte);
}

bool Zijbalk::sleepKomtVan(const QString& id) const
{
    const auto gesleept = sleep.ongevolgd();
    if (!gesleept)
        return false;
    const auto& groepen = m_staat.zijbalk().groepen.ongevolgd();
    qsizetype van = -1;
    qsizetype naar = -1;
    for (qsizetype i = 0; i < groepen.size(); ++i) {
        if (van < 0 && groepen[i].id == *gesleept)
            van = i;
        if (naar < 0 && groepen[i].id == id)
            naar = i;
    }
    return van >= 0 && naar >= 0 && van < naar;
}

std::optional<QString> Zijbalk::groepOp(QPoint plek) const
{
    for (const auto& [id, vak] : m_secties)
        if (vak.contains(plek))
            return id;
    return std::nullopt;
}

std::optional<QRect> Zijbalk::sectieVak(const QString& groepId) const
{
    for (const auto& [id, vak] : m_secties)
        if (id == groepId)
            return vak;
    return std::nullopt;
}

Rij* Zijbalk::rij(const QString& sleutel) const
{
    const auto it = m_plekken.constFind(sleutel);
    return it == m_plekken.cend() ? nullptr : it->rij.data();
}

BewerkRij* Zijbalk::bewerkRij(const QString& sleutel) const
{
    const auto it = m_plekken.constFind(sleutel);
    return it == m_plekken.cend() ? nullptr : it->bewerk.data();
}

Zijbalk::Plek& Zijbalk::plek(const QString& sleutel)
{
    Plek& p = m_plekken[sleutel];
    if (!p.rij) {
        p.rij = new Rij(m_staat.niveaus, this);
        p.rij->setObjectName(sleutel);
        p.rij->installEventFilter(this);
    }
    p.gezien = true;
    return p;
}

BewerkRij* Zijbalk::bewerkVoor(Plek& p)
{
    if (!p.bewerk)
        p.bewerk = new BewerkRij(m_staat, this);
    return p.bewerk;
}

QWidget* Zijbalk::getoond(const Plek& p) const
{
    if (p.bewerkt && p.bewerk)
        return p.bewerk;
    return p.rij;
}

void Zijbalk::ruimOp()
{
    for (auto it = m_plekken.begin(); it != m_plekken.end();) {
        if (it->gezien) {
            ++it;
            continue;
        }
        // Gone from the state: taken down after the event that removed it.
        for (QWidget* w : {static_cast<QWidget*>(it->rij.data()), static_cast<QWidget*>(it->bewerk.data())}) {
            if (!w)
                continue;
            w->hide();
            w->deleteLater();
        }
        it = m_plekken.erase(it);
    }
}

// What one pass of the sidebar reads of the state, read once at its start, and
// where the pass has got to.
struct Zijbalk::Doorgang {
    Doorgang(SchermStaat& s, std::optional<QString> gesleept_, std::optional<QString> erboven_);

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
    const QList<SchermStaat::PeerGroep> peers;
    const QSet<QString> peerSprekers;
    const bool typt;
    const bool tour;
    const std::optional<QString> gesleept;
    const std::optional<QString> erboven;
    const QColor accent;
    // Line counts only where they are shown, once per pass.
    QHash<QString, int> regels;
    QHash<QString, int> peerRegels;
    QList<SchermStaat::PeerGroep> verbonden;
    // Channel rows are built only between these heights, and where they must be.
    std::pair<int, int> band;
    QSet<QString> houd;
    int kanaalHoogte = 0;
    int peerHoogte = 0;

    int y = 4;
    BewerkRij* openBewerking = nullptr;
    QString klikWijzig;
    QString klikFilter;
    // The grouped ids, the tour's example group included while it shows.
    QSet<QString> gegroepeerd;
    ZijbalkStaat::Groep tourGroep;
    QString chatHex;
    bool chatBewerkGezien = false;
};

// One channel row of any kind.
struct Zijbalk::KanaalRegel {
    QString prefix;
    QString id;
    QString naam;
    QString kleur; // as shown
    bool ok = true;
    int breedte = ZijbalkMaat::rij;
    const SchermStaat::PeerGroep* peer = nullptr;
    std::optional<QString> tourDoel;
};

Zijbalk::Doorgang::Doorgang(SchermStaat& s, std::optional<QString> gesleept_, std::optional<QString> erboven_)
    : waarden(s)
    , taal(TaalStaat::gedeeld().ui())
    , filter(s.panelen().filter())
    , dicht(waarden.kanaalDichtheid())
    , groepDicht(waarden.groepDichtheid())
    , stijl(waarden.signaalStijl())
    , items(waarden.kanaalItems())
    , groepen(s.zijbalk().groepen())
    , ingeklapt(s.zijbalk().ingeklapteGroepen())
    , bewerkKanaal(s.zijbalk().bewerkKanaal())
    , bewerkChat(s.zijbalk().bewerkChat())
    , bewerkGroep(s.zijbalk().bewerkGroep())
    , spreekt(s.transcript().spreekt())
    , peers(s.peerGroepen())
    , peerSprekers(s.peerSprekers())
    , typt(!s.lan().chatTypers().isEmpty())
    , tour(s.panelen().tourVoorbeeldGroep() && groepen.isEmpty())
    , gesleept(std::move(gesleept_))
    , erboven(std::move(erboven_))
    , accent(Kleur::accent())
{
    if (dicht == Dichtheid::max) {
        for (const TxRegel& r : s.transcript().tx())
            ++regels[r.ch];
        for (const TxRegel& r : s.lan().peerRegels())
            ++peerRegels[r.ch];
    }
    for (const SchermStaat::PeerGroep& p : peers)
        if (p.status == QLatin1String("connected"))
            verbonden.append(p);
    // A channel row's height, built or not (see kanaalRij).
    Rij::Inhoud rij;
    rij.dichtheid = dicht;
    if (dicht == Dichtheid::max)
        rij.tweede = QStringLiteral("0");
    kanaalHoogte = Rij::hoogteVoor(rij);
    rij.link = true;
    peerHoogte = Rij::hoogteVoor(rij);
}

void Zijbalk::werkBij()
{
    Doorgang d(m_staat, sleep(), sleepBoven());
    volgScrollRond(m_scroll, this, this, [this] { volgZicht(); });
    d.band = m_band = band(extraZicht);
    // Kept out of sight: a row waiting to act on a click, or holding the focus.
    QWidget* focus = QApplication::focusWidget();
    for (auto it = m_plekken.cbegin(); it != m_plekken.cend(); ++it) {
        const Plek& p = it.value();
        const bool metFocus = focus && ((p.rij && p.rij->isAncestorOf(focus)) || (p.bewerk && p.bewerk->isAncestorOf(focus)));
        if (metFocus || (p.rij && p.rij->wacht()))
            d.houd.insert(it.key());
    }
    for (Plek& p : m_plekken)
        p.gezien = false;
    m_volgorde.clear();
    m_plekVak.clear();
    m_reeks = {m_kop};
    m_secties.clear();
    d.klikWijzig = Teksten::tekst("sidebar.klikWijzig");
    d.klikFilter = Teksten::tekst("sidebar.klikFilter");

    werkKopBij(d);
    verzamelGegroepeerd(d);
    d.chatHex = getoondHex(m_staat.zijbalk().chatKleur().value_or(Palet::standaardHex()));
    m_dropStreep->hide();
    if (d.tour)
        groepSectie(d, d.tourGroep, true, true);
    for (qsizetype i = 0; i < d.groepen.size(); ++i)
        groepSectie(d, d.groepen[i], i == 0 && !d.tour, false);
    werkLosseKanalenBij(d);
    werkAndereMacsBij(d);
    if (!d.gegroepeerd.contains(chatLid)) {
        d.y += 4;
        chatRij(d, QStringLiteral("chat"), ZijbalkMaat::rij, 8, nullptr);
    }
    werkToevoegBij(d);

    ruimOp();
    ordenToetsen(m_reeks);
    d.y += 16;
    m_hoogte = d.y;
    setFixedSize(ZijbalkMaat::breedte, d.y);
    setAccessibleName(Teksten::tekst("sidebar.kanalen"));
    setAccessibleDescription(
        Teksten::tekst("sidebar.aantalRijen").replace(QStringLiteral("{1}"), Teksten::aantal(m_volgorde.size())));
    // The open palette lies over the rows below its row.
    if (d.openBewerking)
        d.openBewerking->hefPalet();
}

// Header: all channels.
void Zijbalk::werkKopBij(Doorgang& d)
{
    QStringList alle;
    for (const ZijbalkWaarden::KanaalItem& k : d.items)
        alle.append(k.id);
    QList<std::optional<QString>> namen(alle.cbegin(), alle.cend());
    m_kop->zet({Teksten::tekst("sidebar.kanalen"), d.filter == QLatin1String("all"),
                d.waarden.signaalBron(namen, d.accent, d.waarden.reserve(alle))});
    m_kop->move(8, d.y);
    d.y += KopKanalen::hoogte + 4;
}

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

void Zijbalk::zetPlek(Doorgang& d, Plek& p, int x, int onder)
{
    if (p.bewerkt && p.bewerk) {
        p.rij->hide();
        p.bewerk->zetActief(true);
    } else {
        if (p.bewerk)
            p.bewerk->zetActief(false);
        p.rij->show();
    }
    QWidget* toon = getoond(p);
    toon->move(x, d.y);
    m_plekVak.insert(p.rij->objectName(), QRect(x, d.y, toon->width(), toon->height()));
    m_reeks.append(toon);
    d.y += toon->height() + onder;
    m_volgorde.append(p.rij->objectName());
}

void Zijbalk::kanaalRij(Doorgang& d, const KanaalRegel& k, int x, QList<QWidget*>* sectie)
{
    const QString sleutel = rijSleutel(k.prefix, k.id);
    const int hoogte = k.peer ? d.peerHoogte : d.kanaalHoogte;
    const bool inZicht = d.y < d.band.second && d.y + hoogte > d.band.first;
    if (!inZicht && d.bewerkKanaal != sleutel && k.tourDoel != QLatin1String("ch") && !d.houd.contains(sleutel)) {
        // Only its place: a built row of it goes with the pass's clean-up.
        m_volgorde.append(sleutel);
        m_plekVak.insert(sleutel, QRect(x, d.y, k.breedte, hoogte));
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
    i.puntDekking = k.ok || actief ? 1 : 0.45;
    i.naam = k.naam;
    i.naamDekking = k.ok || actief ? 1 : 0.55;
    if (d.dicht == Dichtheid::max) {
        const int n = (k.peer ? d.peerRegels : d.regels).value(k.id);
        i.tweede = Teksten::aantal(n) + QLatin1Char(' ')
                   + Teksten::tekst(n == 1 ? QStringLiteral("sidebar.regel") : QStringLiteral("sidebar.regels"));
    }
    i.hulp = actief ? d.klikWijzig : d.klikFilter;
    if (k.peer) {
        i.link = true;
        // The Mac's name is its own: filled in after the translation.
        i.linkHulp = Teksten::tekst("sidebar.vanKlikNetwerk").replace(QStringLiteral("{1}"), k.peer->naam);
    }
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
    const QString id = k.id;
    const QString naam = k.naam;
    r->tik = [this, id, sleutel, naam] {
        Waarneming::Veld<QString>& f = m_staat.panelen().filter;
        if (f.ongevolgd() != id)
            f = id;
        else
            m_staat.zijbalk().beginKanaalBewerken(sleutel, naam);
    };
    r->dubbel = [this, sleutel, naam] { m_staat.zijbalk().beginKanaalBewerken(sleutel, naam); };
    r->iconen()->tandwielActie = r->dubbel;
    r->iconen()->geenApparaatActie = [this] { m_staat.opdrachten().openInstellingen(LadePagina::audio); };
    r->link()->actie = [this] { m_staat.opdrachten().openInstellingen(LadePagina::netwerk); };
    TourDoel::zet(r, k.tourDoel);
    p.bewerkt = d.bewerkKanaal == sleutel;
    if (p.bewerkt) {
        BewerkRij* b = bewerkVoor(p);
        b->zet({d.dicht, k.breedte, kleur, Palet::keuzeKleuren(), Teksten::tekst("sidebar.kanaalnaam"),
                k.peer ? std::nullopt : std::optional<QString>(k.id)});
        b->naam = m_staat.zijbalk().bewerkNaam.binding();
        b->bewaar = [this] { m_staat.zijbalk().bewaarKanaalBewerking(); };
        b->stop = [this] { m_staat.zijbalk().annuleerKanaalBewerking(); };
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
    Plek& p = plek(sleutel);
    const bool actief = d.filter == chatLid;
    const QColor kleur = Kleur::hex(d.chatHex);
    Rij::Inhoud i;
    i.dichtheid = d.dicht;
    i.breedte = breedte;
    i.actief = actief;
    i.puntKleur = kleur;
    i.naam = m_staat.zijbalk().chatTitel();
    i.hulp = actief ? d.klikWijzig : d.klikFilter;
    if (d.typt && d.stijl != QLatin1String("off"))
        i.strip.signaal = SignaalBron{{std::nullopt}, kleur, true, d.stijl, false, d.taal};
    i.strip.tandwiel = true;
    i.strip.tandwielHulp = Teksten::tekst("sidebar.chatBewerken");
    i.strip.taal = d.taal;
    Rij* r = p.rij;
    r->zet(i);
    r->tik = [this] {
        Waarneming::Veld<QString>& f = m_staat.panelen().filter;
        if (f.ongevolgd() != chatLid)
            f = chatLid;
        else
            m_staat.zijbalk().beginChatBewerken();
    };
    r->dubbel = [this] { m_staat.zijbalk().beginChatBewerken(); };
    r->iconen()->tandwielActie = r->dubbel;
    TourDoel::zet(r, QStringLiteral("chat-rij"));
    // One edit row for the chat, even when it stands in several groups.
    p.bewerkt = d.bewerkChat && !d.chatBewerkGezien;
    if (p.bewerkt) {
        d.chatBewerkGezien = true;
        BewerkRij* b = bewerkVoor(p);
        b->zet({d.dicht, breedte, kleur, Palet::keuzeKleuren(), Teksten::tekst("sidebar.chatnaam"), std::nullopt});
        b->naam = m_staat.zijbalk().bewerkNaam.binding();
        b->bewaar = [this] { m_staat.zijbalk().bewaarChatBewerking(); };
        b->stop = [this] { m_staat.zijbalk().annuleerChatBewerking(); };
        d.openBewerking = b;
    }
    zetPlek(d, p, x, 2);
    if (sectie)
        sectie->append(getoond(p));
}

// The chat with another Mac.
void Zijbalk::peerChatRij(Doorgang& d, const QString& sleutel, const LanStaat::PeerGroep& g, int breedte, int x,
                          QList<QWidget*>* sectie)
{
    Plek& p = plek(sleutel);
    const QString doel = QStringLiteral("chat:") + g.hostId;
    const QString tekst = g.naam.isEmpty() ? QStringLiteral("Chat") : g.naam + QStringLiteral(" · Chat");
    Rij::Inhoud i;
    i.dichtheid = d.dicht;
    i.breedte = breedte;
    i.actief = d.filter == doel;
    i.puntKleur = Kleur::hex(getoondHex(g.kleur));
    i.naam = tekst;
    // The Mac's name is the operator's: never through the translator.
    i.hulp = tekst;
    i.iconen = false;
    Rij* r = p.rij;
    r->zet(i);
    r->tik = [this, doel] { m_staat.panelen().filter = doel; };
    r->dubbel = nullptr;
    p.bewerkt = false;
    zetPlek(d, p, x, 2);
    if (sectie)
        sectie->append(p.rij);
}

// Another Mac's header: its name over its channels, so two Macs' channels of the
// same names never read as one run. A click shows that Mac's lines.
void Zijbalk::peerKop(Doorgang& d, const LanStaat::PeerGroep& g)
{
    Plek& p = plek(QStringLiteral("peergroep:") + g.hostId);
    const QString doel = QStringLiteral("peer:") + g.hostId;
    const QString naam = g.naam.isEmpty() ? g.hostId : g.naam;
    Rij::Inhoud i;
    i.dichtheid = d.groepDicht;
    i.breedte = ZijbalkMaat::rij;
    i.actief = d.filter == doel;
    i.groep = true;
    i.peer = true;
    i.puntKleur = Kleur::hex(getoondHex(g.kleur));
    i.puntHoek = 2;
    i.naam = naam;
    i.gewicht = Gewicht::semibold;
    // The Mac's name is the operator's: never through the translator.
    i.hulp = naam;
    i.iconen = false;
    Rij* r = p.rij;
    r->zet(i);
    r->tik = [this, doel] { m_staat.panelen().filter = doel; };
    r->dubbel = nullptr;
    p.bewerkt = false;
    zetPlek(d, p, 8, 2);
}

// A group section: its header (or the group form) and its members.
void Zijbalk::groepSectie(Doorgang& d, const ZijbalkStaat::Groep& g, bool eerste, bool voorbeeld)
{
    const int top = d.y;
    QList<QWidget*> widgets;
    const QSet<QString> leden(g.kanalen.cbegin(), g.kanalen.cend());
    QList<ZijbalkWaarden::KanaalItem> ledenItems;
    for (const ZijbalkWaarden::KanaalItem& k : d.items)
        if (leden.contains(k.id))
            ledenItems.append(k);
    const bool metChat = leden.contains(chatLid);
    QList<const SchermStaat::PeerGroep*> peerChats;
    for (const SchermStaat::PeerGroep& p : d.verbonden)
        if (leden.contains(QStringLiteral("chat:") + p.hostId))
            peerChats.append(&p);
    const int aantal = int(ledenItems.size()) + (metChat ? 1 : 0) + int(peerChats.size());
    const bool dicht = d.ingeklapt.contains(g.id);

    if (!voorbeeld && d.bewerkGroep == g.id)
        toonFormulier(d, g.id, plek(QStringLiteral("groep:") + g.id).rij, widgets);
    else
        groepKop(d, g, aantal, dicht, ledenItems, eerste, voorbeeld, widgets);

    if (!dicht) {
        const int x = 8 + ZijbalkMaat::inspringing;
        for (const ZijbalkWaarden::KanaalItem& k : ledenItems)
            kanaalRij(d, {QStringLiteral("g:") + g.id, k.id, k.naam, k.kleur, k.ok, ZijbalkMaat::lid, nullptr, {}}, x,
                      &widgets);
        if (metChat)
            chatRij(d, rijSleutel(QStringLiteral("g:") + g.id, chatLid), ZijbalkMaat::lid, x, &widgets);
        // Grouped peer chats stand inside their group: without this they would have no row at all.
        for (const SchermStaat::PeerGroep* p : peerChats)
            peerChatRij(d, rijSleutel(QStringLiteral("g:") + g.id, QStringLiteral("chat:") + p->hostId), *p,
                        ZijbalkMaat::lid, x, &widgets);
    }
    for (QWidget* w : widgets) {
        w->setAttribute(Qt::WA_TransparentForMouseEvents, voorbeeld);
        zetDekking(w, d.gesleept == g.id ? 0.4 : 1);
    }
    const QRect vak(8, top, ZijbalkMaat::rij, d.y - top);
    if (!voorbeeld)
        m_secties.append({g.id, vak});
    if (!voorbeeld && d.erboven == g.id && d.gesleept != g.id) {
        const bool vanBoven = sleepKomtVan(g.id);
        m_dropStreep->setGeometry(vak.left(), vanBoven ? vak.bottom() + 1 : vak.top() - 2, vak.width(), 2);
        m_dropStreep->show();
        m_dropStreep->raise();
    }
}

// The group form in place of its group's header.
void Zijbalk::toonFormulier(Doorgang& d, const QString& groepId, Rij* kop, QList<QWidget*>& widgets)
{
    if (m_maker && (m_formulierVoor != groepId || !m_formulier)) {
        if (m_formulier) {
            m_formulier->hide();
            m_formulier->deleteLater();
        }
        m_formulier = m_maker(m_staat, groepId, this);
        m_formulierVoor = groepId;
    }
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
    QStringList ids;
    for (const ZijbalkWaarden::KanaalItem& k : leden)
        ids.append(k.id);
    i.strip.signaal = d.waarden.signaalBron(QList<std::optional<QString>>(ids.cbegin(), ids.cend()),
                                            gemapt ? Kleur::hex(*gemapt) : d.accent, d.waarden.reserve(ids));
    i.strip.tandwiel = true;
    i.strip.tandwielHulp = Teksten::tekst("sidebar.groepBewerken");
    i.strip.taal = d.taal;
    kop->zet(i);
    const QString id = g.id;
    const ZijbalkStaat::Groep groep = g;
    kop->tik = [this, id] { m_staat.panelen().filter = QStringLiteral("g:") + id; };
    kop->dubbel = [this, groep] { m_staat.zijbalk().beginGroepBewerken(groep); };
    kop->iconen()->tandwielActie = kop->dubbel;
    kop->iconen()->klap = [this, id] { m_staat.zijbalk().wisselGroepIngeklapt(id); };
    TourDoel::zet(kop, eerste ? std::optional<QString>(QStringLiteral("groep-kop")) : std::nullopt);
    kop->setAttribute(Qt::WA_TransparentForMouseEvents, voorbeeld);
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

// The connected Macs' channels, each Mac's under its name, then their chats that no group holds.
void Zijbalk::werkAndereMacsBij(Doorgang& d)
{
    const QMap<QString, QString>& namen = m_staat.zijbalk().kanaalNamen();
    const QMap<QString, QString>& kleuren = m_staat.zijbalk().kanaalKleuren();
    for (const SchermStaat::PeerGroep& g : d.verbonden) {
        peerKop(d, g);
        for (const ZijbalkStaat::Kanaal& k : g.kanalen)
            kanaalRij(d, {QStringLiteral("peer:") + g.hostId, k.id, namen.value(k.id, k.naam),
                          getoondHex(kleuren.value(k.id, k.kleur)), k.apparaatOK, ZijbalkMaat::rij, &g, {}},
                      8, nullptr);
    }
    for (const SchermStaat::PeerGroep& g : d.verbonden)
        if (!d.gegroepeerd.contains(QStringLiteral("chat:") + g.hostId))
            peerChatRij(d, QStringLiteral("peerchat:") + g.hostId, g, ZijbalkMaat::rij, 8, nullptr);
}

// The add area, or the form of a new group in its place; an old form goes.
void Zijbalk::werkToevoegBij(Doorgang& d)
{
    if (d.bewerkGroep == QStringLiteral("new")) {
        m_toevoeg->hide();
        if (m_maker && (m_formulierVoor != QStringLiteral("new") || !m_formulier)) {
            if (m_formulier) {
                m_formulier->hide();
                m_formulier->deleteLater();
            }
            m_formulier = m_maker(m_staat, std::nullopt, this);
            m_formulierVoor = QStringLiteral("new");
        }
        if (m_formulier) {
            m_reeks.append(m_formulier);
            m_formulier->move(8, d.y);
            m_formulier->show();
            d.y += m_formulier->height();
        }
    } else {
        m_kanaalKnop->zetTekst(Teksten::tekst("sidebar.kanaal"));
        m_kanaalKnop->setToolTip(Teksten::tekst("sidebar.kanaalViaAudio"));
        m_groepKnop->zetTekst(Teksten::tekst("sidebar.groep"));
        m_groepKnop->setToolTip(Teksten::tekst("sidebar.groepToevoegen"));
        d.y += 8;
        m_toevoeg->setGeometry(8, d.y, ZijbalkMaat::rij, int(Knoppen::toevoeg().hoogte));
        m_toevoeg->show();
        m_reeks.append(m_toevoeg);
        d.y += int(Knoppen::toevoeg().hoogte) + 4;
    }
    // The form goes once the state no longer holds it open here.
    if (m_formulier && (!d.bewerkGroep || *d.bewerkGroep != m_formulierVoor)) {
        m_formulier->hide();
        m_formulier->deleteLater();
        m_formulier = nullptr;
        m_formulierVoor.clear();
    }
}

std::pair<int, int> Zijbalk::band(double extra) const
{
    if (!m_scroll || !m_scroll->viewport()->isAncestorOf(this))
        return {INT_MIN, INT_MAX};
    const QWidget* zicht = m_scroll->viewport();
    const int boven = mapFrom(zicht, QPoint(0, 0)).y();
    const int marge = int(std::ceil(zicht->height() * extra));
    return {boven - marge, boven + zicht->height() + marge};
}

void Zijbalk::volgZicht()
{
    const auto [boven, onder] = band(0);
    if ((boven < m_band.first || onder > m_band.second) && m_volger)
        m_volger->voerUit();
}

void Zijbalk::ordenToetsen(const QList<QWidget*>& reeks)
{
    const QList<QPointer<QWidget>> nu(reeks.cbegin(), reeks.cend());
    if (nu != m_geordend) {
        m_geordend = nu;
        // Every row in its place, the stops of later passes included.
        for (QWidget* w : reeks)
            if (w == m_kop || alsEigenWidget<Rij>(w))
                w->setFocusPolicy(Qt::TabFocus);
        ToetsStop::zetVolgorde(reeks);
    }
    QWidget* stop = nullptr;
    QWidget* focus = QApplication::focusWidget();
    if (focus && (focus == m_kop || alsEigenWidget<Rij>(focus)) && reeks.contains(focus))
        stop = focus;
    for (QWidget* w : reeks)
        if (auto* r = alsEigenWidget<Rij>(w); !stop && r && r->inhoud().actief)
            stop = r;
    zetStop(stop ? stop : m_kop);
}

void Zijbalk::zetStop(QWidget* stop)
{
    // The stop comes right after the header, wherever the screen's order put the row.
    m_kop->setFocusPolicy(Qt::TabFocus);
    if (stop != m_kop) {
        stop->setFocusPolicy(Qt::TabFocus);
        QWidget::setTabOrder(m_kop, stop);
    }
    m_kop->setFocusPolicy(stop == m_kop ? Qt::TabFocus : Qt::NoFocus);
    for (const Plek& p : std::as_const(m_plekken))
        if (p.rij)
            p.rij->setFocusPolicy(p.rij == stop ? Qt::TabFocus : Qt::NoFocus);
}

void Zijbalk::gaNaar(const QString& sleutel)
{
    const auto doel = [this, &sleutel]() -> QWidget* {
        if (sleutel.isEmpty())
            return m_kop;
        const auto it = m_plekken.constFind(sleutel);
        QWidget* w = it == m_plekken.cend() ? nullptr : getoond(*it);
        return w && !w->isHidden() ? w : nullptr;
    };
    // Into view first: a row out of the built band is built by the pass that follows.
    const QRect vak = sleutel.isEmpty() ? m_kop->geometry() : m_plekVak.value(sleutel);
    if (m_scroll && m_scroll->viewport()->isAncestorOf(this)) {
        const QWidget* zicht = m_scroll->viewport();
        const int boven = mapTo(zicht, vak.topLeft()).y();
        QScrollBar* balk = m_scroll->verticalScrollBar();
        if (boven < 0)
            balk->setValue(balk->value() + boven);
        else if (boven + vak.height() > zicht->height())
            balk->setValue(balk->value() + boven + vak.height() - zicht->height());
    }
    if (!doel() && m_volger)
        m_volger->voerUit();
    if (QWidget* w = doel())
        w->setFocus(Qt::TabFocusReason);
}

bool Zijbalk::toets(QWidget* rij, QKeyEvent* e)
{
    if (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    const QStringList alle = QStringList{QString()} + m_volgorde;
    const qsizetype i = alle.indexOf(rij == m_kop ? QString() : rij->objectName());
    auto* r = alsEigenWidget<Rij>(rij);
    switch (e->key()) {
    case Qt::Key_Up:
        if (i > 0)
            gaNaar(alle.at(i - 1));
        return true;
    case Qt::Key_Down:
        if (i >= 0 && i + 1 < alle.size())
            gaNaar(alle.at(i + 1));
        return true;
    case Qt::Key_Home:
        gaNaar(alle.first());
        return true;
    case Qt::Key_End:
        gaNaar(alle.last());
        return true;
    case Qt::Key_F2:
        if (r && r->dubbel)
            r->dubbel();
        return true;
    case Qt::Key_Left:
    case Qt::Key_Right:
        // Left folds an open group, Right opens a folded one.
        if (r && r->inhoud().strip.chevron && r->iconen()->klap
            && (e->key() == Qt::Key_Left) != r->inhoud().strip.ingeklapt)
            r->iconen()->klap();
        return true;
    default:
        return false;
    }
}

bool Zijbalk::eventFilter(QObject* o, QEvent* e)
{
    if ((e->type() == QEvent::KeyPress || e->type() == QEvent::FocusIn) && o->isWidgetType()
        && (o == m_kop || alsEigenWidget<Rij>(o))) {
        auto* w = static_cast<QWidget*>(o);
        if (e->type() == QEvent::FocusIn) {
            zetStop(w);
            return false;
        }
        return toets(w, static_cast<QKeyEvent*>(e));
    }
    if (m_scroll && o == m_scroll->viewport() && e->type() == QEvent::Resize)
        volgZicht();
    return QWidget::eventFilter(o, e);
}

void Zijbalk::moveEvent(QMoveEvent* e)
{
    QWidget::moveEvent(e);
    volgZicht();
}

void Zijbalk::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    volgScrollRond(m_scroll, this, this, [this] { volgZicht(); });
    volgZicht();
}
