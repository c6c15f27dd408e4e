/*
 * Checks that Leesplek::leesTot returns at most the given number of bytes from a device, and that
 * the memory it holds stays in proportion to what was read. Each row gives the contents, the cap
 * and the expected bytes, with a QBuffer in place of a file.
 */
#include "platform/Leesplek.h"

#include <QBuffer>
#include <QTest>

namespace tst_leesplek {

class TstLeesplek : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void leesTot_data()
    {
        QTest::addColumn<QByteArray>("inhoud");
        QTest::addColumn<qint64>("hoogstens");
        QTest::addColumn<QByteArray>("verwacht");

        const QByteArray groot(200 * 1024, 'x'); // more than one step
        QTest::newRow("small file under a large cap") << QByteArray("{\"qn_a\":\"b\"}") << qint64(64 << 20)
                                                      << QByteArray("{\"qn_a\":\"b\"}");
        QTest::newRow("empty file") << QByteArray() << qint64(1024) << QByteArray();
        QTest::newRow("cut at the cap, over several steps") << groot << qint64(150 * 1024)
                                                            << groot.left(150 * 1024);
        // A result as long as the cap is how a caller notices excess: with a limit of 3 it asks
        // for 4, and getting 4 means too large.
        QTest::newRow("one byte over the cap shows") << QByteArray("abcd") << qint64(4) << QByteArray("abcd");
        QTest::newRow("larger than a step, whole") << groot << qint64(groot.size() + 1) << groot;
        QTest::newRow("cap of nothing") << QByteArray("abc") << qint64(0) << QByteArray();
    }

    void leesTot()
    {
        QFETCH(QByteArray, inhoud);
        QFETCH(qint64, hoogstens);
        QFETCH(QByteArray, verwacht);
        QBuffer bron(&inhoud);
        QVERIFY(bron.open(QIODevice::ReadOnly));
        // The capacity check below allows twice the bytes read, with a floor of 128 KiB: 150 KiB
        // read may hold 300 KiB.
        const QByteArray gelezen = Leesplek::leesTot(bron, hoogstens);
        QCOMPARE(gelezen, verwacht);
        // The buffer follows the bytes, not the cap: a 64 MB cap on a small
        // file once cost 64 MB on every read.
        QVERIFY2(gelezen.capacity() <= std::max<qsizetype>(2 * gelezen.size(), 128 * 1024),
                 qPrintable(QString::number(gelezen.capacity())));
    }
};

QN_TEST_MAIN(TstLeesplek)
} // namespace tst_leesplek
#include "tst_leesplek.moc"
