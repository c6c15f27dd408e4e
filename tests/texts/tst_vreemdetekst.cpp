// Words from the engine or another computer, cleaned before they stand in one
// of the program's sentences.
#include "kit/TijdelijkThuis.h"
#include "texts/VreemdeTekst.h"

#include <QTest>
#include <QTextBoundaryFinder>
#include <QTextLayout>

namespace tst_vreemdetekst {

namespace {

// These two characters, first strong isolate and pop directional isolate, are what schoon puts
// around any text it keeps. Inside them a bidirectional run cannot influence the words of the
// sentence outside.
const QChar fsi(0x2068);
const QChar pdi(0x2069);

// The whole literal, NULs and all.
template <qsizetype N>
QString u(const char16_t (&s)[N])
{
    // N counts the literal's closing zero, which is dropped here. Passing the length also keeps an
    // embedded U+0000 from ending the string early, which the C0 case relies on.
    return QString::fromUtf16(s, N - 1);
}

// Builds the expected form of a cleaned text that still has something visible; a text with nothing
// left is expected as a plain empty string, without isolates.
QString geisoleerd(const QString& s)
{
    return fsi + s + pdi;
}

// Counts what a reader sees as characters, not UTF-16 units: an "e" followed by U+0301 is two
// units but counts as one.
qsizetype tekens(const QString& s)
{
    // The finder starts at position 0, so each step to a next boundary passes one character; -1
    // marks the end, and an empty text gives 0.
    QTextBoundaryFinder grenzen(QTextBoundaryFinder::Grapheme, s);
    qsizetype n = 0;
    while (grenzen.toNextBoundary() >= 0)
        ++n;
    return n;
}

} // namespace

// Checks the cleaning in two ways: by comparing the characters that come out, and by laying out a
// whole sentence and measuring where the program's own words land.
class TstVreemdeTekst : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void schoon_data()
    {
        QTest::addColumn<QString>("ruw");
        QTest::addColumn<QString>("verwacht"); // empty: nothing visible is left

        // Half a surrogate pair cannot be written as an escape in a literal, so the two halves are
        // made from their code units.
        const QString hoog(QChar(0xD800));
        const QString laag(QChar(0xDC00));
        QTest::newRow("plain words stay") << "disk full" << geisoleerd("disk full");
        QTest::newRow("right-to-left words stay, isolated") << u(u"\u05D3\u05D9\u05E1\u05E7 full")
                                                           << geisoleerd(u(u"\u05D3\u05D9\u05E1\u05E7 full"));
        QTest::newRow("an override left open") << u(u"\u202Edisk full") << geisoleerd("disk full");
        // Two embeddings are opened, three pops follow, and one more embedding stays open at the
        // end: the characters are dropped one by one, without any need for them to match.
        QTest::newRow("embeddings and pops out of step")
            << u(u"\u202Ba\u202Ab\u202C\u202C\u202Cc\u202A") << geisoleerd("abc");
        QTest::newRow("isolates and marks of its own") << u(u"\u2067a\u2066b\u2069\u200E\u200F\u061Cc")
                                                       << geisoleerd("abc");
        // Controls vanish without leaving a space; the one in the result was already in the input.
        // Line breaks and tabs, two cases below, do become a space.
        QTest::newRow("C0 controls") << u(u"disk\u0000\u0007\u001B\u007F full") << geisoleerd("disk full");
        QTest::newRow("C1 controls") << u(u"disk\u009B\u0090 full") << geisoleerd("disk full");
        QTest::newRow("line breaks and tabs are one space") << u(u"disk\r\n\tfull\u0085\u2028now")
                                                           << geisoleerd("disk full now");
        QTest::newRow("a flood of line breaks") << QString("a" + QString(20000, u'\n') + "b") << geisoleerd("a b");
        QTest::newRow("zero-width and format characters only") << u(u"\u200B\u200D\u2060\uFEFF\u00AD\u180E")
                                                               << QString();
        QTest::newRow("direction marks only") << u(u"\u200E\u200F\u061C\u202E") << QString();
        QTest::newRow("blank letters only") << u(u"\u3164\u115F\u2800") << QString();
        QTest::newRow("empty") << QString() << QString();
        QTest::newRow("white space only") << u(u" \t\r\n\u00A0\u3000") << QString();
        QTest::newRow("lone surrogates go, pairs stay")
            << QString(hoog + "disk" + laag + u(u" full \U0001F4BE") + hoog) << geisoleerd(u(u"disk full \U0001F4BE"));
        QTest::newRow("noncharacters") << u(u"a\uFFFE\uFFFFb\uFDD0") << geisoleerd("ab");
        // Of the 500 marks six stay on the letter. Without such a limit the pile would pass the
        // bound on characters, since it is a single one.
        QTest::newRow("a pile of marks on one letter") << QString("a" + QString(500, QChar(0x0301)) + "b")
                                                       << geisoleerd("a" + QString(6, QChar(0x0301)) + "b");
        QTest::newRow("joiners kept inside, nothing to see alone") << u(u"\u200D\u200C") << QString();
        // Here the joiners stay, because they hold visible characters together; in the cases with
        // joiners alone they leave nothing.
        QTest::newRow("an emoji sequence is one character")
            << u(u"\U0001F468\u200D\U0001F469\u200D\U0001F467") << geisoleerd(u(u"\U0001F468\u200D\U0001F469\u200D\U0001F467"));
        // The ellipsis counts as one of the characters, so one less than maxTekens of the text
        // itself remains.
        QTest::newRow("long: cut, with an ellipsis")
            << QString(5000, u'x') << geisoleerd(QString(VreemdeTekst::maxTekens - 1, u'x') + QChar(0x2026));
        QTest::newRow("exactly the bound stays whole")
            << QString(VreemdeTekst::maxTekens, u'x') << geisoleerd(QString(VreemdeTekst::maxTekens, u'x'));
        // Two units each: the length bound cuts first, between pairs.
        QString emoji;
        // Makes 300 characters of two units each, 600 units in all.
        for (int i = 0; i < 300; ++i)
            emoji += u(u"\U0001F4BE");
        // The ellipsis takes one unit. With an even bound, filling the other maxEenheden - 1 would
        // end on half a pair, so the cut falls one unit earlier.
        QTest::newRow("long in pairs: never half a pair")
            << emoji << geisoleerd(emoji.left(VreemdeTekst::maxEenheden - 2) + QChar(0x2026));
    }

    // Each case cleaned; the result reads back unchanged, holds no control or
    // direction character but its own isolate, and stays within its bounds.
    void schoon()
    {
        QFETCH(QString, ruw);
        QFETCH(QString, verwacht);
        const QString uit = VreemdeTekst::schoon(ruw);
        QCOMPARE(uit, verwacht);
        // Cleaning a cleaned text must not wrap it in a second isolate or shorten it again.
        QCOMPARE(VreemdeTekst::schoon(uit), uit);
        if (uit.isEmpty())
            return;
        // Takes off the isolate at both ends. The bounds below hold for the text between, so the
        // whole result may be two units longer.
        const QString binnen = uit.mid(1, uit.size() - 2);
        QVERIFY(tekens(binnen) <= VreemdeTekst::maxTekens);
        QVERIFY(binnen.size() <= VreemdeTekst::maxEenheden);
        for (qsizetype i = 0; i < binnen.size(); ++i) {
            const QChar c = binnen.at(i);
            QVERIFY(c.category() != QChar::Other_Control);
            QVERIFY(c.direction() != QChar::DirRLO && c.direction() != QChar::DirLRO && c.direction() != QChar::DirRLE
                    && c.direction() != QChar::DirLRE && c.direction() != QChar::DirPDF && c.direction() != QChar::DirFSI
                    && c.direction() != QChar::DirPDI && c.direction() != QChar::DirRLI && c.direction() != QChar::DirLRI);
            // A high half must be followed by its low half. The ++i steps over that low half, so a
            // low half met in the other branch has no partner.
            if (c.isHighSurrogate())
                QVERIFY(i + 1 < binnen.size() && binnen.at(++i).isLowSurrogate());
            else
                QVERIFY(!c.isLowSurrogate());
        }
    }

    // What counts: the program's own words after the engine's read left to right
    // in their order, whatever the engine's words hold.
    void eigenWoordenBlijvenOpVolgorde_data()
    {
        QTest::addColumn<QString>("ruw");
        // Each of these, shown as it came, reorders the words after it.
        QTest::newRow("an override left open") << u(u"\u202Edisk full");
        QTest::newRow("an isolate left open on right-to-left words") << u(u"\u2067\u05D3\u05D9");
        QTest::newRow("an embedding closed, then an override left open") << u(u"\u202Adisk\u202C\u202E x");
    }

    // Puts cleaned words between two pieces of the program's own text, lays the sentence out as
    // one line and compares the horizontal positions of its characters.
    void eigenWoordenBlijvenOpVolgorde()
    {
        QFETCH(QString, ruw);
        const QString voor = QStringLiteral("Save failed: \"");
        // Quotes, spaces, brackets and digits take their direction from what surrounds them, so
        // they are the first to move when something before them is left open.
        const QString na = QStringLiteral("\" (the engine's message) 7");
        const QString zin = voor + VreemdeTekst::schoon(ruw) + na;
        QTextLayout layout(zin);
        QTextOption optie;
        // Fixes the base direction, so that the outcome does not depend on which letters the
        // sentence holds.
        optie.setTextDirection(Qt::LeftToRight);
        layout.setTextOption(optie);
        layout.beginLayout();
        QTextLine regel = layout.createLine();
        // Wide enough to keep the sentence on one line; after a wrap the positions would start
        // again from the left and could not be compared.
        regel.setLineWidth(100000);
        layout.endLayout();
        // Every character of the program's words stands right of the one before it.
        const auto x = [&regel](qsizetype i) { return regel.cursorToX(int(i)); };
        for (qsizetype i = 1; i < voor.size(); ++i)
            QVERIFY2(x(i) > x(i - 1), qPrintable(QStringLiteral("before, at %1").arg(i)));
        const qsizetype begin = zin.size() - na.size();
        QVERIFY(x(begin) >= x(voor.size()));
        // Runs up to the position behind the last character, so that the final 7 is measured too.
        for (qsizetype i = begin + 1; i <= zin.size(); ++i)
            QVERIFY2(x(i) > x(i - 1), qPrintable(QStringLiteral("after, at %1").arg(i - begin)));
    }
};

QN_TEST_MAIN(TstVreemdeTekst)
} // namespace tst_vreemdetekst
#include "tst_vreemdetekst.moc"
