#include "kit/TijdelijkThuis.h"
#include "platform/Wekker.h"

#include <QTest>

namespace tst_wekker {

class TstWekker : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // A wake comes once; a stop drops it, also one already due and not yet
    // handled; a new time moves the pending wake.
    void eenmaalEnVerzet()
    {
        int gewekt = 0;
        Wekker w([&] { ++gewekt; });
        int merk = 0;
        Wekker merker([&] { ++merk; });

        w.over(0);
        QTRY_COMPARE(gewekt, 1);
        QVERIFY(!w.actief());

        // Due at once, stopped before the loop saw it.
        w.over(0);
        w.stop();
        w.over(1);
        QTRY_COMPARE(gewekt, 2);
        merker.over(20);
        QTRY_COMPARE(merk, 1);
        QCOMPARE(gewekt, 2);

        // A far wake moved near comes at the near time, once.
        w.over(3'600'000);
        w.over(0.5);
        QTRY_COMPARE(gewekt, 3);
        merker.over(20);
        QTRY_COMPARE(merk, 2);
        QCOMPARE(gewekt, 3);
        QVERIFY(!w.actief());
    }
};

QN_TEST_MAIN(TstWekker)
} // namespace tst_wekker
#include "tst_wekker.moc"
