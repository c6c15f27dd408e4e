#include "controls/view/Rand.h"
#include "controls/view/Verfbuffer.h"
#include "kit/Beeldverschil.h"
#include "kit/TijdelijkThuis.h"

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QTest>

namespace tst_verfbuffer {

namespace {

// A rounded plate with a border on a half-transparent veil: soft edges, so any
// shift or scale of the copy shows.
void plaat(QPainter& p)
{
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(QRect(0, 0, 60, 40), QColor(0, 0, 0, 140));
    Rand{9, 1}.teken(p, QRectF(6.5, 5, 47, 30), QColor(250, 250, 245), QColor(40, 90, 200));
}

QImage ondergrond(QSize maat, qreal schaal)
{
    QImage b(maat * int(schaal), QImage::Format_ARGB32_Premultiplied);
    b.setDevicePixelRatio(schaal);
    // A pattern, so a copy that blends wrongly differs from a drawing over it.
    for (int y = 0; y < b.height(); ++y)
        for (int x = 0; x < b.width(); ++x)
            b.setPixel(x, y, (x / 3 + y / 5) % 2 ? qRgb(200, 60, 30) : qRgb(20, 160, 90));
    return b;
}

} // namespace

class TstVerfbuffer : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The copy lands on the device pixels a direct drawing covers, with the same values.
    void zoalsGetekend_data()
    {
        QTest::addColumn<qreal>("schaal");
        QTest::addColumn<QPoint>("plek");
        QTest::newRow("1x") << 1.0 << QPoint(0, 0);
        QTest::newRow("2x") << 2.0 << QPoint(0, 0);
        QTest::newRow("2x, moved by whole points") << 2.0 << QPoint(7, 3);
    }
    void zoalsGetekend()
    {
        QFETCH(qreal, schaal);
        QFETCH(QPoint, plek);
        const QSize maat(80, 50);
        QImage direct = ondergrond(maat, schaal);
        {
            QPainter p(&direct);
            p.translate(plek);
            plaat(p);
        }
        Verfbuffer buffer;
        QImage kopie = ondergrond(maat, schaal);
        for (int keer = 0; keer < 2; ++keer) {
            QImage doel = ondergrond(maat, schaal);
            QPainter p(&doel);
            p.translate(plek);
            buffer.teken(p, QSize(60, 40), "plaat", plaat);
            p.end();
            kopie = doel;
        }
        QCOMPARE(buffer.aantalGetekend(), 1);
        const int verschil = grootsteVerschil(direct, kopie);
        // Blending once in the buffer and once onto the ground rounds apart by a shade at most.
        QVERIFY2(verschil <= 2, qPrintable(QString::number(verschil)));
    }

    // Where a copy would not land as drawn (between device pixels, or under a
    // faded painter, which would fade the layers as one) it draws in place each time.
    void tekentInPlaats_data()
    {
        QTest::addColumn<QPointF>("plek");
        QTest::addColumn<qreal>("dekking");
        QTest::newRow("between pixels") << QPointF(0.5, 0) << 1.0;
        QTest::newRow("faded painter") << QPointF(0, 0) << 0.5;
    }
    void tekentInPlaats()
    {
        QFETCH(QPointF, plek);
        QFETCH(qreal, dekking);
        const QSize maat(80, 50);
        QImage direct = ondergrond(maat, 1);
        {
            QPainter p(&direct);
            p.translate(plek);
            p.setOpacity(dekking);
            plaat(p);
        }
        Verfbuffer buffer;
        for (int keer = 0; keer < 2; ++keer) {
            QImage doel = ondergrond(maat, 1);
            QPainter p(&doel);
            p.translate(plek);
            p.setOpacity(dekking);
            buffer.teken(p, QSize(60, 40), "plaat", plaat);
            p.end();
            QCOMPARE(doel, direct);
        }
        QCOMPARE(buffer.aantalGetekend(), 2);
    }

    // What it shows follows its inputs: another size, scale or key draws anew.
    void tekentOpnieuw()
    {
        Verfbuffer buffer;
        int getekend = 0;
        const auto teken = [&](qreal schaal, QSize maat, const QByteArray& sleutel) {
            QImage doel = ondergrond(QSize(80, 50), schaal);
            QPainter p(&doel);
            buffer.teken(p, maat, sleutel, [&](QPainter&) { ++getekend; });
        };
        teken(1, {60, 40}, "a");
        teken(1, {60, 40}, "a");
        QCOMPARE(getekend, 1);
        teken(1, {60, 41}, "a");
        QCOMPARE(getekend, 2);
        teken(2, {60, 41}, "a");
        QCOMPARE(getekend, 3);
        teken(2, {60, 41}, "b");
        QCOMPARE(getekend, 4);
    }

    // Inputs that draw apart name apart, however their parts line up.
    void sleutelsApart()
    {
        const auto s = [](const auto&... delen) { return Verfbuffer::sleutelVan(delen...); };
        const QList<std::pair<QByteArray, QByteArray>> paren{
            {s(QString("ab"), QString("c")), s(QString("a"), QString("bc"))},
            {s(QByteArray("ab"), QByteArray()), s(QByteArray("a"), QByteArray("b"))},
            {s(QColor()), s(QColor(Qt::transparent))},
            {s(QColor(10, 20, 30)), s(QColor(10, 20, 31))},
            {s(QRect(0, 0, 4, 5)), s(QRect(0, 0, 5, 4))},
            {s(0.5, QColor(Qt::black)), s(0.25, QColor(Qt::black))},
        };
        for (const auto& [a, b] : paren)
            QVERIFY(a != b);
        QCOMPARE(s(0.5, QColor(1, 2, 3), QString("x")), s(0.5, QColor(1, 2, 3), QString("x")));
    }
};

QN_TEST_MAIN(TstVerfbuffer)
} // namespace tst_verfbuffer
#include "tst_verfbuffer.moc"
