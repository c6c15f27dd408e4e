// The settings drawer over the live main screen: every way in opens it on its
// page, the menu and its display sub-menu, a page with unsaved edits asks
// before it goes and is built anew when they are dropped, row titles that wrap
// only between words in every language, the panel's widths, its motion, Esc
// after a dialog, the audio save bar, and the drawer without a mouse.
#include "audio/view/AudioPagina.h"
#include "controls/view/BevestigDialoog.h"
#include "controls/view/DRij.h"
#include "controls/view/DTitel.h"
#include "controls/view/KeuzeMenuKnop.h"
#include "controls/view/KeuzePopup.h"
#include "controls/view/Keuzelijst.h"
#include "controls/view/Knop.h"
#include "controls/view/Laagstapel.h"
#include "controls/view/WebScroll.h"
#include "kit/Beginstand.h"
#include "core/MotorKlant.h"
#include "kit/HandKlok.h"
#include "kit/HandPlanner.h"
#include "kit/Ingekort.h"
#include "kit/NepPaginaModel.h"
#include "kit/StandIn.h"
#include "kit/Standplaats.h"
#include "kit/TijdelijkThuis.h"
#include "kit/Vind.h"
#include "look/Icoon.h"
#include "look/TekstLijn.h"
#include "peers/view/NetwerkPagina.h"
#include "platform/Bundel.h"
#include "screen/view/Hoofdscherm.h"
#include "screen/view/IconenRechtsboven.h"
#include "settings/model/LadeStaat.h"
#include "settings/view/AudioZweefbalk.h"
#include "settings/view/DKop.h"
#include "settings/view/InstellingenLade.h"
#include "settings/view/LadePaginas.h"
#include "settings/view/PaginaMenu.h"
#include "settings/view/OpslagPagina.h"
#include "settings/view/PadVeld.h"
#include "settings/view/PaginaVlak.h"
#include "settings/view/SysteemPagina.h"
#include "settings/view/WeergavePagina.h"
#include "state/SchermStaat.h"
#include "texts/TaalStaat.h"
#include "texts/Teksten.h"

#include <QAccessible>
#include <QApplication>
#include <QPointer>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSet>
#include <QTest>
#include <QWindow>

#include <memory>

namespace tst_lade {

using namespace std::chrono_literals;

void draai()
{
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

LadePagina alsPagina(const QString& id)
{
    for (LadePagina p : {LadePagina::systeem, LadePagina::audio, LadePagina::netwerk, LadePagina::opslag,
                         LadePagina::weergave, LadePagina::woordenschat, LadePagina::sneltoetsen, LadePagina::info})
        if (ladePaginaId(p) == id)
            return p;
    return LadePagina::systeem;
}

// The main screen over a booted state, in English, on a clock the test moves.
struct Scherm {
    HandPlanner planner;
    HandKlok klok;
    std::unique_ptr<SchermStaat> staat;
    std::unique_ptr<Hoofdscherm> scherm;

    explicit Scherm(QSize maat = Standplaats::kleinsteVenster())
    {
        TaalStaat::gedeeld().zetUi(QStringLiteral("en"));
        // A store where the tour was taken: the drawer, not the welcome card, is on test here.
        staat = std::make_unique<SchermStaat>(
            SchermStaat::Opties{false, QMap<QString, QString>{{QStringLiteral("qn_tutorialDone"), QStringLiteral("1")}}});
        scherm = std::make_unique<Hoofdscherm>(*staat, AppFeiten{}, [] {});
        scherm->resize(maat);
        scherm->show();
        QVERIFY(QTest::qWaitForWindowExposed(scherm.get()));
        draai();
    }
    ~Scherm()
    {
        scherm.reset();
        staat.reset();
    }

    LadeStaat& l() { return staat->lade(); }
    InstellingenLade* lade() const { return scherm->lade(); }

    // A press and release through the window: whatever lies on top there gets it.
    void klik(QWidget* w, std::optional<QPoint> plek = {})
    {
        const QPoint p = w->mapTo(scherm.get(), plek.value_or(w->rect().center()));
        QTest::mouseClick(scherm->windowHandle(), Qt::LeftButton, {}, p);
        draai();
    }

    // The drawer's motion (and whatever else moves) run to its end.
    void rust()
    {
        draai();
        klok.verstrijk(InstellingenLade::toonDuur + InstellingenLade::verbergDuur);
        draai();
    }

    Knop* tandwiel() const
    {
        for (Knop* k : scherm->iconen()->knoppen())
            if (k->objectName() == QStringLiteral("settings-btn"))
                return k;
        return nullptr;
    }

    KopPagina* pagina() const
    {
        return lade() ? dynamic_cast<KopPagina*>(lade()->paginaVlak()->pagina()) : nullptr;
    }

    BevestigDialoog* vraag() const
    {
        for (BevestigDialoog* d : alle<BevestigDialoog>(scherm.get()))
            if (d->isVisible())
                return d;
        return nullptr;
    }

    void beantwoord(const QString& knop)
    {
        BevestigDialoog* d = vraag();
        QVERIFY(d);
        for (Knop* k : alle<Knop>(d))
            if (k->isVisibleTo(d) && k->text() == knop) {
                klik(k);
                return;
            }
        QFAIL(qPrintable("no button " + knop));
    }

    // Escape as the window's key route gives it on: to the layer on top.
    void esc() { Laagstapel::escape(Laagstapel::boven(scherm.get())); }
};

class TstLade : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The further languages come from the staged program's translations.
    void initTestCase() { Bundel::zetWortel(QStringLiteral(QN_TEST_STAGE)); }
    void init() { Beginstand::herstel(); }
    void cleanup() { Beginstand::herstel(); }

    // Each way in shows the drawer on its page: the gear and the shortcut on
    // the page it was on, the command of a link on the page it names, the
    // drawer's own menu on the entry clicked. The entry is marked and the
    // display sub-menu shows on Display alone.
    void opentOpZijnPagina_data()
    {
        QTest::addColumn<QString>("weg");
        QTest::addColumn<QString>("pagina");
        for (const char* weg : {"gear", "shortcut", "link", "menu"})
            for (const MenuPlek& p : menuPaginas())
                QTest::addRow("%s: %s", weg, p.id) << QString::fromLatin1(weg) << QString::fromLatin1(p.id);
    }
    void opentOpZijnPagina()
    {
        QFETCH(QString, weg);
        QFETCH(QString, pagina);
        Scherm s;
        QVERIFY(!s.lade());
        if (weg == "gear" || weg == "shortcut") {
            // Where an earlier visit or the tour left it.
            s.l().kiesInstellingenPagina(pagina);
            if (weg == "gear")
                s.klik(s.tandwiel());
            else
                QVERIFY(s.staat->verwerkToets(Qt::ControlModifier | Qt::Key_Comma, false));
        } else if (weg == "link") {
            s.staat->opdrachten().openInstellingen(alsPagina(pagina));
        } else {
            s.staat->opdrachten().uitvoeren(Opdracht::instellingen);
            draai();
            s.rust();
            QVERIFY(s.lade());
            s.klik(s.lade()->menu()->item(pagina));
        }
        draai();
        s.rust();
        InstellingenLade* lade = s.lade();
        QVERIFY(lade && lade->isVisible() && lade->getoond());
        QCOMPARE(s.scherm->lagen().last().first, Hoofdscherm::Laag::lade);
        QCOMPARE(lade->paginaVlak()->paginaId(), pagina);
        QWidget* getoond = lade->paginaVlak()->pagina();
        QVERIFY(getoond && getoond->isVisible());
        if (pagina == QLatin1String("systeem")) {
            QVERIFY(dynamic_cast<SysteemPagina*>(getoond));
        } else if (pagina == QLatin1String("netwerk")) {
            QVERIFY(dynamic_cast<NetwerkPagina*>(getoond));
        } else if (pagina == QLatin1String("audio")) {
            // Opened by its tab bar, not by a heading.
            QVERIFY(dynamic_cast<AudioPagina*>(getoond));
        } else if (pagina == QLatin1String("weergave")) {
            QVERIFY(dynamic_cast<WeergavePagina*>(getoond));
        } else {
            QCOMPARE(s.pagina()->id(), pagina);
            // A built page has a heading of its own; the others show the menu's title.
            if (dynamic_cast<LegePagina*>(s.pagina()))
                QCOMPARE(s.pagina()->kop()->tekst(), menuTitel(pagina));
        }
        // Every button on a page takes its compact form.
        QVERIFY(Omgeving::compacteKnoppen(getoond));
        QStringList gemarkeerd;
        for (MenuItem* item : lade->menu()->items())
            if (item->actief() && item->isChecked())
                gemarkeerd << item->tekst();
        QCOMPARE(gemarkeerd, QStringList{menuTitel(pagina)});
        QCOMPARE(lade->menu()->subMenu()->isVisible(), pagina == QLatin1String("weergave"));
    }

    // A page id the menu does not know shows a transparent strip and marks no entry.
    void onbekendePagina()
    {
        Scherm s;
        s.l().kiesInstellingenPagina(QStringLiteral("vorige-versie"));
        s.staat->opdrachten().uitvoeren(Opdracht::instellingen);
        draai();
        QWidget* pagina = s.lade()->paginaVlak()->pagina();
        QVERIFY(pagina && !dynamic_cast<KopPagina*>(pagina));
        QCOMPARE(pagina->height(), 1);
        for (MenuItem* item : s.lade()->menu()->items())
            QVERIFY(!item->actief() && !item->isChecked());
        QVERIFY(!s.lade()->menu()->subMenu()->isVisible());
    }

    // Coming on screen the drawer has the engine's model state fetched; opened
    // again before it is gone it is the same drawer and fetches nothing, a
    // drawer mounted anew fetches again.
    void modelstatusBijVerschijnen()
    {
        StandIn motor;
        QVERIFY(motor.start());
        zetMotorBasisURL(QUrl(QStringLiteral("http://127.0.0.1:%1").arg(motor.poort())));
        Scherm s;
        QVERIFY(motor.wisVerzoeken());
        const auto keer = [&motor](const char* pad) {
            int n = 0;
            for (const QJsonValue& v : motor.verzoeken())
                n += v.toObject().value("path").toString() == QLatin1String(pad);
            return n;
        };
        const auto open = [&s] {
            s.staat->opdrachten().uitvoeren(Opdracht::instellingen);
            draai();
        };
        open();
        QTRY_VERIFY_WITH_TIMEOUT(keer("/models/status") == 1 && keer("/mlx") == 1, ruimeWacht);
        s.l().sluitInstellingen();
        s.planner.verstrijk(uitTreeVertraging / 2);
        open();
        s.l().sluitInstellingen();
        s.planner.verstrijk(uitTreeVertraging);
        QTRY_VERIFY(!s.lade());
        open();
        QTRY_VERIFY_WITH_TIMEOUT(keer("/models/status") == 2 && keer("/mlx") == 2, ruimeWacht);
        zetMotorBasisURL({});
    }

    // The labels follow the interface language, a further one through its translation.
    void menuInDeTaal_data()
    {
        QTest::addColumn<QString>("taal");
        QTest::addColumn<QStringList>("paginas");
        QTest::addColumn<QStringList>("tabs");
        QTest::newRow("English") << "en"
                                 << QStringList{"System", "Display", "Audio", "Vocabulary", "Network", "Storage",
                                                "Shortcuts", "Info"}
                                 << QStringList{"General", "Chat", "Channel & group", "Keywords"};
        QTest::newRow("Dutch") << "nl"
                               << QStringList{"Systeem", "Weergave", "Audio", "Woordenschat", "Netwerk", "Opslag",
                                              "Sneltoetsen", "Info"}
                               << QStringList{"Algemeen", "Chat", "Kanaal & groep", "Trefwoorden"};
        QTest::newRow("German") << "de"
                                << QStringList{"System", "Darstellung", "Audio", "Wortschatz", "Netzwerk", "Speicherorte",
                                               "Tastenkürzel", "Info"}
                                << QStringList{"Allgemein", "Chat", "Kanal & Gruppe", "Stichwörter"};
    }
    void menuInDeTaal()
    {
        QFETCH(QString, taal);
        QFETCH(QStringList, paginas);
        QFETCH(QStringList, tabs);
        Scherm s;
        s.staat->opdrachten().openInstellingen(LadePagina::weergave);
        draai();
        QVERIFY(s.lade());
        // Switched while the drawer is open: every entry and the page's heading follow.
        TaalStaat::gedeeld().zetUi(taal);
        draai();
        QStringList gezien;
        for (MenuItem* item : s.lade()->menu()->items())
            gezien << item->tekst();
        QCOMPARE(gezien, paginas);
        gezien.clear();
        for (SubItem* item : s.lade()->menu()->subMenu()->items()) {
            gezien << item->tekst();
            // A tab's label is never cut short, even where it runs past its plate.
            QVERIFY2(item->width() >= SubItem::binnen + item->tekstBreedte(), qPrintable(item->tekst()));
        }
        QCOMPARE(gezien, tabs);
        // The display page's rows are built anew in the language.
        auto* weergave = dynamic_cast<WeergavePagina*>(s.lade()->paginaVlak()->pagina());
        QVERIFY(weergave);
        auto* algemeen = dynamic_cast<AlgemeenTab*>(weergave->tab());
        QVERIFY(algemeen);
        QTRY_COMPARE(algemeen->rij(QStringLiteral("theme"))->inhoud().titel, Teksten::tekst("settings.thema"));
        QCOMPARE(menuTitel(QStringLiteral("geen-pagina")), paginas.last());
    }

    // Every tab's label sits whole on its plate with its inner room on both
    // sides, at either scale: the column grows for a longer language, up to
    // its bound, and the plates keep one width and the page entries' right edge.
    void tabsOpHunPlaat_data()
    {
        QTest::addColumn<QString>("taal");
        for (const char* taal : {"nl", "en", "de", "fr", "es", "it", "pt"})
            QTest::newRow(taal) << QString::fromLatin1(taal);
    }
    void tabsOpHunPlaat()
    {
        QFETCH(QString, taal);
        Scherm s;
        TaalStaat::gedeeld().zetUi(taal);
        s.staat->opdrachten().openInstellingen(LadePagina::weergave);
        draai();
        s.rust();
        PaginaMenu* menu = s.lade()->menu();
        QVERIFY(menu->subMenu()->isVisible());
        QCOMPARE(menu->subMenu()->items().at(2)->tekst(), Teksten::tekst("settings.weergaveKanaalGroep"));
        QVERIFY(menu->width() <= InstellingenLade::menuMaxBreedte);
        // The column's room comes from the window: the page keeps its width.
        QCOMPARE(s.lade()->paginaVlak()->width(), InstellingenLade::maxBreedte - 1 - InstellingenLade::menuBreedte - 1);
        const MenuItem* pagina = menu->item(QStringLiteral("weergave"));
        for (SubItem* item : menu->subMenu()->items()) {
            const QRectF plaat = item->plaatVak();
            QCOMPARE(plaat.width(), menu->subMenu()->items().first()->plaatVak().width());
            QCOMPARE(item->mapTo(menu, plaat.topRight().toPoint()).x(), pagina->mapTo(menu, pagina->rect().topRight()).x() + 1);
            const QRectF binnen = plaat.adjusted(SubItem::binnen, 0, -SubItem::binnen, 0);
            for (const qreal schaal : {1.0, 2.0}) {
                bool gezien = false;
                for (const Getekend::Regelvak& v : getekendeVakken(item, schaal)) {
                    if (v.widget != item || v.tekst != item->tekst())
                        continue;
                    gezien = true;
                    const QString waar = QStringLiteral("%1x '%2' %3..%4 on a plate %5..%6").arg(schaal).arg(v.tekst)
                                             .arg(v.vak.left()).arg(v.vak.right()).arg(binnen.left()).arg(binnen.right());
                    QVERIFY2(v.getoond == v.tekst, qPrintable(waar));
                    QVERIFY2(v.vak.left() >= binnen.left() - 0.5 && v.vak.right() <= binnen.right() + 0.5, qPrintable(waar));
                }
                QVERIFY2(gezien, qPrintable(item->tekst()));
            }
        }
    }

    // Display unfolds its tabs under its entry and pushes the entries below
    // down; a tab is chosen at once, even with unsaved edits elsewhere; the
    // General tab ("chat") is the one a new state marks.
    void subMenuOpWeergave()
    {
        Scherm s;
        s.staat->opdrachten().openInstellingen(LadePagina::systeem);
        draai();
        s.rust();
        PaginaMenu* menu = s.lade()->menu();
        const int audioVoor = menu->item(QStringLiteral("audio"))->y();
        s.klik(menu->item(QStringLiteral("weergave")));
        QVERIFY(menu->subMenu()->isVisible());
        QVERIFY(menu->subMenu()->y() >= menu->item(QStringLiteral("weergave"))->geometry().bottom());
        QCOMPARE(menu->item(QStringLiteral("audio"))->y(), audioVoor + menu->subMenu()->height() + PaginaMenu::tussen);

        QStringList gemarkeerd;
        for (SubItem* item : menu->subMenu()->items())
            if (item->actief())
                gemarkeerd << item->objectName();
        QCOMPARE(gemarkeerd, QStringList{"subnav-chat"});
        QCOMPARE(menu->subMenu()->items().first()->tekst(), QStringLiteral("General"));

        s.l().meldAudioPagina(true, true, false, false);
        SubItem* chatTab = menu->subMenu()->items().at(1);
        s.klik(chatTab);
        QCOMPARE(s.l().weergaveTab.ongevolgd(), QStringLiteral("transcript"));
        QVERIFY(chatTab->actief() && !menu->subMenu()->items().first()->actief());
        QVERIFY(!s.vraag());
        s.l().audioPaginaWeg();

        s.klik(menu->item(QStringLiteral("audio")));
        QVERIFY(!menu->subMenu()->isVisible());
        QCOMPARE(menu->item(QStringLiteral("audio"))->y(), audioVoor);
    }

    // An unsaved start-up choice holds back the close button, the backdrop,
    // Esc and another page alike; "Don't save" drops it, builds the storage
    // page anew and carries on, "Save" saves and carries on with the same page.
    void onopgeslagenOpstartkeuze_data()
    {
        QTest::addColumn<QString>("weg");
        QTest::addColumn<QString>("antwoord"); // empty: no question
        QTest::addColumn<QString>("daarna");   // the page shown, or "closed"
        QTest::addColumn<bool>("nieuw");       // the storage page built anew
        QTest::addColumn<int>("bewaard");
        QTest::newRow("close button, don't save") << "close" << "Don't save" << "closed" << true << 0;
        QTest::newRow("backdrop, don't save") << "backdrop" << "Don't save" << "closed" << true << 0;
        QTest::newRow("Esc, don't save") << "esc" << "Don't save" << "closed" << true << 0;
        QTest::newRow("another page, don't save") << "audio" << "Don't save" << "audio" << true << 0;
        QTest::newRow("close button, save") << "close" << "Save" << "closed" << false << 1;
        QTest::newRow("another page, save") << "audio" << "Save" << "audio" << false << 1;
        QTest::newRow("its own entry asks nothing") << "opslag" << "" << "opslag" << false << 0;
    }
    void onopgeslagenOpstartkeuze()
    {
        QFETCH(QString, weg);
        QFETCH(QString, antwoord);
        QFETCH(QString, daarna);
        QFETCH(bool, nieuw);
        QFETCH(int, bewaard);
        Scherm s;
        int opgeslagen = 0;
        s.staat->opdrachten().openInstellingen(LadePagina::opslag);
        draai();
        s.rust();
        // In place of the page's own model, which it handed over on showing.
        NepPaginaModel nep;
        nep.bewaar = [&](std::function<void(bool)> klaar) {
            ++opgeslagen;
            s.l().meldOpslagVuil(false);
            klaar(true);
        };
        s.l().toonPaginaModel(LadePagina::opslag, nep);
        QPointer<QWidget> voor = s.lade()->paginaVlak()->pagina();
        s.l().meldOpslagVuil(true);

        if (weg == "close")
            s.klik(s.lade()->sluitKnop());
        else if (weg == "backdrop")
            s.klik(s.lade(), QPoint(20, s.lade()->height() / 2));
        else if (weg == "esc")
            s.esc();
        else
            s.klik(s.lade()->menu()->item(weg));
        draai();

        if (!antwoord.isEmpty()) {
            // Held back: the drawer stands as it was, under the question.
            QVERIFY(s.vraag());
            QCOMPARE(s.vraag()->inhoud().titel, QStringLiteral("Unsaved startup choice"));
            QVERIFY(s.l().instellingenOpen.ongevolgd());
            QCOMPARE(s.lade()->paginaVlak()->paginaId(), QStringLiteral("opslag"));
            QVERIFY(s.lade()->menu()->item(QStringLiteral("opslag"))->actief());
            QCOMPARE(s.scherm->lagen().last().first, Hoofdscherm::Laag::dialoog);
            s.beantwoord(antwoord);
            QTRY_VERIFY(!s.vraag());
        } else {
            QVERIFY(!s.vraag());
        }
        const QString stand = s.l().instellingenOpen.ongevolgd() ? s.lade()->paginaVlak()->paginaId() : "closed";
        QCOMPARE(stand, daarna);
        QCOMPARE(opgeslagen, bewaard);
        QVERIFY(!s.l().opslagVuil.ongevolgd() || antwoord.isEmpty());
        if (daarna == "closed") {
            // Still mounted for the closing motion, with the page it would show next.
            QVERIFY(s.lade());
            QCOMPARE(s.lade()->paginaVlak()->pagina() != voor.data(), nieuw);
            QCOMPARE(voor.isNull() || !voor->isVisible(), nieuw);
        }
    }

    // A row's title wraps between its words or after a hyphen, never inside a
    // word: in every language the panel, with the page scrolling, leaves each
    // title room for its longest word.
    void titelHeleWoorden_data()
    {
        QTest::addColumn<QString>("taal");
        QTest::addColumn<QString>("pagina");
        QTest::addColumn<QString>("tab"); // of the display page
        for (const char* taal : {"nl", "en", "de", "fr", "es", "it", "pt"}) {
            for (const char* pagina : {"systeem", "audio", "netwerk", "opslag", "woordenschat", "sneltoetsen", "info"})
                QTest::addRow("%s, %s", taal, pagina) << QString::fromLatin1(taal) << QString::fromLatin1(pagina)
                                                      << QString();
            for (const char* tab : {"chat", "transcript", "kanaalgroep", "trefwoorden"})
                QTest::addRow("%s, display %s", taal, tab) << QString::fromLatin1(taal) << QStringLiteral("weergave")
                                                           << QString::fromLatin1(tab);
        }
    }
    void titelHeleWoorden()
    {
        QFETCH(QString, taal);
        QFETCH(QString, pagina);
        QFETCH(QString, tab);
        // Low enough that every page scrolls, its bar taking its room.
        Scherm s({980, 460});
        TaalStaat::gedeeld().zetUi(taal);
        if (!tab.isEmpty())
            s.l().kiesWeergaveTab(tab);
        s.staat->opdrachten().openInstellingen(alsPagina(pagina));
        s.rust();
        QVERIFY(s.lade());
        int titels = 0;
        for (DRij* rij : alle<DRij>(s.lade()->paginaVlak())) {
            auto* titel = dynamic_cast<DTitel*>(rij->titel());
            if (!titel || !titel->isVisible())
                continue;
            ++titels;
            static const QRegularExpression tussen(QStringLiteral(R"(\s+|(?<=-))"));
            for (const QString& woord : titel->inhoud().tekst.split(tussen, Qt::SkipEmptyParts)) {
                DTitel::Inhoud alleen = titel->inhoud();
                alleen.tekst = woord;
                QVERIFY2(DTitel(alleen).sizeHint().width() <= titel->width(),
                         qPrintable(QStringLiteral("\"%1\" in \"%2\"").arg(woord, titel->inhoud().tekst)));
            }
        }
        if (pagina == QLatin1String("systeem") || pagina == QLatin1String("weergave"))
            QVERIFY(titels > 3);
    }

    // The panel is 94% of the screen's width, at most 600 and what the menu column
    // needs beyond its own in the language, flush right once in.
    // The system page ends at its last row: scrolled to the end at a large
    // window there is no blank stretch under it.
    void systeemPaginaEindigtBijLaatsteRij_data()
    {
        QTest::addColumn<QSize>("venster");
        QTest::newRow("820x560") << QSize(820, 560);
        QTest::newRow("1440x900") << QSize(1440, 900);
        QTest::newRow("2560x1440") << QSize(2560, 1440);
    }
    void systeemPaginaEindigtBijLaatsteRij()
    {
        QFETCH(QSize, venster);
        Scherm s(venster);
        s.staat->opdrachten().openInstellingen(LadePagina::systeem);
        s.rust();
        WebScroll* scroll = s.lade()->paginaVlak()->scroll();
        QWidget* inhoud = scroll->widget();
        int onderste = 0;
        for (DRij* rij : alle<DRij>(inhoud))
            if (rij->isVisibleTo(inhoud))
                onderste = std::max(onderste, rij->mapTo(inhoud, QPoint(0, rij->height())).y());
        QVERIFY(onderste > 0);
        const int leeg = std::max(inhoud->height(), scroll->viewport()->height()) - onderste;
        if (inhoud->height() > scroll->viewport()->height())
            QVERIFY2(leeg <= 48, qPrintable(QStringLiteral("%1 px blank under the last row").arg(leeg)));
    }

    // The storage page's folder field shows its placeholder whole in every
    // language, at the drawer's width at the window's least size and a large one.
    void opslagPlaatshouderHeel_data()
    {
        QTest::addColumn<QString>("taal");
        QTest::addColumn<QSize>("venster");
        for (const char* taal : {"nl", "en", "de", "fr", "es", "it", "pt"})
            for (const QSize venster : {QSize(820, 560), QSize(1440, 900)})
                QTest::addRow("%s, %dx%d", taal, venster.width(), venster.height()) << QString::fromLatin1(taal) << venster;
    }
    void opslagPlaatshouderHeel()
    {
        QFETCH(QString, taal);
        QFETCH(QSize, venster);
        Scherm s(venster);
        TaalStaat::gedeeld().zetUi(taal);
        const auto terug = qScopeGuard([] { TaalStaat::gedeeld().zetUi(QStringLiteral("en")); });
        s.staat->opdrachten().openInstellingen(LadePagina::opslag);
        s.rust();
        auto* pagina = dynamic_cast<OpslagPagina*>(s.lade()->paginaVlak()->pagina());
        QVERIFY(pagina);
        PadVeld* veld = pagina->padVeld();
        const QString plaatshouder = Teksten::tekst("modals.absoluutPad");
        QCOMPARE(veld->text(), plaatshouder);
        // The field fades what it cannot show: whole means nothing left to scroll to.
        QVERIFY2(veld->maxVerschuiving() == 0 && veld->width() >= veld->sizeHint().width(),
                 qPrintable(QStringLiteral("%1 in %2").arg(veld->sizeHint().width()).arg(veld->width())));
    }

    void breedtes_data()
    {
        QTest::addColumn<int>("scherm");
        QTest::addColumn<int>("paneel"); // 0: 600 and what the menu column needs beyond its own
        QTest::newRow("500") << 500 << 470;
        QTest::newRow("638, a fraction below 600") << 638 << 599;
        QTest::newRow("639") << 639 << 600;
        QTest::newRow("1200") << 1200 << 0;
    }
    void breedtes()
    {
        QFETCH(int, scherm);
        QFETCH(int, paneel);
        Scherm s(QSize(scherm, 700));
        // The screen's language is known once it stands.
        if (!paneel)
            paneel = InstellingenLade::maxBreedte + InstellingenLade::menuKolomBreedte() - InstellingenLade::menuBreedte;
        QCOMPARE(InstellingenLade::paneelBreedte(scherm), paneel);
        s.staat->opdrachten().uitvoeren(Opdracht::instellingen);
        draai();
        s.rust();
        QCOMPARE(s.lade()->geometry(), s.scherm->rect());
        QCOMPARE(s.lade()->paneel()->geometry(), QRect(scherm - paneel, 0, paneel, 700));
        // The column, its divider and the border line leave the rest to the page.
        QCOMPARE(s.lade()->paginaVlak()->width(), paneel - 1 - InstellingenLade::menuKolomBreedte() - 1);
        QVERIFY(InstellingenLade::menuKolomBreedte() >= InstellingenLade::menuBreedte);
    }

    // The widths the tests take from the kit are the ones the screen lays out,
    // at each window size the program is used at.
    void standplaatsen_data()
    {
        QTest::addColumn<QSize>("venster");
        QTest::addColumn<QString>("taal");
        for (const QSize venster : Standplaats::vensters())
            for (const char* taal : {"en", "de"})
                QTest::addRow("%dx%d %s", venster.width(), venster.height(), taal) << venster << QString::fromLatin1(taal);
    }
    void standplaatsen()
    {
        QFETCH(QSize, venster);
        QFETCH(QString, taal);
        Scherm s(venster);
        TaalStaat::gedeeld().zetUi(taal);
        s.staat->opdrachten().openInstellingen(LadePagina::systeem);
        draai();
        s.rust();
        PaginaVlak* vlak = s.lade()->paginaVlak();
        QCOMPARE(vlak->width(), Standplaats::ladeVlak(venster.width()));
        QVERIFY(vlak->scroll()->overvol() || venster.height() > Standplaats::kleinsteVenster().height());
        if (vlak->scroll()->overvol())
            QCOMPARE(vlak->pagina()->width(), Standplaats::ladePagina(venster.width()));
        QVERIFY(vlak->pagina()->width() >= Standplaats::smalsteLadePagina());
        QCOMPARE(s.scherm->rij()->rechts()->width(), Standplaats::rechterPaneel());
        QCOMPARE(s.scherm->rij()->links()->width(), Standplaats::zijbalk());
        QCOMPARE(s.scherm->rij()->midden()->width(), Standplaats::middenKolom(venster.width()));
    }

    // Esc takes the dialog over the drawer first and the drawer with the next;
    // from then on clicks reach the screen below, and the drawer goes 0.18 s later.
    void escEerstDialoogDanLade()
    {
        Scherm s;
        s.staat->opdrachten().uitvoeren(Opdracht::instellingen);
        draai();
        s.rust();
        s.staat->panelen().stelVraag(DialoogVraag{"Question", "Text", std::nullopt, {"OK", Qt::black, [] {}}});
        draai();
        QVERIFY(s.vraag());
        s.esc();
        draai();
        QVERIFY(!s.vraag());
        QVERIFY(s.lade() && s.lade()->getoond());

        s.esc();
        draai();
        QVERIFY(!s.l().instellingenOpen.ongevolgd());
        QPointer<InstellingenLade> lade = s.lade();
        QVERIFY(lade && !lade->getoond());
        QWidget* onder = s.scherm->childAt(QPoint(20, 300));
        QVERIFY(onder && onder != lade && !lade->isAncestorOf(onder));
        s.planner.verstrijk(uitTreeVertraging - 1ms);
        QVERIFY(s.lade());
        s.planner.verstrijk(1ms);
        QTRY_VERIFY(!s.lade());
        QTRY_VERIFY(lade.isNull());
    }

    // It comes in from 24 to the right, faded, and leaves fading 36 to the
    // right; opened again before it is gone it comes back from there, the same
    // drawer. Under reduced motion each pose is there at once.
    void beweging_data()
    {
        QTest::addColumn<bool>("minder");
        QTest::newRow("motion") << false;
        QTest::newRow("reduced motion") << true;
    }
    void beweging()
    {
        QFETCH(bool, minder);
        if (minder)
            qputenv("QN_MINDER_BEWEGING", "1");
        Scherm s;
        s.staat->opdrachten().uitvoeren(Opdracht::instellingen);
        draai();
        InstellingenLade* lade = s.lade();
        QVERIFY(lade && lade->verschenen());
        const auto stand = [lade] { return QList<qreal>{lade->paneelDekking(), lade->schuif(), lade->scrimDekking()}; };
        const Animatie& b = lade->beweging();
        if (!minder) {
            // Moved by hand, wherever a slow machine's clock would have taken it.
            QCOMPARE(stand(), (QList<qreal>{0, InstellingenLade::nieuwSchuif, 0}));
            s.klok.verstrijk(InstellingenLade::toonDuur / 2.0);
            QVERIFY(lade->schuif() > 0 && lade->schuif() < InstellingenLade::nieuwSchuif);
            s.klok.verstrijk(InstellingenLade::toonDuur / 2.0 - 1);
            QVERIFY(b.loopt());
            s.klok.verstrijk(1);
        }
        QVERIFY(!b.loopt());
        QCOMPARE(stand(), (QList<qreal>{1, 0, 1}));

        s.l().sluitInstellingen();
        draai();
        if (!minder) {
            s.klok.verstrijk(InstellingenLade::verbergDuur - 1);
            QVERIFY(b.loopt());
            s.klok.verstrijk(1);
        }
        QVERIFY(!b.loopt());
        QCOMPARE(stand(), (QList<qreal>{0, InstellingenLade::dichtSchuif, 0}));

        s.planner.verstrijk(uitTreeVertraging / 2);
        s.staat->opdrachten().uitvoeren(Opdracht::instellingen);
        draai();
        QCOMPARE(s.lade(), lade);
        if (!minder) {
            QCOMPARE(lade->schuif(), InstellingenLade::dichtSchuif);
            s.klok.verstrijk(InstellingenLade::toonDuur);
        }
        QCOMPARE(stand(), (QList<qreal>{1, 0, 1}));
        s.planner.verstrijk(1h);
        QCOMPARE(s.lade(), lade);
    }

    // The save bar floats over the audio page while that page asks for it;
    // it reads what the audio state says and runs the page's save.
    void zweefbalk_data()
    {
        QTest::addColumn<QString>("pagina");
        QTest::addColumn<bool>("vraagt");
        QTest::addColumn<bool>("kan");
        QTest::addColumn<bool>("bezig");
        QTest::addColumn<bool>("zichtbaar");
        QTest::addColumn<QString>("knop");
        QTest::addColumn<bool>("hint");
        QTest::newRow("audio page asks") << "audio" << true << true << false << true << "Save & start" << false;
        QTest::newRow("saving") << "audio" << true << true << true << true << "Saving…" << false;
        QTest::newRow("nothing to save yet") << "audio" << true << false << false << true << "Save & start" << true;
        QTest::newRow("audio page without the flag") << "audio" << false << true << false << false << "" << false;
        QTest::newRow("the flag on another page") << "netwerk" << true << true << false << false << "" << false;
    }
    void zweefbalk()
    {
        QFETCH(QString, pagina);
        QFETCH(bool, vraagt);
        QFETCH(bool, kan);
        QFETCH(bool, bezig);
        QFETCH(bool, zichtbaar);
        QFETCH(QString, knop);
        QFETCH(bool, hint);
        Scherm s;
        s.staat->opdrachten().openInstellingen(alsPagina(pagina));
        draai();
        s.rust();
        // In place of the model the audio page handed over as it appeared.
        int opgeslagen = 0;
        NepPaginaModel nep;
        nep.bewaar = [&](std::function<void(bool)> klaar) {
            ++opgeslagen;
            klaar(false);
        };
        s.l().toonPaginaModel(LadePagina::audio, nep);
        s.l().meldAudioPagina(vraagt, false, kan, bezig);
        draai();
        AudioZweefbalk* balk = s.lade()->paginaVlak()->zweefbalk();
        QCOMPARE(balk->isVisible(), zichtbaar);
        QCOMPARE(balk->schaduw()->isVisible(), zichtbaar);
        if (!zichtbaar)
            return;
        s.klok.verstrijk(AudioZweefbalk::komstDuur);
        const QWidget* vlak = s.lade()->paginaVlak();
        QCOMPARE(balk->geometry().bottom(), vlak->rect().bottom());
        QCOMPARE(balk->x(), AudioZweefbalk::links);
        QCOMPARE(balk->geometry().right(), vlak->width() - 1 - AudioZweefbalk::rechts);
        QCOMPARE(balk->knop()->text(), knop);
        QVERIFY(!Omgeving::compacteKnoppen(balk->knop()));
        QCOMPARE(balk->hint()->isVisible(), hint);
        s.klik(balk->knop());
        QCOMPARE(opgeslagen, kan && !bezig ? 1 : 0);
    }

    // Without a mouse: the keyboard comes into the drawer on the page shown,
    // Tab goes round the drawer alone, Return and Space press an entry; every
    // entry reads as a named button, the page shown as checked, and pressing
    // it through assistive technology switches the page.
    void zonderMuis()
    {
        Scherm s;
        s.scherm->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(s.scherm.get()));
        s.staat->opdrachten().openInstellingen(LadePagina::audio);
        draai();
        s.rust();
        InstellingenLade* lade = s.lade();
        PaginaMenu* menu = lade->menu();
        QCOMPARE(QApplication::focusWidget(), menu->item(QStringLiteral("audio")));

        QSet<QWidget*> gezien;
        for (int i = 0; i < 12; ++i) {
            QWidget* f = QApplication::focusWidget();
            QVERIFY(f && lade->isAncestorOf(f));
            gezien.insert(f);
            QTest::keyClick(f, Qt::Key_Tab);
        }
        // The close button and the menu as one stop at the page shown; the page's
        // scroll area is none (it brings the control with the keyboard into
        // sight); the hidden tabs are not in the round.
        int ingangen = 0;
        for (QWidget* w : std::as_const(gezien))
            ingangen += dynamic_cast<MenuItem*>(w) ? 1 : 0;
        QCOMPARE(ingangen, 1);
        QVERIFY(gezien.contains(menu->item(QStringLiteral("audio"))));
        QVERIFY(gezien.contains(lade->sluitKnop()));
        QVERIFY(!gezien.contains(lade->paginaVlak()->scroll()));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        // The arrows go from entry to entry without choosing.
        const int audio = int(menu->items().indexOf(menu->item(QStringLiteral("audio"))));
        menu->item(QStringLiteral("audio"))->setFocus(Qt::TabFocusReason);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        QCOMPARE(QApplication::focusWidget(), menu->items().at(audio + 1));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
        QCOMPARE(QApplication::focusWidget(), menu->items().at(audio));
        QCOMPARE(lade->paginaVlak()->paginaId(), QStringLiteral("audio"));

        MenuItem* netwerk = menu->item(QStringLiteral("netwerk"));
        netwerk->setFocus(Qt::TabFocusReason);
        QVERIFY(netwerk->toontFocus());
        QTest::keyClick(netwerk, Qt::Key_Return);
        draai();
        QCOMPARE(lade->paginaVlak()->paginaId(), QStringLiteral("netwerk"));
        MenuItem* weergave = menu->item(QStringLiteral("weergave"));
        weergave->setFocus(Qt::TabFocusReason);
        QTest::keyClick(weergave, Qt::Key_Space);
        draai();
        QCOMPARE(lade->paginaVlak()->paginaId(), QStringLiteral("weergave"));

        QStringList namen;
        for (MenuItem* item : menu->items()) {
            QAccessibleInterface* i = QAccessible::queryAccessibleInterface(item);
            QVERIFY(i && i->actionInterface());
            namen << i->text(QAccessible::Name);
            QCOMPARE(i->state().checked, item == weergave);
        }
        QCOMPARE(namen, (QStringList{"System", "Display", "Audio", "Vocabulary", "Network", "Storage", "Shortcuts",
                                     "Info"}));
        QAccessibleInterface* info = QAccessible::queryAccessibleInterface(menu->item(QStringLiteral("info")));
        info->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        // A press through assistive technology clicks once the button has shown itself pressed.
        QTRY_COMPARE(lade->paginaVlak()->paginaId(), QStringLiteral("info"));
        QAccessibleInterface* sluit = QAccessible::queryAccessibleInterface(lade->sluitKnop());
        QCOMPARE(sluit->text(QAccessible::Name), QStringLiteral("Close"));
        QAccessibleInterface* kop = QAccessible::queryAccessibleInterface(s.pagina()->kop());
        QCOMPARE(kop->role(), QAccessible::Heading);
        // The information page opens with its walkthrough section.
        QCOMPARE(kop->text(QAccessible::Name), QStringLiteral("Tour"));

        // Closed, the keyboard leaves the drawer with it.
        s.esc();
        draai();
        QWidget* f = QApplication::focusWidget();
        QVERIFY(!f || !lade->isAncestorOf(f));
    }

    // An interface language chosen by the keys on the system page: the page is
    // built anew in it, and the keyboard stays on the language list.
    void taalKeuzeHoudtToetsenbord()
    {
        Scherm s;
        s.scherm->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(s.scherm.get()));
        s.staat->opdrachten().openInstellingen(LadePagina::systeem);
        draai();
        s.rust();
        const auto taalLijst = [&s]() -> Keuzelijst* {
            for (DRij* r : alle<DRij>(s.lade()))
                if (r->inhoud().titel == Teksten::tekst("settings.interfaceTaal") && r->isVisible())
                    return eerste<Keuzelijst>(r);
            return nullptr;
        };
        QPointer<Keuzelijst> lijst = taalLijst();
        QVERIFY(lijst);
        lijst->setFocus(Qt::TabFocusReason);
        QWindow* venster = s.scherm->windowHandle();
        QTest::keyClick(venster, Qt::Key_Space);
        QTRY_VERIFY(KeuzePopup::huidig());
        QTest::keyClick(venster, Qt::Key_Down);
        QTest::keyClick(venster, Qt::Key_Return);
        QCOMPARE(TaalStaat::gedeeld().ui(), QStringLiteral("de"));
        draai();
        Keuzelijst* nieuw = taalLijst();
        QVERIFY(nieuw && nieuw != lijst);
        QCOMPARE(QApplication::focusWidget(), nieuw->menuKnop());
        // Still the keyboard's: the next key opens the list again.
        QTest::keyClick(venster, Qt::Key_Space);
        QTRY_VERIFY(KeuzePopup::huidig());
    }
};

QN_TEST_MAIN(TstLade)
} // namespace tst_lade
#include "tst_lade.moc"
