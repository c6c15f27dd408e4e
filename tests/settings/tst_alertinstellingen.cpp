// The alert settings of all keyword groups: what each stored value shows and
// what each choice writes.
#include "kit/TijdelijkThuis.h"
#include "settings/model/Alertinstellingen.h"

#include <QTest>

#include <limits>

namespace tst_alertinstellingen {

class TstAlertinstellingen : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void lezen_data()
    {
        QTest::addColumn<QJsonObject>("weergave");
        QTest::addColumn<bool>("geluid");
        QTest::addColumn<bool>("flits");
        QTest::addColumn<int>("stap");
        QTest::addColumn<std::optional<int>>("aantal");
        QTest::newRow("fresh install: 0.45 shows Normal")
            << QJsonObject{{"flashIntensity", 0.45}, {"flashCount", 1}} << true << true << 1 << std::optional(1);
        QTest::newRow("nothing stored") << QJsonObject{} << true << true << 1 << std::optional(1);
        QTest::newRow("a tie takes the lower step") << QJsonObject{{"flashIntensity", 0.325}} << true << true << 0
                                                    << std::optional(1);
        QTest::newRow("above the top") << QJsonObject{{"flashIntensity", 7}} << true << true << 4 << std::optional(1);
        QTest::newRow("switches only off by a Boolean false")
            << QJsonObject{{"alertSound", false}, {"alertFlash", 0}} << false << true << 1 << std::optional(1);
        QTest::newRow("count 6 marks none") << QJsonObject{{"flashCount", 6}} << true << true << 1
                                            << std::optional<int>();
        QTest::newRow("count 1.5 marks none") << QJsonObject{{"flashCount", 1.5}} << true << true << 1
                                              << std::optional<int>();
        QTest::newRow("count as text reads 1") << QJsonObject{{"flashCount", "3"}} << true << true << 1
                                               << std::optional(1);
    }

    void lezen()
    {
        QFETCH(QJsonObject, weergave);
        QFETCH(bool, geluid);
        QFETCH(bool, flits);
        QFETCH(int, stap);
        QFETCH(std::optional<int>, aantal);
        QCOMPARE(Alertinstellingen::geluid(weergave), geluid);
        QCOMPARE(Alertinstellingen::flits(weergave), flits);
        QCOMPARE(Alertinstellingen::intensiteitStap(weergave), stap);
        QCOMPARE(Alertinstellingen::aantalKeuze(weergave), aantal);
    }

    void schrijven_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<double>("intensiteit");
        QTest::addColumn<int>("aantal");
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
