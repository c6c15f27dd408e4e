#include "core/MotorKlant.h"
#include "kit/HandPlanner.h"
#include "kit/NepServer.h"
#include "kit/StandIn.h"
#include "kit/TijdelijkThuis.h"
#include "look/ThemaStaat.h"
#include "platform/Netwerk.h"
#include "state/SchermStaat.h"

#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTest>

namespace tst_taken {

using namespace std::chrono_literals;

namespace {

// Records what the state asks of the other subsystems.
struct NepDiensten : SchermDiensten {
    int autosaves = 0;
    QString geladen;
    QStringList delen;

    void autosave() override { ++autosaves; }
    void laadShowfile(const Showfile& f, const QStringList& d) override
    {
        // Keeps the name alone; an empty geladen afterwards means that no load was asked for.
        geladen = f.ruw().value("name").toString();
        delen = d;
    }
};

// The services are passed as a plain pointer and stay the caller's. The tests declare them before
// the state so that they outlive it.
std::unique_ptr<SchermStaat> snelleStaat(bool overstap = true, SchermDiensten* diensten = nullptr)
{
    auto s = std::make_unique<SchermStaat>(SchermStaat::Opties{overstap, QMap<QString, QString>{}, diensten});
    // The intervals are set before start(). Clock 20 ms, sweep 10 ms and autosave 30 ms are the
    // numbers behind the steps in the tests below.
    s->tijden.klokTik = 20ms;
    s->tijden.veeg = 10ms;
    s->tijden.autosave = 30ms;
    s->tijden.terugvalBegin = 20ms;
    s->tijden.terugvalMax = 40ms;
    s->tijden.naStroomEinde = 20ms;
    return s;
}

// A reply becomes a child of the access manager as soon as a request is made, so this sees
// requests before the server does. Finished replies that are not yet deleted count as well, so
// callers compare with a count taken earlier.
qsizetype openAntwoorden()
{
    return Netwerk::sessie().findChildren<QNetworkReply*>().size();
}

} // namespace

class TstTaken : public QObject {
    Q_OBJECT

    std::unique_ptr<StandIn> m_motor;

private Q_SLOTS:
    void initTestCase()
    {
        m_motor = std::make_unique<StandIn>();
        // The scenario is given before start(), so the engine has it from its first request on.
        m_motor->zetScenario({{"load_ms", 0}, {"talk", false}});
        QVERIFY(m_motor->start());
    }

    void init() { zetMotorBasisURL(QUrl(QStringLiteral("http://127.0.0.1:%1").arg(m_motor->poort()))); }
    void cleanup() { zetMotorBasisURL({}); }

    void startVolgtDeMotor()
    {
        HandPlanner planner;
        auto s = snelleStaat();
        s->start();
        // A second start() must add nothing: the count stays at six tasks.
        s->start();
        QCOMPARE(s->taken.ongevolgd().size(), 6);
        // These waits run the real event loop while the planner's time stands still, so however
        // long the engine takes, no tick is counted yet.
        QTRY_COMPARE(s->motor().verbinding.ongevolgd(), SchermStaat::Verbinding::verbonden);
        QTRY_VERIFY(s->motor().configOntvangen.ongevolgd());
        QTRY_COMPARE(s->motor().engineStaat.ongevolgd(), QStringLiteral("ready"));
        QTRY_VERIFY(s->motor().modelStatus.ongevolgd().has_value());
        planner.verstrijk(100ms); // the model check looks for the configuration: there, and a model is ready
        QVERIFY(s->motor().modelDownloadKlaar.ongevolgd());

        // The clock ticks on the dot, every tick.
        QCOMPARE(s->transcript().verstreken.ongevolgd(), 5);
        // At 119 ms five ticks of 20 ms have passed, at 120 ms the sixth comes, and the 40 ms
        // after that bring two more, 8 in all.
        planner.verstrijk(19ms);
        QCOMPARE(s->transcript().verstreken.ongevolgd(), 5);
        planner.verstrijk(1ms);
        QCOMPARE(s->transcript().verstreken.ongevolgd(), 6);
        planner.verstrijk(40ms);
        QCOMPARE(s->transcript().verstreken.ongevolgd(), 8);

        // The theme state is shared and outlives this one, so stop() has to clear the picture
        // there. It is turned on just before, to give the check below something to see.
        ThemaStaat::gedeeld().zetDownloadBeeld(true, false);
        s->stop();
        QVERIFY(s->taken.ongevolgd().isEmpty());
        QCOMPARE(s->motor().verbinding.ongevolgd(), SchermStaat::Verbinding::verbroken);
        QVERIFY(!s->niveaus.loopt());
        QVERIFY(!ThemaStaat::gedeeld().downloadBeeld.ongevolgd());
        // An hour would bring many ticks if one task were left; the clock stays at 8 and the
        // planner holds nothing.
        planner.verstrijk(1h);
        QCOMPARE(s->transcript().verstreken.ongevolgd(), 8);
        QCOMPARE(planner.aantalGepland(), 0);
    }

    void herhalenZonderContext()
    {
        // A state that is gone takes its repeating work with it, without a stop().
        HandPlanner planner;
        // A port where nothing answers keeps engine traffic out, so the single tick at 20 ms comes
        // from the clock alone.
        DichtePoort dicht;
        zetMotorBasisURL(QUrl(QStringLiteral("http://127.0.0.1:%1").arg(dicht.nummer())));
        auto s = snelleStaat();
        s->start();
        planner.verstrijk(20ms);
        QCOMPARE(s->transcript().verstreken.ongevolgd(), 1);
        s.reset();
        QCOMPARE(planner.aantalGepland(), 0);
        // Work left behind would now run against a state that no longer exists.
        planner.verstrijk(1h);
    }

    // Typing notices expire by age: at 3,400 ms one is kept, at 3,500 ms it is dropped. The
    // clean-up is called directly, so no planner is needed.
    void typersVervallen()
    {
        auto s = snelleStaat();
        QDateTime nu = QDateTime::currentDateTime();
        // The state asks this function for the time, and it captures nu by reference. Setting nu
        // back before a message gives that message an older arrival time.
        s->nu = [&] { return nu; };
        const QDateTime toen = nu;
        for (const auto& [van, geleden] : {std::pair{"jong", 3'400}, std::pair{"oud", 3'500}}) {
            nu = toen.addMSecs(-geleden);
            s->lan().verwerkChatTyping(QJsonObject{{"from_id", van}, {"active", true}});
        }
        nu = toen;
        s->lan().ruimTypersOp();
        QCOMPARE(s->lan().chatTypers.ongevolgd().keys(), QStringList{"jong"});
    }

    // A speaker last heard 1,500 ms ago stays and one of 1,600 ms goes, but only when the sweep
    // runs. At 9 ms both are still listed; the sweep at 10 ms removes the older.
    void sprekersVervallenInDeVeeg()
    {
        HandPlanner planner;
        auto s = snelleStaat();
        QDateTime nu = QDateTime::currentDateTime();
        s->nu = [&] { return nu; };
        const QDateTime toen = nu;
        for (const auto& [ch, ms] : {std::pair{"precies", 1'500}, std::pair{"oud", 1'600}}) {
            nu = toen.addMSecs(-ms);
            s->transcript().verwerk(QJsonObject{{"type", "speaking"}, {"ch", ch}, {"active", true}});
        }
        // Back to the present before start(), so that the sweep measures the ages set above.
        nu = toen;
        DichtePoort dicht;
        zetMotorBasisURL(QUrl(QStringLiteral("http://127.0.0.1:%1").arg(dicht.nummer()))); // no engine: no new epoch
        s->start();
        planner.verstrijk(9ms);
        QCOMPARE(s->transcript().spreekt.ongevolgd().keys(), (QStringList{"oud", "precies"}));
        planner.verstrijk(1ms);
        QCOMPARE(s->transcript().spreekt.ongevolgd().keys(), QStringList{"precies"});
        s->stop();
    }

    void autosaveAlleenAlsHetAanStaat()
    {
        HandPlanner planner;
        DichtePoort dicht;
        zetMotorBasisURL(QUrl(QStringLiteral("http://127.0.0.1:%1").arg(dicht.nummer())));
        NepDiensten diensten;
        // A reference, so each check reads the current count.
        const int& rondes = diensten.autosaves;
        auto s = snelleStaat(true, &diensten);
        s->start();
        planner.verstrijk(90ms);
        QCOMPARE(rondes, 0); // nothing to save while no configuration arrived
        // This happens at 90 ms, after three rounds that saved nothing. The next round is due at
        // 120 ms, hence the steps of 29 and 1.
        s->motor().neemConfig(QJsonObject{{"lang", "nl"}});
        planner.verstrijk(29ms);
        QCOMPARE(rondes, 0);
        planner.verstrijk(1ms);
        QCOMPARE(rondes, 1);
        planner.verstrijk(30ms);
        QCOMPARE(rondes, 2);
        // Switched off from 150 to 240 ms, where three rounds would have fallen. After switching
        // on, the next save comes 30 ms later.
        s->lade().zetAutoOpslaan(false);
        planner.verstrijk(90ms);
        QCOMPARE(rondes, 2);
        s->lade().zetAutoOpslaan(true);
        planner.verstrijk(30ms);
        QCOMPARE(rondes, 3);
        s->stop();
        planner.verstrijk(1h);
        QCOMPARE(rondes, 3); // a stopped autosave never runs again

        NepDiensten webDiensten;
        // The same configuration but with overstap false: three intervals pass without an
        // autosave. The first state is stopped by now and adds nothing on the shared planner.
        auto web = snelleStaat(false, &webDiensten);
        web->motor().neemConfig(QJsonObject{{"lang", "nl"}});
        web->start();
        planner.verstrijk(90ms);
        QCOMPARE(webDiensten.autosaves, 0);
        web->stop();
    }

    void opstartModus_data()
    {
        QTest::addColumn<QJsonValue>("modus");
        QTest::addColumn<QByteArray>("lijst");
        QTest::addColumn<int>("verzoeken");
        QTest::addColumn<QString>("geladen");
        QTest::addColumn<bool>("keuze");
        // B and C share the highest savedAt, 3000, so the row for "auto" also settles the tie: the
        // first in the list, B, is loaded.
        const QByteArray drie = R"({"presets":[{"name":"A","savedAt":1000},{"name":"B","savedAt":3000},{"name":"C","savedAt":3000}],"dir":"/x"})";
        const QByteArray leeg = R"({"presets":[],"dir":"/x"})";
        QTest::newRow("none asks nothing") << QJsonValue("none") << drie << 0 << "" << false;
        QTest::newRow("auto loads the newest, first of equals") << QJsonValue("auto") << drie << 1 << "B" << false;
        QTest::newRow("ask shows the choice") << QJsonValue("ask") << drie << 1 << "" << true;
        QTest::newRow("missing counts as ask") << QJsonValue(QJsonValue::Undefined) << drie << 1 << "" << true;
        QTest::newRow("not a text counts as ask") << QJsonValue(3) << drie << 1 << "" << true;
        QTest::newRow("ask without showfiles shows nothing") << QJsonValue("ask") << leeg << 1 << "" << false;
        QTest::newRow("another mode only loads the list") << QJsonValue("later") << drie << 1 << "" << false;
    }

    // Gives the state one start-up mode and checks three results: how many requests go out, which
    // showfile is loaded and whether the choice appears. The load ends in NepDiensten, so even
    // "auto" makes one request, the one for the list.
    void opstartModus()
    {
        QFETCH(QJsonValue, modus);
        QFETCH(QByteArray, lijst);
        QFETCH(int, verzoeken);
        QFETCH(QString, geladen);
        QFETCH(bool, keuze);
        NepServer motor;
        QVERIFY(motor.luister());
        motor.zetAntwoord({200, lijst});
        zetMotorBasisURL(motor.basis());
        NepDiensten diensten;
        auto s = snelleStaat(true, &diensten);
        QJsonObject config;
        // An undefined value stands for a configuration without the key, so the key is left out.
        if (!modus.isUndefined())
            config.insert("startup_mode", modus);
        s->motor().neemConfig(config);
        // Taken just before the call, so replies left from earlier tests are not counted as new.
        const qsizetype open = openAntwoorden();
        s->startModus().pasToe();
        s->startModus().pasToe(); // acts once
        // Compared before the event loop runs again; a request put off until later would be missed
        // here and fail the row.
        QCOMPARE(openAntwoorden(), open + verzoeken); // what it asks, it asks at once
        if (verzoeken > 0)
            QTRY_COMPARE(s->showfiles().showfilesMap.ongevolgd(), QStringLiteral("/x")); // the list is in
        QCOMPARE(motor.verzoeken().size(), verzoeken);
        QCOMPARE(diensten.geladen, geladen);
        // The start-up load names four categories, and audio is not among them.
        if (!geladen.isEmpty())
            QCOMPARE(diensten.delen, (QStringList{"vocab", "markeringen", "uiterlijk", "weergave"}));
        QCOMPARE(s->opstart().sessieKeuze.ongevolgd(), keuze);
    }

    // Both answers to the session question take it away. It is asked again in between because the
    // first answer already closed it.
    void sessieKeuzeKaart()
    {
        NepDiensten diensten;
        auto s = snelleStaat(true, &diensten);
        s->opstart().vraagSessieKeuze();
        s->startModus().kiesLegeSessie();
        QVERIFY(!s->opstart().sessieKeuze.ongevolgd());
        // An empty session: the keywords start over with one empty group.
        QCOMPARE(s->trefwoorden().trefwoordGroepen.ongevolgd().size(), 1);
        QCOMPARE(s->trefwoorden().trefwoordGroepen.ongevolgd().first().naam, QStringLiteral("Groep 1"));
        s->opstart().vraagSessieKeuze();
        s->startModus().kiesShowfileLaden();
        QVERIFY(!s->opstart().sessieKeuze.ongevolgd());
        QVERIFY(s->showfiles().showfilesOpen.ongevolgd());
    }

    // With overstap false the start-up choice makes no request at all, even with a server ready to
    // answer.
    void zonderOverstapGeenKeuze()
    {
        NepServer motor;
        QVERIFY(motor.luister());
        zetMotorBasisURL(motor.basis());
        auto s = snelleStaat(false);
        const qsizetype open = openAntwoorden();
        s->startModus().pasToe();
        QCOMPARE(openAntwoorden(), open);
    }
};

QN_TEST_MAIN(TstTaken)
} // namespace tst_taken
#include "tst_taken.moc"
