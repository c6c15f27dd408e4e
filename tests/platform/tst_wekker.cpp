#include "kit/TijdelijkThuis.h"
#include "kit/Wacht.h"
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
        QTRY_COMPARE_WITH_TIMEOUT(gewekt, 1, ruimeWacht);
        QVERIFY(!w.actief());

        // Due at once, stopped before the loop saw it.
        w.over(0);
        w.stop();
        w.over(1);
        QTRY_COMPARE_WITH_TIMEOUT(gewekt, 2, ruimeWacht);
        merker.over(20);
        QTRY_COMPARE_WITH_TIMEOUT(merk, 1, ruimeWacht);
        QCOMPARE(gewekt, 2);

        // A far wake moved near comes at the near time, once.
        w.over(3'600'000);
        w.over(0.5);
        QTRY_COMPARE_WITH_TIMEOUT(gewekt, 3, ruimeWacht);
        merker.over(20);
        QTRY_COMPARE_WITH_TIMEOUT(merk, 2, ruimeWacht);
        QCOMPARE(gewekt, 3);
        QVERIFY(!w.actief());
    }
};

QN_TEST_MAIN(TstWekker)
} // namespace tst_wekker
#include "tst_wekker.moc"
