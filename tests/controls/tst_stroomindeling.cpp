/*
 * Checks a flow layout that sets items side by side and wraps to a new row where the next one
 * would pass the room. The static schik is tested on bare sizes, without widgets, for positions
 * and overall size. The other tests put blocks of a fixed size in a layout installed on a parent
 * widget and check the same sums through sizeHint, heightForWidth and setGeometry. No window is
 * shown, so results come from direct calls, not from events.
 */
#include "controls/view/StroomIndeling.h"
#include "kit/TijdelijkThuis.h"

#include <QTest>
#include <QWidget>

namespace tst_stroomindeling {

namespace {

// A widget of a fixed ideal size, as a chip is.
class Blok : public QWidget {
public:
    Blok(QSize maat, QWidget* ouder)
        : QWidget(ouder)
        , m_maat(maat)
    {
    }
    QSize sizeHint() const override { return m_maat; }

private:
    QSize m_maat;
};

} // namespace

class TstStroomIndeling : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test pairs a test with its _data slot by name and runs it once per row.
    void schik_data();
    void schik();
    void openBreedte_data();
    void openBreedte();
    void plaatsingInBredereRuimte();
    void verborgenTeltNiet();
    void hoogteVoorBreedte();
};

void TstStroomIndeling::schik_data()
{
    QTest::addColumn<QList<QSizeF>>("maten");
    QTest::addColumn<qreal>("breedte");
    QTest::addColumn<QList<QPointF>>("posities");
    QTest::addColumn<QSizeF>("geheel");

    // tussen 6, regelTussen 4 in every row.
    QTest::newRow("nothing: no size") << QList<QSizeF>{} << 100.0 << QList<QPointF>{} << QSizeF(0, 0);
    QTest::newRow("wider than the room stays first, not narrowed")
        << QList<QSizeF>{{150, 20}} << 100.0 << QList<QPointF>{{0, 0}} << QSizeF(150, 20);
    QTest::newRow("wide first, the next wraps under it")
        << QList<QSizeF>{{150, 20}, {10, 20}} << 100.0 << QList<QPointF>{{0, 0}, {0, 24}} << QSizeF(150, 44);
    QTest::newRow("right edge exactly on the room stays")
        << QList<QSizeF>{{47, 20}, {47, 20}} << 100.0 << QList<QPointF>{{0, 0}, {53, 0}} << QSizeF(100, 20);
    // 47 + 6 + 48 = 101 passes 100. The overall width is then that of the widest row, 48, and the
    // height 20 + 4 + 20.
    QTest::newRow("one point past the room wraps")
        << QList<QSizeF>{{47, 20}, {48, 20}} << 100.0 << QList<QPointF>{{0, 0}, {0, 24}} << QSizeF(48, 44);
    QTest::newRow("a row shares its centre line")
        << QList<QSizeF>{{10, 20}, {10, 28}, {10, 20}} << 100.0 << QList<QPointF>{{0, 4}, {16, 0}, {32, 4}}
        << QSizeF(42, 28);
    // The third item would end at 132, so it wraps to 28 + 4 = 32; in a row 16 high, the item of
    // 10 drops by 3 to 35.
    QTest::newRow("second row starts below the tallest of the first")
        << QList<QSizeF>{{40, 20}, {40, 28}, {40, 10}, {40, 16}} << 100.0
        << QList<QPointF>{{0, 4}, {46, 0}, {0, 35}, {46, 32}} << QSizeF(86, 48);
}

void TstStroomIndeling::schik()
{
    // Names and types must match the columns above, or the fetch fails at run time.
    QFETCH(QList<QSizeF>, maten);
    QFETCH(qreal, breedte);
    QFETCH(QList<QPointF>, posities);
    QFETCH(QSizeF, geheel);

    const StroomIndeling::Schikking s = StroomIndeling::schik(maten, breedte, 6, 4);
    QCOMPARE(s.posities, posities);
    QCOMPARE(QSizeF(s.breedte, s.hoogte), geheel);
}

void TstStroomIndeling::openBreedte_data()
{
    QTest::addColumn<int>("aantal");
    QTest::addColumn<int>("rijen");

    // Items one point wide without gaps: 10 000 of them fill the open room exactly.
    QTest::newRow("10 000 fill one row") << 10000 << 1;
    QTest::newRow("the 10 001st wraps") << 10001 << 2;
}

void TstStroomIndeling::openBreedte()
{
    QFETCH(int, aantal);
    QFETCH(int, rijen);

    QWidget ouder;
    // With gaps of 0, the width in points equals the number of items.
    auto* indeling = new StroomIndeling(0, 0, &ouder);
    for (int i = 0; i < aantal; ++i)
        indeling->addWidget(new Blok({1, 3}, &ouder));
    // A size hint is the question without a width.
    QCOMPARE(indeling->sizeHint(), QSize(10000, 3 * rijen));
}

void TstStroomIndeling::plaatsingInBredereRuimte()
{
    QWidget ouder;
    auto* indeling = new StroomIndeling(6, 6, &ouder);
    QList<Blok*> blokken;
    for (int i = 0; i < 4; ++i) {
        blokken.append(new Blok({60, 20}, &ouder));
        indeling->addWidget(blokken.last());
    }
    // Measured for 130 (two rows of two), placed in 200: rows break at the bounds.
    QCOMPARE(indeling->heightForWidth(130), 46);
    // Three blocks take 192 of the 200 and a fourth would need 258. Positions count from the
    // corner of the bounds, without margins: 10 + 66 = 76, and 5 + 26 = 31 for the second row.
    indeling->setGeometry(QRect(10, 5, 200, 46));
    QCOMPARE(blokken.at(0)->geometry(), QRect(10, 5, 60, 20));
    QCOMPARE(blokken.at(1)->geometry(), QRect(76, 5, 60, 20));
    QCOMPARE(blokken.at(2)->geometry(), QRect(142, 5, 60, 20));
    QCOMPARE(blokken.at(3)->geometry(), QRect(10, 31, 60, 20));
}

void TstStroomIndeling::verborgenTeltNiet()
{
    QWidget ouder;
    auto* indeling = new StroomIndeling(6, 6, &ouder);
    auto* a = new Blok({40, 20}, &ouder);
    auto* weg = new Blok({40, 20}, &ouder);
    auto* b = new Blok({40, 20}, &ouder);
    indeling->addWidget(a);
    indeling->addWidget(weg);
    indeling->addWidget(b);
    // The parent is never shown, so a and b are invisible too; only an explicit hide takes a block
    // out, along with its gap: b lands at 40 + 6.
    weg->hide();
    indeling->setGeometry(QRect(0, 0, 100, 20));
    QCOMPARE(b->geometry().topLeft(), QPoint(46, 0));
    QCOMPARE(indeling->sizeHint(), QSize(86, 20));
}

void TstStroomIndeling::hoogteVoorBreedte()
{
    // A window that holds the flow gives it the height its width needs.
    QWidget ouder;
    auto* indeling = new StroomIndeling(6, 6, &ouder);
    for (int i = 0; i < 5; ++i)
        indeling->addWidget(new Blok({60, 20}, &ouder));
    QVERIFY(ouder.hasHeightForWidth());
    QCOMPARE(ouder.heightForWidth(400), 20);
    // Rows of two, two and one: 3 * 20 + 2 * 6 = 72.
    QCOMPARE(ouder.heightForWidth(130), 72);
    // The flow can narrow to one block per row.
    QCOMPARE(ouder.minimumSizeHint().width(), 60);
}

QN_TEST_MAIN(TstStroomIndeling)
} // namespace tst_stroomindeling
#include "tst_stroomindeling.moc"
