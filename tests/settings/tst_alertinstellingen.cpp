// The flash settings of all keyword groups: which option each stored value
// marks and what each choice writes. (Sound and flash on or off are the
// display settings' own readings: tst_weergave.)
#include "kit/TijdelijkThuis.h"
#include "settings/model/Alertinstellingen.h"

#include <QTest>

#include <limits>

namespace tst_alertinstellingen {

// Runs the flash settings' conversions in both directions as data-driven tests without a window or
// engine. The reading half turns a stored JSON object into an intensity step and an optional
// count; the writing half turns an option's id text into the number to store. Reading a numeric
// count outside the options leaves it unmarked, whereas writing clamps to 1 through 10.
class TstAlertinstellingen : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void lezen_data()
    {
        QTest::addColumn<QJsonObject>("weergave");
        QTest::addColumn<int>("stap");
        // An empty optional means that no count option is marked, which differs from falling back
        // to 1.
        QTest::addColumn<std::optional<int>>("aantal");
        QTest::newRow("fresh install: 0.45 shows Normal")
            << QJsonObject{{"flashIntensity", 0.45}, {"flashCount", 1}} << 1 << std::optional(1);
        QTest::newRow("nothing stored") << QJsonObject{} << 1 << std::optional(1);
        // Step 0 is 0.25, so with step 1 at 0.40 the midpoint is 0.325; 0.45 then lies 0.05 from
        // step 1 and 0.10 from step 2 at 0.55.
        QTest::newRow("a tie takes the lower step") << QJsonObject{{"flashIntensity", 0.325}} << 0 << std::optional(1);
        QTest::newRow("above the top") << QJsonObject{{"flashIntensity", 7}} << 4 << std::optional(1);
        QTest::newRow("below the bottom") << QJsonObject{{"flashIntensity", -1}} << 0 << std::optional(1);
        QTest::newRow("intensity as text reads 0.45") << QJsonObject{{"flashIntensity", "1"}} << 1 << std::optional(1);
        QTest::newRow("switches leave the options alone")
            << QJsonObject{{"alertSound", false}, {"alertFlash", 0}} << 1 << std::optional(1);
        QTest::newRow("count 6 marks none") << QJsonObject{{"flashCount", 6}} << 1 << std::optional<int>();
        QTest::newRow("count 1.5 marks none") << QJsonObject{{"flashCount", 1.5}} << 1 << std::optional<int>();
        // Text is not converted to a number: "3" gives the default 1, just as a missing key does.
        QTest::newRow("count as text reads 1") << QJsonObject{{"flashCount", "3"}} << 1 << std::optional(1);
        QTest::newRow("count null reads 1") << QJsonObject{{"flashCount", QJsonValue::Null}} << 1 << std::optional(1);
    }

    void lezen()
    {
        QFETCH(QJsonObject, weergave);
        QFETCH(int, stap);
        QFETCH(std::optional<int>, aantal);
        // Both readings come from the same object, so a row that stores one setting also checks
        // the other's default.
        const Weergave::Waarden w(weergave);
        QCOMPARE(Alertinstellingen::intensiteitStap(w), stap);
        QCOMPARE(Alertinstellingen::aantalKeuze(w), aantal);
    }

    void schrijven_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<double>("intensiteit");
        QTest::addColumn<int>("aantal");
        // The same id goes to both writers: as a step index it gives 0.55, as a count it gives 2.
        QTest::newRow("2: Bright, count 2") << "2" << 0.55 << 2;
        QTest::newRow("not a number: first step, count 1") << "x" << 0.25 << 1;
        QTest::newRow("out of range: first step, count kept at most 10") << "99" << 0.25 << 10;
        QTest::newRow("beyond int: first step, count 1") << "1e20" << 0.25 << 1;
        QTest::newRow("negative: first step, count at least 1") << "-3" << 0.25 << 1;
    }

    void schrijven()
    {
        QFETCH(QString, id);
        QFETCH(double, intensiteit);
        QFETCH(int, aantal);
        QCOMPARE(Alertinstellingen::intensiteitVoor(id), intensiteit);
        QCOMPARE(Alertinstellingen::aantalVoor(id), aantal);
    }
};

QN_TEST_MAIN(TstAlertinstellingen)
} // namespace tst_alertinstellingen
#include "tst_alertinstellingen.moc"
