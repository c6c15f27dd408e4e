#include "kit/HandPlanner.h"
#include "kit/TijdelijkThuis.h"
#include "look/ThemaStaat.h"
#include "state/SchermStaat.h"

#include <QTest>

#include <memory>

namespace tst_opstarttijden {

using namespace std::chrono_literals;
using std::chrono::milliseconds;

namespace {

const QDateTime begin = QDateTime::fromMSecsSinceEpoch(1700000000000);

// A boot on a clock the test moves: times are milliseconds since the boot began.
struct Boot {
    HandPlanner planner; // before the state, which plans on it
    std::unique_ptr<SchermStaat> s;

    // opstartScherm false: a screen that never boots.
    explicit Boot(bool opstartScherm = true)
        : s(std::make_unique<SchermStaat>(SchermStaat::Opties{opstartScherm, QMap<QString, QString>{}}))
    {
        s->nu = [this] { return begin.addMSecs(planner.nu().count()); };
        // The boot begins on the test's clock.
        if (opstartScherm)
            s->opstart().bootOpnieuw();
    }

    OpstartStaat& o() { return s->opstart(); }
    void naar(milliseconds t) { planner.verstrijk(t - planner.nu()); }
    // What the event stream and the engine's events do: set the field, then ask.
    void meld(SchermStaat::Verbinding v, const QString& engine)
    {
        s->motor().zetVerbinding(v);
        s->motor().verwerkEngine(QJsonObject{{"state", engine}});
        o().bootAfronden();
    }
    void verbonden(const QString& engine) { meld(SchermStaat::Verbinding::verbonden, engine); }
    std::optional<qint64> uitgang() const
    {
        const auto& a = s->opstart().opstartAfronding.ongevolgd();
        return a ? std::optional(begin.msecsTo(*a)) : std::nullopt;
    }
    bool klaar() const { return s->opstart().opgestart.ongevolgd(); }
};

} // namespace

class TstOpstartTijden : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void minimum_data()
    {
        QTest::addColumn<int>("gereed");
        QTest::addColumn<int>("uitgang");
        QTest::newRow("ready at once") << 0 << 1700;
        QTest::newRow("ready after 0.2 s") << 200 << 1700;
        QTest::newRow("ready after 1.7 s") << 1700 << 1700;
        QTest::newRow("ready after 3 s") << 3000 << 3000;
    }

    // No exit before 1.7 s into the boot; the exit lasts 1.9 s; the fallback
    // finding the exit begun changes nothing.
    void minimum()
    {
        QFETCH(int, gereed);
        QFETCH(int, uitgang);
        Boot b;
        b.verbonden(QStringLiteral("loading"));
        b.naar(milliseconds(gereed));
        b.verbonden(QStringLiteral("ready"));
        b.o().bootAfronden(); // a second event within the wait
        b.naar(milliseconds(uitgang - 1));
        QCOMPARE(b.uitgang(), std::nullopt);
        b.naar(milliseconds(uitgang));
        QCOMPARE(b.uitgang(), std::optional<qint64>(uitgang));
        b.naar(milliseconds(uitgang + 1899));
        QVERIFY(!b.klaar());
        QVERIFY(ThemaStaat::gedeeld().opstartBeeld.ongevolgd());
        b.naar(milliseconds(uitgang + 1900));
        QVERIFY(b.klaar());
        QVERIFY(!ThemaStaat::gedeeld().opstartBeeld.ongevolgd());
        b.naar(30s);
        QCOMPARE(b.uitgang(), std::optional<qint64>(uitgang));
    }

    // The fallback: armed at the first connected call only, ready or not; it
    // starts the exit 12 s later; a new boot arms a fresh one.
    void noodUitgang()
    {
        Boot b;
        // Channels in the configuration: only a final engine state would end the boot.
        b.s->motor().configIsOntvangen();
        b.s->zijbalk().neemKanalen(QList<SchermStaat::Kanaal>{{"a", "A", "", "", true}});
        b.meld(SchermStaat::Verbinding::verbinden, QStringLiteral("loading"));
        QVERIFY(!b.o().opstartNoodTaak());
        b.naar(500ms);
        b.verbonden(QStringLiteral("loading"));
        const auto eerste = b.o().opstartNoodTaak();
        QVERIFY(eerste);
        b.naar(4s); // the stream drops and comes back: the first deadline holds
        b.meld(SchermStaat::Verbinding::verbroken, QStringLiteral("loading"));
        b.verbonden(QStringLiteral("Ready"));
        QCOMPARE(b.o().opstartNoodTaak(), eerste);
        b.naar(12499ms);
        QCOMPARE(b.uitgang(), std::nullopt);
        b.naar(12500ms);
        QCOMPARE(b.uitgang(), std::optional<qint64>(12500));
        b.naar(14400ms);
        QVERIFY(b.klaar());
        b.verbonden(QStringLiteral("loading")); // over: nothing is armed any more
        QVERIFY(b.o().opstartNoodTaak() == eerste);

        b.naar(15s);
        b.o().bootOpnieuw();
        QVERIFY(!b.klaar() && !b.o().opstartNoodTaak());
        QCOMPARE(b.uitgang(), std::nullopt);
        b.naar(16s);
        b.verbonden(QStringLiteral("loading"));
        b.naar(27999ms);
        QCOMPARE(b.uitgang(), std::nullopt);
        b.naar(28s);
        QCOMPARE(b.uitgang(), std::optional<qint64>(28000));

        // A screen that is not the start-up screen never boots: nothing is armed.
        Boot zonder(false);
        zonder.verbonden(QStringLiteral("ready"));
        QVERIFY(!zonder.o().opstartNoodTaak());
        zonder.naar(60s);
        QCOMPARE(zonder.uitgang(), std::nullopt);
    }

    void herstart_data()
    {
        QTest::addColumn<int>("gereed");
        QTest::addColumn<int>("herstart");
        // The old exit would end the new boot at 3.9 s.
        QTest::newRow("during the exit") << 2000 << 3000;
        // The old wait for the minimum would start the new boot's exit at 1.7 s.
        QTest::newRow("before the exit") << 200 << 1000;
    }

    // An engine restart while an old boot's step is pending: the new boot shows
    // until its own engine is ready, and then takes its full exit.
    void herstart()
    {
        QFETCH(int, gereed);
        QFETCH(int, herstart);
        Boot b;
        b.verbonden(QStringLiteral("loading"));
        b.naar(milliseconds(gereed));
        b.verbonden(QStringLiteral("ready"));
        b.naar(milliseconds(herstart));
        b.o().bootOpnieuw();
        b.s->motor().zetVerbinding(SchermStaat::Verbinding::verbroken);
        b.naar(milliseconds(herstart + 100));
        b.verbonden(QStringLiteral("loading"));
        b.naar(milliseconds(herstart + 12099));
        QVERIFY(!b.klaar());
        QCOMPARE(b.uitgang(), std::nullopt);

        b.verbonden(QStringLiteral("ready"));
        b.naar(milliseconds(herstart + 12099));
        QCOMPARE(b.uitgang(), std::optional<qint64>(herstart + 12099));
        b.naar(milliseconds(herstart + 12099 + 1899));
        QVERIFY(!b.klaar());
        b.naar(milliseconds(herstart + 12099 + 1900));
        QVERIFY(b.klaar());
    }
};

QN_TEST_MAIN(TstOpstartTijden)
} // namespace tst_opstarttijden
#include "tst_opstarttijden.moc"
