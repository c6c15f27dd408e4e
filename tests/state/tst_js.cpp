/*
 * Pins down how JS::alsBool reduces a JSON value to true or false and how JS::tekst writes one as
 * JSON text, or gives nothing. Both are driven by tables, with one extra case for values looked up
 * in an object. The truth table is that of JavaScript, and the text cases also check that what was
 * written parses back to the same value.
 */
#include "core/JS.h"
#include "kit/TijdelijkThuis.h"

#include <QTest>

#include <limits>

namespace tst_js {

class TstJS : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // False are absent, null, false, zero of either sign, NaN and the empty text; the other rows
    // are true.
    void alsBool_data()
    {
        const double nan = std::numeric_limits<double>::quiet_NaN();
        QTest::addColumn<QJsonValue>("waarde");
        QTest::addColumn<bool>("waar");
        QTest::newRow("absent") << QJsonValue(QJsonValue::Undefined) << false;
        QTest::newRow("null") << QJsonValue(QJsonValue::Null) << false;
        QTest::newRow("false") << QJsonValue(false) << false;
        QTest::newRow("true") << QJsonValue(true) << true;
        QTest::newRow("0") << QJsonValue(0) << false;
        QTest::newRow("-0") << QJsonValue(-0.0) << false;
        QTest::newRow("NaN") << QJsonValue(nan) << false;
        QTest::newRow("1") << QJsonValue(1) << true;
        QTest::newRow("-1") << QJsonValue(-1) << true;
        QTest::newRow("0.5") << QJsonValue(0.5) << true;
        QTest::newRow("infinity") << QJsonValue(std::numeric_limits<double>::infinity()) << true;
        QTest::newRow("empty text") << QJsonValue(QString()) << false;
        // Text is judged by its length, not its meaning: even "false" and "0" are true.
        QTest::newRow("text false") << QJsonValue("false") << true;
        QTest::newRow("text 0") << QJsonValue("0") << true;
        QTest::newRow("text no") << QJsonValue("no") << true;
        QTest::newRow("one space") << QJsonValue(" ") << true;
        // Arrays and objects are true whatever they contain, even when empty.
        QTest::newRow("empty array") << QJsonValue(QJsonArray()) << true;
        QTest::newRow("empty object") << QJsonValue(QJsonObject()) << true;
        QTest::newRow("array of false") << QJsonValue(QJsonArray{false}) << true;
    }

    void alsBool()
    {
        QFETCH(QJsonValue, waarde);
        QFETCH(bool, waar);
        QCOMPARE(JS::alsBool(waarde), waar);
    }

    void alsBoolVanOntbrekendeSleutel()
    {
        // A key holding null gives Null and a key that is not there gives Undefined; both must
        // come out false.
        const QJsonObject o = QJsonDocument::fromJson(R"({"aan":1,"uit":null})").object();
        QVERIFY(JS::alsBool(o.value("aan")));
        QVERIFY(!JS::alsBool(o.value("uit")));
        QVERIFY(!JS::alsBool(o.value("nergens")));
    }

    // An empty optional means that the value has no text. That goes for null, absent and numbers
    // that are not finite, while empty text still gives a pair of quotes.
    void tekst_data()
    {
        const double nan = std::numeric_limits<double>::quiet_NaN();
        const double oneindig = std::numeric_limits<double>::infinity();
        QTest::addColumn<QJsonValue>("waarde");
        QTest::addColumn<std::optional<QString>>("verwacht");
        const auto is = [](const char* s) { return std::optional<QString>(QString::fromUtf8(s)); };
        const std::optional<QString> geen;

        QTest::newRow("object") << QJsonValue(QJsonObject{{"a", 1}, {"b", QJsonArray{true, "x"}}})
                                << is(R"({"a":1,"b":[true,"x"]})");
        QTest::newRow("empty object") << QJsonValue(QJsonObject()) << is("{}");
        QTest::newRow("nested arrays") << QJsonValue(QJsonArray{QJsonArray{1, QJsonArray{}}, QJsonValue::Null})
                                       << is("[[1,[]],null]");
        QTest::newRow("slash in object") << QJsonValue(QJsonObject{{"pad", "a/b"}}) << is(R"({"pad":"a/b"})");
        QTest::newRow("text") << QJsonValue("abc") << is(R"("abc")");
        QTest::newRow("text with slash") << QJsonValue("a/b") << is(R"("a/b")");
        QTest::newRow("empty text") << QJsonValue(QString()) << is(R"("")");
        QTest::newRow("quotes and controls") << QJsonValue(QString::fromUtf8("zei \"ja\"\\\n\t\x01"))
                                             << is("\"zei \\\"ja\\\"\\\\\\n\\t\\u0001\"");
        QTest::newRow("unicode") << QJsonValue(QString::fromUtf8("café ☕ 😀")) << is("\"café ☕ 😀\"");
        QTest::newRow("integer") << QJsonValue(5) << is("5");
        // A double with a whole value is written without a fraction, so 5 and 5.0 give the same
        // text.
        QTest::newRow("integral double") << QJsonValue(5.0) << is("5");
        QTest::newRow("negative") << QJsonValue(-12) << is("-12");
        QTest::newRow("fraction") << QJsonValue(2.5) << is("2.5");
        // The fewest digits that read back as the same double, not its full binary expansion.
        QTest::newRow("shortest form") << QJsonValue(0.1) << is("0.1");
        QTest::newRow("large") << QJsonValue(1e300) << is("1e+300");
        QTest::newRow("true") << QJsonValue(true) << is("true");
        QTest::newRow("false") << QJsonValue(false) << is("false");
        QTest::newRow("null") << QJsonValue(QJsonValue::Null) << geen;
        QTest::newRow("absent") << QJsonValue(QJsonValue::Undefined) << geen;
        QTest::newRow("NaN") << QJsonValue(nan) << geen;
        QTest::newRow("infinity") << QJsonValue(-oneindig) << geen;
        // One number that is not finite, at whatever depth, voids the whole result instead of
        // leaving a null in its place.
        QTest::newRow("NaN in array") << QJsonValue(QJsonArray{1, nan}) << geen;
        QTest::newRow("infinity deep in object")
            << QJsonValue(QJsonObject{{"a", QJsonArray{QJsonObject{{"b", oneindig}}}}}) << geen;
    }

    void tekst()
    {
        QFETCH(QJsonValue, waarde);
        QFETCH(std::optional<QString>, verwacht);
        const std::optional<QString> uit = JS::tekst(waarde);
        // The marker cannot be mistaken for a result, as no JSON text starts with "<". It lets a
        // missing result be compared as plain text.
        QCOMPARE(uit.value_or(QStringLiteral("<none>")), verwacht.value_or(QStringLiteral("<none>")));
        // Whatever comes out reads back as the same value.
        if (uit) {
            // QJsonDocument takes an array or object at the top level, so a bare number or text is
            // wrapped in brackets and read as the first element.
            const QJsonDocument terug = QJsonDocument::fromJson(("[" + *uit + "]").toUtf8());
            QCOMPARE(terug.array().first(), waarde);
        }
    }
};

QN_TEST_MAIN(TstJS)
} // namespace tst_js
#include "tst_js.moc"
