/*
 * Checks Bezier::waarde one point at a time: each row gives x, the two control points of a curve
 * from (0, 0) to (1, 1), the y expected there and the margin allowed.
 */
#include "look/Bezier.h"

#include <QTest>

#include <cmath>

namespace tst_bezier {

class TstBezier : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Each row names the mistake it would catch; the curves are the ones the
    // screens use, plus the straight line and a curve flat at its start.
    void waarde_data()
    {
        QTest::addColumn<double>("x");
        QTest::addColumn<double>("x1");
        QTest::addColumn<double>("y1");
        QTest::addColumn<double>("x2");
        QTest::addColumn<double>("y2");
        QTest::addColumn<double>("verwacht");
        QTest::addColumn<double>("marge");

        QTest::newRow("start is not 0") << 0.0 << 0.16 << 1.0 << 0.3 << 1.0 << 0.0 << 1e-12;
        QTest::newRow("end is not 1") << 1.0 << 0.16 << 1.0 << 0.3 << 1.0 << 1.0 << 1e-12;
        QTest::newRow("straight line bends") << 0.37 << 0.3 << 0.3 << 0.8 << 0.8 << 0.37 << 1e-6;
        // The control points mirror each other around the middle (0.42 + 0.58 = 1), so half the
        // way in x must be half the way in y.
        QTest::newRow("ease-in-out not symmetric") << 0.5 << 0.42 << 0.0 << 0.58 << 1.0 << 0.5 << 1e-12;
        QTest::newRow("fast start at 0.1") << 0.1 << 0.16 << 1.0 << 0.3 << 1.0 << 0.494 << 1e-3;
        QTest::newRow("fast start at 0.2") << 0.2 << 0.16 << 1.0 << 0.3 << 1.0 << 0.752 << 1e-3;
        QTest::newRow("fast start at 0.3") << 0.3 << 0.16 << 1.0 << 0.3 << 1.0 << 0.877 << 1e-3;
        QTest::newRow("fast start at 0.5") << 0.5 << 0.16 << 1.0 << 0.3 << 1.0 << 0.972 << 1e-3;
        QTest::newRow("lamp at 0.25") << 0.25 << 0.22 << 0.61 << 0.36 << 1.0 << 0.594 << 1e-3;
        QTest::newRow("lamp at 0.5") << 0.5 << 0.22 << 0.61 << 0.36 << 1.0 << 0.873 << 1e-3;
        // With x1 and x2 both 0, x is t cubed: t is about 0.02154 and y = 3t² - 2t³ is about
        // 0.00137. The slope of x there is only about 0.0014, so a Newton step divides by almost
        // nothing.
        QTest::newRow("flat slope left to Newton") << 0.00001 << 0.0 << 0.0 << 0.0 << 1.0 << 0.00137 << 1e-5;
        // Outside 0 to 1 the cubic is expected to run on past its ends: x = 1.5 lies at t of about
        // 1.32, where 3t² - 2t³ is 0.627. The next row is its mirror image, 1 - 0.627 = 0.373.
        QTest::newRow("clamped above 1") << 1.5 << 0.42 << 0.0 << 0.58 << 1.0 << 0.627 << 1e-3;
        QTest::newRow("clamped below 0") << -0.5 << 0.42 << 0.0 << 0.58 << 1.0 << 0.373 << 1e-3;
    }

    void waarde()
    {
        QFETCH(double, x);
        QFETCH(double, x1);
        QFETCH(double, y1);
        QFETCH(double, x2);
        QFETCH(double, y2);
        QFETCH(double, verwacht);
        QFETCH(double, marge);
        const double y = Bezier::waarde(x, x1, y1, x2, y2);
        QVERIFY2(std::abs(y - verwacht) <= marge, qPrintable(QString::number(y, 'g', 10)));
    }
};

QN_TEST_MAIN(TstBezier)
} // namespace tst_bezier
#include "tst_bezier.moc"
