// What a tour step changes on the screen, how long it waits for the screen to
// settle (on the test's clock), and the one way the tour ends.
#include "kit/HandPlanner.h"
#include "state/SchermStaat.h"

#include <QTest>

#include <memory>

namespace tst_tourstand {

using namespace std::chrono_literals;

namespace {

// Holds the screen state and a planner that the test moves by hand, with writes to storage caught
// in bewaard. Members are built in the order written, so planner exists before staat and outlives
// it, and bewaard is ready before the constructor hands out the lambda that fills it. That lambda
// holds this, so a Staat must stay where it was made.
struct Staat {
    HandPlanner planner;
    SchermStaat staat{SchermStaat::Opties{false, QMap<QString, QString>{}}};
    QMap<QString, std::optional<QString>> bewaard;

    Staat()
    {
        staat.zetOpslaan([this](const QString& sleutel, const std::optional<QString>& waarde) {
            bewaard.insert(sleutel, waarde);
        });
    }
    PanelenStaat& p() { return staat.panelen(); }
    LadeStaat& l() { return staat.lade(); }
    RondleidingStaat& r() { return staat.rondleiding(); }

    // Applies t and gives the wait in whole milliseconds until its end ran.
    int wacht(const TourToestand& t)
    {
        bool klaar = false;
        QObject context;
        // The end callback writes to klaar and is tied to context, so both are declared before
        // item and outlive it. The loop moves time one millisecond per turn, which makes the
        // answer exact. An end that has not run after 2000 ms gives -1, which matches no wait in
        // the table.
        const auto item = staat.rondleiding().toepassen(t, &context, [&klaar] { klaar = true; });
        const auto begin = planner.nu();
        while (!klaar && planner.nu() - begin < 2000ms)
            planner.verstrijk(1ms);
        return klaar ? int((planner.nu() - begin).count()) : -1;
    }
};

// An empty lade leaves the optional unset, which stands for a closed drawer: wacht() expects
// instellingenOpen() to be false for it. Without arguments this is the resting screen, with no
// examples and the feed down.
TourToestand toestand(const QString& lade = {}, const QString& tab = QStringLiteral("chat"), bool groep = false,
                      bool momenten = false, bool omhoog = false)
{
    TourToestand t;
    if (!lade.isEmpty())
        t.lade = lade;
    t.tab = tab;
    t.groep = groep;
    t.momenten = momenten;
    t.omhoog = omhoog;
    return t;
}

} // namespace

class TstTourStand : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void wacht_data()
    {
        // The first three columns are the screen before the step, the next four the step itself,
        // the last the wait in milliseconds. Waits do not add up: an unfolding panel takes 310 and
        // a scroll 660, yet the two together take 660, not 970.
        QTest::addColumn<bool>("linksDicht");
        QTest::addColumn<bool>("ladeOpen");
        QTest::addColumn<bool>("omhoogNu");
        QTest::addColumn<QString>("lade");
        QTest::addColumn<QString>("tab");
        QTest::addColumn<bool>("voorbeelden");
        QTest::addColumn<bool>("omhoog");
        QTest::addColumn<int>("wacht");
        QTest::newRow("nothing changes") << false << false << false << "" << "chat" << false << false << 60;
        QTest::newRow("a folded panel opens") << true << false << false << "" << "chat" << false << false << 310;
        QTest::newRow("drawer opens on the display tab")
            << false << false << false << "weergave" << "transcript" << false << false << 480;
        QTest::newRow("the examples show") << false << false << false << "" << "chat" << true << false << 180;
        QTest::newRow("the feed scrolls up") << false << false << false << "" << "chat" << false << true << 660;
        QTest::newRow("the feed comes back down") << false << false << true << "" << "chat" << false << false << 660;
        QTest::newRow("the feed goes up over an unfolding panel")
            << true << false << false << "" << "chat" << false << true << 660;
        QTest::newRow("an open drawer closes") << false << true << false << "" << "chat" << false << false << 320;
        QTest::newRow("an open drawer turns a page") << false << true << false << "audio" << "chat" << false << false
                                                     << 240;
    }
    void wacht()
    {
        QFETCH(bool, linksDicht);
        QFETCH(bool, ladeOpen);
        QFETCH(bool, omhoogNu);
        QFETCH(QString, lade);
        QFETCH(QString, tab);
        QFETCH(bool, voorbeelden);
        QFETCH(bool, omhoog);
        QFETCH(int, wacht);
        Staat s;
        // The feed lifted by an earlier step, on the screen as it was.
        if (omhoogNu)
            s.wacht(toestand({}, QStringLiteral("chat"), false, false, true));
        s.p().klapLinksIn(linksDicht);
        if (ladeOpen)
            s.l().openInstellingen();
        else
            s.l().sluitZonderVragen();
        // Starts on a page that no row asks for, so the audio row on an open drawer really turns a
        // page. Export and merk are opened next for the step to close; the row that expects 60
        // closes them too, so they cost nothing beyond that shortest wait.
        s.l().kiesInstellingenPagina(QStringLiteral("systeem"));
        s.p().openExport();
        s.p().openMerk();
        QCOMPARE(s.wacht(toestand(lade, tab, voorbeelden, voorbeelden, omhoog)), wacht);
        QCOMPARE(s.l().instellingenOpen(), !lade.isEmpty());
        if (!lade.isEmpty())
            QCOMPARE(s.l().instellingenPagina(), lade);
        if (lade == QLatin1String("weergave"))
            QCOMPARE(s.l().weergaveTab(), tab);
        QCOMPARE(s.r().voorbeeldGroep(), voorbeelden);
        QCOMPARE(s.r().voorbeeldMomenten(), voorbeelden);
        QCOMPARE(s.r().omhoog(), omhoog);
        QVERIFY(!s.p().linksIngeklapt());
        QVERIFY(!s.p().exportOpen());
        QVERIFY(!s.p().merkOpen());
    }

    // The tab is the display page's: another page leaves it alone.
    void tabAlleenOpWeergave()
    {
        Staat s;
        s.l().kiesWeergaveTab(QStringLiteral("chat"));
        QCOMPARE(s.wacht(toestand(QStringLiteral("audio"), QStringLiteral("transcript"))), 480);
        QCOMPARE(s.l().weergaveTab(), QStringLiteral("chat"));
    }

    // A later step must not take the tour's own unfolding for the operator's folds.
    void panelenEenKeerOnthouden()
    {
        Staat s;
        s.p().klapLinksIn(true);
        // The first step unfolds the left panel and must remember that it was folded. If the
        // second step remembered again, it would note an open panel, and afsluiten() would leave
        // the left one open.
        s.wacht(toestand());
        s.wacht(toestand(QStringLiteral("weergave")));
        QVERIFY(!s.p().linksIngeklapt());
        s.r().afsluiten();
        QVERIFY(s.p().linksIngeklapt());
        QVERIFY(!s.p().rechtsIngeklapt());
        // Forgotten once restored: the next tour keeps the folds as they stand then.
        s.p().klapRechtsIn(true);
        s.wacht(toestand());
        s.r().afsluiten();
        QVERIFY(s.p().linksIngeklapt() && s.p().rechtsIngeklapt());
    }

    // A cancelled wait never runs its end.
    void geannuleerdeWacht()
    {
        Staat s;
        bool klaar = false;
        QObject context;
        // Cancels before any time passes. The 1000 ms that follow are longer than the longest wait
        // in the table, 660, so an end still planned would have run by then.
        s.r().toepassen(toestand(), &context, [&klaar] { klaar = true; })->annuleer();
        s.planner.verstrijk(1000ms);
        QVERIFY(!klaar);
    }

    void afsluiten_data()
    {
        QTest::addColumn<bool>("metModus");
        QTest::addColumn<bool>("ladeNa");
        QTest::newRow("ended from a step: the drawer closes") << true << false;
        QTest::newRow("skipped on the welcome card: the drawer stays") << false << true;
    }
    void afsluiten()
    {
        QFETCH(bool, metModus);
        QFETCH(bool, ladeNa);
        Staat s;
        s.r().begin();
        QVERIFY(s.r().toon());
        s.l().openInstellingen();
        s.p().klapRechtsIn(true);
        if (metModus) {
            s.r().kiesModus(QStringLiteral("quick"));
            s.wacht(toestand(QStringLiteral("weergave"), QStringLiteral("chat"), true, true, true));
            s.r().gaNaarStap(3);
        }
        // Ends the tour twice, as the second call meets a state that is already reset. It must
        // write the done key again, which clearing bewaard proves, since value() on a missing key
        // gives an empty optional. The drawer must not change either: in the row without a mode it
        // is still open after both calls.
        for (int keer = 0; keer < 2; ++keer) {
            s.bewaard.clear();
            s.r().afsluiten();
            QCOMPARE(s.bewaard.value(QStringLiteral("qn_tutorialDone")), std::optional<QString>(QStringLiteral("1")));
            QCOMPARE(s.l().instellingenOpen(), ladeNa);
            QVERIFY(!s.r().toon());
            QVERIFY(!s.r().modus());
            QCOMPARE(s.r().stap(), 0);
            QVERIFY(!s.r().voorbeeldGroep());
            QVERIFY(!s.r().voorbeeldMomenten());
            QVERIFY(!s.r().omhoog());
            QVERIFY(s.p().rechtsIngeklapt());
        }
    }
};

QN_TEST_MAIN(TstTourStand)
} // namespace tst_tourstand
#include "tst_tourstand.moc"
