// The alert chime: its samples, its silent output, the cap on voices, when the
// output stops, and where a keyword hit makes it sound.
#include "audio/piep/PiepSpeler.h"
#include "core/MotorKlant.h"
#include "kit/HandPlanner.h"
#include "kit/NepServer.h"
#include "kit/TijdelijkThuis.h"
#include "transcript/model/Piep.h"

#include <QJsonDocument>
#include <QPointer>
#include <QScopeGuard>
#include <QTest>

#include <cmath>
#include <numbers>

namespace tst_piepspeler {

using namespace std::chrono_literals;

// Drives PiepSpeler on a StilleUitgang, so samples, voices and stop times can be checked exactly.
// The player gets a maker from stil(), which builds the output and leaves a plain pointer in
// m_stil for the test to read, while time moves by hand through m_planner.verstrijk. The last pair
// of methods leaves the player aside and checks where Piep::speel sends an alert: to the local
// hook, to the engine over HTTP, or nowhere.
class TstPiepSpeler : public QObject {
    Q_OBJECT

    HandPlanner m_planner;
    // Not owned: the player holds the output and destroys it once it stops, so this can dangle
    // after that. init sets it back to null before each test.
    StilleUitgang* m_stil = nullptr;
    int m_gemaakt = 0;

    PiepSpeler::Maker stil(int rate = 48000)
    {
        return [this, rate] {
            ++m_gemaakt;
            auto u = std::make_unique<StilleUitgang>(rate);
            m_stil = u.get();
            return u;
        };
    }

private Q_SLOTS:
    void init()
    {
        m_stil = nullptr;
        m_gemaakt = 0;
    }

    void klankMaten_data()
    {
        QTest::addColumn<int>("rate");
        QTest::addColumn<int>("frames");
        QTest::addColumn<int>("toon");
        QTest::newRow("rate 0 falls back to 44100") << 0 << 11907 << 5733;
        QTest::newRow("negative rate falls back too") << -1 << 11907 << 5733;
        // 48000 * 0.27 is 12960 frames in all and 48000 * 0.13 is 6240 frames a tone, so the two
        // tones leave 480 frames, 10 ms, of silence.
        QTest::newRow("48000 truncates") << 48000 << 12960 << 6240;
        // 22050 * 0.27 is 5953.5 and 22050 * 0.13 is 2866.5; rounding up would give one frame more
        // in both.
        QTest::newRow("22050 truncates 0.27 and 0.13") << 22050 << 5953 << 2866;
    }
    void klankMaten()
    {
        QFETCH(int, rate);
        QFETCH(int, frames);
        QFETCH(int, toon);
        const QList<float> k = PiepSpeler::klank(rate);
        QCOMPARE(k.size(), frames);
        QCOMPARE(PiepSpeler::toonFrames(rate), toon);
        const int r = rate > 0 ? rate : 44100;
        // The second tone starts where the first ends, from its own phase 0.
        const double t = 1.0 / r;
        // One frame into the second tone: a 1320 Hz sine under an envelope that climbs from 0.0001
        // by a factor of 1800, to 0.18, in 15 ms. At 48000 this is about 0.0000174, so the
        // tolerance of 1e-7 below is under one percent of it.
        const double tweede = std::sin(2 * std::numbers::pi * 1320 * t) * 0.0001 * std::pow(1800.0, t / 0.015);
        QCOMPARE(k.at(toon), 0.0f);
        QVERIFY(std::abs(k.at(toon + 1) - float(tweede)) < 1e-7f);
        // The gap after both tones is silent.
        for (int i = 2 * toon; i < frames; ++i)
            QCOMPARE(k.at(i), 0.0f);
        float piek = 0;
        for (float v : k)
            piek = std::max(piek, std::abs(v));
        QVERIFY2(piek > 0.17f && piek <= 0.18f, qPrintable(QString::number(piek)));
    }

    void speeltNaarStilleUitgang()
    {
        PiepSpeler speler(stil());
        speler.speel();
        QVERIFY(speler.klinkt());
        QCOMPARE(speler.stemmen(), 1);
        QVERIFY(m_stil && m_stil->loopt());
        m_planner.verstrijk(300ms);
        QCOMPARE(m_stil->gelezenFrames(), 48000 * 300 / 1000);
        QVERIFY(m_stil->piek() > 0.17f);
        // Read to its end, the chime is done while the output still runs.
        QCOMPARE(speler.stemmen(), 0);
        QVERIFY(speler.klinkt());
    }

    void hoogstensDrieStemmen()
    {
        PiepSpeler speler(stil());
        for (int i = 0; i < 5; ++i)
            speler.speel();
        QCOMPARE(speler.stemmen(), PiepSpeler::maxStemmen);
        m_planner.verstrijk(20ms);
        // Three aligned chimes sum to three times one chime's level, never five.
        const float drie = m_stil->piek();
        // Above 0.36 takes more than two voices, and five would reach about 0.9. The 1e-5 leaves
        // room for float rounding in the sum.
        QVERIFY2(drie > 2 * 0.18f && drie <= 3 * 0.18f + 1e-5f, qPrintable(QString::number(drie)));
        // 20 ms plus 280 ms passes the chime's 270 ms, which frees all voices. The next chime then
        // counts as 1 and still uses the first output.
        m_planner.verstrijk(280ms);
        QCOMPARE(speler.stemmen(), 0);
        speler.speel();
        QCOMPARE(speler.stemmen(), 1);
        QCOMPARE(m_gemaakt, 1);
    }

    void stoptNaLaatsteKlank()
    {
        PiepSpeler speler(stil());
        speler.speel();
        m_planner.verstrijk(300ms);
        speler.speel();
        m_planner.verstrijk(300ms);
        speler.speel();
        // The wait counts from the last chime, started at 600 ms. Counted from the first, the
        // output would already be gone here.
        m_planner.verstrijk(PiepSpeler::stopNa - 1ms);
        QVERIFY(speler.klinkt());
        // A QPointer turns null when its object is destroyed, while m_stil would keep the old
        // address.
        const QPointer<StilleUitgang> uitgang = m_stil;
        m_planner.verstrijk(1ms);
        QVERIFY(!speler.klinkt());
        // The output is let go once it has stopped.
        QVERIFY(!uitgang);
        // A later chime starts a new output.
        m_planner.verstrijk(200ms);
        speler.speel();
        QVERIFY(speler.klinkt());
        QCOMPARE(m_gemaakt, 2);
        QCOMPARE(speler.stemmen(), 1);
    }

    void waarHetKlinkt_data()
    {
        QTest::addColumn<QJsonObject>("weergave");
        QTest::addColumn<QJsonObject>("config");
        QTest::addColumn<int>("lokaal");
        QTest::addColumn<int>("posts");
        const QJsonObject geen;
        QTest::newRow("alertSound false: silent, no request") << QJsonObject{{"alertSound", false}} << geen << 0 << 0;
        QTest::newRow("alertSound missing: here") << geen << geen << 1 << 0;
        // Text is no boolean, so it counts like a missing key: the sound stays on.
        QTest::newRow("alertSound text: here") << QJsonObject{{"alertSound", "nee"}} << geen << 1 << 0;
        QTest::newRow("device null: here") << geen << QJsonObject{{"alert_output_device", QJsonValue::Null}} << 1 << 0;
        QTest::newRow("device empty text: engine") << geen << QJsonObject{{"alert_output_device", ""}} << 0 << 1;
        QTest::newRow("device index: engine") << geen << QJsonObject{{"alert_output_device", 3}} << 0 << 1;
        QTest::newRow("alertSound false wins over a device")
            << QJsonObject{{"alertSound", false}} << QJsonObject{{"alert_output_device", 3}} << 0 << 0;
    }
    void waarHetKlinkt()
    {
        QFETCH(QJsonObject, weergave);
        QFETCH(QJsonObject, config);
        QFETCH(int, lokaal);
        QFETCH(int, posts);
        NepServer motor;
        QVERIFY(motor.luister());
        zetMotorBasisURL(motor.basis());
        int hier = 0;
        Piep::lokaal() = [&hier] { ++hier; };
        // Declared after motor and hier, so it runs before they are destroyed, and also when a
        // check returns early. Neither the hook nor the base address then outlives what it refers
        // to.
        const auto terug = qScopeGuard([] {
            Piep::lokaal() = nullptr;
            zetMotorBasisURL({});
        });
        Piep::speel(Weergave::Waarden(weergave), config);
        QCOMPARE(hier, lokaal);
        if (posts) {
            QTRY_COMPARE(motor.verzoeken().size(), posts);
            const NepServer::Verzoek& v = motor.verzoeken().constFirst();
            QVERIFY(v.regel.startsWith("POST /alert "));
            QCOMPARE(QJsonDocument::fromJson(v.lichaam).object(), QJsonObject{});
        } else {
            // A marker request shows nothing went before it.
            motorPost(QStringLiteral("merk"), {});
            QTRY_COMPARE(motor.verzoeken().size(), 1);
            QVERIFY(motor.verzoeken().constFirst().regel.startsWith("POST /merk "));
        }
    }
};

QN_TEST_MAIN(TstPiepSpeler)
} // namespace tst_piepspeler
#include "tst_piepspeler.moc"
