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

// A file, settings or database opened to read: another program may have left a
// pipe, a device or a huge file there, which only the bounded reader refuses.
const QRegularExpression kOpent(QStringLiteral(
    R"(\bQSettings\s*(\w+\s*)?[({]|\bsqlite3_open|\bQSqlDatabase\b|\bfopen\s*\(|\bifstream\b|\bQFile::copy\s*\()"
    R"(|\.open\([^;]*\b(ReadOnly|ReadWrite)\b|::open\([^;]*\bO_(RDONLY|RDWR)\b|\bQFile\s*\w*\s*\([^;]*\)\s*\.\s*readAll)"));
// A line that opens a file without the bounded reader says why, on that line.
const QString kLeesVrij = QStringLiteral("lees-vrij:");
// The bounded reader itself.
const QString kLezer = QStringLiteral("platform/Leesplek.cpp");

// The lines of a source text that open a file to read outside the bounded reader.
QList<Vondst> opent(const QString& naam, const QString& bron)
{
    QList<Vondst> uit;
    if (naam == kLezer)
        return uit;
    const QStringList regels = bron.split(QLatin1Char('\n'));
    for (qsizetype i = 0; i < regels.size(); ++i) {
        const QString& r = regels[i];
        if (kOpent.match(r).hasMatch() && !r.contains(kLeesVrij))
            uit.append({naam + QLatin1Char(':') + QString::number(i + 1), r.trimmed()});
    }
    return uit;
}

// Every source file under main/, by its name there.
QList<std::pair<QString, QString>> bronnen()
{
    const QString wortel = QStringLiteral(QN_BRONMAP "/main");
    QDirIterator it(wortel, {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                    QDirIterator::Subdirectories);
    QList<std::pair<QString, QString>> uit;
    while (it.hasNext()) {
        const QString pad = it.next();
        QFile f(pad);
        if (!f.open(QIODevice::ReadOnly))
            qFatal("unreadable: %s", qPrintable(pad));
        uit.append({pad.mid(wortel.size() + 1), QString::fromUtf8(f.readAll())});
    }
    return uit;
}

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
        int bestanden = 0;
        QStringList fout;
        for (const auto& [naam, bron] : bronnen()) {
            if (naam.startsWith(QLatin1String("texts/")))
                continue;
            ++bestanden;
            for (const Vondst& v : vondsten(naam, bron))
                fout << v.plek + QStringLiteral(": ") + v.regel;
        }
        QVERIFY2(bestanden > 100, QN_BRONMAP);
        QVERIFY2(fout.isEmpty(), qPrintable(QStringLiteral("built by hand, without a reason (// tekst-vrij: why):\n")
                                             + fout.join(QLatin1Char('\n'))));
    }

    // The check of file opens, on small sources.
    void herkentOpenen_data()
    {
        QTest::addColumn<QString>("naam");
        QTest::addColumn<QString>("bron");
        QTest::addColumn<int>("gevonden");
        const QString x = QStringLiteral("x.cpp");
        QTest::newRow("settings on a file") << x << "QSettings s(pad, QSettings::IniFormat);" << 1;
        QTest::newRow("settings returned") << x << "QSettings vensterStanden();" << 1;
        QTest::newRow("settings included") << x << "#include <QSettings>" << 0;
        QTest::newRow("settings passed on") << x << "QMap<QString, QVariant> alles(const QSettings& s)" << 0;
        QTest::newRow("a database") << x << "sqlite3_open_v2(naam, &db, SQLITE_OPEN_READONLY, nullptr);" << 1;
        QTest::newRow("a file to read") << x << "if (!f.open(QIODevice::ReadOnly))" << 1;
        QTest::newRow("a file to read and write") << x << "f.open(QIODevice::ReadWrite | QIODevice::Append);" << 1;
        QTest::newRow("a file to write") << x << "f.open(QIODevice::WriteOnly);" << 0;
        QTest::newRow("a descriptor to read") << x << "const int fd = ::open(naam, O_RDONLY | O_CLOEXEC);" << 1;
        QTest::newRow("a descriptor to write") << x << "const int fd = ::open(naam, O_WRONLY | O_CREAT, 0644);" << 0;
        QTest::newRow("a copy") << x << "QFile::copy(bron, doel);" << 1;
        QTest::newRow("a C stream") << x << "FILE* f = fopen(pad, \"r\");" << 1;
        QTest::newRow("a C++ stream") << x << "std::ifstream in(pad);" << 1;
        QTest::newRow("read whole at once") << x << "QFile(pad).readAll();" << 1;
        QTest::newRow("a reason on the line") << x << "f.open(QIODevice::ReadOnly); // lees-vrij: a resource" << 0;
        QTest::newRow("a reason above is not on the line") << x << "// lees-vrij: a resource\nf.open(QIODevice::ReadOnly);" << 1;
        QTest::newRow("the bounded reader") << kLezer << "::open(naam, O_RDONLY | O_NONBLOCK);" << 0;
        QTest::newRow("the bounded reader's call") << x << "Leesplek::leesBestand(pad, maxBytes);" << 0;
    }

    void herkentOpenen()
    {
        QFETCH(QString, naam);
        QFETCH(QString, bron);
        QFETCH(int, gevonden);
        QCOMPARE(opent(naam, bron).size(), gevonden);
    }

    // A file another program may place is read through the bounded reader
    // (main/platform/Leesplek) or bounded before anything opens it; a line that
    // opens one otherwise says why.
    void mainOpentBegrensd()
    {
        QStringList fout;
        const auto alle = bronnen();
        for (const auto& [naam, bron] : alle)
            for (const Vondst& v : opent(naam, bron))
                fout << v.plek + QStringLiteral(": ") + v.regel;
        QVERIFY2(alle.size() > 100, QN_BRONMAP);
        QVERIFY2(fout.isEmpty(),
                 qPrintable(QStringLiteral("opened to read outside the bounded reader, without a reason (// lees-vrij: why):\n")
                            + fout.join(QLatin1Char('\n'))));
    }
};

QN_TEST_MAIN(TstBronteksten)
} // namespace tst_bronteksten
#include "tst_bronteksten.moc"
