// The screen flash: settings read within range, the envelope, the picture,
// the pace of flashes in a row, and clicks that pass through.
#include "kit/HandKlok.h"
#include "kit/HandPlanner.h"
#include "kit/TijdelijkThuis.h"
#include "screen/view/SchermFlits.h"
#include "state/SchermStaat.h"
#include "transcript/model/Duren.h"

#include <QApplication>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <cmath>
#include <limits>

namespace tst_schermflits {

using namespace std::chrono_literals;

namespace {

struct Opzet {
    HandPlanner planner;
    HandKlok klok{1'000'000};
    std::unique_ptr<SchermStaat> s = std::make_unique<SchermStaat>(SchermStaat::Opties{false, QMap<QString, QString>{}});
    QWidget venster;
    SchermFlits* flits = nullptr;

    // The flash's time, set without frames: what it reads next is drawn as at that moment.
    qint64 ms() const { return qint64(klok.nu()); }
    void zetMs(qint64 t) { klok.zetNu(double(t)); }

    Opzet()
    {
        venster.resize(400, 300);
        flits = new SchermFlits(s->trefwoorden(), s->lade(), &venster);
        flits->zetRustig(false);
    }

    void flitsNu(const QString& kleur = QStringLiteral("#EE6A6F"))
    {
        s->trefwoorden().flitsScherm(kleur);
        // The layer hears of it on the next turn of the event loop.
        QCoreApplication::processEvents();
    }
};

} // namespace

class TstSchermFlits : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // flashCount and flashIntensity as stored: only finite numbers count, within range.
    void instellingen_data()
    {
        const double nan = std::numeric_limits<double>::quiet_NaN();
        const double inf = std::numeric_limits<double>::infinity();
        QTest::addColumn<QJsonValue>("aantal");
        QTest::addColumn<QJsonValue>("sterkte");
        QTest::addColumn<int>("pulsen");
        QTest::addColumn<int>("procent");
        QTest::newRow("niets: 1 puls, 45 %") << QJsonValue() << QJsonValue() << 1 << 45;
        QTest::newRow("3 pulsen, 0.456 wordt 46 %") << QJsonValue(3) << QJsonValue(0.456) << 3 << 46;
        QTest::newRow("0 en negatief tellen als 1") << QJsonValue(0) << QJsonValue(-0.2) << 1 << 0;
        QTest::newRow("-7") << QJsonValue(-7) << QJsonValue(0) << 1 << 0;
        QTest::newRow("1.5 wordt 2") << QJsonValue(1.5) << QJsonValue(1) << 2 << 100;
        QTest::newRow("enorm wordt 10, sterkte boven 1 wordt 100 %") << QJsonValue(1e300) << QJsonValue(7.5) << 10 << 100;
        QTest::newRow("net boven 10") << QJsonValue(10.4) << QJsonValue(0.999) << 10 << 100;
        QTest::newRow("NaN is afwezig") << QJsonValue(nan) << QJsonValue(nan) << 1 << 45;
        QTest::newRow("oneindig is afwezig") << QJsonValue(inf) << QJsonValue(-inf) << 1 << 45;
        QTest::newRow("tekst en vlag zijn geen getal") << QJsonValue("3") << QJsonValue(true) << 1 << 45;
    }

    void instellingen()
    {
        QFETCH(QJsonValue, aantal);
        QFETCH(QJsonValue, sterkte);
        QFETCH(int, pulsen);
        QFETCH(int, procent);
        // The layer and the clearing use the same count (the settings' reading
        // of it is tst_weergave's): the layer's last pulse ends 0.12 s before the
        // state clears the flash.
        Opzet o;
        QJsonObject weergave;
        if (!aantal.isUndefined())
            weergave.insert("flashCount", aantal);
        if (!sterkte.isUndefined())
            weergave.insert("flashIntensity", sterkte);
        o.s->lade().weergave.vervang(weergave);
        o.flitsNu();
        QVERIFY(o.flits->huidige());
        QCOMPARE(o.flits->huidige()->aantal, pulsen);
        QCOMPARE(o.flits->flitsKleur().alpha(), qRound(procent / 100.0 * 255));
        const qint64 duur = SchermFlits::pulsMs(pulsen) * pulsen;
        QCOMPARE(qRound64(Duren::schermFlits(pulsen) * 1000), duur + 120);
        o.planner.verstrijk(std::chrono::milliseconds(duur + 119));
        QVERIFY(o.s->trefwoorden().schermFlits.ongevolgd());
        o.planner.verstrijk(1ms);
        QVERIFY(!o.s->trefwoorden().schermFlits.ongevolgd());
        o.zetMs(o.ms() + duur - 1);
        QVERIFY(o.flits->omhullingNu() > 0);
        o.zetMs(o.ms() + 1);
        QCOMPARE(o.flits->omhullingNu(), 0.0);
    }

    void omhulling_data()
    {
        QTest::addColumn<double>("t");
        QTest::addColumn<int>("aantal");
        QTest::addColumn<double>("e");
        QTest::newRow("begin") << 0.0 << 1 << 0.0;
        QTest::newRow("top van de enige puls") << 0.288 << 1 << 1.0;
        QTest::newRow("halverwege de stijging") << 0.144 << 1 << 0.5;
        QTest::newRow("einde, precies T") << 0.64 << 1 << 0.0;
        QTest::newRow("tweede puls van drie, top") << 0.38 + 0.171 << 3 << 1.0;
        QTest::newRow("grens tussen pulsen") << 0.38 << 3 << 0.0;
        QTest::newRow("einde van drie, precies T") << 1.14 << 3 << 0.0;
        QTest::newRow("na het einde") << 2.0 << 3 << 0.0;
        QTest::newRow("voor het begin") << -0.1 << 1 << 0.0;
    }

    void omhulling()
    {
        QFETCH(double, t);
        QFETCH(int, aantal);
        QFETCH(double, e);
        QVERIFY2(std::abs(SchermFlits::omhulling(t, aantal) - e) < 1e-9, qPrintable(QString::number(SchermFlits::omhulling(t, aantal))));
    }

    // Fill at the chosen strength in the middle, stronger towards the edge
    // (glow and border), and the plain fill again beyond the glow.
    void beeld()
    {
        Opzet o;
        o.venster.resize(600, 400);
        o.s->lade().weergave.vervang(QJsonObject{{"flashIntensity", 0.5}});
        o.flitsNu(QStringLiteral("#0000FF"));
        o.zetMs(o.ms() + 288); // the top of the pulse
        QCOMPARE(o.flits->omhullingNu(), 1.0);
        QImage beeld(o.flits->size(), QImage::Format_ARGB32_Premultiplied);
        beeld.fill(Qt::transparent);
        o.flits->render(&beeld, {}, {}, QWidget::DrawChildren);
        auto alfa = [&](int x, int y) { return beeld.pixelColor(x, y).alpha(); };
        QCOMPARE(beeld.pixelColor(300, 200).blue(), 255);
        QCOMPARE(beeld.pixelColor(300, 200).red(), 0);
        QVERIFY(std::abs(alfa(300, 200) - 128) <= 1);
        QVERIFY(std::abs(alfa(130, 200) - 128) <= 1);
        // On the 2 pt border: fill, border and glow together.
        QVERIFY(alfa(0, 200) > 200);
        QVERIFY(alfa(1, 200) > 200);
        // 20 pt in: the glow still adds well over a tenth.
        QVERIFY(alfa(20, 200) > 128 + 30);
        QVERIFY(alfa(20, 200) < alfa(1, 200));
        // Corners glow more than the middle of an edge.
        QVERIFY(alfa(20, 20) > alfa(20, 200));
        // No seam where the worked-out edge band meets the plain middle, across and down.
        for (int x = 60; x < 200; ++x)
            QVERIFY2(std::abs(alfa(x + 1, 200) - alfa(x, 200)) <= 2, qPrintable(QString::number(x)));
        for (int y = 60; y < 200; ++y)
            QVERIFY2(std::abs(alfa(300, y + 1) - alfa(300, y)) <= 2, qPrintable(QString::number(y)));
    }

    // Hits that come faster than the pulses: no pulse starts before the one
    // before it has ended, so never more than three per second.
    void hooguitDriePerSeconde()
    {
        Opzet o;
        o.s->lade().weergave.vervang(QJsonObject{{"flashCount", 2}});
        QList<qint64> toppen;
        double vorige = 0;
        bool stijgt = false;
        const qint64 begin = o.ms();
        for (qint64 t = 0; t <= 4000; t += 2) {
            o.zetMs(begin + t);
            // A new hit every 50 ms during the first 3 s.
            if (t % 50 == 0 && t < 3000)
                o.flitsNu(t % 100 == 0 ? QStringLiteral("#EE6A6F") : QStringLiteral("#4F8EF7"));
            const double e = o.flits->omhullingNu();
            if (e < vorige && stijgt && vorige > 0.05)
                toppen << t - 2;
            stijgt = e > vorige;
            vorige = e;
        }
        QVERIFY(toppen.size() >= 7);
        for (qsizetype i = 1; i < toppen.size(); ++i)
            QVERIFY2(toppen[i] - toppen[i - 1] >= 380, qPrintable(QString::number(toppen[i] - toppen[i - 1])));
        for (qsizetype i = 3; i < toppen.size(); ++i)
            QVERIFY(toppen[i] - toppen[i - 3] > 1000);
    }

    void wachtendeFlitsNeemtNieuwsteKleur()
    {
        Opzet o;
        o.flitsNu(QStringLiteral("#111111"));
        o.zetMs(o.ms() + 100);
        o.flitsNu(QStringLiteral("#222222"));
        o.flitsNu(QStringLiteral("#333333"));
        QCOMPARE(o.flits->huidige()->kleur, QStringLiteral("#111111"));
        QVERIFY(o.flits->volgende());
        QCOMPARE(o.flits->volgende()->begin, o.ms() - 100 + 640);
        o.zetMs(o.ms() + 540);
        QCOMPARE(o.flits->omhullingNu(), 0.0);
        QCOMPARE(o.flits->huidige()->kleur, QStringLiteral("#333333"));
        QVERIFY(!o.flits->volgende());
        // A hit after the flash has run out starts at once.
        o.zetMs(o.ms() + 5000);
        o.flitsNu(QStringLiteral("#444444"));
        QCOMPARE(o.flits->huidige()->begin, o.ms());
        QVERIFY(!o.flits->volgende());
    }

    void rustigTekentNiets()
    {
        Opzet o;
        o.flits->zetRustig(true);
        o.flitsNu();
        QVERIFY(!o.flits->isVisibleTo(&o.venster));
        QVERIFY(!o.flits->huidige());
        // The state sets and clears the flash as usual.
        QVERIFY(o.s->trefwoorden().schermFlits.ongevolgd());
        o.planner.verstrijk(760ms);
        QVERIFY(!o.s->trefwoorden().schermFlits.ongevolgd());
    }

    void klikGaatErDoorheen()
    {
        Opzet o;
        auto* knop = new QPushButton(QStringLiteral("onder"), &o.venster);
        knop->setGeometry(150, 120, 100, 40);
        o.flits->raise();
        o.venster.show();
        QVERIFY(QTest::qWaitForWindowExposed(&o.venster));
        o.flitsNu();
        QVERIFY(o.flits->isVisible());
        QCOMPARE(o.flits->geometry(), o.venster.rect());
        QSignalSpy geklikt(knop, &QPushButton::clicked);
        // Through the window, so Qt picks the target as a real click would.
        QTest::mouseClick(o.venster.windowHandle(), Qt::LeftButton, {}, QPoint(200, 140));
        QCOMPARE(geklikt.count(), 1);
        // It follows the window's size.
        o.venster.resize(500, 350);
        QCOMPARE(o.flits->geometry(), o.venster.rect());
    }
};

QN_TEST_MAIN(TstSchermFlits)
} // namespace tst_schermflits
#include "tst_schermflits.moc"
