#include "kit/HandPlanner.h"
#include "kit/TijdelijkThuis.h"
#include "shell/app/AppDelegate.h"
#include "state/SchermStaat.h"

#include <QTest>

namespace tst_showfilesopenen {

using namespace std::chrono_literals;

namespace {

// Imports that end when the test says so, so the order and the one-at-a-time rule show.
struct ImportDiensten : SchermDiensten {
    QStringList gevraagd;
    QList<std::function<void()>> lopend;

    void importeerShowfile(const QString& pad, std::function<void()> klaar) override
    {
        gevraagd.append(pad);
        lopend.append(std::move(klaar));
    }
    // Ends the oldest running import; its task starts the next one from there.
    void rondAf()
    {
        QVERIFY(!lopend.isEmpty());
        lopend.takeFirst()();
    }
};

std::unique_ptr<SchermStaat> nieuweStaat(ImportDiensten& diensten)
{
    return std::make_unique<SchermStaat>(SchermStaat::Opties{true, QMap<QString, QString>{}, &diensten});
}

void verbind(SchermStaat& staat)
{
    staat.motor().zetVerbinding(SchermStaat::Verbinding::verbonden);
}

} // namespace

class TstShowfilesOpenen : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void wachtrij_data()
    {
        // Batches handed over one after another while the program is still starting.
        QTest::addColumn<QList<QStringList>>("aankomsten");
        QTest::addColumn<QStringList>("verwacht");
        QTest::newRow("showfiles in order, a text file ignored")
            << QList<QStringList>{{"/s/een.qnshow", "/s/notities.txt", "/s/twee.qnshow", "/s/drie.qnshow"}}
            << QStringList{"/s/een.qnshow", "/s/twee.qnshow", "/s/drie.qnshow"};
        QTest::newRow("extension in capitals")
            << QList<QStringList>{{"/s/GROOT.QNSHOW", "/s/Gemengd.QnShow"}}
            << QStringList{"/s/GROOT.QNSHOW", "/s/Gemengd.QnShow"};
        QTest::newRow("look-alikes are not showfiles")
            << QList<QStringList>{{"/s/a.qnshow.txt", "/s/qnshow", "/s/a_qnshow", "/s/b.qnshow"}}
            << QStringList{"/s/b.qnshow"};
        QTest::newRow("arrivals while waiting join one import")
            << QList<QStringList>{{"/s/a.qnshow", "/s/b.qnshow"}, {"/s/c.qnshow", "/s/d.qnshow"}}
            << QStringList{"/s/a.qnshow", "/s/b.qnshow", "/s/c.qnshow", "/s/d.qnshow"};
        QTest::newRow("nothing to open, nothing waits") << QList<QStringList>{{"/s/lijst.txt"}, {}} << QStringList{};
    }

    void wachtrij()
    {
        QFETCH(QList<QStringList>, aankomsten);
        QFETCH(QStringList, verwacht);
        HandPlanner planner;
        ImportDiensten diensten;
        auto staat = nieuweStaat(diensten);
        SchermStaat* natief = nullptr; // the web screen shows: no native state yet
        AppDelegate::Opties opties;
        opties.natieveStaat = [&natief] { return natief; };
        AppDelegate d(opties);

        for (const QStringList& paden : aankomsten) {
            d.ontvangShowfiles(paden);
            planner.verstrijk(AppDelegate::openInterval);
        }
        QCOMPARE(d.teOpenen(), verwacht);
        QCOMPARE(d.wachtOpOpenen(), !verwacht.isEmpty());

        // The native screen shows, but its stream has not connected yet.
        natief = staat.get();
        planner.verstrijk(AppDelegate::openInterval * 4);
        QVERIFY(diensten.gevraagd.isEmpty());
        QCOMPARE(d.teOpenen(), verwacht);

        verbind(*staat);
        planner.verstrijk(AppDelegate::openInterval);
        QVERIFY(!d.wachtOpOpenen());
        QVERIFY(d.teOpenen().isEmpty());
        // One import at a time, the next once the previous is done.
        for (qsizetype i = 0; i < verwacht.size(); ++i) {
            QCOMPARE(diensten.gevraagd, verwacht.first(i + 1));
            diensten.rondAf();
        }
        QCOMPARE(diensten.gevraagd, verwacht);
        QVERIFY(diensten.lopend.isEmpty());
        QCOMPARE(planner.aantalGepland(), 0);
    }

    void aankomstTijdensImport()
    {
        HandPlanner planner;
        ImportDiensten diensten;
        auto staat = nieuweStaat(diensten);
        verbind(*staat);
        AppDelegate::Opties opties;
        opties.natieveStaat = [&staat] { return staat.get(); };
        AppDelegate d(opties);

        d.ontvangShowfiles({"/s/a.qnshow", "/s/b.qnshow"});
        planner.verstrijk(AppDelegate::openInterval);
        QCOMPARE(diensten.gevraagd, QStringList{"/s/a.qnshow"});

        // A file that comes while the first import runs gets its own wait and import.
        d.ontvangShowfiles({"/s/c.qnshow"});
        QVERIFY(d.wachtOpOpenen());
        planner.verstrijk(AppDelegate::openInterval);
        QCOMPARE(diensten.gevraagd, (QStringList{"/s/a.qnshow", "/s/c.qnshow"}));
        diensten.rondAf();
        QCOMPARE(diensten.gevraagd, (QStringList{"/s/a.qnshow", "/s/c.qnshow", "/s/b.qnshow"}));
        diensten.rondAf();
        diensten.rondAf();
        QVERIFY(diensten.lopend.isEmpty());
    }

    void staatVerdwijntTijdensImport()
    {
        HandPlanner planner;
        ImportDiensten diensten;
        auto staat = nieuweStaat(diensten);
        verbind(*staat);
        AppDelegate::Opties opties;
        opties.natieveStaat = [&staat] { return staat.get(); };
        AppDelegate d(opties);

        d.ontvangShowfiles({"/s/a.qnshow", "/s/b.qnshow"});
        planner.verstrijk(AppDelegate::openInterval);
        QCOMPARE(diensten.gevraagd, QStringList{"/s/a.qnshow"});
        // The operator switches to the web screen: the rest of that import is dropped.
        staat.reset();
        diensten.rondAf();
        QCOMPARE(diensten.gevraagd, QStringList{"/s/a.qnshow"});
        QVERIFY(diensten.lopend.isEmpty());
    }
};

QN_TEST_MAIN(TstShowfilesOpenen)
} // namespace tst_showfilesopenen
#include "tst_showfilesopenen.moc"
