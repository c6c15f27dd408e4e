#include "kit/TijdelijkThuis.h"
#include "kit/TijdelijkeTaal.h"
#include "onboarding/view/OpnameBeeld.h"
#include "onboarding/view/OpnameKlok.h"

#include <QTest>

namespace tst_opnameklok {

namespace {

constexpr double snelheid = 0.92 / 3.6;

// Frames every `stap` seconds from `van`, `aantal` of them; gives the last frame's time.
double rijd(OpnameKlok& klok, double van, double stap, int aantal, bool klaar, bool gepauzeerd)
{
    double t = van;
    for (int i = 0; i < aantal; ++i) {
        t = van + i * stap;
        klok.stap(t, klaar, gepauzeerd);
    }
    return t;
}

} // namespace

class TstOpnameKlok : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void stap_data()
    {
        QTest::addColumn<double>("rec");
        QTest::addColumn<bool>("klaar");
        QTest::addColumn<bool>("gepauzeerd");
        QTest::addColumn<double>("stap");
        QTest::addColumn<int>("frames");
        QTest::addColumn<double>("verwacht");
        QTest::newRow("first frame does not move") << 0.015 << false << false << 1.0 << 1 << 0.015;
        QTest::newRow("60 fps for 3.5 s") << 0.015 << false << false << 1.0 / 60 << 211 << 0.015 + 3.5 * snelheid;
        QTest::newRow("60 fps for 4 s holds at 92 %") << 0.015 << false << false << 1.0 / 60 << 241 << 0.92;
        QTest::newRow("a 2 s gap counts 0.05 s") << 0.5 << false << false << 2.0 << 2 << 0.5 + 0.05 * snelheid;
        QTest::newRow("5 fps falls behind") << 0.1 << false << false << 0.2 << 11 << 0.1 + 10 * 0.05 * snelheid;
        QTest::newRow("paused") << 0.5 << false << true << 1.0 / 60 << 301 << 0.5;
        QTest::newRow("exit runs past the hold point") << 0.92 << true << false << 1.0 / 60 << 19 << 0.92 + 0.3 * snelheid;
        QTest::newRow("exit ends at 1") << 0.92 << true << false << 1.0 / 60 << 61 << 1.0;
        QTest::newRow("exit beats the pause") << 0.5 << true << true << 1.0 / 60 << 61 << 0.5 + snelheid;
    }

    void stap()
    {
        QFETCH(double, rec);
        QFETCH(bool, klaar);
        QFETCH(bool, gepauzeerd);
        QFETCH(double, stap);
        QFETCH(int, frames);
        QFETCH(double, verwacht);
        OpnameKlok klok(rec);
        rijd(klok, 100.0, stap, frames, klaar, gepauzeerd);
        QCOMPARE(klok.rec(), verwacht);
    }

    // A pause keeps the clock where it was, and it goes on afterwards without
    // the paused time: the frames during the pause keep `laatst` current.
    void pauzeZonderSprong()
    {
        OpnameKlok klok;
        double t = rijd(klok, 0, 1.0 / 60, 61, false, false); // 1 s
        const double voor = klok.rec();
        t = rijd(klok, t + 1.0 / 60, 1.0 / 60, 300, false, true); // 5 s without a connection
        QCOMPARE(klok.rec(), voor);
        QCOMPARE(*klok.laatst(), t);
        klok.stap(t + 1.0 / 60, false, false);
        QCOMPARE(klok.rec(), voor + snelheid / 60);
    }

    // From the middle of the take the exit needs about 1.96 s to the end, so the
    // clock is still running when the screen goes after 1.9 s.
    void uitgangVanuitHalverwege()
    {
        OpnameKlok klok(0.5);
        const double t = rijd(klok, 0, 1.0 / 60, 115, true, false); // 1.9 s
        QVERIFY(klok.rec() < 1.0);
        rijd(klok, t + 1.0 / 60, 1.0 / 60, 6, true, false);
        QCOMPARE(klok.rec(), 1.0);
    }

    void grenzen_data()
    {
        QTest::addColumn<double>("rec");
        QTest::addColumn<double>("verwacht");
        QTest::newRow("below") << -1.0 << 0.015;
        QTest::newRow("zero") << 0.0 << 0.015;
        QTest::newRow("above") << 2.0 << 1.0;
    }

    void grenzen()
    {
        QFETCH(double, rec);
        QFETCH(double, verwacht);
        QCOMPARE(OpnameKlok(rec).rec(), verwacht);
    }

    void klokTekst_data()
    {
        QTest::addColumn<QString>("taal");
        QTest::addColumn<double>("rec");
        QTest::addColumn<QString>("tekst");
        QTest::newRow("start") << "en" << 0.015 << "00:00:00.0";
        QTest::newRow("half") << "en" << 0.5 << "00:00:01.9";
        QTest::newRow("hold point") << "en" << 0.92 << "00:00:03.6";
        QTest::newRow("end") << "en" << 1.0 << "00:00:03.9";
        // The language's decimal sign, not a point everywhere.
        QTest::newRow("hold point in Dutch") << "nl" << 0.92 << "00:00:03,6";
        QTest::newRow("end in German") << "de" << 1.0 << "00:00:03,9";
    }

    void klokTekst()
    {
        QFETCH(QString, taal);
        QFETCH(double, rec);
        QFETCH(QString, tekst);
        TijdelijkeTaal t(taal);
        QCOMPARE(Opname::klokTekst(rec), tekst);
    }
};

QN_TEST_MAIN(TstOpnameKlok)
} // namespace tst_opnameklok
#include "tst_opnameklok.moc"
