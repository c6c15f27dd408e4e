/*
 * Checks how icons are placed and painted, how hover and compact settings reach child widgets, how
 * a widget's origin in its window is followed, how text is revealed after a language change, and
 * which images the check marks use. Qt Test runs the private slots in declaration order, and a
 * slot with a _data twin once per row. The reveal tests depend on the environment variable
 * QN_MINDER_BEWEGING, so they clear it before they start. One of them drives time through a
 * HandKlok, which makes its steps exact. The pixel checks read grabbed widgets or the generated
 * images.
 */
#include "kit/HandKlok.h"
#include "kit/TijdelijkThuis.h"
#include "look/Icoon.h"
#include "look/Kleur.h"
#include "look/Vinkjes.h"

#include <QTest>

namespace tst_icoon {

class TstIcoon : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void hoekpunt_data()
    {
        QTest::addColumn<QPointF>("oorsprong");
        QTest::addColumn<QSizeF>("canvas");
        QTest::addColumn<qreal>("grootte");
        QTest::addColumn<QPointF>("verschuiving");
        QTest::addColumn<QPointF>("hoek");
        // The margin is (28 - 13) / 2 = 7.5. Across, 100.25 + 7.5 = 107.75 rounds to 108, and
        // taking the origin off again gives 7.75. Down, 40.5 + 7.5 = 48 is whole already, so 7.5
        // stays. The corner is whole in the window, not in the widget.
        QTest::newRow("snapped to the window") << QPointF(100.25, 40.5) << QSizeF(28, 28) << 13.0 << QPointF()
                                               << QPointF(7.75, 7.5);
        // 10 + 7.5 = 17.5 goes up to 18, which leaves 8.
        QTest::newRow("whole origin, halves up") << QPointF(10, 10) << QSizeF(28, 28) << 13.0 << QPointF()
                                                 << QPointF(8, 8);
        // With an offset the rounding is local: 7.5 + 2 = 9.5 becomes 10 and 7.5 - 1 = 6.5 becomes
        // 7. Snapping to the window would give 9.75 across.
        QTest::newRow("offset ignores the window") << QPointF(100.25, 40.5) << QSizeF(28, 28) << 13.0
                                                   << QPointF(2, -1) << QPointF(10, 7);
        QTest::newRow("icon fills its frame") << QPointF(3, 4) << QSizeF(14, 14) << 14.0 << QPointF() << QPointF(0, 0);
    }

    void hoekpunt()
    {
        QFETCH(QPointF, oorsprong);
        QFETCH(QSizeF, canvas);
        QFETCH(qreal, grootte);
        QFETCH(QPointF, verschuiving);
        QTEST(Icoon::hoekpunt(oorsprong, canvas, grootte, verschuiving), "hoek");
    }

    void tekent()
    {
        QWidget venster;
        venster.resize(80, 40);
        // A 24 icon in a 30 x 30 canvas has a margin of 3, so at (3, 5) its drawing starts at (6,
        // 8).
        auto* plus = new Icoon(QStringLiteral("plus"), 24, [] { return QColor(255, 0, 0); }, QSizeF(30, 30), {},
                               &venster);
        plus->move(3, 5);
        // Without a canvas the widget takes the icon size, and an unknown name does not change
        // that.
        auto* onbekend = new Icoon(QStringLiteral("pluss"), 13, [] { return QColor(255, 0, 0); }, std::nullopt, {},
                                   &venster);
        onbekend->move(40, 5);
        QCOMPARE(plus->size(), QSize(30, 30));
        QCOMPARE(onbekend->size(), QSize(13, 13));
        const QImage b = venster.grab().toImage();
        // The centre of the plus sits at 3 + 3 + 12.
        const QColor midden = b.pixelColor(17, 19);
        QVERIFY2(midden.red() == 255 && midden.green() < 8, qPrintable(midden.name()));
        // (8, 10) lies two pixels in from the top left corner of the drawing, where a plus has no
        // ink. (46, 11) is the middle of the 13 x 13 widget at (40, 5), where an unknown name must
        // leave the background bare.
        QCOMPARE(b.pixelColor(8, 10), venster.palette().window().color());
        QCOMPARE(b.pixelColor(46, 11), venster.palette().window().color());

        // An invalid colour falls back to mid grey.
        QCOMPARE(Icoon::tekenKleur(QColor()), QColor::fromRgbF(0.5f, 0.5f, 0.5f));
    }

    void zweven()
    {
        QWidget ouder;
        auto* kind = new QWidget(&ouder);
        bool zweeft = false;
        // The follower gets a getter and a setter for a flag that lives in the test. sendEvent
        // delivers synchronously, so the flag can be checked right after it.
        zweefVolger(kind, {[&]() -> const bool& { return zweeft; }, [&](bool w) { zweeft = w; }});
        QEvent in(QEvent::Enter);
        QEvent uit(QEvent::Leave);
        QCoreApplication::sendEvent(kind, &in);
        QVERIFY(zweeft);
        QCoreApplication::sendEvent(kind, &uit);
        QVERIFY(!zweeft);

        // The setting is made on the parent but must stop the hover of the child.
        Omgeving::zetGeenHover(&ouder, true);
        QCoreApplication::sendEvent(kind, &in);
        QVERIFY(!zweeft);
        // The nearest setting counts.
        Omgeving::zetGeenHover(kind, false);
        QCoreApplication::sendEvent(kind, &in);
        QVERIFY(zweeft);

        // Off by default, and like the hover setting it is looked up through the parent.
        QVERIFY(!Omgeving::compacteKnoppen(kind));
        Omgeving::zetCompacteKnoppen(&ouder, true);
        QVERIFY(Omgeving::compacteKnoppen(kind));
    }

    void oorsprong()
    {
        QWidget venster;
        auto* midden = new QWidget(&venster);
        midden->move(10, 20);
        auto* kind = new QWidget(midden);
        kind->move(1, 2);
        venster.show();
        QList<QPointF> gemeld;
        // The first report must come from this call itself, since nothing moves before last() is
        // read: 10 + 1 and 20 + 2.
        meetOorsprong(kind, [&](QPointF p) { gemeld << p; });
        QCOMPARE(gemeld.last(), QPointF(11, 22));
        // The child keeps its place in its parent; moving the ancestor alone must give a new
        // report.
        midden->move(30, 40);
        QCOMPARE(gemeld.last(), QPointF(31, 42));
        auto* ander = new QWidget(&venster);
        ander->move(100, 0);
        ander->show();
        // setParent hides the child, hence the show() after it. Its own (1, 2) is kept, so the
        // origin becomes 100 + 1 and 0 + 2.
        kind->setParent(ander);
        kind->show();
        QCOMPARE(gemeld.last(), QPointF(101, 2));
        // The new parent has to be followed too, not just read once when the child moved in.
        ander->move(200, 0);
        QCOMPARE(gemeld.last(), QPointF(201, 2));
    }

    void hertypen()
    {
        qunsetenv("QN_MINDER_BEWEGING");
        HandKlok klok;
        QWidget a;
        QWidget b;
        // The delays are in seconds while the clock below steps in milliseconds: 20 and 160.
        auto* vroeg = new TaalHertypen(&a, 0.02);
        auto* laat = new TaalHertypen(&b, 0.16);
        vroeg->zetTaal(QStringLiteral("nl"));
        laat->zetTaal(QStringLiteral("nl"));
        // Being shown the first time is no change.
        QCOMPARE(vroeg->clip(), 1.0);
        QCOMPARE(vroeg->dekking(), 1.0);

        vroeg->zetTaal(QStringLiteral("en"));
        laat->zetTaal(QStringLiteral("en"));
        QCOMPARE(vroeg->clip(), 0.0);
        QCOMPARE(laat->dekking(), TaalHertypen::beginDekking);

        // Each reveal starts after its own delay; the test moves the clock by hand.
        klok.verstrijk(19);
        QCOMPARE(vroeg->clip(), 0.0);
        QCOMPARE(laat->clip(), 0.0);
        klok.verstrijk(140);
        QVERIFY(vroeg->clip() > 0);
        QCOMPARE(laat->clip(), 0.0);
        // The clock stood at 19 + 140 = 159. One more millisecond ends the delay of laat, and the
        // rest brings it halfway through its reveal.
        klok.verstrijk(1 + TaalHertypen::onthulDuur / 2);
        QVERIFY(laat->clip() > 0 && laat->clip() < 1);

        // The same language again changes nothing: the reveal goes on where it was.
        const double daar = laat->clip();
        laat->zetTaal(QStringLiteral("en"));
        QCOMPARE(laat->clip(), daar);
        klok.verstrijk(TaalHertypen::onthulDuur);
        QCOMPARE(laat->clip(), 1.0);
        QCOMPARE(laat->dekking(), 1.0);
        QCOMPARE(vroeg->clip(), 1.0);
        // A finished reveal must not leave an animation running on the clock.
        QCOMPARE(klok.aantalLopend(), 0);

        // With the variable set, a language change shows at once. It must take effect inside
        // zetTaal, as it is cleared straight after. Clearing comes before the checks because a
        // failing QCOMPARE returns from the function and would leave it set for later tests.
        qputenv("QN_MINDER_BEWEGING", "1");
        vroeg->zetTaal(QStringLiteral("de"));
        qunsetenv("QN_MINDER_BEWEGING");
        QCOMPARE(vroeg->clip(), 1.0);
        QCOMPARE(vroeg->dekking(), 1.0);
    }

    void hertypenDektAf()
    {
        qunsetenv("QN_MINDER_BEWEGING");
        QWidget label;
        label.resize(40, 10);
        // Without this the label would not paint its red Window colour, and the first grab could
        // not show that nothing is covered yet.
        label.setAutoFillBackground(true);
        QPalette pal = label.palette();
        pal.setColor(QPalette::Window, QColor(255, 0, 0));
        label.setPalette(pal);
        // There is no hand clock here, so a delay of ten seconds keeps the reveal from starting
        // before the second grab.
        auto* h = new TaalHertypen(&label, 10);
        h->zetTaal(QStringLiteral("nl"));
        QCOMPARE(label.grab().toImage().pixelColor(35, 5), QColor(255, 0, 0));
        h->zetTaal(QStringLiteral("en"));
        // Fully covered in the background colour while the delay runs.
        const QImage b = label.grab().toImage();
        QCOMPARE(b.pixelColor(35, 5), Kleur::bg());
        QCOMPARE(b.pixelColor(2, 5), Kleur::bg());
    }

    void vinkjesTabellen()
    {
        using Vinkjes::Soort;
        // The order counts as well as the contents. Bulk has a half state where the other two
        // kinds have aanUit.
        QCOMPARE(Vinkjes::sleutels(Soort::bulk),
                 QStringList({"actief.aan", "actief.uit", "actief.half", "actief.uitUit", "inactief.aan",
                              "inactief.uit", "inactief.half", "inactief.uitUit"}));
        for (Soort s : {Soort::radio, Soort::vinkvak}) {
            QCOMPARE(Vinkjes::sleutels(s).size(), 8);
            QVERIFY(Vinkjes::sleutels(s).contains(QStringLiteral("actief.aanUit")));
            QVERIFY(Vinkjes::beeld(s, QStringLiteral("actief.half")).isNull());
        }
        // A key has to be listed for its kind and be complete and in order; otherwise the image is
        // null.
        QVERIFY(Vinkjes::beeld(Soort::bulk, QStringLiteral("actief.aanUit")).isNull());
        QVERIFY(Vinkjes::beeld(Soort::bulk, QStringLiteral("actief")).isNull());
        QVERIFY(Vinkjes::beeld(Soort::bulk, QStringLiteral("half.actief")).isNull());
        QCOMPARE(Vinkjes::sleutel(false, QStringLiteral("aan"), true), QStringLiteral("inactief.aanUit"));

        for (Soort s : {Soort::bulk, Soort::radio, Soort::vinkvak}) {
            for (const QString& k : Vinkjes::sleutels(s)) {
                const QImage b = Vinkjes::beeld(s, k);
                QVERIFY2(!b.isNull(), qPrintable(k));
                // The default scale is 2, so 16 and 17 points become 32 and 34 pixels.
                QCOMPARE(b.size(), s == Soort::radio ? QSize(32, 32) : QSize(34, 34));
                QCOMPARE(b.deviceIndependentSize(), s == Soort::radio ? QSizeF(16, 16) : QSizeF(17, 17));
                // The transparent margin.
                QCOMPARE(qAlpha(b.pixel(1, b.height() / 2)), 0);
            }
            // Off looks the same in active and inactive windows. Equal cache keys show that both
            // keys give one shared image, which is stricter than equal pixels.
            for (const QString& stand : {QStringLiteral("uit"), QStringLiteral("uitUit")})
                QCOMPARE(Vinkjes::beeld(s, "actief." + stand).cacheKey(),
                         Vinkjes::beeld(s, "inactief." + stand).cacheKey());
            // Painted once per scale.
            QCOMPARE(Vinkjes::beeld(s, "actief.aan").cacheKey(), Vinkjes::beeld(s, "actief.aan").cacheKey());
            QCOMPARE(Vinkjes::beeld(s, "actief.aan", 1).size(), QSize(Vinkjes::punten(s), Vinkjes::punten(s)));
        }
    }

    void vinkjesPixels_data()
    {
        // The kind travels as an int and is cast back in the test. Places are pixels at scale 2,
        // so (17, 17) is the middle of a 34 pixel box and (16, 16) that of a radio button.
        QTest::addColumn<int>("soort");
        QTest::addColumn<QString>("sleutel");
        QTest::addColumn<QPoint>("plek");
        QTest::addColumn<QColor>("kleur");
        QTest::newRow("check box fill") << int(Vinkjes::Soort::vinkvak) << "actief.aan" << QPoint(24, 24)
                                        << QColor(0x4C, 0xC0, 0x8C);
        QTest::newRow("check mark") << int(Vinkjes::Soort::vinkvak) << "actief.aan" << QPoint(15, 22)
                                    << QColor(Qt::white);
        // Well above the middle, so the point misses the bar of the half state.
        QTest::newRow("bulk fill") << int(Vinkjes::Soort::bulk) << "actief.half" << QPoint(17, 8)
                                   << QColor(0x2F, 0x6E, 0x90);
        QTest::newRow("mixed bar") << int(Vinkjes::Soort::bulk) << "inactief.half" << QPoint(17, 17)
                                   << QColor(0x25, 0x25, 0x25);
        QTest::newRow("radio dot") << int(Vinkjes::Soort::radio) << "actief.aanUit" << QPoint(16, 16)
                                   << QColor(0xCB, 0xDB, 0xE3);
        QTest::newRow("off inside") << int(Vinkjes::Soort::radio) << "actief.uit" << QPoint(16, 16)
                                    << QColor(Qt::white);
        QTest::newRow("off ring") << int(Vinkjes::Soort::bulk) << "actief.uit" << QPoint(4, 17)
                                  << QColor(0x80, 0x80, 0x80);
        QTest::newRow("disabled ring") << int(Vinkjes::Soort::vinkvak) << "inactief.uitUit" << QPoint(4, 17)
                                       << QColor(0xBF, 0xBF, 0xBF);
    }

    void vinkjesPixels()
    {
        QFETCH(int, soort);
        QFETCH(QString, sleutel);
        QFETCH(QPoint, plek);
        QFETCH(QColor, kleur);
        QCOMPARE(Vinkjes::beeld(Vinkjes::Soort(soort), sleutel).pixelColor(plek), kleur);
    }
};

QN_TEST_MAIN(TstIcoon)
} // namespace tst_icoon
#include "tst_icoon.moc"
