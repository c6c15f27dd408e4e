// The boot screen's model on its own, over a stand-in for what it reads of the engine.
#include "kit/HandPlanner.h"
#include "kit/TijdelijkThuis.h"
#include "onboarding/model/OpstartStaat.h"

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
        o.opstartBegin = nu();

        o.bootAfronden();
        planner.verstrijk(60s);
        const auto& afronding = o.opstartAfronding.ongevolgd();
        QCOMPARE(afronding ? begin.msecsTo(*afronding) : -1, qint64(uitgang));
        QCOMPARE(o.opgestart.ongevolgd(), uitgang >= 0);
    }
};

QN_TEST_MAIN(TstOpstartStaat)
} // namespace tst_opstartstaat
#include "tst_opstartstaat.moc"
