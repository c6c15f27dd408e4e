/*
 * Checks how text is split into lines that fit a width, and which letter size each text of a block
 * gets. The breek test measures a sample text to obtain its width, so the rows are written in
 * characters instead of pixels. The other test passes a fixed width and looks at the fonts of the
 * resulting lines.
 */
#include "kit/TijdelijkThuis.h"
#include "look/Letter.h"
#include "look/Regelbreker.h"

#include <QTest>

namespace tst_regelbreker {

class TstRegelbreker : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void breek_data();
    void breek();
    void lettersPerTekst_data();
    void lettersPerTekst();
};

void TstRegelbreker::breek_data()
{
    QTest::addColumn<QString>("tekst");
    QTest::addColumn<QString>("past"); // the widest text that must fit on a line
    QTest::addColumn<QStringList>("lijnen");

    QTest::newRow("two words that fit: one line") << QStringLiteral("Nog geen") << QStringLiteral("Nog geen")
                                                  << QStringList{"Nog geen"};
    // There is room for six characters and the text has eight, so the break falls back to the
    // space after Deze.
    QTest::newRow("the space at a break is not drawn") << QStringLiteral("Deze map") << QStringLiteral("Deze m")
                                                       << QStringList{"Deze", "map"};
    QTest::newRow("a run of spaces at a break goes too") << QStringLiteral("Deze    map") << QStringLiteral("Deze m")
                                                         << QStringList{"Deze", "map"};
    QTest::newRow("no break point: cut inside the word") << QStringLiteral("abcdef") << QStringLiteral("abc")
                                                         << QStringList{"abc", "def"};
    // A line takes at least one character even at width 0; otherwise the splitting could not move
    // on.
    QTest::newRow("no room at all: one character a line") << QStringLiteral("abc") << QString()
                                                           << QStringList{"a", "b", "c"};
    QTest::newRow("an empty text: no line") << QString() << QStringLiteral("abc") << QStringList{};
}

void TstRegelbreker::breek()
{
    QFETCH(QString, tekst);
    QFETCH(QString, past);
    QFETCH(QStringList, lijnen);

    // Monospaced, so "fits" does not hang on kerning.
    const QFont letter = Letter::mono(13);
    // The half pixel keeps rounding from pushing out a text that fits exactly. It is far less than
    // one character at this size, so no extra one slips in.
    const qreal breedte = past.isEmpty() ? 0 : Letter::breedte(letter, past) + 0.5;
    QCOMPARE(Regelbreker::breek(tekst, letter, breedte), lijnen);
}

void TstRegelbreker::lettersPerTekst_data()
{
    QTest::addColumn<bool>("klein");
    QTest::addColumn<QList<qreal>>("maten");

    // Three sizes for four texts, since the empty one gives no line.
    QTest::newRow("small: the second and later texts at 11") << true << QList<qreal>{13, 11, 11};
    QTest::newRow("not small: all at 13") << false << QList<qreal>{13, 13, 13};
}

void TstRegelbreker::lettersPerTekst()
{
    QFETCH(bool, klein);
    QFETCH(QList<qreal>, maten);

    // At a width of 227 the texts do not wrap, so there is one line for each text that is not
    // empty.
    const QList<Regelbreker::Lijn> lijnen =
        Regelbreker::lijnen({QStringLiteral("Nog geen showfiles."), QString(), QStringLiteral("Sla op."),
                             QStringLiteral("Hierboven.")},
                            klein, 227);
    // A failing QCOMPARE returns here, which keeps at(1) below within range.
    QCOMPARE(lijnen.size(), 3);
    QList<qreal> gezien;
    for (const auto& l : lijnen)
        gezien.append(Letter::grootte(l.letter));
    QCOMPARE(gezien, maten);
    QCOMPARE(lijnen.at(1).tekst, QStringLiteral("Sla op."));
}

QN_TEST_MAIN(TstRegelbreker)
} // namespace tst_regelbreker
#include "tst_regelbreker.moc"
