/*
 * Checks the strict reading of a whole number from text against a table of accepted and refused
 * spellings. Each row goes through both overloads, once as UTF-16 text and once as UTF-8 bytes,
 * and must give the same answer. A refusal is an empty optional, which keeps it apart from a real
 * 0.
 */
#include "core/Strikt.h"

#include <QTest>

#include <optional>

namespace tst_strikt {

class TstStrikt : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // One parser for every whole number read from outside: the engine's input
    // choice, a terms version piece, a hub size header.
    void geheel_data()
    {
        QTest::addColumn<QString>("tekst");
        QTest::addColumn<std::optional<qint64>>("getal");
        const std::optional<qint64> geen;
        QTest::newRow("plain") << "9" << std::optional<qint64>(9);
        QTest::newRow("leading zeros") << "007" << std::optional<qint64>(7);
        QTest::newRow("plus sign") << "+2" << std::optional<qint64>(2);
        QTest::newRow("minus sign") << "-3" << std::optional<qint64>(-3);
        QTest::newRow("minus zero") << "-0" << std::optional<qint64>(0);
        QTest::newRow("leading blank") << " 9" << geen;
        QTest::newRow("trailing blank") << "9 " << geen;
        QTest::newRow("trailing letter") << "9a" << geen;
        QTest::newRow("fraction") << "1.0" << geen;
        QTest::newRow("exponent") << "1e3" << geen;
        QTest::newRow("hex") << "0x10" << geen;
        QTest::newRow("empty") << "" << geen;
        QTest::newRow("sign alone") << "+" << geen;
        QTest::newRow("two signs") << "--1" << geen;
        // A digit test that knows Unicode would read this as 3; only ASCII digits may count.
        QTest::newRow("Arabic-Indic digit") << QStringLiteral("\u0663") << geen;
        QTest::newRow("fullwidth digit") << QStringLiteral("\uFF13") << geen;
        QTest::newRow("largest") << "9223372036854775807" << std::optional<qint64>(std::numeric_limits<qint64>::max());
        // One more than the type can hold must be refused, not wrapped round to the smallest
        // value.
        QTest::newRow("one past largest") << "9223372036854775808" << geen;
        // Its magnitude is one above the largest value, so reading the digits as a positive number
        // and negating afterwards would overflow.
        QTest::newRow("smallest") << "-9223372036854775808"
                                  << std::optional<qint64>(std::numeric_limits<qint64>::min());
        QTest::newRow("one past smallest") << "-9223372036854775809" << geen;
        QTest::newRow("far too long") << QString(40, u'9') << geen;
    }

    void geheel()
    {
        QFETCH(QString, tekst);
        QFETCH(std::optional<qint64>, getal);
        QCOMPARE(Strikt::geheel(QStringView(tekst)), getal);
        // The bytes of a header read the same way.
        const QByteArray bytes = tekst.toUtf8();
        // Non-ASCII digits arrive here as several bytes, two for U+0663 and three for U+FF13, and
        // must be refused in that form too.
        QCOMPARE(Strikt::geheel(QByteArrayView(bytes)), getal);
    }
};

QN_TEST_MAIN(TstStrikt)
} // namespace tst_strikt
#include "tst_strikt.moc"
