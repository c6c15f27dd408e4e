/*
 * Checks a scroll area's thumb in two stages, each a table of rows run through one test body. The
 * first feeds bare numbers to the static calculation, with no widget involved. The second shows a
 * real 200 by 300 scroll area, waits for its layout, then compares the content's width and the
 * thumb's rectangle at both ends of the scroll range.
 */
#include "controls/view/WebScroll.h"
#include "kit/TijdelijkThuis.h"

#include <QScrollBar>
#include <QTest>

#include <cmath>
#include <limits>

namespace tst_webscroll {

class TstWebScroll : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void duim_data();
    void duim();
    void geplaatst_data();
    void geplaatst();
};

void TstWebScroll::duim_data()
{
    QTest::addColumn<qreal>("inhoud");
    QTest::addColumn<qreal>("zicht");
    QTest::addColumn<qreal>("positie");
    QTest::addColumn<bool>("getoond");
    QTest::addColumn<qreal>("y");
    QTest::addColumn<qreal>("lengte");

    const qreal nan = std::numeric_limits<qreal>::quiet_NaN();
    QTest::newRow("as tall") << 300.0 << 300.0 << 0.0 << false << 0.0 << 0.0;
    // An excess of half a point still gives no thumb; the next row, a whole point over, does.
    QTest::newRow("half a point over") << 300.5 << 300.0 << 0.0 << false << 0.0 << 0.0;
    QTest::newRow("just over") << 301.0 << 300.0 << 1.0 << true << 300.0 - 90000.0 / 301 << 90000.0 / 301;
    QTest::newRow("short, top") << 600.0 << 300.0 << 0.0 << true << 0.0 << 150.0;
    // Length is 300 * 300 / 600 = 150, which leaves 150 of travel; position 150 of the 300
    // scrollable puts the top at 75.
    QTest::newRow("short, middle") << 600.0 << 300.0 << 150.0 << true << 75.0 << 150.0;
    QTest::newRow("short, end") << 600.0 << 300.0 << 300.0 << true << 150.0 << 150.0;
    QTest::newRow("above the top") << 600.0 << 300.0 << -40.0 << true << 0.0 << 150.0;
    QTest::newRow("beyond the end") << 600.0 << 300.0 << 420.0 << true << 150.0 << 150.0;
    // In proportion the thumb would be 0.9 long; it is held at 12, so its travel ends at 300 - 12
    // = 288.
    QTest::newRow("long, top") << 100000.0 << 300.0 << 0.0 << true << 0.0 << 12.0;
    QTest::newRow("long, end") << 100000.0 << 300.0 << 99700.0 << true << 288.0 << 12.0;
    // NaN fails every ordered comparison, so a plain clamp could let it through; the thumb must
    // stand at the top instead.
    QTest::newRow("no position") << 600.0 << 300.0 << nan << true << 0.0 << 150.0;
}

void TstWebScroll::duim()
{
    QFETCH(qreal, inhoud);
    QFETCH(qreal, zicht);
    QFETCH(qreal, positie);
    QFETCH(bool, getoond);
    QFETCH(qreal, y);
    QFETCH(qreal, lengte);

    const auto vak = WebScroll::duim(inhoud, zicht, positie);
    QCOMPARE(bool(vak), getoond);
    // Rows without a thumb stop here, so their y and length are mere fillers.
    if (!vak)
        return;
    QCOMPARE(vak->width(), WebScroll::goot);
    QCOMPARE(vak->top(), y);
    QCOMPARE(vak->height(), lengte);
}

void TstWebScroll::geplaatst_data()
{
    QTest::addColumn<bool>("vasteGoot");
    QTest::addColumn<int>("hoogte");
    QTest::addColumn<int>("breedte");
    QTest::addColumn<bool>("duim");

    QTest::newRow("short") << false << 100 << 200 << false;
    QTest::newRow("exactly fits") << false << 300 << 200 << false;
    QTest::newRow("long") << false << 1200 << 194 << true;
    // A fixed gutter takes its 6 points even when nothing scrolls, so the width stays 194 without
    // a thumb.
    QTest::newRow("short, fixed gutter") << true << 100 << 194 << false;
    QTest::newRow("long, fixed gutter") << true << 1200 << 194 << true;
}

void TstWebScroll::geplaatst()
{
    QFETCH(bool, vasteGoot);
    QFETCH(int, hoogte);
    QFETCH(int, breedte);
    QFETCH(bool, duim);

    WebScroll scroll(vasteGoot);
    auto* inhoud = new QWidget;
    inhoud->setFixedHeight(hoogte);
    scroll.zetInhoud(inhoud);
    scroll.resize(200, 300);
    scroll.show();
    QVERIFY(QTest::qWaitForWindowExposed(&scroll));

    // Retries, because the width may settle only after further events; the checks below rely on
    // that finished layout.
    QTRY_COMPARE(inhoud->width(), breedte);
    QCOMPARE(scroll.overvol(), duim);
    const auto vak = scroll.duimVak();
    QCOMPARE(bool(vak), duim);
    if (!duim)
        return;

    // At the top, in the gutter on the right; at the end, on the bottom edge.
    QCOMPARE(vak->top(), 0.0);
    QCOMPARE(vak->right(), 200.0);
    QCOMPARE(vak->height(), 300.0 * 300 / hoogte);
    // For the 1200 high content the thumb is 75 long and moves from top 0 to 225.
    scroll.verticalScrollBar()->setValue(scroll.verticalScrollBar()->maximum());
    QCOMPARE(scroll.duimVak()->bottom(), 300.0);

    // The pointer goes through the thumb to what lies under it.
    const QPoint midden = scroll.duimVak()->center().toPoint();
    QCOMPARE(scroll.childAt(midden), scroll.widget());
}

QN_TEST_MAIN(TstWebScroll)
} // namespace tst_webscroll
#include "tst_webscroll.moc"
