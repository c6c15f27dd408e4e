/*
 * Draws the showfile window and turns its clicks, keys and drags into calls on one SFVensterStaat,
 * m_stand. The constructor builds the header, save bar, rail, list, detail column, footer and
 * dialogs, then sets up watchers that refresh a region when state it read has changed. Controls
 * change m_stand and the watchers carry the result back to the widgets, so the builders must run
 * first: the refresh methods use the widgets they make. The last focused control is remembered, to
 * give the keyboard back after a question closes. ShowfileVensterHouder makes and deletes the
 * window as the model mounts and unmounts it.
 */
#include "showfiles/view/ShowfileVenster.h"

#include "controls/model/DialoogVraag.h"
#include "controls/view/Bestandspaneel.h"
#include "controls/view/BevestigDialoog.h"
#include "controls/view/DialoogHouder.h"
#include "controls/view/Knop.h"
#include "controls/view/SFInvoer.h"
#include "controls/view/Streep.h"
#include "controls/view/Toegang.h"
#include "controls/view/ToetsStop.h"
#include "controls/view/VerzonkenKaart.h"
#include "controls/view/WebScroll.h"
#include "look/Beweging.h"
#include "look/Icoon.h"
#include "look/Kleur.h"
#include "look/Letter.h"
#include "look/Schaduw.h"
#include "look/TekstLijn.h"
#include "look/TekstStijl.h"
#include "observation/Waarneming.h"
#include "platform/Platform.h"
#include "showfiles/view/SFDetail.h"
#include "showfiles/view/SFLeeg.h"
#include "showfiles/view/SFRijen.h"
#include "showfiles/view/SFVensterKnoppen.h"
#include "texts/Teksten.h"

#include <QApplication>
#include <QDrag>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

const Schaduw vensterDichtbij{0, 2, 6, 0.35, 12};
const Schaduw vensterVer{0, 24, 60, 0.45, 12};

constexpr qreal paneelStraal = 12;
constexpr int railBreedte = 203;
constexpr int detailBreedte = 287;
// The layer takes a single show duration, so the constructor passes the longer of this one and the
// next: max(220, 180) = 220.
constexpr int toonDuurScrim = 180;
constexpr int toonDuurPaneel = 220;
constexpr int verbergDuur = 160;

Regel::Inhoud regelVan(const QString& tekst, const TekstStijl& stijl, QColor kleur)
{
    Regel::Inhoud in;
    in.tekst = tekst;
    in.zetStijl(stijl);
    in.kleur = kleur;
    return in;
}

constexpr TekstStijl vensterTitel {.grootte = 15, .gewicht = Gewicht::semibold, .regelhoogte = 21, .spatiering = -0.15};
constexpr TekstStijl vensterKlein {.grootte = 11, .regelhoogte = 15.4};
constexpr TekstStijl vensterVraag {.grootte = 12, .regelhoogte = 16.8};

QString hoofdmapNaam(const SFVensterStaat& s)
{
    const QString stuk = s.hoofdmapStuk();
    return stuk.isEmpty() ? Teksten::tekst("showfiles.vensterHoofdmap") : stuk;
}

// The folder the bar saves to: the one a save under way goes to, else the chosen one.
QString mapLabel(const SFVensterStaat& s, const std::optional<QString>& onderweg)
{
    // Two kinds of empty meet here. No value in onderweg means no save is under way, so the chosen
    // folder counts; an empty string means a save to the main folder, which must not fall through
    // to doelMap(). With "" under way and "Shows/2024" chosen, the label is still the main
    // folder's name.
    const auto doel = onderweg ? (onderweg->isEmpty() ? std::nullopt : onderweg) : s.doelMap();
    return doel ? Showfile::mapWeergave(*doel) : hoofdmapNaam(s);
}

const char* bewaarKnopSleutel(bool controle, bool bezig)
{
    // The check comes before the save when both flags are set. verversBalk and the language
    // handler both ask here, so they agree on the button's text.
    return controle ? "showfiles.vensterControleert" : (bezig ? "modals.opslaanBusy" : "modals.opslaanBtn");
}

QString laatsteStuk(const QString& pad)
{
    // Empty pieces from doubled or trailing slashes are dropped: "Shows/2024/" gives "2024". A
    // path without pieces, such as "" or "/", comes back as it was.
    const QStringList stukken = pad.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    return stukken.isEmpty() ? pad : stukken.last();
}

// The panel's surface: the rounded fill and its border; it keeps its clicks from the scrim.
class VensterPaneel : public VerzonkenKaart {
public:
    explicit VensterPaneel(QWidget* ouder)
        : VerzonkenKaart(paneelStraal, ouder, Kleur::randSterk)
    {
    }

protected:
    // Qt passes an ignored mouse event on to the parent widget, here the layer itself; accepting
    // both press and release ends the click in the panel.
    void mousePressEvent(QMouseEvent* e) override { e->accept(); }
    void mouseReleaseEvent(QMouseEvent* e) override { e->accept(); }
};

// A plain fill behind a part of the panel.
class Vlak : public QWidget {
public:
    Vlak(Icoon::KleurBron kleur, QWidget* ouder = nullptr)
        : QWidget(ouder)
        , m_kleur(std::move(kleur))
    {
        volgThema(this);
    }

protected:
    // The colour is a function called at paint time, so a repaint after a theme change is enough
    // to show the new one.
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), m_kleur()); }

private:
    Icoon::KleurBron m_kleur;
};

// The overwrite prompt's frame: the floating fill with a caution border.
class VraagVlak : public QWidget {
public:
    explicit VraagVlak(QWidget* ouder = nullptr)
        : QWidget(ouder)
    {
        volgThema(this);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(Kleur::let_op(), 1));
        p.setBrush(Kleur::zweef());
        // The half-pixel inset puts the middle of the 1-pixel pen on the middle of the outer
        // pixels: a width of 100 runs from 0.5 to 99.5. Without it half the border would fall
        // outside the widget and be cut off.
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 4.5, 4.5);
    }
};

// A vertical line in the border colour.
class Staander : public QWidget {
public:
    explicit Staander(QWidget* ouder = nullptr)
        : QWidget(ouder)
    {
        setFixedWidth(1);
        volgThema(this);
    }

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), Kleur::rand()); }
};

// Gives no value for a drag without our own type, even if it carries text, because DragEnter looks
// at text alone. The id is UTF-8, as sleepInhoud writes it.
std::optional<QString> meegegevenId(const QMimeData* data)
{
    if (!data || !data->hasFormat(ShowfileVenster::mimeType()))
        return std::nullopt;
    return QString::fromUtf8(data->data(ShowfileVenster::mimeType()));
}

} // namespace

// ---- ShowfileVenster

ShowfileVenster::ShowfileVenster(ShowfileStaat& showfiles, QWidget* ouder)
    : PaneelLaag({.toonDuur = std::max(toonDuurPaneel, toonDuurScrim), .verbergDuur = verbergDuur,
                  .dichtbij = vensterDichtbij, .ver = vensterVer},
                 ouder)
    , m_stand(showfiles)
{
    setObjectName(QStringLiteral("showfileVenster"));
    // It holds the keyboard for Escape when no control has it, but is no stop for Tab.
    setFocusPolicy(Qt::ClickFocus);
    // Holding the keyboard itself as it comes up, it is read by its title.
    const auto noem = [this] { setAccessibleName(Teksten::tekst("modals.showfilesKop")); };
    noem();
    volgTaal(this, noem);

    auto* paneel = new VensterPaneel(this);
    auto* stapel = new QVBoxLayout(paneel);
    // One pixel on each side keeps the contents off the border that the panel paints.
    stapel->setContentsMargins(1, 1, 1, 1);
    stapel->setSpacing(0);
    stapel->addWidget(bouwKop());
    stapel->addWidget(new Streep);
    stapel->addWidget(bouwBewaarBalk());
    stapel->addWidget(new Streep);

    auto* kolommen = new QHBoxLayout;
    kolommen->setContentsMargins(0, 0, 0, 0);
    kolommen->setSpacing(0);
    kolommen->addWidget(bouwRail());
    kolommen->addWidget(new Staander);
    m_lijstScroll = new WebScroll(false);
    m_lijstScroll->setFocusPolicy(Qt::NoFocus);
    m_lijst = new SFLijstVlak(m_stand, m_lijstScroll);
    // The list reports the start of a drag and the window runs it, because the drag has to be
    // announced to m_stand and closed off there afterwards.
    m_lijst->bijSleepStart = [this](SFRij* rij, const QString& id) { sleep(rij, id); };
    m_lijstScroll->zetInhoud(m_lijst);
    kolommen->addWidget(m_lijstScroll, 1);
    kolommen->addWidget(new Staander);
    auto* detailKolom = new QWidget;
    detailKolom->setFixedWidth(detailBreedte);
    m_detailStapel = new QVBoxLayout(detailKolom);
    m_detailStapel->setContentsMargins(0, 0, 0, 0);
    m_detailStapel->setSpacing(0);
    kolommen->addWidget(detailKolom);
    stapel->addLayout(kolommen, 1);

    stapel->addWidget(new Streep);
    stapel->addWidget(bouwVoet());
    bouwDialogen();

    zetPaneel(paneel);

    new Waarneming::Volger(this, [this] {
        // Read before the guard on the next line, so this value is what the watcher follows;
        // whatever zetOpen reads is no reason to run again. The other watchers and refresh methods
        // keep the same order: first read, then guard, then write.
        const bool open = m_stand.showfiles().showfilesOpen();
        Waarneming::ZonderVolgen stil;
        zetOpen(open);
    });
    // Each region has its own watcher, so a change reruns just the regions whose refresh read it.
    new Waarneming::Volger(this, [this] { verversBalk(); });
    new Waarneming::Volger(this, [this] { verversRail(); });
    new Waarneming::Volger(this, [this] {
        // The refresh itself is followed; the key order is then set again under the guard, since
        // the list is one of its stops.
        m_lijst->ververs();
        Waarneming::ZonderVolgen stil;
        ordenToetsen();
    });
    new Waarneming::Volger(this, [this] { m_lijst->volgKeuze(); });
    new Waarneming::Volger(this, [this] { verversDetail(); });
    new Waarneming::Volger(this, [this] { verversVoet(); });
    // Ctrl+S without a name opens the window to ask for one: the field takes
    // the keyboard, and the request is used up, or every later opening would
    // do the same.
    // A rail row the keyboard comes to scrolls into sight.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* nu) {
        // Focus that goes nowhere or to another part of the program is passed over, so
        // m_laatsteFocus keeps the last control inside this window.
        if (!nu || !isAncestorOf(nu))
            return;
        if (m_railScroll->widget() && m_railScroll->widget()->isAncestorOf(nu))
            m_railScroll->ensureWidgetVisible(nu, 0, 4);
        // Focus inside either question is not remembered, because geefFocusTerug needs the control
        // that had it before the question came. isAncestorOf is false for the widget itself, hence
        // the separate comparison.
        const auto inVraag = [nu](DialoogHouder* h) {
            return h->dialoog() && (h->dialoog() == nu || h->dialoog()->isAncestorOf(nu));
        };
        if (!inVraag(m_verwijderDialoog) && !inVraag(m_mapWegDialoog)) {
            m_laatsteFocus = nu;
            // Keeps the part of m_detailId before the first line break: "abc\nx" gives "abc". It
            // is cleared when focus is outside the detail, so geefFocusTerug looks for a row only
            // if the keyboard was in the detail last.
            m_laatsteDetail = m_detail && m_detail->isAncestorOf(nu) ? m_detailId.section(QLatin1Char('\n'), 0, 0) : QString();
        }
    });
    // A closed question would keep the keyboard on its hidden card, where the
    // window's Escape never comes.
    new Waarneming::Volger(this, [this] {
        const bool vraag = m_stand.bevestigVerwijder().has_value() || m_stand.bevestigMapWeg().has_value();
        Waarneming::ZonderVolgen stil;
        // Goes on only at the moment a question closes: exchange stores the new value and returns
        // the old one. Old true and new false passes; false to false, false to true and true to
        // true all return here.
        if (!std::exchange(m_vraagOp, vraag) || vraag)
            return;
        QPointer<ShowfileVenster> zelf(this);
        // Queued, so the focus is looked at after the current round of updates and not halfway
        // through it. By then the window may be gone, which is what zelf is for.
        QMetaObject::invokeMethod(
            this,
            [zelf] {
                if (zelf)
                    zelf->geefFocusTerug();
            },
            Qt::QueuedConnection);
    });
    // Takes over a waiting request for the keyboard: the counter goes up by one, so the name field
    // gets a number it has not had before, and the model is told the request is used. Zero or less
    // means nobody asked.
    const auto neemFocusVraag = [this] {
        ShowfileStaat& sf = m_stand.showfiles();
        if (sf.naamVeldFocus.ongevolgd() <= 0)
            return;
        m_naamVeld->zetFocusVraag(++m_focusGezien);
        sf.focusVraagGenomen();
    };
    // A request can be made before this window exists, as when saving opens it, so it is looked at
    // once here; the watcher below takes those that come later.
    neemFocusVraag();
    new Waarneming::Volger(this, [this, neemFocusVraag] {
        if (m_stand.showfiles().naamVeldFocus() <= 0)
            return;
        Waarneming::ZonderVolgen stil;
        neemFocusVraag();
    });
}

ShowfileVenster::~ShowfileVenster() = default;

QWidget* ShowfileVenster::bouwKop()
{
    auto* kop = new QWidget;
    auto* rij = new QHBoxLayout(kop);
    rij->setContentsMargins(22, 17, 22, 17);
    rij->setSpacing(0);
    auto* titel = new Regel(regelVan(Teksten::tekst("modals.showfilesKop"), vensterTitel, Kleur::fg1()));
    Toegang::kop(titel);
    // The watcher belongs to the label and ends with it. It reads the text itself, so a new
    // language sets the title again.
    new Waarneming::Volger(titel, [titel] {
        titel->zet(regelVan(Teksten::tekst("modals.showfilesKop"), vensterTitel, Kleur::fg1()));
    });
    rij->addWidget(titel, 0, Qt::AlignVCenter);
    rij->addStretch();
    m_sluit = new Knop(QString(), Knoppen::paneelIcoon(), {.icoon = QStringLiteral("x"), .icoonMaat = 17},
                       [this] { m_stand.sluit(); });
    m_sluit->setObjectName(QStringLiteral("showfilesSluiten"));
    const auto noem = [this] {
        m_sluit->setAccessibleName(Teksten::tekst("modals.sluiten"));
        m_sluit->setToolTip(Teksten::tekst("modals.sluiten"));
    };
    noem();
    volgTaal(m_sluit, noem);
    rij->addWidget(m_sluit);
    return kop;
}

QWidget* ShowfileVenster::bouwBewaarBalk()
{
    auto* balk = new Vlak(Kleur::bg);
    auto* stapel = new QVBoxLayout(balk);
    stapel->setContentsMargins(22, 11, 22, 11);
    stapel->setSpacing(6);

    auto* rij = new QHBoxLayout;
    rij->setSpacing(8);
    m_naamVeld = new SFInvoer({.plaatshouder = Teksten::tekst("modals.naamPlaceholder"),
                               .naam = Teksten::tekst("modals.showfileNaamVeld"),
                               .letter = Letter::systeem(12.5),
                               .inspringing = 12,
                               .focusVraag = 0,
                               .hoogte = 28});
    m_naamVeld->setObjectName(QStringLiteral("showfileNaam"));
    m_naamVeld->bijTekst = [this](const QString& t) { m_stand.typNaam(t); };
    m_naamVeld->bijEnter = [this](bool) { m_stand.opslaan(); };
    // Escape in the field takes back what was typed there and leaves it;
    // only an Escape after that closes the window.
    m_naamVeld->bijFocus = [this](bool aan) {
        if (aan)
            m_naamBijFocus = m_stand.naam.ongevolgd();
    };
    m_naamVeld->bijEsc = [this] {
        // With "Tour" kept from when the field got focus and "Tour 2" typed since, typNaam puts
        // "Tour" back. An unchanged name is not passed on, so Escape alone does not count as
        // typing. After this the window holds the keyboard and its keyPressEvent gets the next
        // Escape.
        if (m_stand.naam.ongevolgd() != m_naamBijFocus)
            m_stand.typNaam(m_naamBijFocus);
        setFocus(Qt::OtherFocusReason);
    };
    rij->addWidget(m_naamVeld, 1);
    m_bewaar = new Knop(Teksten::tekst("modals.opslaanBtn"), Knoppen::primair(), {},
                        [this] { m_stand.opslaan(); });
    rij->addWidget(m_bewaar);
    stapel->addLayout(rij);

    auto* doel = new QHBoxLayout;
    doel->setSpacing(6);
    auto* opslaanIn = new Regel(regelVan(Teksten::tekst("modals.opslaanIn"), vensterKlein, Kleur::fg3()));
    doel->addWidget(opslaanIn);
    auto* mapRij = new QHBoxLayout;
    mapRij->setSpacing(4);
    mapRij->addWidget(new Icoon(QStringLiteral("folder"), 11, Kleur::fg2));
    m_doelLabel = new Regel(regelVan(QString(), vensterKlein, Kleur::fg2()));
    mapRij->addWidget(m_doelLabel);
    doel->addLayout(mapRij);
    doel->addStretch();
    stapel->addLayout(doel);
    volgTaal(opslaanIn, [opslaanIn] {
        opslaanIn->zet(regelVan(Teksten::tekst("modals.opslaanIn"), vensterKlein, Kleur::fg3()));
    });

    m_vraag = new VraagVlak;
    auto* vraag = new QVBoxLayout(m_vraag);
    vraag->setContentsMargins(12, 10, 12, 10);
    vraag->setSpacing(7);
    m_vraagTekst = new Regel(regelVan(QString(), vensterVraag, Kleur::fg1()));
    vraag->addWidget(m_vraagTekst);
    auto* knoppen = new QHBoxLayout;
    knoppen->setSpacing(7);
    auto* annuleer = new Knop(Teksten::tekst("modals.annulerenKlein"), Knoppen::secundair(), {},
                              [this] { m_stand.annuleerVervang(); });
    m_vervang = new Knop(Teksten::tekst("modals.vervangen"), Knoppen::secundair(),
                         {.kleur = Kleur::let_op}, [this] { m_stand.vervang(); });
    knoppen->addWidget(annuleer);
    knoppen->addWidget(m_vervang);
    knoppen->addStretch();
    vraag->addLayout(knoppen);
    m_vraag->hide();
    stapel->addWidget(m_vraag);
    volgTaal(m_vraag, [this, annuleer] {
        annuleer->zetTekst(Teksten::tekst("modals.annulerenKlein"));
        m_vervang->zetTekst(Teksten::tekst("modals.vervangen"));
        // The Save label depends on the language and on both flags, so it is worked out again
        // here. Setting the plain text would wipe out the busy text if the language changed during
        // a check or a save.
        m_bewaar->zetTekst(
            Teksten::tekst(bewaarKnopSleutel(m_stand.controleBezig.ongevolgd(), m_stand.bewaarBezig.ongevolgd())));
    });
    return balk;
}

// All state is read into locals before the guard, so the bar follows each of these values; what
// the setters below read is not followed. Move a read below the guard and the bar no longer
// refreshes when that value changes.
void ShowfileVenster::verversBalk()
{
    const QString naam = m_stand.naam();
    const QString label = mapLabel(m_stand, m_stand.bewaarDoel());
    const bool vraag = m_stand.overschrijfId().has_value();
    const bool controle = m_stand.controleBezig();
    const bool bezig = m_stand.bewaarBezig() || controle;
    const QString knopTekst = Teksten::tekst(bewaarKnopSleutel(controle, m_stand.bewaarBezig()));
    Waarneming::ZonderVolgen stil;
    // While the user types, field and state already agree and the field is left alone. It is
    // written only when the change came from the state, such as a name cleared after its save.
    if (m_naamVeld->tekst() != naam)
        m_naamVeld->zetTekst(naam);
    m_bewaar->zetTekst(knopTekst);
    // Save is off during a check or a save, and also for a name of which nothing is left once the
    // white space around it is gone: "   " counts as no name.
    m_bewaar->zetUit(bezig || zonderRandWit(naam).isEmpty());
    m_doelLabel->zet(regelVan(label, vensterKlein, Kleur::fg2()));
    if (vraag) {
        QString zin = Teksten::tekst("showfiles.vensterBestaatAl");
        zin.replace(QStringLiteral("{1}"), zonderRandWit(naam));
        zin.replace(QStringLiteral("{2}"), label);
        m_vraagTekst->zet(regelVan(zin, vensterVraag, Kleur::fg1()));
    }
    // Taken before setVisible changes it. isHidden tells whether the question itself was hidden,
    // whatever its parents do, whereas isVisible would also be false when just the window is off
    // screen.
    const bool wasGesteld = !m_vraag->isHidden();
    m_vraag->setVisible(vraag);
    // Answered or cancelled, the keyboard goes back to Save that asked: from
    // the question, or from the panel a click on its Cancel gave it to.
    if (wasGesteld && !vraag && isVisible()) {
        QWidget* f = QApplication::focusWidget();
        // Focus anywhere else, for instance in the name field because the user went on typing
        // there, is left where it is.
        if (!f || f == this || m_vraag->isAncestorOf(f))
            m_bewaar->setFocus(Qt::OtherFocusReason);
    }
}

QWidget* ShowfileVenster::bouwRail()
{
    auto* scroll = new WebScroll(false);
    m_railScroll = scroll;
    // The keyboard goes to the rows; the scroll follows it.
    scroll->setFocusPolicy(Qt::NoFocus);
    scroll->setFixedWidth(railBreedte);
    auto* inhoud = new QWidget;
    m_railStapel = new QVBoxLayout(inhoud);
    m_railStapel->setContentsMargins(8, 10, 8, 10);
    m_railStapel->setSpacing(1);
    m_railStapel->setAlignment(Qt::AlignTop);
    m_alleItem = new SFRailItem(QStringLiteral("archive"), QString(), QStringLiteral("0"), true, false,
                                [this] { m_stand.kiesMap(SFVensterStaat::alle()); });
    m_geenItem = new SFRailItem(QStringLiteral("folder"), QString(), QStringLiteral("0"), false, false,
                                [this] { m_stand.kiesMap(SFVensterStaat::geen()); });
    // The item for all showfiles is no drop target, since it stands for no single folder; this one
    // and the folder rows are.
    maakDropDoel(m_geenItem, SFVensterStaat::geen());
    m_scheiding = new SFScheiding;
    m_nieuweMapKnop = new SFNieuweMapKnop(QString(), [this] { m_stand.openNieuweMap(); });
    m_nieuweMapHouder = new QWidget;
    auto* veldRand = new QVBoxLayout(m_nieuweMapHouder);
    veldRand->setContentsMargins(2, 2, 2, 2);
    // The request number starts at 1 here. verversRail raises it at an opening, so the first asks
    // with 2 and the next with 3.
    m_nieuweMapVeld = new SFInvoer({.letter = Letter::systeem(11), .inspringing = 10, .focusVraag = 1, .hoogte = 28});
    m_nieuweMapVeld->bijTekst = [this](const QString& t) { m_stand.typNieuweMap(t); };
    m_nieuweMapVeld->bijEnter = [this](bool) { m_stand.maakMap(m_stand.nieuweNaam.ongevolgd()); };
    m_nieuweMapVeld->bijEsc = [this] { m_stand.sluitNieuweMap(); };
    m_nieuweMapVeld->bijFocus = [this](bool bewerkt) { m_stand.verlaatNieuweMap(bewerkt); };
    veldRand->addWidget(m_nieuweMapVeld);
    m_nieuweMapHouder->hide();
    for (QWidget* w : std::initializer_list<QWidget*>{m_alleItem, m_geenItem, m_scheiding})
        m_railStapel->addWidget(w);
    m_railStapel->addWidget(m_nieuweMapKnop);
    m_railStapel->addWidget(m_nieuweMapHouder);
    // The folders stand between the fixed items above and the new-folder controls.
    m_mapRijen = SleutelRijen<QString, SFMapRij>(m_railStapel, 3);
    scroll->zetInhoud(inhoud);
    return scroll;
}

void ShowfileVenster::verversRail()
{
    const QString gekozen = m_stand.gekozenMap();
    const auto drop = m_stand.dropDoel();
    const QList<Showfile::MapKnoop> rijen = m_stand.mapRijen();
    const QSet<QString> dicht = m_stand.ingeklapt();
    const int totaal = int(m_stand.showfiles().showfiles().size());
    const bool geenItem = m_stand.heeftGeenMapItem();
    const int zonder = int(m_stand.zonderMap().size());
    const QString hoofdmap = hoofdmapNaam(m_stand);
    const bool nieuwOpen = m_stand.nieuwOpen();
    const bool naamOngeldig = m_stand.nieuweNaamOngeldig();
    const auto doel = m_stand.doelMap();
    // The counts are read before the guard, so the rail also refreshes when a file changes folder
    // while the tree stays the same. Entry i belongs to rijen[i].
    QList<int> aantallen;
    for (const Showfile::MapKnoop& k : rijen)
        aantallen.append(m_stand.aantalIn(k.pad));
    const QString knopTekst = Teksten::tekst(doel ? "modals.nieuweSubmap" : "modals.nieuweMapRail");
    QString plaatshouder = Teksten::tekst("modals.mapnaamRail");
    // The placeholder names just the last piece of the parent folder: for "Shows/2024" the {1}
    // becomes "2024".
    if (doel)
        plaatshouder = Teksten::tekst("showfiles.vensterSubmapIn").replace(QStringLiteral("{1}"), laatsteStuk(*doel));
    const QString alleNaam = Teksten::tekst("modals.alleShowfiles");
    Waarneming::ZonderVolgen stil;

    m_alleItem->zet(alleNaam, Teksten::aantal(totaal), gekozen == SFVensterStaat::alle(), false);
    m_geenItem->zet(hoofdmap, Teksten::aantal(zonder), gekozen == SFVensterStaat::geen(),
                    drop == SFVensterStaat::geen());
    m_geenItem->setVisible(geenItem);
    m_scheiding->setVisible(!rijen.isEmpty());

    // Rows are kept by path; only their order in the stack follows the tree.
    QStringList volgorde;
    // Maps a path to its index in rijen, because the row factory below is handed a path but needs
    // the node and its count.
    QHash<QString, qsizetype> plek;
    for (qsizetype i = 0; i < rijen.size(); ++i) {
        volgorde.append(rijen[i].pad);
        plek.insert(rijen[i].pad, i);
    }
    // Paths whose row is made in this round. Such a row got its values through its constructor, so
    // the loop after volg skips it and updates only the rows that were kept.
    QSet<QString> nieuw;
    m_mapRijen.volg(volgorde, [&](const QString& pad) {
        const qsizetype i = plek.value(pad);
        // The callbacks hold a copy of the path, as the row lives on after this call. That copy
        // stays right because a row is kept for the same path, whatever index the path moves to.
        auto* rij = new SFMapRij(
            rijen[i], !dicht.contains(pad), gekozen == pad, drop == pad, aantallen[i],
            [this, pad] { m_stand.kiesMap(pad); }, [this, pad] { m_stand.wisselIngeklapt(pad); },
            [this, pad] { m_stand.vraagMapWeg(pad); });
        maakDropDoel(rij, pad);
        nieuw.insert(pad);
        return rij;
    });
    for (qsizetype i = 0; i < rijen.size(); ++i) {
        const Showfile::MapKnoop& k = rijen[i];
        if (!nieuw.contains(k.pad))
            m_mapRijen.rij(k.pad)->zet(k, !dicht.contains(k.pad), gekozen == k.pad, drop == k.pad, aantallen[i]);
    }
    m_mapRijen.plaats(true);
    // A row made just now has no place in the Tab order yet.
    if (!nieuw.isEmpty())
        ordenToetsen();
    m_nieuweMapKnop->zetTekst(knopTekst);
    m_nieuweMapKnop->setVisible(!nieuwOpen);
    SFInvoer::Opties o = m_nieuweMapVeld->opties();
    if (o.plaatshouder != plaatshouder) {
        o.plaatshouder = plaatshouder;
        o.naam = Teksten::tekst("modals.mapnaamVeld");
        m_nieuweMapVeld->zetOpties(o);
    }
    if (m_nieuweMapVeld->tekst() != m_stand.nieuweNaam.ongevolgd())
        m_nieuweMapVeld->zetTekst(m_stand.nieuweNaam.ongevolgd());
    m_nieuweMapVeld->zetOngeldig(naamOngeldig);
    if (nieuwOpen != m_nieuweMapHouder->isVisible()) {
        m_nieuweMapHouder->setVisible(nieuwOpen);
        // Each opening asks for the keyboard once.
        if (nieuwOpen)
            m_nieuweMapVeld->zetFocusVraag(m_nieuweMapVeld->opties().focusVraag + 1);
    }
}

QScrollArea* ShowfileVenster::lijstScroll() const
{
    return m_lijstScroll;
}

QStringList ShowfileVenster::getoondeMappen() const
{
    return m_mapRijen.volgorde();
}

QWidget* ShowfileVenster::nieuweMapVeld() const
{
    // Null while the field is closed, and also while the window itself is not shown, since
    // isVisible takes the parents into account.
    return m_nieuweMapHouder->isVisible() ? m_nieuweMapVeld : nullptr;
}

// Tries four places in turn: the present focus if it is on a visible control here that no modal
// question covers, then the list place of a showfile that has gone, then the nearest usable stop
// at or above the last focused control, and last the window itself.
void ShowfileVenster::geefFocusTerug()
{
    QWidget* nu = QApplication::focusWidget();
    if (nu && nu->isVisible() && isAncestorOf(nu) && !Toegang::modaalOver(nu))
        return;
    // The detail of a showfile deleted meanwhile: the row now in its place.
    if (!m_laatsteFocus && !m_laatsteDetail.isEmpty() && m_lijst->naarPlekVan(m_laatsteDetail))
        return;
    // A control shown only while its row has the keyboard (a folder's bin): that row.
    QWidget* doel = m_laatsteFocus;
    // Climbs until it meets a visible widget that Tab can reach. The window takes focus by click
    // only and would fail that test, so the loop stops at it by name. If the remembered control no
    // longer exists, the loop does not run and the window is taken below.
    while (doel && doel != this && !(doel->isVisible() && (doel->focusPolicy() & Qt::TabFocus)))
        doel = doel->parentWidget();
    if (!doel)
        doel = this;
    // A stop only the keys reach gets its ring back.
    doel->setFocus(doel->focusPolicy() == Qt::TabFocus ? Qt::TabFocusReason : Qt::OtherFocusReason);
}

void ShowfileVenster::ordenToetsen()
{
    // The footer is built after the rail, so until its button exists the chain has no end and is
    // not set.
    if (!m_importKnop)
        return;
    // The stops follow the window from left to right: the rail from top to bottom, the list, the
    // detail, then the import button. Folder rows come in the order that m_mapRijen shows them.
    QList<QWidget*> reeks{m_alleItem, m_geenItem};
    for (const QString& pad : m_mapRijen.volgorde())
        reeks.append(m_mapRijen.rij(pad));
    reeks << m_nieuweMapKnop << m_nieuweMapHouder << m_lijst << m_detail << m_importKnop;
    ToetsStop::zetVolgorde(reeks);
}

// The property ties the widget to its key, a folder path or geen(), and eventFilter reads it back.
// That way one filter serves all targets, and a new target needs no more than this call.
void ShowfileVenster::maakDropDoel(QWidget* w, const QString& sleutel)
{
    w->setAcceptDrops(true);
    w->setProperty("dropSleutel", sleutel);
    w->installEventFilter(this);
}

QWidget* ShowfileVenster::bouwVoet()
{
    auto* voet = new QWidget;
    auto* rij = new QHBoxLayout(voet);
    rij->setContentsMargins(22, 11, 22, 11);
    rij->setSpacing(10);
    auto* importKnop = new SFImportKnop(Teksten::tekst("modals.showfileImporteren"), [this] {
        // When kiesImport is set it is called in place of the file panel.
        if (kiesImport)
            kiesImport();
        else
            importeerPaneel();
    });
    volgTaal(importKnop, [importKnop] { importKnop->zetTekst(Teksten::tekst("modals.showfileImporteren")); });
    m_importKnop = importKnop;
    rij->addWidget(importKnop);
    // The status takes the rest of the row, drawn against its right edge.
    m_teller = new SFTeller(QString(), Kleur::fg3);
    rij->addWidget(m_teller, 1);
    return voet;
}

// All sources are read up front, though one line is shown, so the footer follows each of them.
void ShowfileVenster::verversVoet()
{
    const QString migratie = m_stand.showfiles().migratieMelding();
    const auto melding = m_stand.importMelding();
    const auto fout = m_stand.showfiles().bewaarFout();
    const auto foutBij = m_stand.showfiles().bewaarFoutBij();
    const int n = int(m_stand.showfiles().showfiles().size());
    QString tekst;
    Icoon::KleurBron kleur = Kleur::fg3;
    // The first that has something to say wins: migration, message, save error, then the count. A
    // save error therefore stays out of sight while a message is up, and shows once the message is
    // gone.
    if (!migratie.isEmpty()) {
        tekst = migratie;
        kleur = Kleur::signaal;
    } else if (melding) {
        tekst = melding->sleutel.isEmpty() ? melding->vrij
                                           : Teksten::tekst(melding->sleutel).replace(QStringLiteral("{1}"), melding->vrij);
        kleur = melding->fout ? Icoon::KleurBron(Kleur::live) : Icoon::KleurBron(Kleur::signaal);
    } else if (fout) {
        tekst = ShowfileStaat::foutRegel(foutBij, *fout);
        kleur = Kleur::live;
    } else {
        tekst = Teksten::telling("modals.showfilesMeervoud", n);
    }
    Waarneming::ZonderVolgen stil;
    m_teller->zet(tekst, kleur);
}

void ShowfileVenster::bouwDialogen()
{
    // Each host gets a function that gives its question while the state holds an id or path and no
    // value otherwise, and one for dismissing it. Opening and closing therefore go through the
    // state alone: nothing here shows or hides a dialog.
    SFVensterStaat* s = &m_stand;
    m_verwijderDialoog = new DialoogHouder(
        this,
        [s]() -> std::optional<DialoogVraag> {
            const auto id = s->bevestigVerwijder();
            if (!id)
                return std::nullopt;
            DialoogVraag v;
            v.titel = Teksten::tekst("modals.showfileVerwijderenTitel");
            v.tekst = Teksten::tekst("modals.showfileVerwijderenBody");
            // The button holds its own copy of the id, so it deletes the showfile the question was
            // asked about, whatever the state holds by the time it is pressed.
            v.ok = {Teksten::tekst("modals.verwijderen"), Kleur::live(), [s, id] { s->verwijderBevestigd(*id); }};
            return v;
        },
        [s] { s->annuleerVerwijder(); });
    m_mapWegDialoog = new DialoogHouder(
        this,
        [s]() -> std::optional<DialoogVraag> {
            const auto pad = s->bevestigMapWeg();
            if (!pad)
                return std::nullopt;
            DialoogVraag v;
            v.titel = Teksten::tekst("modals.mapVerwijderenTitel");
            v.tekst = Teksten::tekst("showfiles.vensterMapWegVraag")
                          .replace(QStringLiteral("{1}"), Showfile::mapWeergave(*pad))
                          .replace(QStringLiteral("{2}"), hoofdmapNaam(*s));
            v.ok = {Teksten::tekst("modals.mapVerwijderen"), Kleur::live(), [s, pad] { s->verwijderMapBevestigd(*pad); }};
            return v;
        },
        [s] { s->annuleerMapWeg(); });
}

QSize ShowfileVenster::paneelMaat(QSize scherm)
{
    // The smallest limit wins. A 1000 by 700 screen gives min(960, 920, 952) = 920 wide and
    // min(616, 660) = 616 high; at 800 by 600 it is 752 by 528. A screen narrower than 48 would
    // give a negative width, which the max below turns into 0.
    const qreal w = std::min({0.96 * scherm.width(), 920.0, scherm.width() - 48.0});
    const qreal h = std::min(0.88 * scherm.height(), 660.0);
    return {std::max(0, int(std::round(w))), std::max(0, int(std::round(h)))};
}

void ShowfileVenster::verschijnt()
{
    // Under a question that came first the keyboard stays with the question.
    if (open() && !m_naamVeld->focus() && !Toegang::modaalOver(this))
        setFocus(Qt::OtherFocusReason);
    // The listing is asked for again as the window appears; heropend, for a window that had not
    // gone yet, leaves it as it is.
    m_stand.showfiles().laadShowfiles();
}

void ShowfileVenster::heropend()
{
    // Opened again while it was still sliding shut: the keyboard comes along, as on its first showing.
    if (!m_naamVeld->focus() && !Toegang::modaalOver(this))
        setFocus(Qt::OtherFocusReason);
}

QRect ShowfileVenster::paneelPlek() const
{
    // Centres the panel in the layer: at 1000 by 700 the panel of 920 by 616 starts at x 40 and y
    // 42.
    const QSize maat = paneelMaat(size());
    return {(width() - maat.width()) / 2, (height() - maat.height()) / 2, maat.width(), maat.height()};
}

void ShowfileVenster::scrimGeklikt()
{
    m_stand.sluit();
}

bool ShowfileVenster::eventFilter(QObject* object, QEvent* e)
{
    // Events of the parent belong to the base class, which watches it too. Any other object counts
    // only if it carries the key that maakDropDoel set; without one the event goes on untouched.
    if (object == parent())
        return PaneelLaag::eventFilter(object, e);
    auto* w = qobject_cast<QWidget*>(object);
    const QVariant sleutel = w ? w->property("dropSleutel") : QVariant();
    if (!sleutel.isValid())
        return false;
    const QString k = sleutel.toString();
    switch (e->type()) {
    case QEvent::DragEnter: {
        auto* de = static_cast<QDragEnterEvent*>(e);
        // Only the presence of text is tested here; whether the drag is one of ours is decided at
        // the drop, through meegegevenId.
        if (!de->mimeData()->hasText())
            return false;
        de->acceptProposedAction();
        m_stand.zetDropDoel(k, true);
        return true;
    }
    // Qt sends a move or a leave to a widget that accepted the enter, so the contents are not
    // tested again.
    case QEvent::DragMove: static_cast<QDragMoveEvent*>(e)->acceptProposedAction(); return true;
    case QEvent::DragLeave: m_stand.zetDropDoel(k, false); return true;
    case QEvent::Drop: {
        auto* de = static_cast<QDropEvent*>(e);
        de->acceptProposedAction();
        m_stand.zetNeerOp(k, meegegevenId(de->mimeData()));
        return true;
    }
    default: return false;
    }
}

// The id goes in twice: under our own type, which the drop reads, and as text, without which
// DragEnter would turn the drag away. The caller owns the result; in sleep the QDrag takes it
// over.
QMimeData* ShowfileVenster::sleepInhoud(const QString& id)
{
    auto* data = new QMimeData;
    data->setData(mimeType(), id.toUtf8());
    data->setText(id);
    return data;
}

QPixmap ShowfileVenster::sleepBeeld(QWidget* rij, bool doorzichtig)
{
    if (doorzichtig)
        return rij->grab();
    // Without a compositor the see-through pixels of a drag image show as a
    // white box: the row is drawn on the colour it lies on in the list.
    const qreal schaal = std::max<qreal>(1, rij->devicePixelRatioF());
    // Made in device pixels: a row of 400 by 36 at a ratio of 1.5 gives an image of 600 by 54. The
    // ratio set on it makes it show at the row's own size.
    QPixmap beeld((QSizeF(rij->size()) * schaal).toSize());
    beeld.setDevicePixelRatio(schaal);
    beeld.fill(Kleur::verzonken());
    // DrawChildren without DrawWindowBackground keeps the row from painting a window background
    // over the fill.
    rij->render(&beeld, QPoint(), QRegion(), QWidget::DrawChildren);
    return beeld;
}

void ShowfileVenster::sleep(SFRij* rij, const QString& id)
{
    // Must come before the drag runs, because zetNeerOp moves a showfile only if the dropped id is
    // that of the drag under way.
    m_stand.sleepBegint(id);
    auto* drag = new QDrag(rij);
    drag->setMimeData(sleepInhoud(id));
    drag->setPixmap(sleepBeeld(rij, Platform::doorzichtigeVensters()));
    // The drag runs an event loop of its own, in which the window can be deleted; m_stand may be
    // touched afterwards only if zelf still points to it.
    QPointer<ShowfileVenster> zelf(this);
    if (sleepUitvoerder)
        sleepUitvoerder(drag);
    else
        drag->exec(Qt::MoveAction | Qt::CopyAction, Qt::MoveAction);
    // A drag that ended anywhere leaves nothing behind for a later drop.
    if (zelf)
        m_stand.sleepEindigt();
    drag->deleteLater();
}

void ShowfileVenster::importeerPaneel()
{
    auto* paneel = Bestandspaneel::nieuw(window(), Teksten::tekst("modals.showfileImporteren"));
    paneel->setFileMode(QFileDialog::ExistingFile);
    paneel->setNameFilter(QStringLiteral("JSON (*.json)"));
    paneel->setWindowModality(Qt::WindowModal);
    paneel->setAttribute(Qt::WA_DeleteOnClose);
    // The file panel hangs on the top-level window and does not block, so it can outlast this
    // widget, which ShowfileVensterHouder deletes at an unmount. A file chosen after that is
    // dropped.
    QPointer<ShowfileVenster> zelf(this);
    connect(paneel, &QFileDialog::fileSelected, paneel, [zelf](const QString& pad) {
        if (zelf && !pad.isEmpty())
            zelf->m_stand.importeerBestand(pad);
    });
    paneel->open();
}

void ShowfileVenster::exporteer(const Showfile& s)
{
    auto* paneel = Bestandspaneel::nieuw(window());
    paneel->setAcceptMode(QFileDialog::AcceptSave);
    paneel->setNameFilter(QStringLiteral("JSON (*.json)"));
    // A name typed without an extension gets this one: "Tour" becomes "Tour.json".
    paneel->setDefaultSuffix(QStringLiteral("json"));
    // Opens where the showfiles are, not in the folder the program started in.
    const QString map = m_stand.showfiles().showfilesMap.ongevolgd();
    if (!map.isEmpty())
        paneel->setDirectory(map);
    paneel->selectFile(ShowfileStaat::exportNaam(s));
    paneel->setWindowModality(Qt::WindowModal);
    paneel->setAttribute(Qt::WA_DeleteOnClose);
    // Holds the model and not the window, and the handler has its own copy of the showfile, so the
    // export still goes ahead if the window is gone by the time a place is chosen.
    QPointer<ShowfileStaat> sf(&m_stand.showfiles());
    connect(paneel, &QFileDialog::fileSelected, paneel, [sf, s](const QString& pad) {
        if (sf && !pad.isEmpty())
            sf->exporteerNaar(s, pad);
    });
    paneel->open();
}

bool ShowfileVenster::escape()
{
    // False tells the caller that the key was not used and may go on; keyPressEvent then hands it
    // to QWidget.
    if (!open())
        return false;
    // The replace question asked in place goes first: one Escape, one thing.
    if (m_stand.overschrijfId().has_value())
        m_stand.annuleerVervang();
    else
        m_stand.sluit();
    return true;
}

void ShowfileVenster::keyPressEvent(QKeyEvent* e)
{
    // Where no key route gives it on, Escape still reaches the layer's one rule.
    if (e->key() == Qt::Key_Escape && escape()) {
        e->accept();
        return;
    }
    QWidget::keyPressEvent(e);
}

// ---- ShowfileVensterHouder

ShowfileVensterHouder::ShowfileVensterHouder(ShowfileStaat& showfiles, QWidget* scherm)
    : QObject(scherm)
    , m_showfiles(showfiles)
    , m_scherm(scherm)
{
    new Waarneming::Volger(this, [this] {
        // The one value followed here. The window is made if there is none yet, so a repeated true
        // leaves the existing one and its state alone.
        const bool gemonteerd = m_showfiles.showfilesGemonteerd();
        Waarneming::ZonderVolgen stil;
        if (gemonteerd && !m_venster && m_scherm) {
            m_venster = new ShowfileVenster(m_showfiles, m_scherm);
            m_venster->show();
        } else if (!gemonteerd && m_venster) {
            // Hidden at once but deleted from the event loop, since the unmount may come from one
            // of the window's own handlers. The pointer is cleared right away, so a mount before
            // the deletion makes a new window with fresh state.
            m_venster->hide();
            m_venster->deleteLater();
            m_venster = nullptr;
        }
    });
}
