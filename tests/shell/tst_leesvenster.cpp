/*
 * Checks how Leesvenster turns Markdown into a QTextDocument and how it opens one window per file
 * path. The formatting tests pass one string to opmaakMarkdown and read back text, margins and
 * runs, with lopen turning a block into comparable values. The window tests write files in a
 * temporary folder, then go through toon to open and venster to look up by path. The refusal tests
 * put something other than a readable document at that path and expect toon to report it.
 */
#include "kit/TijdelijkThuis.h"
#include "kit/VreemdBestand.h"
#include "shell/app/Leesvenster.h"

#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTest>

namespace tst_leesvenster {

namespace {

// One run as the tests compare it, detached from the document so that it can be kept after the
// block's iterator has moved on.
struct Loop {
    QString tekst;
    qreal punten;
    // A number on QFont's scale, where 400 is normal, 600 is DemiBold and 700 is bold.
    int gewicht;
};

// Each run of a block with its text, size and weight.
QList<Loop> lopen(const QTextBlock& blok)
{
    QList<Loop> uit;
    // The iterator steps through fragments, stretches that share one character format. Two
    // neighbours can still have the same font when their formats differ elsewhere, which is why
    // regels joins them by weight.
    for (auto it = blok.begin(); !it.atEnd(); ++it) {
        // pointSizeF gives -1 for a font sized in pixels, so the size checks also require the
        // formatting to be set in points.
        const QFont f = it.fragment().charFormat().font();
        uit.append({it.fragment().text(), f.pointSizeF(), f.weight()});
    }
    return uit;
}

} // namespace

class TstLeesvenster : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void kopjes_data()
    {
        QTest::addColumn<QString>("regel");
        QTest::addColumn<QString>("tekst");
        QTest::addColumn<qreal>("punten");
        QTest::addColumn<qreal>("ruimteBoven");
        QTest::newRow("level 1") << "# Titel" << "Titel" << 20.0 << 4.0;
        QTest::newRow("level 2") << "## Titel" << "Titel" << 16.0 << 12.0;
        // Four marks give the 14 points of level 3: the size stops shrinking there, while the
        // marks are still all removed from the text.
        QTest::newRow("level 4 sized as 3") << "#### Titel" << "Titel" << 14.0 << 12.0;
        // The marks alone make the heading, and the two spaces at the end are trimmed, so the text
        // must come out as exactly "Titel".
        QTest::newRow("no space after the marks") << "##Titel  " << "Titel" << 16.0 << 12.0;
    }

    void kopjes()
    {
        QFETCH(QString, regel);
        QFETCH(QString, tekst);
        QFETCH(qreal, punten);
        QFETCH(qreal, ruimteBoven);
        QTextDocument doc;
        Leesvenster::opmaakMarkdown(regel, &doc);
        const QTextBlock blok = doc.firstBlock();
        QCOMPARE(blok.text(), tekst);
        QCOMPARE(blok.blockFormat().topMargin(), ruimteBoven);
        // The space below does not depend on the level, so it is fixed here rather than a column
        // of the table.
        QCOMPARE(blok.blockFormat().bottomMargin(), 6.0);
        // Each run is checked, because a heading with one stretch left at body size or weight
        // would still have the right text.
        for (const Loop& l : lopen(blok)) {
            QCOMPARE(l.punten, punten);
            QCOMPARE(l.gewicht, int(QFont::DemiBold));
        }
    }

    void regels_data()
    {
        QTest::addColumn<QString>("regel");
        QTest::addColumn<QString>("tekst");
        // "tekst|gewicht" per run, so the bold word shows apart from the rest.
        QTest::addColumn<QStringList>("runs");
        // The spaces belong to the normal runs on either side, so "vet" stands alone at 700 and
        // the block splits in three.
        QTest::newRow("strong is bold")
            << "een **vet** woord" << "een vet woord"
            << QStringList{"een |400", "vet|700", " woord|400"};
        QTest::newRow("emphasis gets no style") << "een *schuin* woord" << "een schuin woord"
                                                << QStringList{"een schuin woord|400"};
        // The marker and its space become a bullet character followed by two spaces, and the star
        // row expects the same result.
        QTest::newRow("dash bullet") << "- punt" << "\u2022  punt" << QStringList{"\u2022  punt|400"};
        QTest::newRow("star bullet") << "* punt" << "\u2022  punt" << QStringList{"\u2022  punt|400"};
        // A marker counts only at the very start of the line. With two spaces before it, the line
        // passes through unchanged.
        QTest::newRow("indented bullet stays") << "  - punt" << "  - punt" << QStringList{"  - punt|400"};
        QTest::newRow("numbered line stays") << "1. eerst" << "1. eerst" << QStringList{"1. eerst|400"};
        QTest::newRow("quote marker stays") << "> citaat" << "> citaat" << QStringList{"> citaat|400"};
        QTest::newRow("code markers go") << "zie `code` hier" << "zie code hier"
                                         << QStringList{"zie code hier|400"};
    }

    void regels()
    {
        QFETCH(QString, regel);
        QFETCH(QString, tekst);
        QFETCH(QStringList, runs);
        QTextDocument doc;
        Leesvenster::opmaakMarkdown(regel, &doc);
        // One input line must give one block, otherwise the checks on firstBlock would miss the
        // rest.
        QCOMPARE(doc.blockCount(), 1);
        const QTextBlock blok = doc.firstBlock();
        QCOMPARE(blok.text(), tekst);
        QStringList gezien;
        QString samen;
        // No font has this weight, so the first run starts a new entry.
        int vorigGewicht = -1;
        // Neighbouring runs of the same weight count as one.
        for (const Loop& l : lopen(blok)) {
            QCOMPARE(l.punten, 13.0);
            // Weights 400, 700, 400 give three entries. Fragments "zie ", "code" and " hier", all
            // at 400, would give the single entry "zie code hier|400", so the expectation does not
            // depend on how the document cuts its fragments.
            if (l.gewicht == vorigGewicht && !gezien.isEmpty()) {
                samen += l.tekst;
                // The last entry already carries its weight suffix, so it is rebuilt from the
                // collected text instead of being appended to.
                gezien.last() = samen + QLatin1Char('|') + QString::number(l.gewicht);
            } else {
                samen = l.tekst;
                gezien << samen + QLatin1Char('|') + QString::number(l.gewicht);
            }
            vorigGewicht = l.gewicht;
        }
        QCOMPARE(gezien, runs);
        QCOMPARE(blok.blockFormat().bottomMargin(), 4.0);
    }

    void commentaarEnLegeRegels()
    {
        QTextDocument doc;
        // Three cases in one input: a comment over two lines, an empty line between paragraphs
        // that must survive, and an opening mark without an end, which stays as ordinary text.
        Leesvenster::opmaakMarkdown(QStringLiteral("<!-- weg\nook weg -->\nEen\n\nTwee\n<!-- half"), &doc);
        // The comment's own lines go; the feed after it goes with the leading empty line.
        QCOMPARE(doc.toPlainText(), QStringLiteral("Een\n\nTwee\n<!-- half"));
        QTextDocument midden;
        // Taking out the comment leaves the line feeds on both sides of it, so "a" and "b" end up
        // with one empty line between them.
        Leesvenster::opmaakMarkdown(QStringLiteral("a\n<!-- x\ny -->\nb"), &midden);
        QCOMPARE(midden.toPlainText(), QStringLiteral("a\n\nb"));
    }

    void eenVensterPerBestand()
    {
        QTemporaryDir map;
        const QString pad = map.filePath("DOC.md");
        QFile f(pad);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("# Kop\ntekst");
        // Closing flushes the text to disk before toon reads the file by its path.
        f.close();

        Leesvenster::toon("Eerste", pad);
        // A QPointer becomes null when the widget is destroyed, which the check after close relies
        // on.
        QPointer<QWidget> eerste = Leesvenster::venster(pad);
        QVERIFY(eerste);
        QCOMPARE(eerste->windowTitle(), QStringLiteral("Eerste"));
        // The same path under another title must give back the existing window, and that window
        // keeps its first title.
        Leesvenster::toon("Tweede", pad);
        QCOMPARE(Leesvenster::venster(pad), eerste.data());
        QCOMPARE(eerste->windowTitle(), QStringLiteral("Eerste"));
        QVERIFY(qobject_cast<QTextBrowser*>(eerste.data())->isReadOnly());

        // An unusual size, so that the window opened later can have it only by remembering it from
        // this one.
        eerste->resize(500, 400);
        eerste->close();
        // The path must be free as soon as the window closes. The widget itself may live until the
        // event loop deletes it, so its end is waited for separately.
        QVERIFY(!Leesvenster::venster(pad));
        QTRY_VERIFY(!eerste);
        Leesvenster::toon("Weer", pad);
        QWidget* weer = Leesvenster::venster(pad);
        QVERIFY(weer);
        QCOMPARE(weer->size(), QSize(500, 400));
        weer->close();

        // Not UTF-8: no window at all.
        const QString kapot = map.filePath("KAPOT.md");
        QFile k(kapot);
        QVERIFY(k.open(QIODevice::WriteOnly));
        // The bytes 0xff and 0xfe cannot occur in UTF-8, so decoding this content has to fail.
        k.write("\xff\xfe\x80");
        k.close();
        Leesvenster::toon("Kapot", kapot);
        QVERIFY(!Leesvenster::venster(kapot));
    }

    // A document that is no regular file, or past the bound, opens no window
    // and says so to its caller; a pipe is never opened.
    void nietGelezenBestand_data()
    {
        QTest::addColumn<VreemdBestand::Soort>("soort");
        QTest::newRow("a pipe") << VreemdBestand::Soort::pijp;
        QTest::newRow("a link to a device") << VreemdBestand::Soort::apparaat;
        QTest::newRow("past the bound") << VreemdBestand::Soort::teGroot;
    }

    void nietGelezenBestand()
    {
        QFETCH(VreemdBestand::Soort, soort);
        QTemporaryDir map;
        const QString pad = map.filePath("DOC.md");
        // The bound is taken from Leesvenster itself, so the too-large row follows the constant
        // when it changes.
        VreemdBestand vreemd(pad, soort, Leesvenster::maxDocument, "# Kop\ntekst\n");
        // Without this check the refusal below could come from a missing file rather than from its
        // kind.
        QVERIFY(vreemd.gemaakt());
        QVERIFY(!Leesvenster::toon("Document", pad));
        QVERIFY(!Leesvenster::venster(pad));
        QVERIFY(!vreemd.pijpGeopend());
    }
};

QN_TEST_MAIN(TstLeesvenster)
} // namespace tst_leesvenster
#include "tst_leesvenster.moc"
