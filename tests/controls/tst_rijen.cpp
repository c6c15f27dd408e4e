/*
 * Checks how a row divides its width among its children under the three rules FlexRij, GroeiRij
 * and GewichtRij, and how RijLayout applies such a rule to real widgets. The data rows name a rule
 * by text; regel turns that into the variant, and std::visit calls kaders or breedteVoor on
 * whichever rule it holds, so one test body serves them all. The last tests cover Rand: the shape
 * of its ring path, and what it paints and leaves unchanged on the painter.
 */
#include "controls/view/KitTekenen.h"
#include "controls/view/Rand.h"
#include "controls/view/Rijen.h"
#include "kit/TijdelijkThuis.h"

#include <QImage>
#include <QPainter>
#include <QTest>
#include <QWidget>

#include <variant>

namespace tst_rijen {

namespace {

using Regel = RijLayout::Regel;

// The same list means something different per rule: minimum widths for flex, starting widths for
// groei, weights for gewicht. Any other text falls through to GewichtRij, so a new rule needs its
// own branch here.
Regel regel(const QString& soort, qreal tussen, const QList<qreal>& waarden)
{
    if (soort == QLatin1String("flex"))
        return FlexRij{tussen, waarden};
    if (soort == QLatin1String("groei"))
        return GroeiRij{tussen, waarden};
    return GewichtRij{tussen, waarden};
}

// Frames of widths laid left to right from x, each followed by the gap.
QList<QRectF> naastElkaar(QRectF vak, qreal tussen, const QList<qreal>& breedtes)
{
    QList<QRectF> uit;
    qreal x = vak.left();
    // Nothing is clipped to vak. From left 10 with gap 2, widths 38, 38, 120 start at 10, 50 and
    // 90.
    for (qreal w : breedtes) {
        uit.append(QRectF(x, vak.top(), w, vak.height()));
        x += w + tussen;
    }
    return uit;
}

// The shares come from divisions, so exact equality would be too strict. The tolerance is absolute
// because expected widths can be 0, where a relative one breaks down.
bool bijna(const QRectF& a, const QRectF& b)
{
    return qAbs(a.left() - b.left()) < 1e-9 && qAbs(a.top() - b.top()) < 1e-9 && qAbs(a.width() - b.width()) < 1e-9
           && qAbs(a.height() - b.height()) < 1e-9;
}

} // namespace

class TstRijen : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Widths in, frames out: the frames start at the rectangle's corner, are
    // as high as it, and follow one another with the gap between them.
    void kaders_data()
    {
        QTest::addColumn<QString>("soort");
        QTest::addColumn<qreal>("tussen");
        QTest::addColumn<QList<qreal>>("waarden");
        QTest::addColumn<int>("n");
        QTest::addColumn<qreal>("breedte");
        QTest::addColumn<QList<qreal>>("verwacht");

        using L = QList<qreal>;
        // The gaps take 4 of 200. An equal share of 196 is 65.3, below the minimum of 120, so that
        // child is held and the other two split the remaining 76.
        QTest::newRow("flex: one held at its minimum, the rest share") << "flex" << 2.0 << L{20, 20, 120} << 3 << 200.0 << L{38, 38, 120};
        QTest::newRow("flex: minimums too wide run past the edge") << "flex" << 2.0 << L{40, 50, 60} << 3 << 100.0 << L{40, 50, 60};
        QTest::newRow("flex: no minimums share equally") << "flex" << 2.0 << L{0, 0, 0} << 3 << 100.0 << L{32, 32, 32};
        // Two gaps of 2 exceed the width of 2, leaving -2: the widths must stop at 0 rather than
        // go negative.
        QTest::newRow("flex: gaps wider than the row") << "flex" << 2.0 << L{0, 0, 0} << 3 << 2.0 << L{0, 0, 0};
        // An equal share of 33.3 is below both 45 and 40. Holding those two leaves 15 for the
        // first child, still above its minimum of 10.
        QTest::newRow("flex: held minimums shrink the share again") << "flex" << 0.0 << L{10, 45, 40} << 3 << 100.0 << L{15, 45, 40};
        QTest::newRow("flex: a minimum equal to the share is not held") << "flex" << 0.0 << L{0, 50, 35} << 3 << 120.0 << L{35, 50, 35};
        // A child without an entry in the list has a minimum of 0.
        QTest::newRow("flex: children past the minimums share") << "flex" << 0.0 << L{50} << 3 << 100.0 << L{50, 25, 25};
        // The basis sums to 40, so 60 is spare: 30 goes to each child whatever its basis.
        QTest::newRow("groei: spare room grows every child alike") << "groei" << 0.0 << L{30, 10} << 2 << 100.0 << L{60, 40};
        // The row is 20 short of 40. The shortage is split 3 to 1 like the basis, taking 15 from
        // the first child and 5 from the second.
        QTest::newRow("groei: short rows shrink by basis") << "groei" << 0.0 << L{30, 10} << 2 << 20.0 << L{15, 5};
        QTest::newRow("groei: no basis shares equally") << "groei" << 0.0 << L{} << 3 << 90.0 << L{30, 30, 30};
        QTest::newRow("groei: a child past the basis starts at 0") << "groei" << 0.0 << L{20} << 2 << 60.0 << L{40, 20};
        // The basis sums to 0 here, so a shrink in proportion to it has nothing to divide by and
        // must still give 0.
        QTest::newRow("groei: short with no basis gives nothing") << "groei" << 10.0 << L{0, 0} << 2 << 5.0 << L{0, 0};
        QTest::newRow("groei: shrinking stops at 0") << "groei" << 50.0 << L{30, 10} << 2 << 20.0 << L{0, 0};
        QTest::newRow("gewicht: in proportion") << "gewicht" << 0.0 << L{1, 3} << 2 << 100.0 << L{25, 75};
        QTest::newRow("gewicht: gaps come off first") << "gewicht" << 10.0 << L{1, 1} << 2 << 110.0 << L{50, 50};
        QTest::newRow("gewicht: all weights 0") << "gewicht" << 0.0 << L{0, 0} << 2 << 100.0 << L{0, 0};
        // The missing weights count as 1 in each child's own share but are not added to the total,
        // which stays 1. Each child gets 90 * 1 / 1, and the row runs to 270.
        QTest::newRow("gewicht: a child past the weights counts 1 for itself") << "gewicht" << 0.0 << L{1} << 3 << 90.0 << L{90, 90, 90};
        // The total is taken over the first two weights, giving 100 / 2; counting the third would
        // give 25 each.
        QTest::newRow("gewicht: weights past the children are not counted") << "gewicht" << 0.0 << L{1, 1, 2} << 2 << 100.0 << L{50, 50};
    }

    void kaders()
    {
        QFETCH(QString, soort);
        QFETCH(qreal, tussen);
        QFETCH(QList<qreal>, waarden);
        QFETCH(int, n);
        QFETCH(qreal, breedte);
        QFETCH(QList<qreal>, verwacht);

        // The corner lies off the origin, so a rule that ignores the position of the rectangle
        // fails.
        const QRectF vak(10, 5, breedte, 30);
        const QList<QRectF> kaders = std::visit([&](const auto& r) { return r.kaders(vak, n); }, regel(soort, tussen, waarden));
        const QList<QRectF> moet = naastElkaar(vak, tussen, verwacht);
        QCOMPARE(kaders.size(), moet.size());
        for (int i = 0; i < kaders.size(); ++i)
            QVERIFY2(bijna(kaders[i], moet[i]), qPrintable(QStringLiteral("child %1: %2,%3 %4 wide")
                                                                .arg(i)
                                                                .arg(kaders[i].left())
                                                                .arg(kaders[i].top())
                                                                .arg(kaders[i].width())));
    }

    // A row short of the minima takes the room above each child's core, alike
    // in proportion, before anything runs past its edge.
    void kernen_data()
    {
        QTest::addColumn<QList<qreal>>("minima");
        QTest::addColumn<QList<qreal>>("kernen");
        QTest::addColumn<qreal>("breedte");
        QTest::addColumn<QList<qreal>>("verwacht");
        using L = QList<qreal>;
        // 98 remains after the gap. The share of 49 is below 50, so the first child is held and
        // the second gets 48.
        QTest::newRow("room enough: the minima hold") << L{50, 30} << L{30, 10} << 100.0 << L{50, 48};
        // 60 remains for minima of 80. Each child has 20 above its core, 40 together, and the
        // shortage of 20 takes half of each.
        QTest::newRow("short: half the padding goes") << L{50, 30} << L{30, 10} << 62.0 << L{40, 20};
        QTest::newRow("shorter than the cores: they hold, past the edge") << L{50, 30} << L{30, 10} << 20.0 << L{30, 10};
        // The core of 40 is capped at 30, so the second child has nothing to give and the first
        // yields the whole shortage of 20.
        QTest::newRow("a core wider than its minimum counts as the minimum") << L{50, 30} << L{30, 40} << 62.0 << L{30, 30};
    }

    void kernen()
    {
        QFETCH(QList<qreal>, minima);
        QFETCH(QList<qreal>, kernen);
        QFETCH(qreal, breedte);
        QFETCH(QList<qreal>, verwacht);
        const QList<QRectF> kaders = FlexRij{2, minima, kernen}.kaders(QRectF(0, 0, breedte, 10), 2);
        QCOMPARE(kaders.size(), 2);
        for (int i = 0; i < 2; ++i)
            QVERIFY2(qAbs(kaders[i].width() - verwacht[i]) < 1e-9, qPrintable(QString::number(kaders[i].width())));
    }

    void meten_data()
    {
        QTest::addColumn<QString>("soort");
        QTest::addColumn<qreal>("tussen");
        QTest::addColumn<QList<qreal>>("waarden");
        QTest::addColumn<int>("n");
        QTest::addColumn<qreal>("aangeboden"); // negative: none
        QTest::addColumn<qreal>("verwacht");

        using L = QList<qreal>;
        for (const char* soort : {"flex", "groei"}) {
            QTest::addRow("%s: ideal is the sum plus gaps", soort) << soort << 2.0 << L{40, 50, 60} << 3 << -1.0 << 154.0;
            QTest::addRow("%s: an offered width is taken", soort) << soort << 2.0 << L{40, 50, 60} << 3 << 77.0 << 77.0;
            QTest::addRow("%s: one child has no gap", soort) << soort << 5.0 << L{10} << 1 << -1.0 << 10.0;
            // All three values are summed, but the gaps follow the number of children: 60 plus one
            // gap of 1.
            QTest::addRow("%s: the whole array counts", soort) << soort << 1.0 << L{10, 20, 30} << 2 << -1.0 << 61.0;
        }
        // Weights have no natural width, so neither they nor the gap show in the ideal of 280.
        QTest::newRow("gewicht: ideal is 280") << "gewicht" << 2.0 << L{1, 3} << 2 << -1.0 << 280.0;
        QTest::newRow("gewicht: an offered width is taken") << "gewicht" << 2.0 << L{1, 3} << 2 << 90.0 << 90.0;
    }

    void meten()
    {
        QFETCH(QString, soort);
        QFETCH(qreal, tussen);
        QFETCH(QList<qreal>, waarden);
        QFETCH(int, n);
        QFETCH(qreal, aangeboden);
        QFETCH(qreal, verwacht);
        // A plain qreal column cannot hold "no width offered", so a negative number stands for it.
        const std::optional<qreal> a = aangeboden < 0 ? std::nullopt : std::optional<qreal>(aangeboden);
        const qreal w = std::visit([&](const auto& r) { return r.breedteVoor(a, n); }, regel(soort, tussen, waarden));
        QCOMPARE(w, verwacht);
    }

    // The Qt layout: as high as its tallest child, children top-aligned at the
    // rule's frames with their edges on whole pixels.
    void layout()
    {
        QWidget ouder;
        auto* rij = new RijLayout(FlexRij{2, {40, 50, 60}}, &ouder);
        QList<QWidget*> kinderen;
        for (int h : {20, 30, 24}) {
            auto* w = new QWidget;
            w->setFixedHeight(h);
            // The Ignored policy keeps the child from asking for a width of its own; only its
            // fixed height matters to the row.
            w->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
            rij->addWidget(w);
            kinderen.append(w);
        }
        QCOMPARE(rij->sizeHint(), QSize(154, 30));
        rij->setGeometry(QRect(0, 0, 201, 30));
        // (201 - 4) / 3 = 65.67 each: the edges round, the gaps stay 2.
        QCOMPARE(kinderen[0]->geometry(), QRect(0, 0, 66, 20));
        // Unrounded, this child runs from 67.67 to 133.33, which rounds to 68 and 133. Rounding
        // the edges instead of the widths makes 66, 65 and 66 plus the gaps add up to exactly 201.
        QCOMPARE(kinderen[1]->geometry(), QRect(68, 0, 65, 30));
        QCOMPARE(kinderen[2]->geometry(), QRect(135, 0, 66, 24));
    }

    void rand_data()
    {
        QTest::addColumn<qreal>("straal");
        QTest::addColumn<qreal>("dikte");
        QTest::addColumn<QRectF>("vak");
        QTest::addColumn<QPointF>("punt");
        QTest::addColumn<bool>("binnen");

        const QRectF knop(0, 0, 100, 28);
        // Corner arcs cross the diagonal at r(1 - 1/sqrt 2) from their corner:
        // 2.05 outside (radius 7), 2.76 inside (radius 6 from 1).
        QTest::newRow("on the ring at the side") << 7.0 << 1.0 << knop << QPointF(0.5, 14) << true;
        QTest::newRow("middle is open") << 7.0 << 1.0 << knop << QPointF(50, 14) << false;
        QTest::newRow("outside the outer corner") << 7.0 << 1.0 << knop << QPointF(1.8, 1.8) << false;
        QTest::newRow("corner between the arcs") << 7.0 << 1.0 << knop << QPointF(2.5, 2.5) << true;
        QTest::newRow("inside the inner corner") << 7.0 << 1.0 << knop << QPointF(3.0, 3.0) << false;
        // The radius is limited to half the height, 14, so the arc crosses the diagonal at about
        // 4.1 and (1, 1) lies outside it.
        QTest::newRow("a huge radius is a capsule") << 999.0 << 1.0 << knop << QPointF(1, 1) << false;
        QTest::newRow("capsule ring at the top") << 999.0 << 1.0 << knop << QPointF(50, 0.5) << true;
        // A border of 1 on both sides uses up the full width of 2, leaving no hole.
        QTest::newRow("too small for a hole: filled") << 7.0 << 1.0 << QRectF(0, 0, 2, 10) << QPointF(1, 5) << true;
        // Radius 2 less thickness 3 would be negative, so the hole has square corners starting at
        // (3, 3). With an inner radius of 2 this point would still be on the ring.
        QTest::newRow("thicker than the radius: square hole") << 2.0 << 3.0 << QRectF(0, 0, 40, 20) << QPointF(3.2, 3.2) << false;
    }

    void rand()
    {
        QFETCH(qreal, straal);
        QFETCH(qreal, dikte);
        QFETCH(QRectF, vak);
        QFETCH(QPointF, punt);
        QFETCH(bool, binnen);
        const QPainterPath pad = Rand{straal, dikte}.pad(vak);
        // The ring is one outline inside another. Under the odd-even rule a point within both
        // counts as outside, which makes the hole.
        QCOMPARE(pad.fillRule(), Qt::OddEvenFill);
        QCOMPARE(pad.contains(punt), binnen);
    }

    // Callers go on drawing text and shapes with their own pen and brush
    // after the plate, so the plate must leave both as it found them.
    void randTekenLaatPenEnKwastStaan()
    {
        QImage beeld(40, 20, QImage::Format_ARGB32_Premultiplied);
        beeld.fill(Qt::transparent);
        QPainter p(&beeld);
        // The pen and brush differ from the white and black passed to teken, so one left behind
        // shows up in the comparison.
        const QPen pen(QColor(1, 2, 3), 2.5);
        const QBrush kwast(QColor(4, 5, 6));
        p.setPen(pen);
        p.setBrush(kwast);
        Rand{6, 1}.teken(p, QRectF(0, 0, 40, 20), Qt::white, Qt::black);
        QCOMPARE(p.pen(), pen);
        QCOMPARE(p.brush(), kwast);
    }

    // The plate in its own colour, the ring over it in the border colour,
    // and no outline from the pen that was set.
    void randTekenVlakEnRing()
    {
        QImage beeld(40, 20, QImage::Format_ARGB32_Premultiplied);
        beeld.fill(Qt::transparent);
        {
            // The scope ends the painter before the pixels are read.
            QPainter p(&beeld);
            // Stroked along the plate's edge at 4, this pen would reach 2 further out and colour
            // the pixels at 2 that are checked below for being clear.
            p.setPen(QPen(Qt::red, 4));
            Rand{6, 2}.teken(p, QRectF(4, 4, 32, 12), Qt::white, Qt::black);
        }
        QCOMPARE(beeld.pixelColor(20, 10), QColor(Qt::white));
        // The ring is 2 thick and lies within the rectangle, so the first pixel inside the edge is
        // already border colour.
        QCOMPARE(beeld.pixelColor(20, 4), QColor(Qt::black));
        QCOMPARE(beeld.pixelColor(4, 10), QColor(Qt::black));
        QCOMPARE(beeld.pixelColor(20, 2).alpha(), 0);
        QCOMPARE(beeld.pixelColor(2, 10).alpha(), 0);
    }
};

QN_TEST_MAIN(TstRijen)
} // namespace tst_rijen
#include "tst_rijen.moc"
