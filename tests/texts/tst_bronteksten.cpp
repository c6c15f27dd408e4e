#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QTest>

namespace tst_bronteksten {

namespace {

// A figure written by hand: no decimal sign, grouping or minus of the language.
const QRegularExpression kGetal(QStringLiteral(R"(QString::number\(|asprintf\()"));
// A visible text set from a literal with words in it (a character escape has none), the same in every language.
const QRegularExpression kLetterlijk(QStringLiteral(
    R"(\b(setText|setToolTip|setWindowTitle|setPlaceholderText|setAccessibleName|setAccessibleDescription|zetTekst|zetTitel|zetOnder|zetPlaatshouder)\(\s*(QStringLiteral\(|QLatin1String\(|QString\()?\s*u?"[^"]*[A-Za-z]{2})"));
// A file that builds texts for the screen: it reads the text table or the formatter.
const QRegularExpression kMaaktTekst(QStringLiteral(R"(#include "texts/(Teksten|Maten)\.h")"));
// A line that must keep its literal or figure says why, on that line or the one above.
const QString kVrij = QStringLiteral("tekst-vrij:");

struct Vondst {
    QString plek;
    QString regel;
};

// The lines of a source text that build a visible text by hand.
QList<Vondst> vondsten(const QString& naam, const QString& bron)
{
    const QStringList regels = bron.split(QLatin1Char('\n'));
    const bool maaktTekst = kMaaktTekst.match(bron).hasMatch();
    QList<Vondst> uit;
    for (qsizetype i = 0; i < regels.size(); ++i) {
        const QString& r = regels[i];
        if (r.contains(kVrij) || (i > 0 && regels[i - 1].contains(kVrij)))
            continue;
        if ((maaktTekst && kGetal.match(r).hasMatch()) || kLetterlijk.match(r).hasMatch())
            uit.append({naam + QLatin1Char(':') + QString::number(i + 1), r.trimmed()});
    }
    return uit;
}

} // namespace

// Every visible text the program builds goes through the text table and the
// formatter, which write figures and words as the language does.
class TstBronteksten : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The check itself, on small sources.
    void herkent_data()
    {
        QTest::addColumn<QString>("bron");
        QTest::addColumn<int>("gevonden");
        const QString tabel = QStringLiteral("#include \"texts/Teksten.h\"\n");
        QTest::newRow("a count by hand") << tabel + "x = QString::number(n) + tekst;" << 1;
        QTest::newRow("a decimal by hand") << tabel + "x = QString::asprintf(\"%.1f dB\", db);" << 1;
        QTest::newRow("a reason on the line") << tabel + "id = QString::number(n); // tekst-vrij: an id" << 0;
        QTest::newRow("a reason above") << tabel + "// tekst-vrij: an id\nid = QString::number(n);" << 0;
        QTest::newRow("a reason two lines up is too far") << tabel + "// tekst-vrij: an id\n\nid = QString::number(n);" << 1;
        QTest::newRow("no texts built here") << "id = QString::number(n);" << 0;
        QTest::newRow("a literal label") << "k->setToolTip(QStringLiteral(\"Download\"));" << 1;
        QTest::newRow("a plain literal label") << "k->setText(\"Cancel\");" << 1;
        QTest::newRow("a literal without words") << "k->setText(QStringLiteral(\"\\u2014\"));" << 0;
        QTest::newRow("a table text") << "k->setToolTip(Teksten::tekst(\"app.save\"));" << 0;
    }

    void herkent()
    {
        QFETCH(QString, bron);
        QFETCH(int, gevonden);
        QCOMPARE(vondsten(QStringLiteral("x.cpp"), bron).size(), gevonden);
    }

    // The formatter (main/texts) is where figures become text; everything else asks it.
    void main()
    {
        const QString wortel = QStringLiteral(QN_BRONMAP "/main");
        QDirIterator it(wortel, {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                        QDirIterator::Subdirectories);
        int bestanden = 0;
        QStringList fout;
        while (it.hasNext()) {
            const QString pad = it.next();
            const QString naam = pad.mid(wortel.size() + 1);
            if (naam.startsWith(QLatin1String("texts/")))
                continue;
            QFile f(pad);
            QVERIFY2(f.open(QIODevice::ReadOnly), qPrintable(pad));
            ++bestanden;
            for (const Vondst& v : vondsten(naam, QString::fromUtf8(f.readAll())))
                fout << v.plek + QStringLiteral(": ") + v.regel;
        }
        QVERIFY2(bestanden > 100, qPrintable(wortel));
        QVERIFY2(fout.isEmpty(), qPrintable(QStringLiteral("built by hand, without a reason (// tekst-vrij: why):\n")
                                             + fout.join(QLatin1Char('\n'))));
    }
};

QN_TEST_MAIN(TstBronteksten)
} // namespace tst_bronteksten
#include "tst_bronteksten.moc"
