#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QTest>

namespace tst_bronteksten {

namespace {

// A figure written by hand: no decimal sign, grouping or minus of the language.
const QRegularExpression kGetal(QStringLiteral(R"(QString::number\(|asprintf\()"));
// A figure printed by hand anywhere: printf forms are for clocks and dates, never an id.
const QRegularExpression kPrintf(QStringLiteral(R"(\basprintf\()"));
const QRegularExpression kNummer(QStringLiteral(R"(QString::number\()"));
// Pieces joined with a space, the way words and figures are joined for people.
const QRegularExpression kSpatie(QStringLiteral(R"(QLatin1Char\(' '\)|u' '|QChar\(' '\)|\.arg\()"));
// A visible text set from a literal with words in it (a character escape has none), the same in every language.
const QRegularExpression kLetterlijk(QStringLiteral(
    R"(\b(setText|setToolTip|setWindowTitle|setPlaceholderText|setAccessibleName|setAccessibleDescription|setStatusTip|setWhatsThis|setLabelText|setTabText|setInformativeText|addButton|addAction|addItem|addTab|information|warning|critical|question|about|zetTekst|zetTitel|zetOnder|zetPlaatshouder)\(\s*([\w.>-]+,\s*)?(QStringLiteral\(|QLatin1String\(|QString\(|tr\()?\s*u?"[^"]*[A-Za-z]{2})"));
// A file that builds texts for the screen: it reads the text table or the formatter.
const QRegularExpression kMaaktTekst(QStringLiteral(R"(#include "texts/(Teksten|Maten)\.h")"));
// Lines for the log, which is for us and stays in one language.
const QRegularExpression kLog(QStringLiteral(R"(\b(Meld::schrijf|log|qWarning|qDebug|qInfo|qCritical|qFatal)\s*\()"));
// A string literal and the text inside it.
const QRegularExpression kLiteraal(QStringLiteral("(?:QStringLiteral\\(|QLatin1String\\(|QString\\(|u8?|R)?\"((?:[^\"\\\\]|\\\\.)*)\""));
// Words beside a space or a hyphen: a name or a sentence for people.
const QRegularExpression kWoorden(QStringLiteral(R"([A-Za-z]{2}[ -]|[ -][A-Za-z]{2})"));
// Script, markup, patterns and bracketed log tags are code, not prose.
const QRegularExpression kCode(QStringLiteral(R"([<>{}();=\[\]\\])"));
const QRegularExpression kProduct(QStringLiteral(R"(^[\s/:\x{00B7}-]*Quillarn( Chat)?[\s/:\x{00B7}-]*$)"));
// A line that must keep its literal or figure says why, in its statement or on the line above.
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

// The engine's state held writable: a view reads it const and acts through
// MotorBediening, so nothing it does passes the writer.
const QRegularExpression kMotorSchrijfbaar(QStringLiteral(R"((?<!\bconst\s)\bMotorStaat\s*[&*])"));

// The lines of a view's header that hold the engine's state writable.
QList<Vondst> motorSchrijfbaar(const QString& naam, const QString& bron)
{
    QList<Vondst> uit;
    const QStringList regels = bron.split(QLatin1Char('\n'));
    for (qsizetype i = 0; i < regels.size(); ++i) {
        const QString code = regels[i].section(QStringLiteral("//"), 0, 0);
        if (kMotorSchrijfbaar.match(code).hasMatch())
            uit.append({naam + QLatin1Char(':') + QString::number(i + 1), regels[i].trimmed()});
    }
    return uit;
}

// A filter on the whole application: it sees every key before any widget does.
const QRegularExpression kAppFilter(QStringLiteral(
    R"(\b(qApp|(QCoreApplication|QGuiApplication|QApplication)::instance\(\))\s*->\s*installEventFilter\b)"));
// Such a filter that is not the key filter says why, on its line or the line above.
const QString kAppFilterVrij = QStringLiteral("app-filter:");
// The one filter that sees the application's keys.
const QString kRoute = QStringLiteral("controls/view/Toetsfilter.cpp");
// A key event named in code (not in a comment).
const QRegularExpression kToetsEvent(QStringLiteral(R"(\bQEvent::(KeyPress|KeyRelease|ShortcutOverride)\b)"));

// The lines of a source text that install an application filter outside the route.
QList<Vondst> appFilters(const QString& naam, const QString& bron)
{
    QList<Vondst> uit;
    if (naam == kRoute)
        return uit;
    const QStringList regels = bron.split(QLatin1Char('\n'));
    bool filter = false;
    for (qsizetype i = 0; i < regels.size(); ++i) {
        const QString& r = regels[i];
        const bool reden = r.contains(kAppFilterVrij) || (i > 0 && regels[i - 1].contains(kAppFilterVrij));
        const bool hier = kAppFilter.match(r.section(QStringLiteral("//"), 0, 0)).hasMatch();
        filter |= hier;
        if (hier && !reden)
            uit.append({naam + QLatin1Char(':') + QString::number(i + 1), r.trimmed()});
    }
    // With a reason or without, a filter beside the key filter keeps off keys.
    for (qsizetype i = 0; filter && i < regels.size(); ++i)
        if (kToetsEvent.match(regels[i].section(QStringLiteral("//"), 0, 0)).hasMatch())
            uit.append({naam + QLatin1Char(':') + QString::number(i + 1), QStringLiteral("a key event beside an application filter: ")
                                                                               + regels[i].trimmed()});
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

// One statement of a source: its code without comments, and the lines it spans.
struct Zin {
    qsizetype eerste = 0;
    qsizetype laatste = 0;
    QString code;
};

// The code of a line with its comments left out; a block comment may run on.
QString zonderCommentaar(const QString& r, bool& inBlok)
{
    QString uit;
    QChar tussen; // the quote we are inside, if any
    for (qsizetype i = 0; i < r.size(); ++i) {
        const QChar c = r[i];
        const QChar volgende = i + 1 < r.size() ? r[i + 1] : QChar();
        if (inBlok) {
            if (c == u'*' && volgende == u'/') {
                inBlok = false;
                ++i;
            }
            continue;
        }
        if (!tussen.isNull()) {
            uit += c;
            if (c == u'\\' && i + 1 < r.size())
                uit += r[++i];
            else if (c == tussen)
                tussen = QChar();
            continue;
        }
        if (c == u'/' && volgende == u'/')
            break;
        if (c == u'/' && volgende == u'*') {
            inBlok = true;
            ++i;
            continue;
        }
        if (c == u'"' || c == u'\'')
            tussen = c;
        uit += c;
    }
    return uit;
}

// Statements end in ; { or }; preprocessor lines and comments are left out.
QList<Zin> zinnen(const QStringList& regels)
{
    QList<Zin> uit;
    Zin zin;
    bool open = false;
    bool inBlok = false;
    for (qsizetype i = 0; i < regels.size(); ++i) {
        QString code = zonderCommentaar(regels[i], inBlok).trimmed();
        if (code.startsWith(u'#'))
            code.clear();
        if (code.isEmpty() && !open)
            continue;
        if (!open) {
            zin = Zin{i, i, QString()};
            open = true;
        }
        zin.laatste = i;
        zin.code += (zin.code.isEmpty() ? QString() : QStringLiteral(" ")) + code;
        if (code.endsWith(u';') || code.endsWith(u'{') || code.endsWith(u'}')) {
            uit.append(zin);
            open = false;
        }
    }
    if (open)
        uit.append(zin);
    return uit;
}

// A file opened to write: a pipe in its place would hold the program, a link
// would be written through to whatever it points at.
const QRegularExpression kSchrijft(QStringLiteral(
    R"(\.open\([^;]*\b(WriteOnly|ReadWrite|Append|Truncate)\b|::open\([^;]*\bO_(WRONLY|RDWR|CREAT|APPEND|TRUNC)\b)"
    R"(|\bsetStandard(Output|Error)File\s*\(|\bofstream\b|\bfopen\s*\([^;]*\x22[wa]|\bQSaveFile\s+\w+\s*[({]|\bcreat\s*\()"));
// Only a new file: nothing already at the path, pipe or link, is opened.
const QRegularExpression kNieuw(QStringLiteral(R"(\bNewOnly\b|\bO_EXCL\b)"));
// A statement that opens to write otherwise says why, on one of its lines.
const QString kSchrijfVrij = QStringLiteral("schrijf-vrij:");
// The one opener of files that grow (Schrijfplek: no waiting, no link, a regular file only).
const QString kSchrijver = QStringLiteral("platform/Schrijfplek.cpp");

// The statements of a source text that open a file to write outside the safe opener.
QList<Vondst> schrijftOpen(const QString& naam, const QString& bron)
{
    QList<Vondst> uit;
    if (naam == kSchrijver)
        return uit;
    const QStringList regels = bron.split(QLatin1Char('\n'));
    for (const Zin& z : zinnen(regels)) {
        if (!kSchrijft.match(z.code).hasMatch() || kNieuw.match(z.code).hasMatch())
            continue;
        bool reden = false;
        for (qsizetype k = z.eerste; k <= z.laatste; ++k)
            reden = reden || regels[k].contains(kSchrijfVrij);
        if (!reden)
            uit.append({naam + QLatin1Char(':') + QString::number(z.eerste + 1), regels[z.eerste].trimmed()});
    }
    return uit;
}

// A literal with words in it that is joined into a text, or is the pattern of one.
bool woordenGevoegd(const QString& code)
{
    auto it = kLiteraal.globalMatch(code);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        const QString t = m.captured(1);
        if (kCode.match(t).hasMatch() || kProduct.match(t).hasMatch())
            continue;
        // A name of our own (a file, an object, an id) is lower case and has no spaces.
        if (!t.contains(u' ') && t.toLower() == t)
            continue;
        if (!kWoorden.match(t).hasMatch())
            continue;
        const QString voor = code.left(m.capturedStart()).trimmed();
        QString na = code.mid(m.capturedEnd()).trimmed();
        if (m.captured(0).startsWith(u'Q') && na.startsWith(u')'))
            na = na.mid(1).trimmed();
        if (voor.endsWith(u'+') || voor.endsWith(QLatin1String("+=")) || na.startsWith(u'+')
            || na.startsWith(QLatin1String(".arg(")))
            return true;
    }
    return false;
}

// A figure joined with words or spaces: a count or a date for people.
bool getalInZin(const QString& code)
{
    if (!kNummer.match(code).hasMatch())
        return false;
    if (kSpatie.match(code).hasMatch())
        return true;
    auto it = kLiteraal.globalMatch(code);
    while (it.hasNext()) {
        const QString t = it.next().captured(1);
        if (t.contains(u' ') && t.contains(QRegularExpression(QStringLiteral("[A-Za-z]"))))
            return true;
    }
    return false;
}

// The statements of a source text that build a visible text by hand.
QList<Vondst> vondsten(const QString& naam, const QString& bron)
{
    const QStringList regels = bron.split(QLatin1Char('\n'));
    const bool maaktTekst = kMaaktTekst.match(bron).hasMatch();
    QList<Vondst> uit;
    for (const Zin& z : zinnen(regels)) {
        bool vrij = false;
        for (qsizetype k = std::max<qsizetype>(z.eerste - 1, 0); k <= z.laatste; ++k)
            vrij = vrij || regels[k].contains(kVrij);
        if (vrij)
            continue;
        const QString& c = z.code;
        const bool log = kLog.match(c).hasMatch();
        if ((maaktTekst && kGetal.match(c).hasMatch()) || kLetterlijk.match(c).hasMatch()
            || (!log && (kPrintf.match(c).hasMatch() || getalInZin(c) || woordenGevoegd(c))))
            uit.append({naam + QLatin1Char(':') + QString::number(z.eerste + 1), regels[z.eerste].trimmed()});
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
        // Files that include neither the table nor the formatter build texts too.
        QTest::newRow("a clock by hand") << "return QString::asprintf(\"%lld:%02lld\", m, s);" << 1;
        QTest::newRow("a date joined with a space")
            << "return QString::number(dag) + QLatin1Char(' ') + QString::fromLatin1(maand[m]);" << 1;
        QTest::newRow("a date's pattern with words") << "return QStringLiteral(\"%1 %2 om %3\")\n    .arg(dag).arg(maand).arg(tijd);" << 1;
        QTest::newRow("a count on the next line") << "t = basis + QStringLiteral(\" (copy \")\n    + QString::number(n);" << 1;
        QTest::newRow("a word in a shown file name") << "pad = map + QStringLiteral(\"/Quillarn-diagnose-\") + stempel;" << 1;
        QTest::newRow("a button's literal") << "QPushButton* ok = doos.addButton(QStringLiteral(\"OK\"), QMessageBox::AcceptRole);" << 1;
        QTest::newRow("a box's literal title") << "QMessageBox::warning(this, QStringLiteral(\"Error\"), t);" << 1;
        QTest::newRow("a reason inside the statement") << "o.append({f,\n  f + QStringLiteral(\" fps\")}); // tekst-vrij: a unit" << 0;
        QTest::newRow("a file of our own") << "return map + QStringLiteral(\"/scherm-opslag.json\");" << 0;
        QTest::newRow("an id joined") << "return QString::number(rij) + QStringLiteral(\":dev\");" << 0;
        QTest::newRow("a log line") << "Meld::schrijf(QStringLiteral(\"[chat] not sent \") + QString::number(n));" << 0;
        QTest::newRow("script for a page") << "s = QStringLiteral(\"localStorage.removeItem(\") + sleutel;" << 0;
        QTest::newRow("the product's name") << "t = QStringLiteral(\"Quillarn Chat \") + versie;" << 0;
        QTest::newRow("a literal in a comment") << "x = y; // \"lost \" + QString::number(n)" << 0;
    }

    void herkent()
    {
        QFETCH(QString, bron);
        QFETCH(int, gevonden);
        QCOMPARE(vondsten(QStringLiteral("x.cpp"), bron).size(), gevonden);
    }

    // The formatter (main/texts) is where figures become text; everything else asks
    // it, whatever the file includes.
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

    // A file dialog made anywhere but through Bestandspaneel may be the desktop's,
    // in the desktop's language: every one is made there.
    void bestandspanelen()
    {
        const QRegularExpression zelfGemaakt(QStringLiteral(
            R"(new\s+QFileDialog\b|\bQFileDialog\s+\w+\s*[({;]|QFileDialog::(get\w+|saveFileContent)\s*\()"));
        QCOMPARE(zelfGemaakt.match(QStringLiteral("auto* d = new QFileDialog(venster);")).hasMatch(), true);
        QCOMPARE(zelfGemaakt.match(QStringLiteral("QFileDialog paneel(m_venster);")).hasMatch(), true);
        QCOMPARE(zelfGemaakt.match(QStringLiteral("QFileDialog::getExistingDirectory(o, t, s);")).hasMatch(), true);
        QCOMPARE(zelfGemaakt.match(QStringLiteral("QFileDialog* d = Bestandspaneel::nieuw(v);")).hasMatch(), false);

        const QString helper = QStringLiteral("controls/view/Bestandspaneel.cpp");
        bool helperGezien = false;
        QStringList fout;
        for (const auto& [naam, bron] : bronnen()) {
            const QStringList regels = bron.split(QLatin1Char('\n'));
            for (qsizetype i = 0; i < regels.size(); ++i) {
                if (!zelfGemaakt.match(regels[i]).hasMatch())
                    continue;
                if (naam == helper)
                    helperGezien = true;
                else
                    fout << naam + QLatin1Char(':') + QString::number(i + 1) + QStringLiteral(": ") + regels[i].trimmed();
            }
        }
        QVERIFY2(helperGezien, qPrintable(helper));
        QVERIFY2(fout.isEmpty(), qPrintable(QStringLiteral("a file dialog not made by Bestandspaneel:\n")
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

    // The check of file opens for writing, on small sources.
    void herkentSchrijven_data()
    {
        QTest::addColumn<QString>("naam");
        QTest::addColumn<QString>("bron");
        QTest::addColumn<int>("gevonden");
        const QString x = QStringLiteral("x.cpp");
        QTest::newRow("a file to write") << x << "f.open(QIODevice::WriteOnly);" << 1;
        QTest::newRow("a file to append to") << x << "if (!f.open(QIODevice::WriteOnly | QIODevice::Append))" << 1;
        QTest::newRow("a new file only") << x << "f.open(QIODevice::WriteOnly | QIODevice::NewOnly);" << 0;
        QTest::newRow("a descriptor to write") << x << "const int fd = ::open(naam, O_WRONLY | O_CREAT, 0644);" << 1;
        QTest::newRow("a new descriptor only") << x << "::open(naam, O_WRONLY | O_CREAT | O_EXCL, 0600);" << 0;
        QTest::newRow("its flags on the next line") << x << "g = ::open(naam,\n          O_WRONLY | O_APPEND);" << 1;
        QTest::newRow("a process's output by its path") << x << "p->setStandardOutputFile(pad, QIODevice::Append);" << 1;
        QTest::newRow("a C++ stream") << x << "std::ofstream uit(pad);" << 1;
        QTest::newRow("a C stream to append to") << x << "FILE* f = fopen(pad, \"a\");" << 1;
        QTest::newRow("a save file") << x << "QSaveFile f(pad);" << 1;
        QTest::newRow("a file to read") << x << "f.open(QIODevice::ReadOnly);" << 0;
        QTest::newRow("in a comment") << x << "// f.open(QIODevice::WriteOnly);" << 0;
        QTest::newRow("a reason in the statement") << x << "std::ofstream uit(pad,\n    std::ios::trunc); // schrijf-vrij: ours" << 0;
        QTest::newRow("a reason on the line") << x << "f.open(QIODevice::WriteOnly); // schrijf-vrij: a folder of our own" << 0;
        QTest::newRow("a reason above is not in the statement") << x << "// schrijf-vrij: ours\nf.open(QIODevice::WriteOnly);" << 1;
        QTest::newRow("the safe opener") << kSchrijver << "::open(n, O_WRONLY | O_APPEND | O_NOFOLLOW);" << 0;
    }

    void herkentSchrijven()
    {
        QFETCH(QString, naam);
        QFETCH(QString, bron);
        QFETCH(int, gevonden);
        QCOMPARE(schrijftOpen(naam, bron).size(), gevonden);
    }

    // A file the program writes is opened without waiting for a reader and
    // without following a link (main/platform/Schrijfplek), or made new; a
    // statement that opens one otherwise says why.
    void mainSchrijftVeilig()
    {
        QStringList fout;
        for (const auto& [naam, bron] : bronnen())
            for (const Vondst& v : schrijftOpen(naam, bron))
                fout << v.plek + QStringLiteral(": ") + v.regel;
        QVERIFY2(fout.isEmpty(),
                 qPrintable(QStringLiteral("opened to write outside the safe opener, without a reason (// schrijf-vrij: why):\n")
                            + fout.join(QLatin1Char('\n'))));
    }

    void herkentAppFilter_data()
    {
        QTest::addColumn<QString>("naam");
        QTest::addColumn<QString>("bron");
        QTest::addColumn<int>("gevonden");
        const QString x = QStringLiteral("x.cpp");
        QTest::newRow("qApp") << x << "qApp->installEventFilter(this);" << 1;
        QTest::newRow("the instance") << x << "QCoreApplication::instance()->installEventFilter(this);" << 1;
        QTest::newRow("the widgets' instance") << x << "QApplication::instance() -> installEventFilter(w);" << 1;
        QTest::newRow("a widget's filter") << x << "veld->installEventFilter(this);" << 0;
        QTest::newRow("taken off") << x << "qApp->removeEventFilter(this);" << 0;
        QTest::newRow("a reason on the line") << x << "qApp->installEventFilter(this); // app-filter: paints only" << 0;
        QTest::newRow("a reason above") << x << "// app-filter: paints only\nqApp->installEventFilter(this);" << 0;
        QTest::newRow("a reason two lines up is too far") << x << "// app-filter: paints only\n\nqApp->installEventFilter(this);" << 1;
        QTest::newRow("in a comment") << x << "// not qApp->installEventFilter(this)" << 0;
        QTest::newRow("the route") << kRoute << "qApp->installEventFilter(this);" << 0;
        QTest::newRow("a reason, and keys too")
            << x << "qApp->installEventFilter(this); // app-filter: presses\nif (e->type() == QEvent::KeyPress)" << 1;
        QTest::newRow("a shortcut override too")
            << x << "qApp->installEventFilter(this); // app-filter: presses\ncase QEvent::ShortcutOverride:" << 1;
        QTest::newRow("keys named in a comment") << x << "qApp->installEventFilter(this); // app-filter: no QEvent::KeyPress" << 0;
        QTest::newRow("keys in a file with no such filter") << x << "if (e->type() == QEvent::KeyPress)" << 0;
        QTest::newRow("the key filter takes keys") << kRoute << "qApp->installEventFilter(this);\ncase QEvent::KeyPress:" << 0;
    }

    void herkentAppFilter()
    {
        QFETCH(QString, naam);
        QFETCH(QString, bron);
        QFETCH(int, gevonden);
        QCOMPARE(appFilters(naam, bron).size(), gevonden);
    }

    // The key filter is the one filter on the whole application that sees keys:
    // one beside it would take them in an order that depends on when each came.
    // Another filter there (paints, presses) says why, and names no key event.
    void eenToetsroute()
    {
        QStringList fout;
        bool routeGezien = false;
        for (const auto& [naam, bron] : bronnen()) {
            if (naam == kRoute)
                routeGezien = kAppFilter.match(bron).hasMatch();
            for (const Vondst& v : appFilters(naam, bron))
                fout << v.plek + QStringLiteral(": ") + v.regel;
        }
        QVERIFY2(routeGezien, qPrintable(kRoute));
        QVERIFY2(fout.isEmpty(), qPrintable(QStringLiteral("a filter on the whole application, without a reason (// app-filter: why):\n")
                                             + fout.join(QLatin1Char('\n'))));
    }

    void herkentMotorSchrijfbaar_data()
    {
        QTest::addColumn<QString>("bron");
        QTest::addColumn<int>("gevonden");
        QTest::newRow("a reference") << "    Kaart(MotorStaat& motor, QWidget* ouder);" << 1;
        QTest::newRow("a member") << "    MotorStaat& m_motor;" << 1;
        QTest::newRow("a pointer") << "    MotorStaat* m_motor = nullptr;" << 1;
        QTest::newRow("a field of a struct") << "        MotorStaat &motor;" << 1;
        QTest::newRow("const") << "    const MotorStaat& m_motor;" << 0;
        QTest::newRow("a const pointer") << "    const MotorStaat* m = &motor;" << 0;
        QTest::newRow("the narrow interface") << "    Kaart(MotorBediening motor, QWidget* ouder);" << 0;
        QTest::newRow("declared only") << "class MotorStaat;" << 0;
        QTest::newRow("in a comment") << "    int x; // was MotorStaat& once" << 0;
    }

    void herkentMotorSchrijfbaar()
    {
        QFETCH(QString, bron);
        QFETCH(int, gevonden);
        QCOMPARE(motorSchrijfbaar(QStringLiteral("x.h"), bron).size(), gevonden);
    }

    // A view's header takes the engine's state const and its commands through
    // MotorBediening: a view that held it writable could change it past the writer.
    void viewsHoudenMotorConst()
    {
        int koppen = 0;
        QStringList fout;
        for (const auto& [naam, bron] : bronnen()) {
            if (!naam.contains(QLatin1String("/view/")) || !naam.endsWith(QLatin1String(".h")))
                continue;
            ++koppen;
            for (const Vondst& v : motorSchrijfbaar(naam, bron))
                fout << v.plek + QStringLiteral(": ") + v.regel;
        }
        QVERIFY2(koppen > 50, QN_BRONMAP);
        QVERIFY2(fout.isEmpty(), qPrintable(QStringLiteral("a view holds the engine's state writable:\n")
                                             + fout.join(QLatin1Char('\n'))));
    }
};

QN_TEST_MAIN(TstBronteksten)
} // namespace tst_bronteksten
#include "tst_bronteksten.moc"
