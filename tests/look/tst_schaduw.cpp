/*
 * Checks how card shadows are turned into blurred bitmaps, kept for reuse and painted.
 * SchaduwBeeld makes a bitmap from size, blur, opacity, corner radius, scale and colour, with a
 * margin around the card, and keeps it in a store bounded by count and by bytes. Schaduw sits on
 * top: it picks colour and opacity by theme and paints through a QPainter at the scale of the
 * paint device. Store and theme are shared by the whole process, so the store is emptied before
 * each row, and its order, keys and byte total show what a draw left behind.
 */
#include "kit/Beginstand.h"
#include "kit/TijdelijkThuis.h"
#include "look/Schaduw.h"
#include "look/ThemaStaat.h"

#include <QImage>
#include <QPainter>
#include <QTest>
#include <QWidget>

#include <optional>

namespace tst_schaduw {

namespace {

// The 0 passed to beeld is the corner radius, so the card is square-cornered. The result goes
// through the shared store, so a call whose image is dropped, as in grenzen, still adds or touches
// an entry.
QImage vlak(qreal breedte, qreal hoogte, qreal blur, qreal alpha, qreal schaal = 1, QColor kleur = QColor(0, 0, 0))
{
    return SchaduwBeeld::beeld(breedte, hoogte, blur, alpha, 0, schaal, kleur);
}

int a(const QImage& b, int x, int y)
{
    return qAlpha(b.pixel(x, y));
}

// A widget that paints a card's shadow, as the dialog and the hint balloon do.
class MetSchaduw : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        // Blur 4 takes a margin of 6 points, so the shadow spans 14 to 66 and fits in the 80-point
        // widget of gerenderdeWidget.
        Schaduw{0, 0, 4, 1, 0}.teken(p, QRectF(20, 20, 40, 40));
    }
};

} // namespace

class TstSchaduw : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs this before each test function and each data row. Without an empty store the
    // counts in voorraad and gerenderdeWidget would include older bitmaps, and geenBeeld could not
    // tell that a refused size stores nothing.
    void init()
    {
        SchaduwBeeld::leeg();
        Beginstand::herstel();
    }

    // The margin is 1.5 × blur rounded up, in points. The kernel reaches three sigma each way,
    // rounded up, plus the middle weight, with sigma = blur / 2 × scale. For blur 6 at scale 2:
    // margin 9, sigma 6, 2 × 18 + 1 = 37 weights, and (100 + 18) × 2 = 236 by (40 + 18) × 2 = 116
    // pixels.
    void maten_data()
    {
        QTest::addColumn<qreal>("blur");
        QTest::addColumn<qreal>("schaal");
        QTest::addColumn<int>("marge");
        QTest::addColumn<int>("gewichten");
        QTest::addColumn<QSize>("pixels"); // of a 100 × 40 card
        QTest::newRow("blur 6 at scale 2") << 6.0 << 2.0 << 9 << 37 << QSize(236, 116);
        QTest::newRow("blur 3 at scale 1") << 3.0 << 1.0 << 5 << 11 << QSize(110, 50);
        QTest::newRow("no blur") << 0.0 << 2.0 << 0 << 0 << QSize(200, 80);
        // The margin is rounded before scaling: 1.5 becomes 2, and (100 + 4) × 1.5 = 156. Sigma
        // 0.75 reaches 2.25, rounded up to 3, hence 7 weights.
        QTest::newRow("fractional scale rounds up") << 1.0 << 1.5 << 2 << 7 << QSize(156, 66);
    }

    void maten()
    {
        QFETCH(qreal, blur);
        QFETCH(qreal, schaal);
        QFETCH(int, marge);
        QFETCH(int, gewichten);
        QFETCH(QSize, pixels);
        QCOMPARE(SchaduwBeeld::marge(blur), marge);
        const std::vector<float> k = SchaduwBeeld::kern(float(blur * 0.5 * schaal));
        QCOMPARE(int(k.size()), gewichten);
        // Without blur the kernel is empty, and front() on an empty vector is undefined. Otherwise
        // the weights must add up to 1, or blurring would change the opacity deep inside the card.
        if (!k.empty()) {
            QCOMPARE(std::accumulate(k.begin(), k.end(), 0.0f), 1.0f);
            QCOMPARE(k.front(), k.back());
            QVERIFY(k[k.size() / 2] > k[k.size() / 2 - 1]);
        }
        QCOMPARE(vlak(100, 40, blur, 0.3, schaal).size(), pixels);
    }

    void geenBeeld_data()
    {
        QTest::addColumn<qreal>("breedte");
        QTest::addColumn<qreal>("hoogte");
        QTest::addColumn<qreal>("schaal");
        QTest::newRow("zero width") << 0.0 << 40.0 << 1.0;
        QTest::newRow("negative height") << 40.0 << -1.0 << 1.0;
        // Ordered comparisons with NaN are false, so a check such as breedte <= 0 would let it
        // through.
        QTest::newRow("not a number") << qQNaN() << 40.0 << 1.0;
        QTest::newRow("side beyond the cap") << 20000.0 << 10.0 << 1.0;
        // Each side comes to about 2e9 pixels, which still fits a signed 32-bit int, but their
        // product of 4e18 does not.
        QTest::newRow("pixel count would overflow 32 bits") << 1e9 << 1e9 << 2.0;
        QTest::newRow("too many bytes") << 9000.0 << 9000.0 << 1.0;
        QTest::newRow("zero scale") << 40.0 << 40.0 << 0.0;
    }

    void geenBeeld()
    {
        QFETCH(qreal, breedte);
        QFETCH(qreal, hoogte);
        QFETCH(qreal, schaal);
        QVERIFY(vlak(breedte, hoogte, 6, 0.3, schaal).isNull());
        // A refusal leaves no entry behind; a stored null image would take the place of a real
        // one.
        QVERIFY(SchaduwBeeld::volgorde().isEmpty());
        QCOMPARE(SchaduwBeeld::totaalBytes(), 0);
    }

    void pixelsZonderBlur()
    {
        const QImage b = SchaduwBeeld::beeld(10, 10, 0, 0.5, 0, 1, QColor(255, 0, 0));
        QCOMPARE(b.format(), QImage::Format_RGBA8888_Premultiplied);
        const QRgb p = b.pixel(5, 5);
        // Premultiplied: half of 255 rounds away from zero.
        QCOMPARE(qAlpha(p), 128);
        // pixelColor divides the alpha out again, so red reads 255 although the stored channel is
        // about half that.
        QCOMPARE(b.pixelColor(5, 5).toRgb().red(), 255);
        QCOMPARE(qGreen(p), 0);
        // More than full opacity is clamped, not wrapped.
        const QImage vol = SchaduwBeeld::beeld(10, 10, 0, 3, 0, 1, QColor(255, 255, 255));
        QCOMPARE(vol.pixel(5, 5), qRgba(255, 255, 255, 255));
    }

    void pixelsMetBlur()
    {
        // A 200-point card, blur 10: margin 15, sigma 5.
        const QImage b = vlak(200, 200, 10, 0.4);
        QCOMPARE(b.size(), QSize(230, 230));
        // Deep inside the card the blur averages full coverage only, which leaves 0.4 × 255 = 102.
        QCOMPARE(a(b, 115, 115), 102);
        QCOMPARE(a(b, 0, 0), 0);
        QCOMPARE(a(b, 0, 115), 0);
        // The edge of the card falls half-way, symmetric around it.
        QVERIFY(std::abs(a(b, 14, 115) + a(b, 15, 115) - 102) <= 2);
        // Columns 9 and 20 have their centres 5.5 pixels either side of the edge at 15, so their
        // opacities add up to the full 102. The 2 leaves room for rounding both.
        QVERIFY(std::abs(a(b, 9, 115) + a(b, 20, 115) - 102) <= 2);
        // Rising towards the middle, and the same on every side.
        for (int x = 1; x < 40; ++x)
            QVERIFY(a(b, x, 115) >= a(b, x - 1, 115));
        // Column k mirrors to 229 - k in a bitmap 230 wide. The second check swaps the axes, which
        // holds because the card is square.
        for (int k = 0; k < 40; ++k) {
            QCOMPARE(a(b, k, 115), a(b, 229 - k, 115));
            QCOMPARE(a(b, 115, k), a(b, k, 115));
        }
        // A rounded corner lets less through than a square one.
        const QImage rond = SchaduwBeeld::beeld(200, 200, 10, 0.4, 30, 1, QColor(0, 0, 0));
        QVERIFY(a(rond, 18, 18) < a(b, 18, 18));
    }

    // Beyond its reach the bitmap holds nothing; within its last point, something.
    void bereik_data()
    {
        QTest::addColumn<qreal>("blur");
        QTest::addColumn<qreal>("alpha");
        QTest::addColumn<qreal>("schaal");
        QTest::newRow("the welcome card's at 1x") << 60.0 << 0.5 << 1.0;
        QTest::newRow("the welcome card's at 2x") << 60.0 << 0.5 << 2.0;
        QTest::newRow("faint, at 1.5x") << 16.0 << 0.1 << 1.5;
        QTest::newRow("small") << 3.0 << 0.3 << 1.0;
    }
    // The reach is checked from both sides, so that neither a value that cuts off visible shadow
    // nor a far too generous one passes.
    void bereik()
    {
        QFETCH(qreal, blur);
        QFETCH(qreal, alpha);
        QFETCH(qreal, schaal);
        const int m = SchaduwBeeld::marge(blur);
        const int ver = SchaduwBeeld::bereik(blur, alpha, schaal);
        QVERIFY(ver <= m);
        // A card large beside its blur, so its sides' middles reach as far as a shadow can.
        const QImage b = SchaduwBeeld::beeld(400, 300, blur, alpha, 8, schaal, QColor(0, 0, 0));
        const QRectF kaart(m * schaal, m * schaal, 400 * schaal, 300 * schaal);
        const QRectF binnen = kaart.adjusted(-ver * schaal, -ver * schaal, ver * schaal, ver * schaal);
        // And not much farther: something lies outside the card grown by five points less.
        const qreal t = std::max(0, ver - 5) * schaal;
        const QRectF dicht = kaart.adjusted(-t, -t, t, t);
        bool daarbuiten = false;
        for (int y = 0; y < b.height(); ++y)
            for (int x = 0; x < b.width(); ++x) {
                // At scale 1.5 a rectangle's edge can fall inside a pixel, so the centre decides
                // on which side the pixel counts.
                const QPointF midden(x + 0.5, y + 0.5);
                if (!binnen.contains(midden))
                    QVERIFY2(qAlpha(b.pixel(x, y)) == 0, qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
                else if (!dicht.contains(midden) && qAlpha(b.pixel(x, y)) > 0)
                    daarbuiten = true;
            }
        QVERIFY(daarbuiten);
    }

    // Over a black veil the shadow darkens only what the veil leaves: cut at the
    // reach of its opacity times that, the white the veil dims most shows no step.
    void bereikOnderSluier_data()
    {
        QTest::addColumn<qreal>("schaal");
        QTest::newRow("1x") << 1.0;
        QTest::newRow("2x") << 2.0;
    }
    void bereikOnderSluier()
    {
        QFETCH(qreal, schaal);
        const qreal blur = 60;
        const qreal alpha = 0.5;
        const QColor sluier(0, 0, 0, 140);
        const int m = SchaduwBeeld::marge(blur);
        // The veil leaves 1 - 140 / 255 ≈ 0.45 of the white, so the shadow's 0.5 counts for about
        // 0.23 and its visible reach is shorter.
        const int ver = SchaduwBeeld::bereik(blur, alpha * (1 - sluier.alphaF()), schaal);
        QVERIFY(ver < SchaduwBeeld::bereik(blur, alpha, schaal));
        const QImage schaduw = SchaduwBeeld::beeld(400, 300, blur, alpha, 8, schaal, QColor(0, 0, 0));
        const QRectF kaart(m * schaal, m * schaal, 400 * schaal, 300 * schaal);
        // Without a rectangle the shadow is drawn uncut. The clip is set after the veil is filled,
        // so it cuts the shadow alone.
        const auto over = [&](std::optional<QRectF> tot) {
            QImage uit(schaduw.size(), QImage::Format_RGB32);
            uit.fill(Qt::white);
            QPainter p(&uit);
            p.fillRect(uit.rect(), sluier);
            if (tot)
                p.setClipRect(*tot);
            p.drawImage(0, 0, schaduw);
            return uit;
        };
        QCOMPARE(over(kaart.adjusted(-ver * schaal, -ver * schaal, ver * schaal, ver * schaal)), over(std::nullopt));
    }

    void voorraad()
    {
        const QImage eerste = vlak(20, 20, 2, 0.3);
        const QImage tweede = vlak(30, 20, 2, 0.3);
        QCOMPARE(SchaduwBeeld::volgorde().size(), 2);
        QCOMPARE(SchaduwBeeld::totaalBytes(), eerste.sizeInBytes() + tweede.sizeInBytes());

        // A hit hands back the same bitmap and moves it to the end.
        const QString sleutelEerste = SchaduwBeeld::volgorde().first();
        // Equal cache keys mean both QImages share the same pixels, so nothing was rendered anew.
        QCOMPARE(vlak(20, 20, 2, 0.3).cacheKey(), eerste.cacheKey());
        QCOMPARE(SchaduwBeeld::volgorde().last(), sleutelEerste);
        QCOMPARE(SchaduwBeeld::volgorde().size(), 2);

        // Each input tells the key apart.
        vlak(20, 20, 2, 0.31);
        vlak(20, 20, 2, 0.3, 2);
        vlak(20, 20, 2, 0.3, 1, QColor(0, 0, 1));
        SchaduwBeeld::beeld(20, 20, 2, 0.3, 1, 1, QColor(0, 0, 0));
        vlak(20, 20, 2.5, 0.3);
        vlak(20, 21, 2, 0.3);
        // The two from before, plus six that each differ from the first in one input: opacity,
        // scale, colour, corner radius, blur and height.
        QCOMPARE(SchaduwBeeld::volgorde().size(), 8);
    }

    void grenzen()
    {
        // Cards one pixel high stay tiny, so the count does the evicting and not the byte total.
        // The width of 1000 further on is a new key only while maxAantal stays below 1000.
        for (int i = 1; i <= SchaduwBeeld::maxAantal; ++i)
            vlak(i, 1, 0, 0.3);
        const QString oudste = SchaduwBeeld::volgorde().first();
        const QString tweede = SchaduwBeeld::volgorde().at(1);
        vlak(1, 1, 0, 0.3); // touch the oldest
        vlak(1000, 1, 0, 0.3);
        QCOMPARE(SchaduwBeeld::volgorde().size(), SchaduwBeeld::maxAantal);
        QVERIFY(SchaduwBeeld::volgorde().contains(oudste));
        QVERIFY(!SchaduwBeeld::volgorde().contains(tweede));

        // One bitmap past the byte bound stays, alone.
        const QImage groot = vlak(4200, 4200, 0, 0.3);
        QVERIFY(groot.sizeInBytes() > SchaduwBeeld::maxBytes);
        QCOMPARE(SchaduwBeeld::volgorde().size(), 1);
        QCOMPARE(SchaduwBeeld::totaalBytes(), groot.sizeInBytes());
        vlak(10, 10, 0, 0.3);
        QCOMPARE(SchaduwBeeld::volgorde().size(), 1);
        // This call is a hit and adds no bytes, so the order in which the two arguments are
        // evaluated does not matter: both give 10 × 10 × 4 = 400.
        QCOMPARE(SchaduwBeeld::totaalBytes(), vlak(10, 10, 0, 0.3).sizeInBytes());
    }

    // In the light theme, four sets of y, blur and opacity in black are swapped for a fainter
    // blue-grey. The other rows show what prevents the swap.
    void lichtThema_data()
    {
        QTest::addColumn<bool>("licht");
        QTest::addColumn<qreal>("y");
        QTest::addColumn<qreal>("blur");
        QTest::addColumn<qreal>("alpha");
        QTest::addColumn<QColor>("kleur");
        QTest::addColumn<QColor>("getekend");
        QTest::addColumn<qreal>("dekking");
        const QColor zwart(0, 0, 0);
        const QColor blauwgrijs(15, 18, 24);
        QTest::newRow("dialog far, light") << true << 24.0 << 60.0 << 0.45 << zwart << blauwgrijs << 0.18;
        QTest::newRow("dialog near, light") << true << 2.0 << 6.0 << 0.35 << zwart << blauwgrijs << 0.10;
        QTest::newRow("popover far, light") << true << 4.0 << 16.0 << 0.35 << zwart << blauwgrijs << 0.10;
        QTest::newRow("popover near, light") << true << 1.0 << 3.0 << 0.3 << zwart << blauwgrijs << 0.08;
        QTest::newRow("another colour, light") << true << 24.0 << 60.0 << 0.45 << QColor(255, 0, 0)
                                               << QColor(255, 0, 0) << 0.45;
        QTest::newRow("dialog far, dark") << false << 24.0 << 60.0 << 0.45 << zwart << zwart << 0.45;
        QTest::newRow("other settings, light") << true << 8.0 << 28.0 << 0.32 << zwart << zwart << 0.32;
        // The y of one listed set with the blur and opacity of another: the three are matched
        // together, not one by one.
        QTest::newRow("mixed settings, light") << true << 2.0 << 60.0 << 0.45 << zwart << zwart << 0.45;
    }

    void lichtThema()
    {
        QFETCH(bool, licht);
        QFETCH(qreal, y);
        QFETCH(qreal, blur);
        QFETCH(qreal, alpha);
        QFETCH(QColor, kleur);
        QFETCH(QColor, getekend);
        QFETCH(qreal, dekking);
        // The theme outlives a row, so dark rows set it as well and do not rely on what came
        // before.
        ThemaStaat::gedeeld().zetLicht(licht);
        const Schaduw s{3, y, blur, alpha, 12, kleur};
        const auto [k, d] = s.kleurEnDekking();
        QCOMPARE(k, getekend);
        QCOMPARE(d, dekking);
    }

    void tekenOnderDeKaart()
    {
        QImage doek(100, 120, QImage::Format_ARGB32_Premultiplied);
        doek.fill(Qt::transparent);
        QPainter p(&doek);
        // No blur means no margin, so the shadow covers exactly 45 to 85 across and 50 to 90 down;
        // the checks sit just inside and just outside that.
        const Schaduw s{5, 10, 0, 1, 0};
        s.teken(p, QRectF(40, 40, 40, 40));
        p.end();
        // The card moved by (5, 10).
        QCOMPARE(a(doek, 46, 51), 255);
        QCOMPARE(a(doek, 84, 89), 255);
        QCOMPARE(a(doek, 44, 51), 0);
        QCOMPARE(a(doek, 46, 49), 0);
        QCOMPARE(a(doek, 86, 89), 0);

        // At scale 2 the bitmap is made at twice the pixels and lands in the same place.
        QImage scherp(200, 240, QImage::Format_ARGB32_Premultiplied);
        scherp.setDevicePixelRatio(2);
        scherp.fill(Qt::transparent);
        QPainter q(&scherp);
        Schaduw{0, 0, 4, 1, 0}.teken(q, QRectF(40, 40, 40, 40));
        q.end();
        QVERIFY(SchaduwBeeld::volgorde().last().contains(QStringLiteral("@2")));
        QCOMPARE(a(scherp, 120, 120), 255);
        // The card starts at pixel 80 and the margin is 6 points, 12 pixels, so the bitmap begins
        // at row 68 and 67 is the last row it leaves alone.
        QCOMPARE(a(scherp, 120, 79 - 12), 0);
    }

    // A widget rendered into an image (never shown on a screen of that ratio)
    // gets its shadow at the image's pixels.
    void gerenderdeWidget_data()
    {
        QTest::addColumn<qreal>("dpr");
        QTest::newRow("1x") << 1.0;
        QTest::newRow("2x") << 2.0;
    }

    void gerenderdeWidget()
    {
        QFETCH(qreal, dpr);
        MetSchaduw w;
        w.resize(80, 80);
        QImage doek(QSize(80, 80) * dpr, QImage::Format_ARGB32_Premultiplied);
        doek.setDevicePixelRatio(dpr);
        doek.fill(Qt::transparent);
        QPainter p(&doek);
        w.render(&p);
        p.end();
        // A second entry would mean the shadow was also made at another scale. The key ends with
        // the scale and the colour, which the next check reads.
        QCOMPARE(SchaduwBeeld::volgorde().size(), 1);
        QVERIFY2(SchaduwBeeld::volgorde().last().endsWith(QStringLiteral(" @%1 [0, 0, 0]").arg(dpr)),
                 qPrintable(SchaduwBeeld::volgorde().last()));
        // The card stays in place.
        QCOMPARE(a(doek, int(40 * dpr), int(40 * dpr)), 255);
    }

    // The trailing true keeps the colour out of the key, so one bitmap serves both draws and the
    // colour is applied in painting. With a margin of 3 the shadows span 2 to 28 and 32 to 58 and
    // do not overlap.
    void wisselendeKleurDeeltEenBeeld()
    {
        QImage doek(60, 30, QImage::Format_ARGB32_Premultiplied);
        doek.fill(Qt::transparent);
        QPainter p(&doek);
        Schaduw{0, 0, 2, 1, 2, QColor(255, 0, 0), true}.teken(p, QRectF(5, 5, 20, 20));
        Schaduw{0, 0, 2, 1, 2, QColor(0, 0, 255), true}.teken(p, QRectF(35, 5, 20, 20));
        p.end();
        QCOMPARE(SchaduwBeeld::volgorde().size(), 1);
        QCOMPARE(doek.pixelColor(15, 15), QColor(255, 0, 0));
        QCOMPARE(doek.pixelColor(45, 15), QColor(0, 0, 255));
    }
};

// The Q_OBJECT class is defined in a .cpp, so moc's output has to be included after it, which the
// last line does.
QN_TEST_MAIN(TstSchaduw)
} // namespace tst_schaduw
#include "tst_schaduw.moc"
