#include "kit/Leespijp.h"
#include "kit/NepServer.h"
#include "kit/StandIn.h"
#include "kit/TijdelijkThuis.h"
#include "platform/Bundel.h"
#include "platform/Meld.h"
#include "shell/services/MotorBeheer.h"

#include <QTest>

#include <csignal>
#include <unistd.h>

namespace tst_motorbeheer {

using namespace std::chrono_literals;
using Soort = MotorBeheer::Soort;

// A start can end in ok, bezet or fout. Most tests check that outcome together with the exact log
// lines, since the log tells apart paths that share an outcome.
class TstMotorBeheer : public QObject {
    Q_OBJECT

private:
    // Drawn anew for each test and row, so an engine or server that is still closing cannot
    // disturb the next one.
    quint16 m_poort = 0;

    // The wait for the engine's first answer: as long as a loaded machine may
    // take to start it, unless the test waits for that wait to run out.
    MotorBeheer::Tijden tijden(std::chrono::milliseconds wachtLimiet = std::chrono::milliseconds(ruimeWacht)) const
    {
        // Short intervals keep the tests quick. The wait for a first answer is the one a caller
        // may change, for rows in which that wait has to run out.
        MotorBeheer::Tijden t;
        t.poort = m_poort;
        t.wachtLimiet = wachtLimiet;
        t.pauze = 50ms;
        // stopDodNegeerder compares its measured time with this same 600 ms, so the two have to
        // change together.
        t.stopGrace = 600ms;
        t.gezondLimietMs = 300;
        t.waak = 50ms;
        return t;
    }

    // The scenario the launched stand-in reads from the TMPDIR it inherits.
    static void scenario(const QJsonObject& s) { QVERIFY(StandIn::schrijfScenario(QDir::tempPath(), s)); }

    // The outcome stays empty until the callback has come, which keeps "not finished" apart from
    // every real outcome.
    struct Start {
        std::optional<MotorBeheer::Uitkomst> uitkomst;
        int laden = 0; // calls just before a launch
    };

    // Beyond the engine's wait and the stop after it.
    static Start start(MotorBeheer& motor, int wachtMs = 2 * ruimeWacht)
    {
        Start s;
        // Both callbacks hold a reference to the local s. That is why a timeout ends the whole run
        // below: returning would leave a later callback writing to a variable that is gone.
        motor.start([&] { ++s.laden; },
                    [&](MotorBeheer::Uitkomst u) { s.uitkomst = u; });
        if (!QTest::qWaitFor([&] { return s.uitkomst.has_value(); }, wachtMs))
            qFatal("engine start never ended");
        return s;
    }

    static QStringList motorLog()
    {
        QFile f(Meld::logMap() + "/motor.log");
        // No log file gives an empty list, so the tests that expect no lines also accept that the
        // log was never made.
        if (!f.open(QIODevice::ReadOnly))
            return {};
        QStringList regels;
        for (const QByteArray& r : f.readAll().split('\n'))
            if (!r.isEmpty())
                regels << QString::fromUtf8(r).section("] ", 1);
        // Drops everything up to the first "] ", so a line "[stamp] motor draait" becomes "motor
        // draait" and compares without the time.
        return regels;
    }

private Q_SLOTS:
    // One root for all tests. ontbrekendeSpraakhulp is the one that moves it, and it puts it back.
    void initTestCase() { Bundel::zetWortel(QStringLiteral(QN_TEST_STAGE)); }

    void init()
    {
        m_poort = vrijePoort();
        QVERIFY(m_poort);
        // Otherwise as shipped, with the test controls.
        scenario({});
        // motorLog reads the whole file, so lines from an earlier test would break the exact
        // comparisons.
        QDir(Meld::logMap()).removeRecursively();
    }

    void eigenMotorWordtOvergenomen()
    {
        NepServer onze;
        QVERIFY(onze.luister(QHostAddress::LocalHost, m_poort));
        // The app name in this answer is how an engine of ours is recognised on the port.
        onze.zetAntwoord({200, R"({"app":"quillarn-chat"})"});
        MotorBeheer motor(tijden());
        const Start s = start(motor);
        QCOMPARE(s.uitkomst->soort, Soort::ok);
        // Nothing was launched: the listener that was already there is used as it is, and
        // MotorBeheer has no process for it.
        QCOMPARE(s.laden, 0);
        QVERIFY(!motor.proces());
        QVERIFY(motorLog().isEmpty());
        motor.stop();
        // The number of polls depends on timing, so at least one request is all that can be asked.
        QVERIFY(onze.verzoeken().size() >= 1);
    }

    void vreemdeLuisteraarWordtNietOvergenomen_data()
    {
        QTest::addColumn<bool>("alAanwezig"); // answers before the start, else only our launched stand-in does
        QTest::addColumn<bool>("eigenaarBekend");
        QTest::addColumn<QStringList>("log");
        // {p} and {u} are filled in by the test itself, since init draws the port after this table
        // has been built.
        const QString vreemd = "poort {p} hoort bij gebruiker {u}, niet overgenomen";
        QTest::newRow("another user's engine already answers") << true << true << QStringList{vreemd};
        QTest::newRow("owner cannot be told")
            << true << false << QStringList{"poort {p} hoort bij een onbekende eigenaar, niet overgenomen"};
        QTest::newRow("another user's answers while ours starts")
            << false << true << QStringList{"motor wordt gestart", vreemd};
    }

    void vreemdeLuisteraarWordtNietOvergenomen()
    {
        QFETCH(bool, alAanwezig);
        QFETCH(bool, eigenaarBekend);
        QFETCH(QStringList, log);
        // Any number other than our own user id will do; the user need not exist.
        const uint ander = ::getuid() + 1;
        NepServer vreemd;
        if (alAanwezig) {
            QVERIFY(vreemd.luister(QHostAddress::LocalHost, m_poort));
            vreemd.zetAntwoord({200, R"({"app":"quillarn-chat"})"});
        }
        MotorBeheer::Tijden t = tijden();
        // Replaces the lookup of who owns the port. An empty result stands for an owner that
        // cannot be found, which must be refused just like a foreign one.
        t.eigenaar = [=](int) { return eigenaarBekend ? std::optional<uint>(ander) : std::nullopt; };
        MotorBeheer motor(t);
        const Start s = start(motor);
        QCOMPARE(s.uitkomst->soort, Soort::bezet);
        QVERIFY(!motor.proces());
        QVERIFY(!motor.draait());
        log.replaceInStrings("{p}", QString::number(m_poort)).replaceInStrings("{u}", QString::number(ander));
        QCOMPARE(motorLog(), log);
        // In the last row an engine was launched before the refusal, and it must not be left
        // behind.
        QTRY_VERIFY_WITH_TIMEOUT(StandIn::kinderen() == 0, ruimeWacht);
    }

    // A second start while the first is under way would race it for the port.
    void eenStartTegelijk()
    {
        MotorBeheer motor(tijden());
        int tweedeLaden = 0, tweedeKlaar = 0;
        Start s;
        // start returns true when it takes the request and false when one is already under way.
        QVERIFY(motor.start([&] { ++s.laden; }, [&](MotorBeheer::Uitkomst u) { s.uitkomst = u; }));
        QVERIFY(!motor.start([&] { ++tweedeLaden; }, [&](MotorBeheer::Uitkomst) { ++tweedeKlaar; }));
        QTRY_VERIFY_WITH_TIMEOUT(s.uitkomst.has_value(), 2 * ruimeWacht);
        QCOMPARE(s.uitkomst->soort, Soort::ok);
        QCOMPARE(StandIn::kinderen(), 1);
        // The refused request must drop both its callbacks, even after the first start has
        // finished.
        QCOMPARE(tweedeLaden + tweedeKlaar, 0);
        // Once it is done, the next start is taken.
        QCOMPARE(start(motor).uitkomst->soort, Soort::ok);
        motor.stop();
    }

    // An engine of ours that holds the port without being our process is
    // taken over and watched: its end is reported like any other, once, and the
    // end of a start that lost the port to it is no request to restart.
    void overgenomenMotorBewaakt_data()
    {
        QTest::addColumn<bool>("alAanwezig"); // answers before the start, else it takes the port from ours
        QTest::newRow("answering before the start") << true;
        QTest::newRow("takes the port while ours starts") << false;
    }

    void overgenomenMotorBewaakt()
    {
        QFETCH(bool, alAanwezig);
        // Held in an optional so that the test can destroy the server halfway, which is how the
        // adopted engine comes to its end.
        std::optional<NepServer> onze(std::in_place);
        onze->zetAntwoord({200, R"({"app":"quillarn-chat"})"});
        if (alAanwezig)
            QVERIFY(onze->luister(QHostAddress::LocalHost, m_poort));
        else
            scenario({{"listen_after_ms", 400}});
        MotorBeheer motor(tijden());
        // A list rather than a flag, so that a second report of the same end would show.
        QList<int> gemeld;
        motor.bijEinde = [&](int c) { gemeld << c; };
        Start s;
        motor.start([&] { QVERIFY(onze->luister(QHostAddress::LocalHost, m_poort)); ++s.laden; },
                    [&](MotorBeheer::Uitkomst u) { s.uitkomst = u; });
        QTRY_VERIFY_WITH_TIMEOUT(s.uitkomst.has_value(), 2 * ruimeWacht);
        QCOMPARE(s.uitkomst->soort, Soort::ok);
        QCOMPARE(s.laden, alAanwezig ? 0 : 1);
        if (!alAanwezig)
            QTRY_VERIFY_WITH_TIMEOUT(motorLog().contains("motor verloor de poort aan een andere motor van ons; die wordt bewaakt"),
                                     ruimeWacht);
        // The process that lost the port has to be gone, while the supervisor still counts an
        // engine as running.
        QTRY_VERIFY_WITH_TIMEOUT(StandIn::kinderen() == 0, ruimeWacht);
        QVERIFY(motor.draait());
        // The end of our losing process is not an end of the engine, so nothing may have been
        // reported so far.
        QVERIFY(gemeld.isEmpty());

        onze.reset();
        // The adopted engine is not our child, so there is no exit code to read and a fixed one is
        // reported instead.
        QTRY_COMPARE_WITH_TIMEOUT(gemeld, QList<int>{MotorBeheer::onbekendeCode}, ruimeWacht);
        QVERIFY(!motor.draait());
        QCOMPARE(motorLog().constLast(), QStringLiteral("overgenomen motor gestopt"));
    }

    void ipv6BezetZonderStart()
    {
        NepServer ander;
        // Only the IPv6 loopback is taken, while the same port on IPv4 is free. That is enough to
        // refuse the start without a launch.
        QVERIFY(ander.luister(QHostAddress::LocalHostIPv6, m_poort));
        MotorBeheer motor(tijden());
        const Start s = start(motor);
        QCOMPARE(s.uitkomst->soort, Soort::bezet);
        QCOMPARE(s.laden, 0);
        // The listener is noticed without sending it a request.
        QVERIFY(ander.verzoeken().isEmpty());
        QVERIFY(motorLog().isEmpty());
    }

    void startEnStop()
    {
        MotorBeheer motor(tijden());
        const Start s = start(motor);
        QCOMPARE(s.uitkomst->soort, Soort::ok);
        QCOMPARE(s.laden, 1);
        QVERIFY(motor.draait());
        QVERIFY(motor.proces());
        QCOMPARE(motorLog(), (QStringList{"motor wordt gestart", "motor draait"}));

        bool gemeld = false;
        motor.bijEinde = [&](int) { gemeld = true; };
        // Taken before stop so that the process can still be asked for its state afterwards.
        const QProcess* p = motor.proces();
        motor.stop();
        QCOMPARE(p->state(), QProcess::NotRunning);
        // An end that was asked for is not reported; bijEinde is for ends nobody requested.
        QVERIFY(!gemeld);
        // A normal stop adds no line, so the log still has the two from the start.
        QCOMPARE(motorLog().size(), 2);
    }

    void mislukteStarts_data()
    {
        QTest::addColumn<QJsonObject>("scenario");
        QTest::addColumn<int>("soort");
        QTest::addColumn<QStringList>("log");
        // How long the supervisor waits for a first answer: an engine that ends
        // by itself must end within it, however slow the machine; one that
        // never answers waits it out.
        QTest::addColumn<int>("wachtMs");
        const QString gestart = "motor wordt gestart";
        // Exit code 75 during the start means the port is taken, so the outcome is bezet and no
        // failure is logged. Code 3 in the next row is an ordinary error and does get a line.
        QTest::newRow("exit 75 while starting")
            << QJsonObject{{"listen", false}, {"exit_at_start", QJsonObject{{"code", 75}, {"after_ms", 100}}}}
            << int(Soort::bezet) << QStringList{gestart} << ruimeWacht;
        QTest::newRow("exit 3 while starting")
            << QJsonObject{{"listen", false}, {"exit_at_start", QJsonObject{{"code", 3}, {"after_ms", 100}}}}
            << int(Soort::fout)
            << QStringList{gestart, "motor niet gestart: gestopt met code 3"} << ruimeWacht;
        QTest::newRow("never answers") << QJsonObject{{"listen", false}} << int(Soort::fout)
                                       << QStringList{gestart, "motor antwoordde niet binnen 90 s"} << 1500;
        // This engine also ignores SIGTERM, so it goes only when the stop runs out of patience and
        // kills it.
        QTest::newRow("never answers, ignores the stop")
            << QJsonObject{{"listen", false}, {"ignore_sigterm", true}} << int(Soort::fout)
            << QStringList{gestart, "motor antwoordde niet binnen 90 s"} << 1500;
    }

    void mislukteStarts()
    {
        QFETCH(QJsonObject, scenario);
        QFETCH(int, soort);
        QFETCH(QStringList, log);
        QFETCH(int, wachtMs);
        // The class name is needed because the fetched variable hides the function of the same
        // name.
        TstMotorBeheer::scenario(scenario);
        MotorBeheer motor(tijden(std::chrono::milliseconds(wachtMs)));
        bool gemeld = false;
        // Set before the start, so that an end during the start would be caught too.
        motor.bijEinde = [&](int) { gemeld = true; };
        const Start s = start(motor);
        QCOMPARE(int(s.uitkomst->soort), soort);
        // The kind of error is compared only for a failed start; a bezet row has no expectation
        // for it.
        if (s.uitkomst->soort == Soort::fout)
            QCOMPARE(s.uitkomst->fout, MotorBeheer::Fout::startNiet);
        QVERIFY(!motor.proces());
        QVERIFY(!motor.draait());
        QCOMPARE(motorLog(), log);
        // The given-up engine is gone and its end reaches nobody.
        QTRY_VERIFY_WITH_TIMEOUT(StandIn::kinderen() == 0, ruimeWacht);
        // Once its process object is gone, no end of it can come any more.
        QTRY_VERIFY(motor.findChildren<QProcess*>().isEmpty());
        QVERIFY(!gemeld);
    }

    void anderProgrammaAntwoordtTijdensWachten()
    {
        NepServer ander;
        QVERIFY(ander.luister(QHostAddress::LocalHost, m_poort));
        // Neither the status nor the body is that of an engine of ours. Such an answer does not
        // prevent the launch, as the log line below shows, but it does turn the outcome into
        // bezet.
        ander.zetAntwoord({404, R"({"error":"not here"})"});
        scenario({{"listen", false}});
        // The launched engine never listens, so a short limit saves waiting for it.
        MotorBeheer motor(tijden(800ms));
        const Start s = start(motor);
        QCOMPARE(s.uitkomst->soort, Soort::bezet);
        QCOMPARE(motorLog(), QStringList{"motor wordt gestart"});
    }

    void onverwachtEinde_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QStringList>("log");
        QTest::newRow("code 1") << 1 << QStringList{"motor wordt gestart", "motor draait", "motor onverwacht gestopt (code 1)"};
        // Code 75 is passed on to bijEinde like any other code, but the line about an unexpected
        // stop is left out.
        QTest::newRow("code 75") << 75 << QStringList{"motor wordt gestart", "motor draait"};
    }

    void onverwachtEinde()
    {
        QFETCH(int, code);
        QFETCH(QStringList, log);
        MotorBeheer motor(tijden());
        QCOMPARE(start(motor).uitkomst->soort, Soort::ok);
        // An optional tells "nothing reported yet" apart from a reported code of 0.
        std::optional<int> gemeld;
        motor.bijEinde = [&](int c) { gemeld = c; };
        StandIn::post(m_poort, "/_sim/exit", {{"code", code}});
        QTRY_VERIFY_WITH_TIMEOUT(gemeld.has_value(), ruimeWacht);
        QCOMPARE(*gemeld, code);
        QVERIFY(!motor.proces());
        QCOMPARE(motorLog(), log);
    }

    void stopDodNegeerder()
    {
        scenario({{"ignore_sigterm", true}});
        MotorBeheer motor(tijden());
        QCOMPARE(start(motor).uitkomst->soort, Soort::ok);
        const QProcess* p = motor.proces();
        QElapsedTimer klok;
        klok.start();
        motor.stop();
        // At least the full grace of 600 ms has to pass, which shows that the engine was given its
        // time before it was killed.
        QVERIFY(klok.elapsed() >= 600);
        QCOMPARE(p->state(), QProcess::NotRunning);
        // CrashExit is how QProcess reports a process ended by a signal, and the exit code then
        // holds the signal's number.
        QCOMPARE(p->exitStatus(), QProcess::CrashExit);
        QCOMPARE(p->exitCode(), SIGKILL);
    }

    void ontbrekendeSpraakhulp()
    {
        QTemporaryDir bundel;
        const QString libexec = bundel.path() + "/libexec/quillarn-chat";
        QVERIFY(QDir().mkpath(libexec));
        // Copies the engine alone. The speech helper beside it stays absent, so the bundle is
        // incomplete although the engine could run.
        QVERIFY(QFile::copy(QStringLiteral(QN_TEST_STAGE) + "/libexec/quillarn-chat/qn-motor", libexec + "/qn-motor"));
        Bundel::zetWortel(bundel.path());
        MotorBeheer motor(tijden());
        const Start s = start(motor);
        // Put back before the checks, because a failed check returns at once and would leave later
        // tests with a root that has been deleted.
        Bundel::zetWortel(QStringLiteral(QN_TEST_STAGE));
        QCOMPARE(s.uitkomst->soort, Soort::fout);
        QCOMPARE(s.uitkomst->fout, MotorBeheer::Fout::ontbreekt);
        // The missing file is found before any launch, and that gives one line in the log.
        QCOMPARE(s.laden, 0);
        QCOMPARE(motorLog().size(), 1);
    }

    void omgeving_data()
    {
        QTest::addColumn<QStringList>("eigen");
        QTest::addColumn<QStringList>("verwacht");
        // Expected in every row, whatever the caller's environment holds. The 8765 is the port the
        // test passes in.
        const QStringList vast = {"QN_ZELF=alles", "QN_VOORKANT_POORT=8765", "QN_HERKOMST_POORT=8765", "QN_LAN=1"};
        // QN_GEHEIM and EDITOR must not come through: variables outside the accepted set are
        // dropped, even with the engine's own prefix. Missing LANG and LC_ALL are filled in.
        QTest::newRow("no LANG") << QStringList{"HOME=/h", "PATH=/bin", "QN_GEHEIM=1", "EDITOR=vi"}
                                 << (QStringList{"HOME=/h", "PATH=/bin", "LANG=en_US.UTF-8", "LC_ALL=en_US.UTF-8"} + vast);
        QTest::newRow("Dutch LANG kept") << QStringList{"LANG=nl_NL.UTF-8", "USER=u", "LOGNAME=u", "SHELL=/bin/sh", "TMPDIR=/t"}
                                         << (QStringList{"LANG=nl_NL.UTF-8", "LC_ALL=en_US.UTF-8", "USER=u", "LOGNAME=u",
                                                         "SHELL=/bin/sh", "TMPDIR=/t"} + vast);
        // An LC_ALL that is already set is kept, and LANG is filled in beside it. DISPLAY is
        // dropped although the other session variables pass.
        QTest::newRow("desktop session") << QStringList{"XDG_RUNTIME_DIR=/r", "DBUS_SESSION_BUS_ADDRESS=unix:x", "DISPLAY=:0",
                                                        "XDG_DATA_HOME=/d", "LC_ALL=C"}
                                         << (QStringList{"XDG_RUNTIME_DIR=/r", "DBUS_SESSION_BUS_ADDRESS=unix:x",
                                                         "XDG_DATA_HOME=/d", "LANG=en_US.UTF-8", "LC_ALL=C"} + vast);
    }

    void omgeving()
    {
        QFETCH(QStringList, eigen);
        QFETCH(QStringList, verwacht);
        QProcessEnvironment e;
        // Splits at the first "=" only, so a value may contain that character itself.
        for (const QString& r : eigen)
            e.insert(r.section('=', 0, 0), r.section('=', 1));
        const QProcessEnvironment uit = MotorBeheer::motorOmgeving(e, 8765);
        QStringList zonderPaden;
        // These three depend on the bundle's place or on this process, so they are checked
        // separately below.
        for (const QString& n : uit.keys())
            if (n != "QN_SPRAAKHULP" && n != "QN_WEB_MAP" && n != "QN_NATIVE_OUDER")
                zonderPaden << n + "=" + uit.value(n);
        // Both lists are sorted, since the order of variables has no meaning.
        zonderPaden.sort();
        verwacht.sort();
        QCOMPARE(zonderPaden, verwacht);
        QVERIFY(uit.value("QN_SPRAAKHULP").endsWith("/libexec/quillarn-chat/qn-spraakhulp"));
        QVERIFY(uit.value("QN_WEB_MAP").endsWith("/share/quillarn-chat/app"));
        QCOMPARE(uit.value("QN_NATIVE_OUDER"), QString::number(QCoreApplication::applicationPid()));
    }

    void motorKrijgtDieOmgeving()
    {
        const QString dump = QDir::tempPath() + "/omgeving.json";
        scenario({{"dump_env", dump}});
        MotorBeheer motor(tijden());
        QCOMPARE(start(motor).uitkomst->soort, Soort::ok);
        motor.stop();
        QFile f(dump);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QJsonObject gezien = QJsonDocument::fromJson(f.readAll()).object();
        const QProcessEnvironment verwacht =
            MotorBeheer::motorOmgeving(QProcessEnvironment::systemEnvironment(), m_poort);
        // Each expected variable must have arrived with its value. Extra ones in the child would
        // not be noticed here.
        for (const QString& n : verwacht.keys())
            QCOMPARE(gezien.value(n).toString(), verwacht.value(n));
        // The one entry is the program itself: the engine gets its settings through the
        // environment, not through arguments.
        QCOMPARE(gezien.value("argv").toArray().size(), 1);
    }

    // The engine's output goes to a new regular voorkant.log: a pipe someone
    // reads or a link found there is set aside and gets none of it.
    void uitvoerlogPlek_data()
    {
        QTest::addColumn<bool>("link"); // else a pipe someone reads
        QTest::newRow("a pipe someone reads") << false;
        QTest::newRow("a link to a file elsewhere") << true;
    }

    void uitvoerlogPlek()
    {
        QFETCH(bool, link);
        QVERIFY(QDir().mkpath(Meld::logMap()));
        const QString pad = Meld::logMap() + "/voorkant.log";
        // Lies outside the log folder, so output written through the link would end up in a file
        // that is not ours.
        const QString doel = QDir::tempPath() + "/elders.txt";
        {
            QFile f(doel);
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write("van een ander\n");
        }
        // Exists in the pipe row alone. It is created in place and stays open during the run, so
        // anything written to the pipe would be seen.
        std::optional<Leespijp> lezer;
        if (link)
            QVERIFY(QFile::link(doel, pad));
        else
            QVERIFY(lezer.emplace(pad).gemaakt());
        MotorBeheer motor(tijden());
        QCOMPARE(start(motor).uitkomst->soort, Soort::ok);
        motor.stop();
        // isFile follows links and would accept one that points to a file, hence the second check.
        QVERIFY(QFileInfo(pad).isFile() && !QFileInfo(pad).isSymLink());
        QVERIFY(QFileInfo(pad).size() > 0);
        // What was found is renamed, not deleted. The System filter is needed because a directory
        // listing leaves out pipes without it.
        QCOMPARE(QDir(Meld::logMap()).entryList({"voorkant.log.opzij-*"}, QDir::AllEntries | QDir::System).size(), 1);
        QFile f(doel);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("van een ander\n"));
        if (lezer)
            QCOMPARE(lezer->gelezen(), QByteArray());
    }

    void logDraaitBovenDeGrens_data()
    {
        QTest::addColumn<qint64>("grootte");
        QTest::addColumn<bool>("gedraaid");
        // A log of exactly the limit is still appended to; it takes one byte more to rotate.
        QTest::newRow("at the limit") << MotorBeheer::logLimiet << false;
        QTest::newRow("one byte over") << MotorBeheer::logLimiet + 1 << true;
    }

    void logDraaitBovenDeGrens()
    {
        QFETCH(qint64, grootte);
        QFETCH(bool, gedraaid);
        QVERIFY(QDir().mkpath(Meld::logMap()));
        const QString pad = Meld::logMap() + "/motor.log";
        {
            QFile oud(pad + ".1");
            QVERIFY(oud.open(QIODevice::WriteOnly));
            oud.write("older generation\n");
            QFile f(pad);
            QVERIFY(f.open(QIODevice::WriteOnly));
            // Gives the file its size without writing the content, so the test stays quick
            // whatever the limit is.
            QVERIFY(f.resize(grootte));
        }
        MotorBeheer::log(QStringLiteral("regel"));
        // After rotating, the previous log has replaced the older generation and has its full
        // size. Otherwise the 17 bytes of "older generation" and its line feed are still there.
        QCOMPARE(QFileInfo(pad + ".1").size(), gedraaid ? grootte : qint64(17));
        // A rotated log starts again with just the one new line, well under 100 bytes; one that
        // was not rotated keeps its old size and grows.
        QCOMPARE(QFileInfo(pad).size() < 100, gedraaid);
    }
};

QN_TEST_MAIN(TstMotorBeheer)
} // namespace tst_motorbeheer
#include "tst_motorbeheer.moc"
