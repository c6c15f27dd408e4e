// The boot screen's model on its own, over a stand-in for what it reads of the engine.
#include "kit/HandPlanner.h"
#include "kit/TijdelijkThuis.h"
#include "onboarding/model/OpstartStaat.h"
#include "texts/Teksten.h"

#include <QTest>

namespace tst_opstartstaat {

using namespace std::chrono_literals;
using std::chrono::milliseconds;

namespace {

const QDateTime begin = QDateTime::fromMSecsSinceEpoch(1700000000000);

struct NepMotor : OpstartOmgeving {
    bool verbonden = true;
    QString toestand = QStringLiteral("loading");
    bool zonderKanalen = false;
    bool motorVerbonden() const override { return verbonden; }
    QString motorToestand() const override { return toestand; }
    bool configZonderKanalen() const override { return zonderKanalen; }
};

} // namespace

class TstOpstartStaat : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void wanneerDeBootEindigt_data()
    {
        QTest::addColumn<bool>("verbonden");
        QTest::addColumn<QString>("toestand");
        QTest::addColumn<bool>("zonderKanalen");
        // When the exit starts, in ms into the boot; -1: not within a minute.
        QTest::addColumn<int>("uitgang");
        QTest::newRow("ready: after the minimum") << true << "ready" << false << 1700;
        QTest::newRow("ok counts as ready") << true << "ok" << false << 1700;
        QTest::newRow("an engine error ends it as well")
            << true << "error" << false << 1700;
        QTest::newRow("configured without channels: nothing more will come")
            << true << "loading" << true << 1700;
        QTest::newRow("still loading: only the fallback ends it") << true << "loading" << false << 12000;
        QTest::newRow("no stream yet: nothing is armed") << false << "ready" << true << -1;
    }

    void wanneerDeBootEindigt()
    {
        QFETCH(bool, verbonden);
        QFETCH(QString, toestand);
        QFETCH(bool, zonderKanalen);
        QFETCH(int, uitgang);
        HandPlanner planner;
        NepMotor motor;
        motor.verbonden = verbonden;
        motor.toestand = toestand;
        motor.zonderKanalen = zonderKanalen;
        SchermTijden tijden;
        const SchermNu nu = [&planner] { return begin.addMSecs(planner.nu().count()); };
        OpstartStaat o(true, motor, tijden, nu);

        o.bootAfronden();
        planner.verstrijk(60s);
        const auto& afronding = o.opstartAfronding.ongevolgd();
        QCOMPARE(afronding ? begin.msecsTo(*afronding) : -1, qint64(uitgang));
        QCOMPARE(o.opgestart.ongevolgd(), uitgang >= 0);
    }

    // An engine whose event stream does not come: after the wait the boot
    // screen says so and offers a retry, which tries the stream at once and
    // waits again; the stream's arrival takes the message away.
    void stilleMotor()
    {
        HandPlanner planner;
        NepMotor motor;
        motor.verbonden = false;
        SchermTijden tijden;
        const SchermNu nu = [&planner] { return begin.addMSecs(planner.nu().count()); };
        OpstartStaat o(true, motor, tijden, nu);
        int opnieuw = 0;
        o.zetVerbindOpnieuw([&opnieuw] { ++opnieuw; });
        const auto gemeld = [&o] {
            return o.opstartMelding.ongevolgd() == Teksten::tekst("opstart.motorZwijgt")
                && o.opstartKnoppen.ongevolgd() && o.kanOpnieuwProberen();
        };
        const auto stil = [&o] { return !o.opstartMelding.ongevolgd() && !o.opstartKnoppen.ongevolgd(); };

        o.wachtOpStroom();
        planner.verstrijk(tijden.stroomWacht - 1ms);
        QVERIFY(stil());
        planner.verstrijk(1ms);
        QVERIFY(gemeld());

        o.probeerOpnieuw();
        QCOMPARE(opnieuw, 1);
        QVERIFY(stil());
        planner.verstrijk(tijden.stroomWacht);
        QVERIFY(gemeld());

        motor.verbonden = true;
        motor.toestand = QStringLiteral("ready");
        o.bootAfronden();
        QVERIFY(stil());
        planner.verstrijk(1min);
        QVERIFY(stil());
        QVERIFY(o.opgestart.ongevolgd());
        QCOMPARE(opnieuw, 1);

        // A stream that comes within the wait ends it, also when it drops again
        // while the engine is still loading.
        OpstartStaat opTijd(true, motor, tijden, nu);
        motor.verbonden = false;
        motor.toestand = QStringLiteral("loading");
        opTijd.wachtOpStroom();
        planner.verstrijk(tijden.stroomWacht / 2);
        motor.verbonden = true;
        opTijd.bootAfronden();
        motor.verbonden = false;
        planner.verstrijk(tijden.stroomWacht - tijden.stroomWacht / 2);
        QVERIFY(!opTijd.opgestart.ongevolgd());
        QVERIFY(!opTijd.opstartMelding.ongevolgd());
    }
};

QN_TEST_MAIN(TstOpstartStaat)
} // namespace tst_opstartstaat
#include "tst_opstartstaat.moc"
