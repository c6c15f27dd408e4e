// Every text on the screens stands out from what lies behind it, in every
// look: the texts Qt's own widgets draw from their palette, and the kit's
// text runs by their own pixels as they land in a paint of the window, the
// buttons' also under the pointer and held down.
#include "audio/model/AudioSelectie.h"
#include "audio/view/AudioPagina.h"
#include "audio/view/KanaalRij.h"
#include "audio/view/MatrixRaster.h"
#include "controls/view/KanaalMenu.h"
#include "controls/view/KeuzePopup.h"
#include "controls/view/Keuzelijst.h"
#include "controls/view/Knop.h"
#include "controls/view/SFInvoer.h"
#include "controls/view/Toegang.h"
#include "core/MotorKlant.h"
#include "kit/Contrast.h"
#include "kit/LanInvoer.h"
#include "kit/Leesbaar.h"
#include "kit/Regelinvoer.h"
#include "kit/SchermMetRegels.h"
#include "kit/StandIn.h"
#include "kit/Tekstpixels.h"
#include "kit/TijdelijkThuis.h"
#include "kit/TijdelijkeTaal.h"
#include "kit/Vind.h"
#include "look/TekstLijn.h"
#include "look/ThemaStaat.h"
#include "onboarding/view/AkkoordScherm.h"
#include "onboarding/view/Instelscherm.h"
#include "onboarding/view/RondleidingLaag.h"
#include "onboarding/view/RondleidingWelkom.h"
#include "onboarding/view/SessieKeuze.h"
#include "onboarding/view/SetupRij.h"
#include "peers/view/RouteGroep.h"
#include "peers/view/UitnodigingDialoog.h"
#include "screen/view/Hoofdscherm.h"
#include "screen/view/ModelDownloadScherm.h"
#include "settings/view/OpslagPagina.h"
#include "settings/view/PaginaMenu.h"
#include "settings/view/WoordenschatPagina.h"
#include "state/SchermStaat.h"
#include "texts/TaalStaat.h"
#include "transcript/view/BewaarPaneel.h"
#include "transcript/view/ExportVenster.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QGraphicsEffect>
#include <QJsonArray>
#include <QLineEdit>
#include <QImage>
#include <QPointer>
#include <QScopeGuard>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <functional>
#include <iterator>
#include <memory>
#include <optional>

namespace tst_contrast {

using namespace std::chrono_literals;

namespace {

void draai()
{
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

// A look as the operator picks it in the display settings.
struct Look {
    const char* naam;
    bool licht = false;
    bool hc = false;
    bool cvd = false;
};

// The stored display settings with the look: the state puts its own on the theme as it is made.
QString weergave(const Look& look)
{
    return QStringLiteral(R"({"theme":"%1","highContrast":%2,"colorblind":%3})")
        .arg(look.licht ? QStringLiteral("light") : QStringLiteral("dark"),
             look.hc ? QStringLiteral("true") : QStringLiteral("false"),
             look.cvd ? QStringLiteral("true") : QStringLiteral("false"));
}

const Look looks[] = {
    {"dark"},
    {"light", true},
    {"dark colour-blind", false, false, true},
    {"light colour-blind", true, false, true},
    {"dark high contrast", false, true},
    {"light high contrast", true, true},
    {"light high contrast colour-blind", true, true, true},
    {"dark high contrast colour-blind", false, true, true},
};

void zetLook(const Look& look)
{
    ThemaStaat& t = ThemaStaat::gedeeld();
    t.zetLicht(look.licht);
    t.zetHc(look.hc);
    t.zetCvd(look.cvd);
}

enum class Laag {
    hoofd,
    lade,
    weergaveTab,
    audioTab,
    routes,
    keuzePopup,
    kanaalMenu,
    export_,
    sessieKeuze,
    uitnodiging,
    rondleiding,
    showfiles,
    dialoog,
    boot,
    welkom,
    akkoord,
    instel,
    instelBenoemd,
    modelKeuze,
    modelBezig,
    modelFout
};

// The file dialogs the screens open, each as the program asks for it.
enum class Bestand { bewaren, importeren, map };

// The main screen over the stand-in engine, as a first start finds it: no
// channels yet (the set-up), or no speech model yet (the download screen).
struct EersteStart {
    StandIn motor;
    std::unique_ptr<SchermStaat> staat;
    std::unique_ptr<Hoofdscherm> scherm;

    EersteStart(const QJsonObject& scenario, const Look& look)
    {
        motor.zetScenario(scenario);
        // The engine as an English-speaking operator left it: the interface
        // follows the engine's language, and its own is Dutch.
        QDir().mkpath(motor.configMap());
        QFile config(motor.configBestand());
        if (!config.open(QIODevice::WriteOnly) || config.write(R"({"lang":"en"})") < 0)
            return;
        config.close();
        if (!motor.start())
            return;
        zetMotorBasisURL(QUrl(QStringLiteral("http://127.0.0.1:%1").arg(motor.poort())));
        staat = std::make_unique<SchermStaat>(
            SchermStaat::Opties{false, QMap<QString, QString>{{QStringLiteral("qn_settings"), weergave(look)}}});
        scherm = std::make_unique<Hoofdscherm>(*staat, AppFeiten{}, [] {}, nullptr);
        scherm->resize(1180, 760);
        scherm->show();
        staat->start();
    }
    ~EersteStart()
    {
        scherm.reset();
        if (staat)
            staat->stop();
        staat.reset();
        zetMotorBasisURL({});
    }
};

QJsonObject modellen(const QJsonObject& voortgang)
{
    return QJsonObject{{"models", QJsonObject{{"ready", QJsonArray{}}, {"apple", true}, {"apple_available", false},
                                              {"progress", voortgang}}}};
}

// The main screen over a state with a few lines.
struct Scherm : SchermMetRegels {
    Scherm(bool welkom, const Look& look)
        : SchermMetRegels({QStringLiteral("Stand by for cue 1"), QStringLiteral("Stand by for cue 2"),
                           QStringLiteral("Stand by for cue 3"), QStringLiteral("Stand by for cue 4")},
                          welkom, weergave(look))
    {
    }

    // Four speakers on the engine's config, one without audio yet; two of
    // them have a channel of the screen, Geluid none, so its colour is unknown.
    void sprekers()
    {
        staat->zijbalk().neemKanalen(
            QList<ZijbalkStaat::Kanaal>{{"Regie", "Regie", "R", "#E5484D", true}, {"Licht", "Licht", "L", "#3E63DD", true}});
        const auto spreker = [](const QString& naam, std::optional<int> ch) {
            QJsonObject s{{"name", naam}};
            if (ch) {
                s.insert("device_index", 1);
                s.insert("device_name", "Mackie Onyx 8");
                s.insert("device_sr", 48000);
                s.insert("input_channel", *ch);
            }
            return s;
        };
        QJsonObject config = staat->motor().rawConfig.ongevolgd();
        config.insert("speakers", QJsonArray{spreker("Regie", 0), spreker("Licht", 1), spreker("Geluid", 2),
                                             spreker("Anna", std::nullopt)});
        staat->motor().neemConfig(config);
    }

    // Another computer, connected, that receives a channel and the chat from
    // this one and sends three channels of its own, each in its own colour.
    void peer()
    {
        staat->zijbalk().neemKanalen(QList<ZijbalkStaat::Kanaal>{
            {"1", "Regie", "R", "#E5484D", true}, {"2", "Podium", "P", "#F5D90A", true}, {"3", "Licht", "L", "#3E63DD", true}});
        LanStaat& lan = staat->lan();
        LanInvoer::meld(lan, {.ik = QJsonObject{{"id", "mac-a"}, {"name", "FOH"}, {"share", true}}});
        LanInvoer::meld(lan, {.peers = QList<QJsonObject>{{{"id", "studio"}, {"name", "Studio B"}, {"connected", true},
                                                          {"send", QJsonArray{"1", "__chat__"}}}}});
        LanInvoer::meld(lan, {.hosts = QList<QJsonObject>{{{"id", "studio"}, {"name", "Studio B"},
                                                          {"addr", "10.0.0.7:8765"}, {"recv", QJsonArray{"1"}}}}});
        LanInvoer::Peers(lan, staat->peerVerbindingen())
            .host("studio", "Studio B",
                  {QJsonObject{{"id", 1}, {"name", "Presentatie"}, {"color", "#12A594"}},
                   QJsonObject{{"id", 2}, {"name", "Regie B"}, {"color", "#8E4EC6"}},
                   QJsonObject{{"id", 3}, {"name", "Zaal"}, {"color", "#F76B15"}}});
    }
};

// The visible window other than the screen's that holds a T (a pop-up list).
template <typename T>
T* zichtbaarOpen()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible())
            for (T* t : alle<T>(w))
                if (t->isVisible())
                    return t;
    return nullptr;
}

// The text w paints of its own (its children left out) through the kit's text path; empty when none.
QString tekentTekst(QWidget* w)
{
    if (w->size().isEmpty())
        return {};
    QString getekend;
    QImage beeld(w->size(), QImage::Format_ARGB32_Premultiplied);
    beeld.fill(Qt::transparent);
    Getekend::zetLuisteraar([&getekend](const QString& t) {
        if (getekend.isEmpty())
            getekend = t.trimmed();
    });
    w->render(&beeld, {}, {}, QWidget::RenderFlags());
    Getekend::zetLuisteraar({});
    return getekend;
}

// Whether w shows on the window as it stands: visible, under no other layer,
// and not dimmed as disabled.
bool zichtbaar(QWidget* venster, QWidget* w)
{
    if (!w->isVisibleTo(venster) || Toegang::modaalOver(w))
        return false;
    // Under another layer (the boot stage over the screen) nothing of it shows.
    const QWidget* boven = venster->childAt(w->mapTo(venster, w->rect().center()));
    if (boven && boven != w && !w->isAncestorOf(boven) && !boven->isAncestorOf(w))
        return false;
    for (QWidget* o = w; o && o != venster; o = o->parentWidget())
        if (!o->isEnabled() || (o->graphicsEffect() && o->graphicsEffect()->isEnabled()))
            return false;
    return true;
}

// The box of w in the window, cut to the window.
QRect vakIn(QWidget* venster, QWidget* w)
{
    return QRect(w->mapTo(venster, QPoint()), w->size()).intersected(venster->rect());
}

// The widgets whose own text stands too close to what lies right under it,
// read from its pixels in a paint of the window at 1x. A widget another layer
// covers, and one dimmed as disabled, are left out.
QStringList onleesbaarGetekend(QWidget* venster, int& gemeten, double minimum = 4.5)
{
    QList<std::pair<QWidget*, QString>> dragers;
    for (QWidget* w : venster->findChildren<QWidget*>())
        if (zichtbaar(venster, w))
            if (const QString t = tekentTekst(w); !t.isEmpty())
                dragers.append({w, t});
    const Tekstpixels::Venster beeld(venster);
    QStringList uit;
    for (const auto& [w, tekst] : std::as_const(dragers)) {
        const Tekstpixels::Meting m = beeld.meet(w, tekst);
        if (m.pixels == 0)
            continue;
        ++gemeten;
        if (m.verhouding < minimum)
            uit << m.beschrijving();
    }
    uit.removeDuplicates();
    return uit;
}

// The kit's buttons with a label, each with the pointer moved onto it through
// the window and then held down on it, measured as they then look: a hover
// or press fill must leave the label readable. verder moves the
// screen's clocks on a frame. The press is let go off the button, so nothing runs.
QStringList onleesbaarOnderMuis(QWidget* venster, const std::function<void()>& verder, int& gemeten,
                                double minimum = 4.5)
{
    QList<std::pair<QPointer<Knop>, QString>> knoppen;
    for (Knop* k : alle<Knop>(venster))
        if (zichtbaar(venster, k))
            if (const QString t = tekentTekst(k); !t.isEmpty())
                knoppen.append({k, t});
    QStringList uit;
    const QPoint weg(venster->width() - 1, venster->height() - 1);
    for (const auto& [k, tekst] : std::as_const(knoppen)) {
        // The one before may have moved or hidden it.
        if (!k || !zichtbaar(venster, k))
            continue;
        const QRect vak = vakIn(venster, k);
        const QPoint midden = vak.center();
        // Where the pointer cannot reach it (scrolled partly out of sight), it cannot hover either.
        const QWidget* onder = venster->childAt(midden);
        if (onder != k && !k->isAncestorOf(onder))
            continue;
        QTest::mouseMove(venster, midden);
        const bool erop = QTest::qWaitFor([&] {
            verder();
            return k && k->zweeft() && (k->stijl().zweefDuur <= 0 || k->zweefDeel() >= 1);
        });
        if (!k)
            continue;
        if (!erop) {
            if (!Omgeving::geenHover(k))
                uit << QStringLiteral("'%1' did not take the pointer").arg(tekst);
            continue;
        }
        const auto meet = [&](const QString& hoe) {
            const Tekstpixels::Meting m = Tekstpixels::Venster(venster, vak).meet(k, tekst);
            gemeten += m.pixels > 0;
            if (m.pixels > 0 && m.verhouding < minimum)
                uit << hoe + m.beschrijving();
        };
        meet(QStringLiteral("hovered "));
        // Pressed through the window, so the press reaches what lies under the pointer.
        QWindow* raam = venster->windowHandle();
        QTest::mousePress(raam, Qt::LeftButton, {}, midden);
        if (!k)
            continue;
        // A menu button opens its menu on the press and has no pressed look.
        KeuzePopup* menu = KeuzePopup::huidig();
        if (menu && menu->bron() == k.data())
            menu->sluit();
        else if (!k->isDown())
            uit << QStringLiteral("'%1' did not take the press").arg(tekst);
        else
            meet(QStringLiteral("pressed "));
        QTest::mouseMove(raam, weg);
        QTest::mouseRelease(raam, Qt::LeftButton, {}, weg);
        if (k && k->isDown())
            uit << QStringLiteral("'%1' stayed down after the press was let go").arg(tekst);
    }
    QTest::mouseMove(venster, weg);
    uit.removeDuplicates();
    return uit;
}

} // namespace

class TstContrast : public QObject {
    Q_OBJECT

    // What the screens ask of an engine (the devices the patch grid shows) comes
    // from this one, never from whatever listens on the machine's engine port.
    std::unique_ptr<StandIn> m_motor;

    void naarEigenMotor() const
    {
        zetMotorBasisURL(QUrl(QStringLiteral("http://127.0.0.1:%1").arg(m_motor->poort())));
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_motor = std::make_unique<StandIn>();
        QVERIFY(m_motor->start());
    }
    void cleanupTestCase()
    {
        zetMotorBasisURL({});
        m_motor.reset();
    }
    void cleanup() { zetLook({"dark"}); }

    // Every screen in the dark and the light look; the screens that show status
    // colours, the drawer on each page and tab, its pop-up lists, the routing
    // chips, the sheets and cards over the screen and the tour in every look.
    // In the light looks the boot screen and the download under way show the
    // start-up look over dark surfaces.
    void schermen_data()
    {
        QTest::addColumn<int>("lookNr");
        QTest::addColumn<int>("laag");
        QTest::addColumn<QString>("pagina");
        QTest::addColumn<bool>("opstartLook");
        for (int nr = 0; nr < int(std::size(looks)); ++nr) {
            const Look& look = looks[nr];
            const char* n = look.naam;
            const bool alles = !look.hc && !look.cvd;
            const auto rij = [n, nr, licht = look.licht](const char* scherm, Laag laag, bool opstart = false,
                                                         const char* pagina = "") {
                QTest::addRow("%s: %s", n, scherm)
                    << nr << int(laag) << QString::fromLatin1(pagina) << (licht && opstart);
            };
            rij("main screen", Laag::hoofd);
            for (const MenuPlek& p : menuPaginas())
                QTest::addRow("%s: drawer, %s", n, p.id) << nr << int(Laag::lade) << QString::fromLatin1(p.id) << false;
            // The display page opens on its first tab, the audio page on its list.
            for (const MenuPlek& t : weergaveTabs().mid(1))
                QTest::addRow("%s: drawer, display, %s", n, t.id)
                    << nr << int(Laag::weergaveTab) << QString::fromLatin1(t.id) << false;
            rij("drawer, audio, patch", Laag::audioTab, false, "matrix");
            rij("drawer, audio, devices", Laag::audioTab, false, "apparaten");
            rij("drawer, network, routing chips", Laag::routes);
            rij("pop-up list", Laag::keuzePopup);
            rij("channel menu", Laag::kanaalMenu);
            rij("export sheet", Laag::export_);
            rij("session choice", Laag::sessieKeuze);
            rij("invitation", Laag::uitnodiging);
            rij("tour", Laag::rondleiding);
            if (alles) {
                rij("showfile window", Laag::showfiles);
                rij("dialog", Laag::dialoog);
                rij("welcome card", Laag::welkom);
                rij("terms", Laag::akkoord);
            }
            rij("boot screen", Laag::boot, true);
            rij("first-run set-up", Laag::instel);
            rij("first-run set-up, a speaker named", Laag::instelBenoemd);
            rij("model download, choice", Laag::modelKeuze);
            rij("model download, under way", Laag::modelBezig, true);
            rij("model download, failed", Laag::modelFout);
        }
    }
    void schermen()
    {
        QFETCH(int, lookNr);
        const Look& look = looks[lookNr];
        QFETCH(int, laag);
        QFETCH(QString, pagina);
        QFETCH(bool, opstartLook);
        const TijdelijkeTaal taal(QStringLiteral("en"));
        zetLook(look);
        const Laag soort = Laag(laag);

        QWidget* venster = nullptr;
        std::unique_ptr<AkkoordScherm> akkoord;
        std::unique_ptr<Scherm> s;
        std::unique_ptr<EersteStart> start;
        if (soort == Laag::akkoord) {
            akkoord = std::make_unique<AkkoordScherm>([] {}, [] {});
            akkoord->resize(1180, 760);
            akkoord->show();
            venster = akkoord.get();
        } else if (soort == Laag::instel || soort == Laag::instelBenoemd) {
            start = std::make_unique<EersteStart>(QJsonObject{{"no_channels", true}}, look);
            QVERIFY(start->scherm);
            venster = start->scherm.get();
        } else if (soort == Laag::modelKeuze || soort == Laag::modelBezig || soort == Laag::modelFout) {
            // A failure partway, or a download slow enough to be looked at under way.
            const QJsonObject voortgang = soort == Laag::modelFout
                ? QJsonObject{{"steps", 3}, {"every_ms", 20}, {"error", "Network is down"}, {"error_at", 2}}
                : QJsonObject{{"steps", 1000}, {"every_ms", 1000}};
            start = std::make_unique<EersteStart>(modellen(voortgang), look);
            QVERIFY(start->scherm);
            venster = start->scherm.get();
        } else {
            naarEigenMotor();
            s = std::make_unique<Scherm>(soort == Laag::welkom || soort == Laag::rondleiding, look);
            venster = s->scherm.get();
        }
        QVERIFY(QTest::qWaitForWindowExposed(venster));
        switch (soort) {
        case Laag::lade:
            s->staat->opdrachten().openInstellingen(LadePagina::systeem);
            s->staat->lade().kiesInstellingenPagina(pagina);
            break;
        case Laag::weergaveTab:
            s->staat->opdrachten().openInstellingen(LadePagina::systeem);
            s->staat->lade().kiesInstellingenPagina(QStringLiteral("weergave"));
            s->staat->lade().kiesWeergaveTab(pagina);
            break;
        case Laag::audioTab:
        case Laag::kanaalMenu: {
            s->sprekers();
            const QString eerder = AudioSelectie::laatsteTab;
            const auto terug = qScopeGuard([eerder] { AudioSelectie::laatsteTab = eerder; });
            // The tab a new page opens on.
            AudioSelectie::laatsteTab = soort == Laag::audioTab ? pagina : QStringLiteral("lijst");
            s->staat->opdrachten().openInstellingen(LadePagina::systeem);
            s->staat->lade().kiesInstellingenPagina(QStringLiteral("audio"));
            s->verstrijk(600);
            // The engine's devices are in: the grid shows their inputs, its speakers' cells among them.
            const auto apparaten = [venster] {
                AudioPagina* p = eerste<AudioPagina>(venster);
                return p && !p->model().apparaten().invoer.ongevolgd().isEmpty();
            };
            QTRY_VERIFY(apparaten());
            if (pagina == QLatin1String("matrix"))
                QTRY_VERIFY(eerste<MatrixRaster>(venster) && eerste<MatrixRaster>(venster)->getekend().size() == 8);
            if (soort == Laag::kanaalMenu) {
                // A speaker's device menu, opened through the window.
                QWidget* knop = nullptr;
                for (KanaalRij* r : alle<KanaalRij>(venster))
                    if (!knop && zichtbaar(venster, r->apparaatKnop()))
                        knop = r->apparaatKnop();
                QVERIFY(knop);
                QTest::mouseClick(venster->windowHandle(), Qt::LeftButton, {},
                                  knop->mapTo(venster, knop->rect().center()));
                s->verstrijk(600);
                QVERIFY(zichtbaarOpen<KanaalMenu>());
            }
            break;
        }
        case Laag::routes: {
            s->peer();
            s->staat->opdrachten().openInstellingen(LadePagina::systeem);
            s->staat->lade().kiesInstellingenPagina(QStringLiteral("netwerk"));
            s->verstrijk(600);
            // Chips ticked and not, in the channels' own colours.
            int chips = 0;
            for (RouteChip* c : alle<RouteChip>(venster))
                chips += zichtbaar(venster, c);
            QVERIFY(chips >= 4);
            break;
        }
        case Laag::keuzePopup: {
            s->staat->opdrachten().openInstellingen(LadePagina::systeem);
            s->staat->lade().kiesInstellingenPagina(QStringLiteral("systeem"));
            s->verstrijk(600);
            Keuzelijst* lijst = nullptr;
            for (Keuzelijst* k : alle<Keuzelijst>(venster))
                if (!lijst && zichtbaar(venster, k))
                    lijst = k;
            QVERIFY(lijst);
            QTest::mouseClick(venster->windowHandle(), Qt::LeftButton, {}, lijst->mapTo(venster, lijst->rect().center()));
            s->verstrijk(600);
            QVERIFY(KeuzePopup::huidig());
            break;
        }
        case Laag::export_:
            s->staat->opdrachten().uitvoeren(Opdracht::exporteer);
            QTRY_VERIFY(eerste<ExportVenster>(venster) && eerste<ExportVenster>(venster)->isVisible());
            break;
        case Laag::sessieKeuze:
            s->staat->opstart().vraagSessieKeuze();
            s->verstrijk(600);
            QVERIFY(eerste<SessieKeuze>(venster) && eerste<SessieKeuze>(venster)->isVisible());
            break;
        case Laag::uitnodiging:
            LanInvoer::nodigUit(s->staat->lan(), {{"from_id", "mac-b"}, {"from_name", "Studio B"}, {"code", "4711"}});
            s->verstrijk(600);
            QVERIFY(eerste<UitnodigingDialoog>(venster) && eerste<UitnodigingDialoog>(venster)->isVisible());
            break;
        case Laag::rondleiding: {
            s->verstrijk(600);
            auto* welkom = eerste<RondleidingWelkom>(venster);
            QVERIFY(welkom && welkom->isVisible());
            QTest::mouseClick(venster->windowHandle(), Qt::LeftButton, {},
                              welkom->volledig()->mapTo(venster, welkom->volledig()->rect().center()));
            s->verstrijk(1000);
            auto* tour = eerste<RondleidingLaag>(venster);
            QVERIFY(tour && tour->zichtbaar());
            break;
        }
        case Laag::showfiles:
            s->staat->showfiles().openVenster();
            break;
        case Laag::dialoog:
            s->staat->panelen().meldOntbrekendeApparaten(
                QList<PanelenStaat::OntbrekendApparaat>{{"MOTU 828", {"FOH"}}});
            break;
        case Laag::boot:
            s->staat->opstart().bootOpnieuw();
            break;
        case Laag::instel:
        case Laag::instelBenoemd: {
            const auto scherm = [&] { return eerste<Instelscherm>(venster); };
            QTRY_VERIFY_WITH_TIMEOUT(scherm() && scherm()->isVisible() && scherm()->rijen().size() == 1, ruimeWacht);
            if (soort == Laag::instelBenoemd) {
                auto* veld = eerste<QLineEdit>(scherm()->rijen().first()->naamVeld());
                QVERIFY(veld);
                veld->setFocus();
                QTest::keyClicks(veld, QStringLiteral("Drums"));
                QTRY_VERIFY(scherm()->geenAudio()->isVisible());
            }
            break;
        }
        case Laag::modelKeuze:
        case Laag::modelBezig:
        case Laag::modelFout: {
            const auto scherm = [&] { return eerste<ModelDownloadScherm>(venster); };
            QTRY_VERIFY_WITH_TIMEOUT(scherm() && scherm()->isVisible() && !scherm()->kaarten().isEmpty(), ruimeWacht);
            if (soort == Laag::modelKeuze)
                break;
            QTest::mouseClick(scherm()->knop(), Qt::LeftButton);
            if (soort == Laag::modelBezig)
                QTRY_VERIFY_WITH_TIMEOUT(scherm()->stage()->isVisible(), ruimeWacht);
            else
                QTRY_VERIFY_WITH_TIMEOUT(scherm()->foutVak()->isVisible(), ruimeWacht);
            break;
        }
        default:
            break;
        }
        if (s)
            s->verstrijk(1200);
        draai();

        // The language and the look the row is for, not the ones a state put on.
        QCOMPARE(TaalStaat::gedeeld().ui(), QStringLiteral("en"));
        const ThemaStaat& thema = ThemaStaat::gedeeld();
        QCOMPARE(thema.licht.ongevolgd(), look.licht);
        QCOMPARE(thema.hc.ongevolgd(), look.hc);
        QCOMPARE(thema.cvd.ongevolgd(), look.cvd);
        QCOMPARE(&thema.tokens() != &thema.palet(), opstartLook);
        const QStringList palet = Leesbaar::onder(venster);
        QVERIFY2(palet.isEmpty(), qPrintable(palet.join(QStringLiteral("\n"))));
        int gemeten = 0;
        QStringList runs = onleesbaarGetekend(venster, gemeten);
        // A pop-up list stands in a window of its own over the screen.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w != venster && w->isVisible() && !w->size().isEmpty()) {
                const int eerder = gemeten;
                runs += onleesbaarGetekend(w, gemeten);
                if (soort == Laag::keuzePopup)
                    QVERIFY(gemeten > eerder);
            }
        QVERIFY2(runs.isEmpty(), qPrintable(runs.join(QStringLiteral("\n"))));
        QVERIFY(gemeten > 0);

        // The main screen's clocks are the test's: they move a frame at a time.
        std::function<void()> verder = [] {};
        if (SchermMetRegels* m = s.get())
            verder = [m] { m->verstrijk(16); };
        // A press elsewhere closes an open pop-up list; the screen under it has rows of its own.
        if (soort == Laag::keuzePopup || soort == Laag::kanaalMenu)
            return;
        const QStringList onderMuis = onleesbaarOnderMuis(venster, verder, gemeten);
        QVERIFY2(onderMuis.isEmpty(), qPrintable(onderMuis.join(QStringLiteral("\n"))));
    }

    // The file dialogs are Qt's own over the screen in either look: their texts
    // on the palette they open with.
    void bestandsdialogen_data()
    {
        QTest::addColumn<bool>("licht");
        QTest::addColumn<int>("soort");
        for (const bool licht : {false, true}) {
            const char* look = licht ? "light" : "dark";
            QTest::addRow("%s: save a transcript", look) << licht << int(Bestand::bewaren);
            QTest::addRow("%s: import vocabulary", look) << licht << int(Bestand::importeren);
            QTest::addRow("%s: choose a folder", look) << licht << int(Bestand::map);
        }
    }
    void bestandsdialogen()
    {
        QFETCH(bool, licht);
        QFETCH(int, soort);
        const TijdelijkeTaal taal(QStringLiteral("en"));
        const Look look{licht ? "light" : "dark", licht};
        zetLook(look);
        naarEigenMotor();
        Scherm s(false, look);
        QVERIFY(QTest::qWaitForWindowExposed(s.scherm.get()));
        QCOMPARE(ThemaStaat::gedeeld().licht.ongevolgd(), licht);

        // Two of them wait in a loop of their own: the dialog is read and closed from inside it.
        QStringList fout;
        int gezien = 0;
        QTimer kijker;
        kijker.setInterval(10);
        connect(&kijker, &QTimer::timeout, this, [&] {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                auto* d = qobject_cast<QFileDialog*>(w);
                if (!d || !d->isVisible())
                    continue;
                ++gezien;
                QVERIFY(!d->findChildren<QAbstractItemView*>().isEmpty());
                fout += Leesbaar::onder(d);
                d->reject();
            }
        });
        kijker.start();
        switch (Bestand(soort)) {
        case Bestand::bewaren:
            BewaarPaneel::huidig().vraag(QStringLiteral("Show.txt"), s.scherm.get(), [](std::optional<QString>) {});
            break;
        case Bestand::importeren:
            (void)WoordenschatPagina::bestandsvragen().open(s.scherm.get());
            break;
        case Bestand::map:
            (void)OpslagPagina::mapVraag()(s.scherm.get(), QDir::homePath());
            break;
        }
        QTRY_COMPARE(gezien, 1);
        QVERIFY2(fout.isEmpty(), qPrintable(fout.join(QStringLiteral("\n"))));
    }
};

QN_TEST_MAIN(TstContrast)
} // namespace tst_contrast
#include "tst_contrast.moc"
