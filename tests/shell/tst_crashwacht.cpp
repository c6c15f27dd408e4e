/*
 * Tests crash handling from outside: draaiKind() runs a child program with a list of steps, and
 * the tests judge its exit status, the values it reported and the files it left behind. A child is
 * needed because most steps end in a signal or an abort that would take the test down too. The run
 * marker, the logs and the crash reports sit at fixed places shared by all rows, so init() clears
 * them first. The choice of the latest report is tested in this process, on files with set ages.
 */
#include "Kind.h"
#include "kit/Leespijp.h"
#include "kit/TijdelijkThuis.h"
#include "platform/Instellingen.h"
#include "platform/Meld.h"
#include "shell/services/Crashwacht.h"

#include <QTest>

#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tst_crashwacht {

namespace {

const QString kMelding = QStringLiteral("[app] vorige keer onverwacht gestopt");

// A missing file and an empty one both give an empty string, so callers that care about the
// difference check existence themselves.
QString lees(const QString& pad)
{
    QFile f(pad);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// A failed QVERIFY in a helper returns from the helper only. The test is marked failed, but the
// caller carries on.
void schrijf(const QString& pad, const QByteArray& inhoud)
{
    QDir().mkpath(QFileInfo(pad).path());
    QFile f(pad);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(inhoud);
}

// The run marker: start() writes it with the process id and a stop removes it, so finding one at
// the next start means that the last run did not stop properly.
QString markeerPad()
{
    return Instellingen::map() + QStringLiteral("/app-draait");
}

bool heeftMelding(const QString& log)
{
    // \Q and \E make the brackets in the notice literal, and the multiline option lets the pattern
    // match one whole line anywhere in the log.
    static const QRegularExpression regel(
        QStringLiteral("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d \\Q%1\\E$").arg(kMelding),
        QRegularExpression::MultilineOption);
    return regel.match(log).hasMatch();
}

// The one report a crashed child with this pid left in the log folder.
QString rapportVan(const QString& pid)
{
    // The process id comes right after the six digits of the time, so a child with id 4242 matches
    // names ending in "-4242.txt". No match and several matches both give an empty string, which
    // callers treat as a failure.
    const QRegularExpression naam(QStringLiteral("^Quillarn Chat-\\d{4}-\\d\\d-\\d\\d-\\d{6}-%1\\.txt$").arg(pid));
    const QStringList alle = QDir(Meld::logMap()).entryList(QDir::Files);
    const QStringList treffers = alle.filter(naam);
    return treffers.size() == 1 ? treffers.first() : QString();
}

// Builds the exact line, newline included, that is expected in both the app log and the report. It
// holds the report's file name without the folder, and takes the signal's description from the
// system instead of a fixed text.
QString crashRegel(int nr, const QString& rapport)
{
    return QStringLiteral("[app] CRASH: signaal %1 (%2), zie het crashrapport %3\n")
        .arg(nr)
        .arg(QString::fromLocal8Bit(strsignal(nr)), rapport);
}

} // namespace

class TstCrashwacht : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        // A marker left by an earlier row would make the next child report an unexpected stop that
        // is not its own.
        QDir(Instellingen::map()).removeRecursively();
        QDir(Meld::logMap()).removeRecursively();
    }

    void looptijdMarker_data()
    {
        QTest::addColumn<bool>("markerVooraf");
        QTest::addColumn<bool>("logVooraf");
        QTest::addColumn<bool>("melding");
        QTest::newRow("after a clean stop") << false << true << false;
        QTest::newRow("marker left behind") << true << true << true;
        // The notice goes out before the log is opened, so a first log never holds it.
        QTest::newRow("marker left behind, no log yet") << true << false << false;
    }

    void looptijdMarker()
    {
        QFETCH(bool, markerVooraf);
        QFETCH(bool, logVooraf);
        QFETCH(bool, melding);
        if (markerVooraf)
            schrijf(markeerPad(), "4242\n");
        if (logVooraf)
            schrijf(Meld::logPad(), "oud\n");

        const Kind kind = draaiKind({"start", "stop"});
        QVERIFY(kind.klaar);
        QCOMPARE(kind.code, 0);
        // "vorig" follows the marker alone. In the third row the child reports 1 although the
        // notice does not reach the log.
        QCOMPARE(kind.waarde("vorig"), markerVooraf ? QStringLiteral("1") : QStringLiteral("0"));
        QVERIFY(QFileInfo::exists(Meld::logPad()));
        QCOMPARE(heeftMelding(lees(Meld::logPad())), melding);
        QVERIFY(!QFileInfo::exists(markeerPad()));
    }

    // The child exits normally with code 0 but without the stop step, so the marker must survive:
    // leaving the process is not enough to clear it.
    void zonderStopBlijftMarker()
    {
        const Kind eerste = draaiKind({"start"});
        QVERIFY(eerste.klaar);
        QCOMPARE(eerste.code, 0);
        QCOMPARE(eerste.waarde("vorig"), QStringLiteral("0"));
        QCOMPARE(lees(markeerPad()), eerste.waarde("pid") + QLatin1Char('\n'));
        // Written atomically: no temporary file stays beside it.
        QCOMPARE(QDir(Instellingen::map()).entryList(QDir::Files), QStringList{QStringLiteral("app-draait")});

        // The second child finds the first one's marker. The log already exists from the first
        // run, so this time the notice does land in it.
        const Kind tweede = draaiKind({"start", "stop"});
        QCOMPARE(tweede.waarde("vorig"), QStringLiteral("1"));
        QVERIFY(heeftMelding(lees(Meld::logPad())));
    }

    // A second start() in one process keeps what the first set up: one
    // descriptor on the log, and the run marker it finds is its own.
    void tweedeStart_data()
    {
        QTest::addColumn<QStringList>("stappen");
        QTest::newRow("twice") << QStringList{"start", "start", "logs"};
        QTest::newRow("again after a stop") << QStringList{"start", "stop", "start", "logs"};
    }

    void tweedeStart()
    {
        QFETCH(QStringList, stappen);
        const Kind kind = draaiKind(stappen);
        QVERIFY(kind.klaar);
        QCOMPARE(kind.code, 0);
        // One value per start. The second must be 0 as well, or the process would take its own
        // marker for that of a crashed run.
        QCOMPARE(kind.waarden("vorig"), (QStringList{"0", "0"}));
        QCOMPARE(kind.waarde("logs"), QStringLiteral("1"));
        // Holds for the row with a stop in between too: the stop removes the marker and the second
        // start has to write it again.
        QCOMPARE(lees(markeerPad()), kind.waarde("pid") + QLatin1Char('\n'));
        QVERIFY(!heeftMelding(lees(Meld::logPad())));
    }

    void signaal_data()
    {
        QTest::addColumn<int>("nr");
        QTest::newRow("SIGSEGV") << int(SIGSEGV);
        QTest::newRow("SIGBUS") << int(SIGBUS);
        QTest::newRow("SIGILL") << int(SIGILL);
        QTest::newRow("SIGFPE") << int(SIGFPE);
        QTest::newRow("SIGABRT") << int(SIGABRT);
        QTest::newRow("SIGTRAP") << int(SIGTRAP);
    }

    void signaal()
    {
        QFETCH(int, nr);
        const Kind kind = draaiKind({"start", "signaal", QString::number(nr)});
        QVERIFY(kind.klaar);
        // The process must really die of the signal after the handler has done its work, so that
        // whoever started it sees a crash with that signal's number and not a normal exit.
        QCOMPARE(kind.status, QProcess::CrashExit);
        QCOMPARE(kind.code, nr);

        const QString pid = kind.waarde("pid");
        const QString rapport = rapportVan(pid);
        QVERIFY2(!rapport.isEmpty(), qPrintable(QDir(Meld::logMap()).entryList().join(", ")));
        const QString regel = crashRegel(nr, rapport);
        // No stamp: the handler only writes what start() prepared.
        QCOMPARE(lees(Meld::logPad()), regel);
        // The marker has to survive the crash, since it is what lets the next start give its
        // notice.
        QVERIFY(QFileInfo::exists(markeerPad()));

        const QString inhoud = lees(Meld::logMap() + QLatin1Char('/') + rapport);
        const QString kop = QStringLiteral("Crashrapport van Quillarn Chat\nProgramma: %1\nVersie: 9.8.7\nProces: %2\nGestart: ")
                                .arg(QFileInfo(QCoreApplication::applicationDirPath() + "/qn-shellkind").canonicalFilePath(), pid);
        QVERIFY2(inhoud.startsWith(kop), qPrintable(inhoud));
        // The newline in front makes sure that the crash line starts a line of its own in the
        // report.
        QVERIFY(inhoud.contains(QLatin1Char('\n') + regel));
        const auto tijd = QRegularExpression(QStringLiteral("^Gecrasht: (\\d+) \\(seconden sinds 1970\\)$"),
                                             QRegularExpression::MultilineOption).match(inhoud);
        QVERIFY2(tijd.hasMatch(), qPrintable(inhoud));
        // A minute of slack covers the time between the crash in the child and this check.
        QVERIFY(qAbs(tijd.captured(1).toLongLong() - QDateTime::currentSecsSinceEpoch()) <= 60);
        // Takes everything after the heading. If the heading is missing the result is empty, so
        // the check below fails as well.
        const QString stapel = inhoud.section(QStringLiteral("Aanroepstapel:\n"), 1);
        QVERIFY2(stapel.contains(QStringLiteral("qn-shellkind")), qPrintable(inhoud));

        // Our own report is what the diagnostics file will pick.
        QCOMPARE(Crashwacht::laatsteCrashrapport().value_or(QStringLiteral("<none>")),
                 Meld::logMap() + QLatin1Char('/') + rapport);
    }

    // What another program may leave where a log goes: a pipe nobody reads
    // (opening it to write would wait for good), a pipe someone reads, or a link
    // to a file elsewhere. Each is set aside unwritten, a new log takes its
    // place, and the app log says where the old one went.
    void logPlek_data()
    {
        QTest::addColumn<QString>("naam"); // in the log folder
        QTest::addColumn<QStringList>("stappen");
        QTest::addColumn<QString>("regel"); // what the new log holds
        QTest::addColumn<QString>("soort");
        // Three kinds of obstacle for two logs give six rows. The engine log is matched from "]
        // hallo" on, so whatever is put in front of the text there does not matter.
        for (const QString soort : {"pijp", "leespijp", "link"}) {
            QTest::addRow("app log, %s", qPrintable(soort))
                << "quillarn.log" << QStringList{"start", "schrijf", "[app] hallo"} << "[app] hallo" << soort;
            QTest::addRow("engine log, %s", qPrintable(soort))
                << "motor.log" << QStringList{"start", "motorlog", "hallo"} << "] hallo" << soort;
        }
    }

    void logPlek()
    {
        QFETCH(QString, naam);
        QFETCH(QStringList, stappen);
        QFETCH(QString, regel);
        QFETCH(QString, soort);
        QDir().mkpath(Meld::logMap());
        const QString pad = Meld::logMap() + QLatin1Char('/') + naam;
        const QString doel = QDir::tempPath() + "/elders.txt";
        schrijf(doel, "van een ander\n");
        // Filled only for the pipe that has a reader. It is declared out here so that the reader
        // lives on through the child's run and can be asked afterwards what it received.
        std::optional<Leespijp> lezer;
        if (soort == "pijp")
            QCOMPARE(::mkfifo(QFile::encodeName(pad).constData(), 0600), 0);
        else if (soort == "leespijp")
            QVERIFY(lezer.emplace(pad).gemaakt());
        else
            QVERIFY(QFile::link(doel, pad));

        const Kind kind = draaiKind(stappen);
        QVERIFY(kind.klaar);
        QCOMPARE(kind.code, 0);
        const QFileInfo log(pad);
        // isFile() follows links and would also accept a link to the file elsewhere, so the link
        // has to be ruled out separately.
        QVERIFY(log.isFile() && !log.isSymLink());
        QVERIFY2(lees(pad).contains(regel), qPrintable(lees(pad)));
        // QDir::System is needed because a pipe is not listed as an ordinary file; without it the
        // pipe rows would find nothing set aside.
        const QStringList opzij = QDir(Meld::logMap()).entryList({naam + ".opzij-*"}, QDir::AllEntries | QDir::System);
        QCOMPARE(opzij.size(), 1);
        const QFileInfo weg(Meld::logMap() + QLatin1Char('/') + opzij.first());
        // In the link row the link itself must have been moved, not a copy of what it points to.
        QCOMPARE(weg.isSymLink(), soort == "link");
        QCOMPARE(lees(doel), QStringLiteral("van een ander\n"));
        // The reader would have seen anything written before the pipe was set aside, so this must
        // be empty.
        if (lezer)
            QCOMPARE(lezer->gelezen(), QByteArray());
        // Read from the app log in the engine log's rows too: that is where the move is reported,
        // whichever log was in the way.
        QVERIFY2(lees(Meld::logPad()).contains(pad + " was geen gewoon bestand; opzijgezet als " + weg.filePath()),
                 qPrintable(lees(Meld::logPad())));
    }

    // The same where this run's crash report goes: the handler writes a new
    // report and neither waits on the pipe nor writes through the link.
    void rapportPlek_data()
    {
        QTest::addColumn<QString>("soort");
        QTest::newRow("a pipe nobody reads") << "pijp";
        QTest::newRow("a link to a file elsewhere") << "link";
    }

    void rapportPlek()
    {
        QFETCH(QString, soort);
        const QString doel = QDir::tempPath() + "/elders.txt";
        schrijf(doel, "van een ander\n");
        // The report's name contains the child's own process id, so the test cannot put the
        // obstacle there beforehand. The child does it itself, between its start and the signal.
        const Kind kind = draaiKind({"start", "rapport-plek", soort == "pijp" ? soort : "link:" + doel, "signaal",
                                     QString::number(SIGSEGV)});
        QVERIFY(kind.klaar);
        QCOMPARE(kind.status, QProcess::CrashExit);
        QCOMPARE(kind.code, int(SIGSEGV));
        const QString pid = kind.waarde("pid");
        QStringList rapporten;
        // The pattern ends in ".txt", which leaves out the item set aside, as its name goes on
        // with ".opzij-". QDir::Files also lists links to files, so a link still in the report's
        // place is skipped by hand.
        for (const QFileInfo& f : QDir(Meld::logMap()).entryInfoList({"Quillarn Chat-*-" + pid + ".txt"}, QDir::Files))
            if (!f.isSymLink())
                rapporten << f.filePath();
        QCOMPARE(rapporten.size(), 1);
        QVERIFY(lees(rapporten.first()).startsWith("Crashrapport van Quillarn Chat\n"));
        const QFileInfo weg(rapporten.first() + ".opzij-" + pid);
        // exists() follows a link and is false when the target is gone, so a link is accepted by
        // itself.
        QVERIFY(weg.exists() || weg.isSymLink());
        QCOMPARE(weg.isSymLink(), soort == "link");
        QCOMPARE(lees(doel), QStringLiteral("van een ander\n"));
        const QString log = lees(Meld::logPad());
        QVERIFY2(log.contains(rapporten.first() + " was er al; opzijgezet als " + weg.filePath() + "\n"), qPrintable(log));
        // The line of the crash comes first, whatever happens to the report.
        QVERIFY(log.startsWith("[app] CRASH: signaal " + QString::number(SIGSEGV)));
    }

    // A signal to end that comes while the main thread is stuck in a call the
    // handler only restarts still ends the program, as it would without the handler.
    void signaalBijVastProgramma()
    {
        // Compare eindeBijSignaal(), where the same signal ends in a normal exit with code 0. Here
        // the event loop cannot run, so the program has to die of the signal itself.
        const Kind kind = draaiKind({"vast", QString::number(SIGTERM)});
        QVERIFY(kind.klaar);
        QCOMPARE(kind.status, QProcess::CrashExit);
        QCOMPARE(kind.code, int(SIGTERM));
    }

    void eindeBijSignaal_data()
    {
        QTest::addColumn<int>("nr");
        QTest::newRow("SIGTERM") << int(SIGTERM);
        QTest::newRow("SIGINT") << int(SIGINT);
        QTest::newRow("SIGHUP") << int(SIGHUP);
    }

    void eindeBijSignaal()
    {
        // Each ends through the event loop, so the quit steps run.
        QFETCH(int, nr);
        const Kind kind = draaiKind({"netjes", QString::number(nr)});
        QVERIFY(kind.klaar);
        // The signal's default action would show as a crash exit with the signal's number, so a
        // normal exit with code 0 shows that the program closed in its own way.
        QCOMPARE(kind.status, QProcess::NormalExit);
        QCOMPARE(kind.code, 0);
        QCOMPARE(kind.waarde("afsluitstappen"), QStringLiteral("1"));
        QCOMPARE(kind.waarde("uit"), QStringLiteral("0"));
    }

    void uitzondering_data()
    {
        QTest::addColumn<QString>("stap");
        QTest::addColumn<QString>("kop");
        QTest::addColumn<int>("frames"); // 0: some, at most 30
        QTest::newRow("std::exception") << "gooi-std" << "std::runtime_error: kapot" << 0;
        // An exception without a reason still gets its type and the colon. The pattern below is
        // anchored at the line's end, so nothing may follow the space.
        QTest::newRow("no reason") << "gooi-eigen" << "proef::Fout: " << 0;
        QTest::newRow("deep stack cut at 30") << "gooi-diep" << "std::runtime_error: vijftig diep" << 30;
    }

    void uitzondering()
    {
        QFETCH(QString, stap);
        QFETCH(QString, kop);
        QFETCH(int, frames);
        const Kind kind = draaiKind({"start", stap});
        QVERIFY(kind.klaar);
        // The exception ends as an abort, which the signal handler also records.
        QCOMPARE(kind.status, QProcess::CrashExit);
        QCOMPARE(kind.code, int(SIGABRT));

        const QString log = lees(Meld::logPad());
        // The crash line must be the very last in the log, after the exception and its stack.
        QVERIFY(log.endsWith(crashRegel(SIGABRT, rapportVan(kind.waarde("pid")))));
        // Dropping the final newline first keeps split() from adding an empty last entry, which
        // would be taken for the signal line below.
        QStringList regels = log.chopped(1).split(QLatin1Char('\n'));
        // The least possible is three lines: the exception, one stack frame and the signal. What
        // remains after the first and last are removed are the frames, so the deep row has 32
        // lines of which 30 are counted.
        QVERIFY2(regels.size() >= 3, qPrintable(log));
        const QString eerste = regels.takeFirst();
        regels.removeLast(); // the signal line
        // Unlike the signal line, this one does carry a time stamp.
        QVERIFY2(QRegularExpression(QStringLiteral("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d \\[app\\] CRASH: \\Q%1\\E$").arg(kop))
                     .match(eerste).hasMatch(),
                 qPrintable(eerste));
        if (frames)
            QCOMPARE(regels.size(), frames);
        else
            QVERIFY(regels.size() >= 1 && regels.size() <= 30);
        QVERIFY2(regels.filter(QStringLiteral("qn-shellkind")).size() >= 1, qPrintable(log));
    }

    void oudeRapportenOpgeruimd_data()
    {
        QTest::addColumn<QString>("naam");
        QTest::addColumn<int>("dagen");
        QTest::addColumn<bool>("blijft");
        // Age is judged by the file's modification time: this row and the next have the same name,
        // yet 31 days goes and 29 stays. The other rows are just as old as the first but must stay
        // because of their names.
        QTest::newRow("old report") << "Quillarn Chat-2020-01-02-030405-123.txt" << 31 << false;
        QTest::newRow("young report") << "Quillarn Chat-2020-01-02-030405-123.txt" << 29 << true;
        QTest::newRow("another program's report") << "qn-motor-2020-01-02-030405-123.txt" << 31 << true;
        QTest::newRow("foreign text") << "Quillarn Chat-notities.txt" << 31 << true;
        QTest::newRow("name continues") << "Quillarn Chat-2020-01-02-030405-123.txt.bak" << 31 << true;
        QTest::newRow("the log") << "quillarn.log" << 31 << true;
    }

    void oudeRapportenOpgeruimd()
    {
        QFETCH(QString, naam);
        QFETCH(int, dagen);
        QFETCH(bool, blijft);
        const QString pad = Meld::logMap() + QLatin1Char('/') + naam;
        schrijf(pad, "rapport\n");
        {
            // Set after writing, as a write would renew the time. The scope closes the file before
            // the child starts.
            QFile f(pad);
            QVERIFY(f.open(QIODevice::ReadWrite));
            QVERIFY(f.setFileTime(QDateTime::currentDateTime().addDays(-dagen), QFileDevice::FileModificationTime));
        }

        const Kind kind = draaiKind({"start", "stop"});
        QVERIFY(kind.klaar);
        QCOMPARE(kind.code, 0);
        QCOMPARE(QFileInfo::exists(pad), blijft);
    }

    void linkNaarRapportNietGevolgd()
    {
        // An old report outside the log folder, and a link to it named like one of ours.
        QTemporaryDir elders;
        const QString doel = elders.filePath("Quillarn Chat-2020-01-02-030405-7.txt");
        schrijf(doel, "rapport\n");
        {
            QFile f(doel);
            QVERIFY(f.open(QIODevice::ReadWrite));
            // Well past the age at which reports are removed, so a cleanup that looked through the
            // link would count it as old and could delete it.
            QVERIFY(f.setFileTime(QDateTime::currentDateTime().addDays(-40), QFileDevice::FileModificationTime));
        }
        QDir().mkpath(Meld::logMap());
        const QString link = Meld::logMap() + "/Quillarn Chat-2020-01-02-030405-8.txt";
        QVERIFY(QFile::link(doel, link));

        const Kind kind = draaiKind({"start", "stop"});
        QVERIFY(kind.klaar);
        QCOMPARE(kind.code, 0);
        QVERIFY(QFileInfo(link).isSymLink());
        QCOMPARE(lees(doel), QStringLiteral("rapport\n"));
    }

    void laatsteCrashrapport_data()
    {
        QTest::addColumn<QList<QPair<QString, int>>>("bestanden"); // name, age in seconds
        // An empty name means that no report is expected.
        QTest::addColumn<QString>("verwacht");
        constexpr int uur = 3600;
        constexpr int dag = 24 * uur;
        using Lijst = QList<QPair<QString, int>>;
        QTest::newRow("newest listed last") << Lijst{{"Quillarn Chat-a.txt", 2 * dag}, {"Quillarn Chat-b.txt", uur}}
                                            << "Quillarn Chat-b.txt";
        QTest::newRow("newest listed first") << Lijst{{"Quillarn Chat-a.txt", uur}, {"Quillarn Chat-b.txt", 2 * dag}}
                                             << "Quillarn Chat-a.txt";
        QTest::newRow("all three programs") << Lijst{{"Quillarn Native-x.txt", 3 * uur}, {"qn-motor-y.txt", uur},
                                                     {"Quillarn Chat-z.txt", 2 * uur}}
                                            << "qn-motor-y.txt";
        // Six of these files are only ten seconds old, far newer than the expected one of two
        // days. They must lose on extension, letter case or prefix, and the last two on age.
        QTest::newRow("others ignored") << Lijst{{"Quillarn Chat-geldig.txt", 2 * dag},
                                                {"Quillarn Chat-macos.ips", 10},
                                                {"Quillarn Chat-groot.TXT", 10},
                                                {"Ander programma.txt", 10},
                                                {"quillarn chat-klein.txt", 10},
                                                {"quillarn.log", 10},
                                                {"Quillarn Chat-oud.txt", 31 * dag},
                                                {"Quillarn Chat-jaar.txt", 365 * dag}}
                                        << "Quillarn Chat-geldig.txt";
        // With equal times the later file does not replace the first, so a report has to be
        // strictly newer to win.
        QTest::newRow("same date: first listed") << Lijst{{"Quillarn Chat-1.txt", uur}, {"Quillarn Chat-2.txt", uur}}
                                                 << "Quillarn Chat-1.txt";
        QTest::newRow("none young enough") << Lijst{{"Quillarn Chat-oud.txt", 31 * dag}, {"Ander.txt", 10}} << "";
        // No files means that schrijf() is not called, so the folder removed by init() stays
        // absent during the search.
        QTest::newRow("no log folder") << Lijst{} << "";
    }

    void laatsteCrashrapport()
    {
        using Lijst = QList<QPair<QString, int>>;
        QFETCH(Lijst, bestanden);
        QFETCH(QString, verwacht);
        // Taken once for all files. With a fresh time for each one, two files of the same age
        // would differ slightly and the equal-date row would no longer test a tie.
        const QDateTime nu = QDateTime::currentDateTime();
        for (const auto& [naam, leeftijd] : bestanden) {
            const QString pad = Meld::logMap() + QLatin1Char('/') + naam;
            schrijf(pad, "rapport\n");
            QFile f(pad);
            QVERIFY(f.open(QIODevice::ReadWrite));
            QVERIFY(f.setFileTime(nu.addSecs(-leeftijd), QFileDevice::FileModificationTime));
        }

        // Both sides turn "no report" into the same visible text, so a failure shows what was
        // found instead of comparing empty values.
        QCOMPARE(Crashwacht::laatsteCrashrapport().value_or(QStringLiteral("<none>")),
                 verwacht.isEmpty() ? QStringLiteral("<none>") : Meld::logMap() + QLatin1Char('/') + verwacht);
    }
};

QN_TEST_MAIN(TstCrashwacht)
} // namespace tst_crashwacht
#include "tst_crashwacht.moc"
