/*
 * Checks that a kept picture looks like the same face drawn in place, and that it is drawn again
 * only when it has to be. Both tests paint gezicht over ondergrond and count the runs of the draw
 * callback, which tells a reused copy from a new drawing. One test compares pixels through
 * verschil over scales, positions and opacity; the other changes key, size and scale in turn.
 */
#include "look/BewaardBeeld.h"

#include <QPainterPath>
#include <QTest>

#include <cstdlib>

namespace tst_bewaardbeeld {

// A face with what a copy could get wrong: overlapping translucent shapes,
// antialiased edges and painter opacity of its own.
void gezicht(QPainter& p, const QColor& kleur)
{
    p.setRenderHint(QPainter::Antialiasing);
    p.setOpacity(0.7);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 200));
    p.drawRoundedRect(QRectF(1, 1, 26, 26), 7, 7);
    p.setBrush(kleur);
    p.drawEllipse(QRectF(5.3, 4.7, 17, 17));
    p.setPen(QPen(QColor(10, 20, 30), 1.5));
    p.drawLine(QPointF(3, 24), QPointF(25, 3));
}

// A background with detail, so a copy that blends wrongly shows.
QImage ondergrond(qreal schaal)
{
    // The image is sized in device pixels while painting stays in points: at scale 2 it has 120 by
    // 80 pixels, and the 60 by 40 rectangle below still fills it.
    QImage b(int(60 * schaal), int(40 * schaal), QImage::Format_ARGB32_Premultiplied);
    b.setDevicePixelRatio(schaal);
    QPainter p(&b);
    QLinearGradient g(0, 0, 60, 40);
    g.setColorAt(0, QColor(20, 90, 200));
    g.setColorAt(1, QColor(240, 120, 30));
    p.fillRect(QRectF(0, 0, 60, 40), g);
    return b;
}

// The largest difference in a single channel over all pixels: (10, 20, 30, 255) against (12, 20,
// 29, 255) gives 2. Only the bounds of a are used, so both images must have the same size.
int verschil(const QImage& a, const QImage& b)
{
    int grootste = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            grootste = std::max({grootste, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                                 std::abs(qBlue(p) - qBlue(q)), std::abs(qAlpha(p) - qAlpha(q))});
        }
    return grootste;
}

class TstBewaardBeeld : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void zoalsInPlaats_data()
    {
        QTest::addColumn<qreal>("schaal");
        QTest::addColumn<QPointF>("plek");
        QTest::addColumn<qreal>("dekking");
        QTest::addColumn<bool>("gekopieerd");
        QTest::newRow("1x, whole pixels") << 1.0 << QPointF(12, 5) << 1.0 << true;
        QTest::newRow("2x, whole pixels") << 2.0 << QPointF(12, 5) << 1.0 << true;
        // 12.5 points times 2 is device pixel 25, a whole one; at scale 1 the same place falls
        // between two pixels, as in the next row.
        QTest::newRow("2x, half a point lands whole") << 2.0 << QPointF(12.5, 5) << 1.0 << true;
        QTest::newRow("1x, between pixels: in place") << 1.0 << QPointF(12.5, 5) << 1.0 << false;
        // gezicht sets an opacity of 0.7 that replaces the painter's 0.5, so a copy laid down at
        // 0.5 would come out fainter than the face drawn in place.
        QTest::newRow("painter faded: in place") << 1.0 << QPointF(12, 5) << 0.5 << false;
    }

    // The screen shows what drawing in place shows; a copy is only taken where it can be exact.
    void zoalsInPlaats()
    {
        QFETCH(qreal, schaal);
        QFETCH(QPointF, plek);
        QFETCH(qreal, dekking);
        QFETCH(bool, gekopieerd);
        const QColor kleur(200, 30, 90, 160);

        QImage direct = ondergrond(schaal);
        {
            QPainter p(&direct);
            p.translate(plek);
            p.setOpacity(dekking);
            gezicht(p, kleur);
        }
        BewaardBeeld<QColor> beeld;
        int getekend = 0;
        QImage kopie = ondergrond(schaal);
        // The first round may fill the copy, the second shows whether it is used: one callback run
        // in all when copied, two when drawn in place.
        for (int keer = 0; keer < 2; ++keer) {
            // A fresh background each round; otherwise the translucent face would lie over that of
            // the round before and differ from direct.
            kopie = ondergrond(schaal);
            QPainter p(&kopie);
            p.translate(plek);
            p.setOpacity(dekking);
            beeld.teken(p, QSize(28, 28), kleur, [&](QPainter& q) {
                ++getekend;
                gezicht(q, kleur);
            });
        }
        QCOMPARE(getekend, gekopieerd ? 1 : 2);
        // Blending the layers into a picture first rounds differently: two steps of 255 at most.
        QVERIFY2(verschil(direct, kopie) <= 2, qPrintable(QString::number(verschil(direct, kopie))));
    }

    // Another key, size or scale draws again; the same draws nothing.
    void volgtSleutel()
    {
        BewaardBeeld<QColor> beeld;
        int getekend = 0;
        QColor kleur(Qt::red);
        // kleur is captured by reference, so assigning it between calls changes both the key and
        // what is painted.
        const auto verf = [&](QSize maat, qreal schaal) {
            QImage doel = ondergrond(schaal);
            QPainter p(&doel);
            beeld.teken(p, maat, kleur, [&](QPainter& q) {
                ++getekend;
                gezicht(q, kleur);
            });
            return doel;
        };
        const QImage rood = verf(QSize(28, 28), 1);
        verf(QSize(28, 28), 1);
        QCOMPARE(getekend, 1);
        kleur = Qt::green;
        const QImage groen = verf(QSize(28, 28), 1);
        QCOMPARE(getekend, 2);
        // The ellipse is opaque red, then green, at opacity 0.7, so those channels differ by about
        // 178 (0.7 times 255) inside it; a stale red copy would give 0.
        QVERIFY(verschil(rood, groen) > 100);
        // One property changes per step from here, first the width and then the scale, so a wrong
        // count points at the one that was missed.
        verf(QSize(30, 28), 1);
        QCOMPARE(getekend, 3);
        verf(QSize(30, 28), 2);
        QCOMPARE(getekend, 4);
        verf(QSize(30, 28), 2);
        QCOMPARE(getekend, 4);
    }
};

QN_TEST_MAIN(TstBewaardBeeld)
} // namespace tst_bewaardbeeld
#include "tst_bewaardbeeld.moc"
