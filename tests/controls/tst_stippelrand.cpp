#include "controls/view/StippelRand.h"
#include "kit/TijdelijkThuis.h"

#include <QImage>
#include <QtMath>
#include <QPainter>
#include <QTest>

#include <optional>

namespace tst_stippelrand {

class TstStippelRand : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void streep_data();
    void streep();
    void alleenBinnenDeOmtrek();
    void gatenInDeLijn();
};

void TstStippelRand::streep_data()
{
    QTest::addColumn<QSizeF>("maat");
    QTest::addColumn<qreal>("straal");
    QTest::addColumn<qreal>("r");
    QTest::addColumn<std::optional<qreal>>("gat");

    const std::optional<qreal> doorgetrokken;
    // Square corners keep the perimeter a plain sum: 2 (w + h).
    QTest::newRow("2 by 2 is below 12 points: solid") << QSizeF(2, 2) << 0.0 << 0.0 << doorgetrokken;
    QTest::newRow("perimeter a multiple of 3: even dashes")
        << QSizeF(30, 3) << 0.0 << 0.0 << std::optional<qreal>(3);
    QTest::newRow("n of 34.5, even whole part: even dashes")
        << QSizeF(40, 11.75) << 0.0 << 0.0 << std::optional<qreal>(3);
    QTest::newRow("n of 33.3: the gap stretches to 3 + 3 / 16.65")
        << QSizeF(40, 9.95) << 0.0 << 0.0 << std::optional<qreal>(3 + 3 / 16.65);
    // P = 24 pi + 152, n = 75.8: odd whole part, so 3 + 3 / (n / 2) = 3 + 18 / P.
    QTest::newRow("a huge radius on a 24 high chip is 12")
        << QSizeF(100, 24) << 999.0 << 12.0 << std::optional<qreal>(3 + 18 / (24 * M_PI + 152));
}

void TstStippelRand::streep()
{
    QFETCH(QSizeF, maat);
    QFETCH(qreal, straal);
    QFETCH(qreal, r);
    QFETCH(std::optional<qreal>, gat);

    const StippelRand::Streep s = StippelRand::streep(maat, straal);
    QCOMPARE(s.straal, r);
    QCOMPARE(s.gat.has_value(), gat.has_value());
    if (gat)
        QVERIFY2(qAbs(*s.gat - *gat) < 1e-9, qPrintable(QString::number(*s.gat)));
}

void TstStippelRand::alleenBinnenDeOmtrek()
{
    // The 2 point line is centred on the outline and clipped to it: 1 point
    // shows, inside; nothing spills past the edge.
    QImage beeld(QSize(40, 40), QImage::Format_ARGB32_Premultiplied);
    beeld.fill(Qt::transparent);
    {
        QPainter p(&beeld);
        p.translate(10, 10);
        StippelRand::teken(p, QSizeF(20, 20), 0, Qt::black);
    }
    QCOMPARE(qAlpha(beeld.pixel(9, 15)), 0);  // just outside the left edge
    QCOMPARE(qAlpha(beeld.pixel(15, 9)), 0);  // just above the top
    QCOMPARE(qAlpha(beeld.pixel(11, 15)), 0); // the second point inside stays clear
    QCOMPARE(qAlpha(beeld.pixel(15, 15)), 0); // no fill
}

void TstStippelRand::gatenInDeLijn()
{
    // Along a 60 point top edge: dashes of 3 with gaps, so about half is drawn.
    QImage beeld(QSize(60, 20), QImage::Format_ARGB32_Premultiplied);
    beeld.fill(Qt::transparent);
    {
        QPainter p(&beeld);
        StippelRand::teken(p, QSizeF(60, 20), 0, Qt::black);
    }
    int getekend = 0;
    for (int x = 0; x < 60; ++x)
        if (qAlpha(beeld.pixel(x, 0)) > 128)
            ++getekend;
    QVERIFY2(getekend >= 24 && getekend <= 36, qPrintable(QString::number(getekend)));

    // Too small for dashes: a closed line.
    QImage klein(QSize(2, 2), QImage::Format_ARGB32_Premultiplied);
    klein.fill(Qt::transparent);
    {
        QPainter p(&klein);
        StippelRand::teken(p, QSizeF(2, 2), 0, Qt::black);
    }
    for (int x = 0; x < 2; ++x)
        QVERIFY(qAlpha(klein.pixel(x, 0)) > 128);
}

QN_TEST_MAIN(TstStippelRand)
} // namespace tst_stippelrand
#include "tst_stippelrand.moc"
