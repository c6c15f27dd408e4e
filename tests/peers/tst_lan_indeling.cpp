/*
 * Pins down the sizes and positions that two layouts give their widgets: one fills equal columns
 * row by row, the other hands its content exactly the width on offer. Most checks ask for a size
 * through maatVoor, where the width may be finite, infinite or absent, and then place the widgets
 * with setGeometry. The chips have fixed heights, so each expected number can be worked out by
 * hand.
 */
#include "kit/TijdelijkThuis.h"
#include "peers/view/LanIndeling.h"

#include <QTest>
#include <QWidget>

#include <limits>

namespace tst_lan_indeling {

namespace {

// A chip of fixed height that takes any width it is given.
QWidget* chip(QWidget* ouder, int hoogte, int wil = 60)
{
    auto* w = new QWidget(ouder);
    w->setMinimumSize(0, hoogte);
    w->setMaximumHeight(hoogte);
    w->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    w->resize(wil, hoogte);
    w->setProperty("wil", wil);
    w->setFixedHeight(hoogte);
    return w;
}

// Content that would like to be 500 wide.
class Breed : public QWidget {
public:
    using QWidget::QWidget;
    // Wider than the 300 offered below, so a layout that followed the wish instead of the offer
    // would show it.
    QSize sizeHint() const override { return {500, 30}; }
};

constexpr qreal oneindig = std::numeric_limits<qreal>::infinity();

} // namespace

class TstLanIndeling : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void kolommen_data()
    {
        QTest::addColumn<qreal>("breedte");
        QTest::addColumn<int>("aantal");
        QTest::newRow("400 fits three") << 400.0 << 3;
        // Two columns need 128 + 6 + 128 = 262, the gap counting only between columns. Three need
        // 396, so 400 holds three and not four, which would take 530.
        QTest::newRow("261 is one short of two") << 261.0 << 1;
        QTest::newRow("262 fits two exactly") << 262.0 << 2;
        QTest::newRow("narrower than one column still gives one") << 40.0 << 1;
        // An infinite width has no finite number of columns to divide into, so it gets the same
        // minimum of one.
        QTest::newRow("infinite width gives one") << oneindig << 1;
    }
    void kolommen()
    {
        QFETCH(qreal, breedte);
        QFETCH(int, aantal);
        QCOMPARE(RasterKolommen::kolommen(breedte, 128, 6), aantal);
    }

    void zevenChipsInDrieKolommen()
    {
        QWidget vak;
        auto* raster = new RasterKolommen(128, 6, &vak);
        // Three to a row gives 20, 26, 20, then 20, 20, 22, then 24. The tallest chip sets each
        // row's height, and it sits in a different column each time.
        const int hoogtes[] = {20, 26, 20, 20, 20, 22, 24};
        QList<QWidget*> chips;
        for (int h : hoogtes) {
            chips << chip(&vak, h);
            raster->addWidget(chips.last());
        }
        // Rows of 26, 22 and 24, with two gaps between them.
        QCOMPARE(raster->maatVoor(400.0), QSizeF(400, 26 + 22 + 24 + 12));
        raster->setGeometry(QRect(10, 5, 400, 200));
        // Two gaps leave 388 for three columns, about 129.33 each. The checks cut to whole pixels
        // only after adding: 10 + 129.33 + 6 gives 145.
        const qreal kolom = (400.0 - 12) / 3;
        QCOMPARE(chips[1]->x(), int(10 + kolom + 6));
        QCOMPARE(chips[3]->y(), 5 + 26 + 6);
        // The seventh chip starts the third row in the first column.
        QCOMPARE(chips[6]->pos(), QPoint(10, 5 + 26 + 6 + 22 + 6));
        QCOMPARE(chips[6]->width(), int(kolom));
    }

    void zonderBreedteStaatAllesOpEenRij_data()
    {
        QTest::addColumn<bool>("gegeven");
        QTest::addColumn<qreal>("breedte");
        QTest::newRow("no width") << false << 0.0;
        QTest::newRow("infinite width") << true << oneindig;
    }
    void zonderBreedteStaatAllesOpEenRij()
    {
        QFETCH(bool, gegeven);
        QFETCH(qreal, breedte);
        QWidget vak;
        // Declared after vak, so the layout is destroyed before the widgets it arranges.
        RasterKolommen raster(128, 6);
        for (int i = 0; i < 4; ++i)
            raster.addWidget(chip(&vak, 20));
        const auto voorstel = gegeven ? std::optional<qreal>(breedte) : std::nullopt;
        // Without a finite width there is nothing to wrap at: four columns of 128 and three gaps
        // of 6 make 530, at the height of one chip.
        QCOMPARE(raster.maatVoor(voorstel), QSizeF(4 * 128 + 3 * 6, 20));
        RasterKolommen leeg(128, 6);
        QCOMPARE(leeg.maatVoor(300.0), QSizeF(300, 0));
    }

    void overloopGeeftPreciesDeAangebodenBreedte()
    {
        QWidget vak;
        auto* overloop = new Overloop(&vak);
        auto* inhoud = new Breed(&vak);
        overloop->addWidget(inhoud);
        QCOMPARE(overloop->maatVoor(300.0).width(), 300.0);
        // With no width or an infinite one the content's own wish of 500 is the answer; the
        // minimum of 0 lets a parent squeeze it below that.
        QCOMPARE(overloop->maatVoor(std::nullopt).width(), 500.0);
        QCOMPARE(overloop->maatVoor(oneindig).width(), 500.0);
        QCOMPARE(overloop->minimumSize().width(), 0);
        overloop->setGeometry(QRect(0, 0, 300, 30));
        QCOMPARE(inhoud->geometry(), QRect(0, 0, 300, 30));

        Overloop leeg;
        QCOMPARE(leeg.maatVoor(120.0), QSizeF(120, 0));
        QCOMPARE(leeg.maatVoor(std::nullopt), QSizeF(0, 0));
    }
};

QN_TEST_MAIN(TstLanIndeling)

} // namespace tst_lan_indeling

#include "tst_lan_indeling.moc"
