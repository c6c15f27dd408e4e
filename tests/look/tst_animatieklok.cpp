// The one clock the views animate on: it runs only while something moves and
// stops with the last movement, everything that moves steps in the same frame,
// movements follow their curves from where they stand, and reduced motion
// takes the calm time.
#include "kit/HandKlok.h"
#include "look/Animatieklok.h"
#include "look/Beweging.h"

#include <QSignalSpy>
#include <QWidget>
#include <QTest>
#include <QTimer>

#include <memory>

Q_DECLARE_METATYPE(Verloop)

namespace tst_animatieklok {

class TstAnimatieklok : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void cleanup() { qunsetenv("QN_MINDER_BEWEGING"); }

    void echteKlokStoptNaDeLaatsteBeweging()
    {
        // On the real clock: two movements step in the same frames, at one moment,
        // and when both are done the clock asks for no frame more.
        Animatieklok& klok = Animatieklok::huidige();
        QList<double> momentenA, momentenB;
        int klaarA = 0;
        Animatie a([&](double) { momentenA << klok.nu(); });
        Animatie b([&](double) { momentenB << klok.nu(); });
        a.klaar = [&] { ++klaarA; };
        a.naar(1, 60);
        b.naar(1, 60);
        QCOMPARE(klok.aantalLopend(), 2);
        QTRY_VERIFY(!a.loopt() && !b.loopt());
        QCOMPARE(klok.aantalLopend(), 0);
        // Both step in every frame while both run; b, asked a moment later (longer
        // on a busy machine), may end one frame after a.
        QCOMPARE(momentenB.mid(0, momentenA.size()), momentenA);
        QVERIFY(momentenB.size() <= momentenA.size() + 1);
        QVERIFY(momentenA.size() >= 2);
        QCOMPARE(klaarA, 1);
        QCOMPARE(a.waarde(), 1.0);
    }

    void echteKlokVerftInDeTik()
    {
        // On the real clock what a frame changed is painted within that frame,
        // before the work queued behind it (a flood of events), not after it.
        struct Vlak : QWidget {
            QStringList* volgorde = nullptr;
            void paintEvent(QPaintEvent*) override { volgorde->append(QStringLiteral("verf")); }
        } vlak;
        QStringList volgorde;
        vlak.volgorde = &volgorde;
        vlak.resize(60, 40);
        vlak.show();
        QVERIFY(QTest::qWaitForWindowExposed(&vlak));
        QCoreApplication::processEvents();
        volgorde.clear();
        QObject ontvanger;
        Beeldslag slag;
        slag.zetStap([&] {
            slag.zet(false);
            QMetaObject::invokeMethod(&ontvanger, [&] { volgorde.append(QStringLiteral("wachtrij")); }, Qt::QueuedConnection);
            vlak.update();
        });
        slag.zet(true);
        QTRY_COMPARE(volgorde.size(), 2);
        QCOMPARE(volgorde, QStringList({QStringLiteral("verf"), QStringLiteral("wachtrij")}));
    }

    void echteKlokBundeltHerschilderenTussenTikken()
    {
        // While frames run, repaints asked for between two ticks wait for the next
        // one: a widget changed on every turn of the loop paints once per frame.
        // The last movement's end hands over a repaint still waiting, so the window
        // is not left unable to paint.
        struct Vlak : QWidget {
            int verven = 0;
            void paintEvent(QPaintEvent*) override { ++verven; }
        } vlak;
        vlak.resize(60, 40);
        vlak.show();
        QVERIFY(QTest::qWaitForWindowExposed(&vlak));
        QCoreApplication::processEvents();
        int tikken = 0;
        Beeldslag slag([&] { ++tikken; });
        slag.zet(true);
        QTRY_VERIFY(tikken >= 1);
        const int vervenVoor = vlak.verven;
        const int tikkenVoor = tikken;
        QTimer elkeBeurt;
        elkeBeurt.setInterval(0);
        QObject::connect(&elkeBeurt, &QTimer::timeout, &vlak, [&] { vlak.update(); });
        elkeBeurt.start();
        QTRY_VERIFY(tikken >= tikkenVoor + 5);
        elkeBeurt.stop();
        QVERIFY2(vlak.verven - vervenVoor <= tikken - tikkenVoor + 1,
                 qPrintable(QStringLiteral("%1 paints in %2 frames").arg(vlak.verven - vervenVoor).arg(tikken - tikkenVoor)));

        // Asked between two ticks, and then nothing moves any more.
        vlak.update();
        const int vervenNu = vlak.verven;
        QCoreApplication::processEvents();
        slag.zet(false);
        QTRY_VERIFY(vlak.verven > vervenNu);
        vlak.update();
        QTRY_VERIFY(vlak.verven > vervenNu + 1);
    }

    void volgendeTik_data()
    {
        QTest::addColumn<double>("begin"); // the tick was planned for 1000
        QTest::addColumn<double>("werk");
        QTest::addColumn<double>("eind");
        QTest::addColumn<double>("volgende");
        constexpr double f = 1000.0 / 60;
        QTest::newRow("on time: the next slot") << 1000.0 << 2.0 << 1002.0 << 1000 + f;
        QTest::newRow("a late timer keeps to the grid") << 1003.0 << 2.0 << 1005.0 << 1000 + f;
        QTest::newRow("under half a frame left: the slot after") << 1012.0 << 2.0 << 1014.0 << 1000 + 2 * f;
        QTest::newRow("frames behind: the first slot half a frame on") << 1050.0 << 2.0 << 1052.0 << 1000 + 4 * f;
        QTest::newRow("heavier than a frame: twice its work after it") << 1000.0 << 20.0 << 1021.0 << 1061.0;
    }

    void volgendeTik()
    {
        QFETCH(double, begin);
        QFETCH(double, werk);
        QFETCH(double, eind);
        QFETCH(double, volgende);
        QCOMPARE(Animatieklok::volgendeTik(1000, begin, werk, eind, 1000.0 / 60), volgende);
    }

    void spoedTik_data()
    {
        // The last tick was planned for and began at 1000; the grid's next is a frame on.
        QTest::addColumn<double>("nu");
        QTest::addColumn<double>("duur");
        QTest::addColumn<double>("volgende");
        constexpr double f = 1000.0 / 60;
        QTest::newRow("right after a paint: ends within a frame of now") << 1002.0 << 3.0 << 999 + f;
        QTest::newRow("late in the slot: the grid is soon enough") << 1010.0 << 3.0 << 1000 + f;
        QTest::newRow("slow ticks: not within half a frame of the last") << 1001.0 << 12.0 << 1000 + f / 2;
    }

    void spoedTik()
    {
        QFETCH(double, nu);
        QFETCH(double, duur);
        QFETCH(double, volgende);
        constexpr double f = 1000.0 / 60;
        QCOMPARE(Animatieklok::spoedTik(nu, 1000 + f, 1000, duur, f), volgende);
    }

    void eenVloedBinnenEenBeeld_data()
    {
        // A tick takes 1 ms and `perMs` ms for each ms it gathered.
        QTest::addColumn<double>("perMs");
        QTest::newRow("light ticks") << 0.05;
        QTest::newRow("heavy ticks") << 0.3;
        QTest::newRow("heavier ticks") << 0.5;
        QTest::newRow("heaviest ticks") << 0.6;
    }

    void eenVloedBinnenEenBeeld()
    {
        // A flood starts 10 ms after a tick of a quiet list: its first tick comes at
        // the grid's next slot, having gathered 6.7 ms of it. From then on asks come
        // all the time, from the moment a tick has painted. Every tick ends within a
        // frame of the first ask after the one before, also the second, which
        // gathers longer than the first; and the ticks are not pulled forward so far
        // that they come much more often than frames.
        QFETCH(double, perMs);
        constexpr double f = 1000.0 / 60;
        Animatieklok::Duren duren{};
        duren.fill({0.2, f});
        double laatsteBegin = 1000;
        double vraag = laatsteBegin + 10;
        double gepland = laatsteBegin + f;
        constexpr int ticks = 60;
        double helftBegin = 0;
        for (int i = 0; i < ticks; ++i) {
            const double begin = Animatieklok::spoedTik(vraag, gepland, laatsteBegin, Animatieklok::verwachteDuur(duren, f), f);
            const double eind = begin + 1 + perMs * (begin - vraag);
            QVERIFY2(eind - vraag <= f,
                     qPrintable(QStringLiteral("tick %1 ends %2 ms after its ask").arg(i).arg(eind - vraag)));
            duren[std::size_t(i) % duren.size()] = {eind - begin, begin - vraag};
            gepland = Animatieklok::volgendeTik(begin, begin, eind - begin, eind, f);
            laatsteBegin = begin;
            if (i == ticks / 2)
                helftBegin = begin;
            vraag = eind;
        }
        QVERIFY((laatsteBegin - helftBegin) / (ticks / 2 - 1) > 0.85 * f);
    }

    void waardenOpDeCurve_data()
    {
        QTest::addColumn<Verloop>("verloop");
        QTest::addColumn<double>("halverwege"); // at half the time
        QTest::newRow("linear") << Verloop::lineair() << 0.5;
        QTest::newRow("cubic arrival (0.16, 1, 0.3, 1)") << Verloop::kubisch(0.16, 1.0, 0.3, 1.0) << 0.9718;
        QTest::newRow("Qt's curve as given") << Verloop(QEasingCurve(QEasingCurve::OutQuad)) << 0.75;
    }

    void waardenOpDeCurve()
    {
        QFETCH(Verloop, verloop);
        QFETCH(double, halverwege);
        HandKlok klok;
        QList<double> stappen;
        Animatie a([&](double w) { stappen << w; }, 10);
        a.naar(20, 200, verloop);
        klok.verstrijk(100);
        QVERIFY(qAbs(a.waarde() - (10 + 10 * halverwege)) < 0.01);
        klok.verstrijk(100);
        QVERIFY(!a.loopt());
        // A step per frame, the last one exactly at the target.
        QCOMPARE(stappen.size(), 12);
        QCOMPARE(stappen.last(), 20.0);
        QCOMPARE(klok.aantalLopend(), 0);
    }

    void omkerenHalverwegeSpringtNiet()
    {
        HandKlok klok;
        Animatie a;
        a.naar(1, 100);
        klok.verstrijk(50);
        const double daar = a.waarde();
        a.naar(0, 100);
        QCOMPARE(a.waarde(), daar);
        klok.verstrijk(50);
        QVERIFY(qAbs(a.waarde() - daar / 2) < 1e-9);
    }

    void meteenStoptEnStilstaanKost()
    {
        HandKlok klok;
        int stappen = 0;
        Animatie a([&](double) { ++stappen; });
        a.naar(1, 100);
        a.meteen(0.25);
        QCOMPARE(a.waarde(), 0.25);
        QVERIFY(!a.loopt());
        QCOMPARE(klok.aantalLopend(), 0);
        QCOMPARE(stappen, 1);
        // The same value again changes nothing and says nothing.
        a.meteen(0.25);
        QCOMPARE(stappen, 1);
    }

    void minderBeweging_data()
    {
        QTest::addColumn<double>("rustig");
        QTest::addColumn<double>("naVijftig");
        QTest::newRow("no calm time: at the target at once") << 0.0 << 1.0;
        QTest::newRow("a calm time is taken instead") << 100.0 << 0.5;
        QTest::newRow("none given: the movement keeps its time") << Animatie::zelfdeTijd << 0.125;
    }

    void minderBeweging()
    {
        QFETCH(double, rustig);
        QFETCH(double, naVijftig);
        qputenv("QN_MINDER_BEWEGING", "1");
        HandKlok klok;
        Animatie a;
        a.naar(1, 400, Verloop::lineair(), rustig);
        QCOMPARE(a.loopt(), rustig != 0);
        klok.verstrijk(50);
        QCOMPARE(a.waarde(), naVijftig);
    }

    void beeldslagenInEenTik()
    {
        HandKlok klok;
        auto later = std::make_unique<Beeldslag>();
        int aantalLater = 0;
        later->zetStap([&] { ++aantalLater; });
        // One that stops itself, one that starts another, one that deletes a third in its frame.
        Beeldslag stopt;
        int aantalStopt = 0;
        stopt.zetStap([&] {
            ++aantalStopt;
            stopt.zet(false);
        });
        auto weg = std::make_unique<Beeldslag>();
        int aantalWeg = 0;
        weg->zetStap([&] { ++aantalWeg; });
        Beeldslag start([&] {
            later->zet(true);
            weg.reset();
        });
        start.zet(true);
        stopt.zet(true);
        weg->zet(true);
        klok.verstrijk(HandKlok::frameMs);
        QCOMPARE(aantalStopt, 1);
        QCOMPARE(aantalWeg, 0);
        QCOMPARE(aantalLater, 0); // it asked during the frame: from the next one on
        klok.verstrijk(HandKlok::frameMs);
        QCOMPARE(aantalStopt, 1);
        QCOMPARE(aantalLater, 1);
        QCOMPARE(klok.aantalLopend(), 2);
    }

    void klokGaatVoorDeBeeldslag()
    {
        auto slag = std::make_unique<Beeldslag>([] {});
        {
            HandKlok klok;
            slag->zet(true);
            QCOMPARE(klok.aantalLopend(), 1);
        }
        // The hand clock went first: the frames ended with it, nothing dangles.
        QVERIFY(!slag->aan());
        slag.reset();
    }
};

QN_TEST_MAIN(TstAnimatieklok)

} // namespace tst_animatieklok

#include "tst_animatieklok.moc"
