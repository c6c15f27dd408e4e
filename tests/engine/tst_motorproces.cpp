#include "kit/StandIn.h"
#include "kit/TijdelijkThuis.h"

#include <QRegularExpression>
#include <QScopeGuard>
#include <QTcpServer>
#include <QTest>

#include <csignal>

namespace tst_motorproces {

namespace {

// Running, and not only a zombie no one has reaped yet.
bool leeft(pid_t pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    // No stat file means that the pid no longer exists.
    if (!stat.open(QIODevice::ReadOnly))
        return false;
    const QByteArray regel = stat.readAll();
    // The line reads like "812 (some (odd) name) S 1 ...". The name may hold spaces and brackets,
    // so the state letter is found from the last bracket: two places further, here S.
    const qsizetype na = regel.lastIndexOf(')');
    // A line too short to hold a state counts as X, dead, and so as not running.
    const char toestand = na >= 0 && na + 2 < regel.size() ? regel.at(na + 2) : 'X';
    return toestand != 'Z' && toestand != 'X';
}

} // namespace

// The stand-in as a process: what the supervisor relies on when it starts,
// probes and stops the engine.
class TstMotorproces : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Each row after the first changes one thing about the health answer: the app name, the status
    // or the delay. The other columns keep the values of "ours".
    void gezondheid_data()
    {
        QTest::addColumn<QJsonObject>("scenario");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("app");
        QTest::addColumn<int>("vertragingMs");
        QTest::newRow("ours") << QJsonObject{} << 200 << "quillarn-chat" << 0;
        QTest::newRow("another app") << QJsonObject{{"health_app", "iets-anders"}} << 200 << "iets-anders" << 0;
        QTest::newRow("unavailable") << QJsonObject{{"health_status", 503}} << 503 << "quillarn-chat" << 0;
        QTest::newRow("slow") << QJsonObject{{"health_delay_ms", 300}} << 200 << "quillarn-chat" << 300;
    }

    void gezondheid()
    {
        QFETCH(QJsonObject, scenario);
        QFETCH(int, status);
        QFETCH(QString, app);
        QFETCH(int, vertragingMs);

        StandIn motor;
        motor.zetScenario(scenario);
        QVERIFY(motor.start());
        QElapsedTimer klok;
        klok.start();
        const StandIn::Antwoord a = motor.get("/health");
        // Only a lower bound is checked; an upper bound would fail on a busy machine. For "slow"
        // the answer may not come before 300 ms.
        QVERIFY(klok.elapsed() >= vertragingMs);
        QCOMPARE(a.status, status);
        QCOMPARE(a.header("Content-Type"), QByteArray("application/json"));
        const QJsonObject o = a.json();
        // QJsonObject returns its keys sorted, so this compares the full set: a missing field and
        // an extra one both fail.
        QCOMPARE(o.keys(), QStringList({"app", "pid", "version"}));
        QCOMPARE(o.value("app").toString(), app);
        // Shows that the answer comes from the very process the kit started.
        QCOMPARE(o.value("pid").toInteger(), motor.pid());
        QVERIFY(!o.value("version").toString().isEmpty());
    }

    void gezondheidTijdensHetDraaienWijzigen()
    {
        StandIn motor;
        QVERIFY(motor.start());
        QCOMPARE(motor.post("/_sim/set", QJsonObject{{"health_app", "vreemd"}, {"health_status", 404}}).status, 200);
        const StandIn::Antwoord a = motor.get("/health");
        QCOMPARE(a.status, 404);
        QCOMPARE(a.json().value("app").toString(), "vreemd");
    }

    void alleenIPv4Loopback()
    {
        StandIn motor;
        QVERIFY(motor.start());
        // An answer over IPv4 first, so that the failed IPv6 connection below cannot be due to an
        // engine that is not up yet.
        QCOMPARE(motor.get("/health").status, 200);
        // The supervisor takes anything accepting on [::1] at the port for another program.
        QTcpSocket v6;
        v6.connectToHost(QHostAddress::LocalHostIPv6, motor.poort());
        QVERIFY(!v6.waitForConnected(1000));
    }

    void bezettePoortGeeft75_data()
    {
        QTest::addColumn<bool>("doorMotor");
        QTest::newRow("another engine") << true;
        QTest::newRow("another program") << false;
    }

    void bezettePoortGeeft75()
    {
        QFETCH(bool, doorMotor);
        StandIn eerste;
        QTcpServer ander;
        quint16 poort = 0;
        if (doorMotor) {
            QVERIFY(eerste.start());
            poort = eerste.poort();
        } else {
            // Port 0 lets the system pick a free port, which serverPort() then tells.
            QVERIFY(ander.listen(QHostAddress::LocalHost, 0));
            poort = ander.serverPort();
        }
        StandIn tweede;
        tweede.zetPoort(poort);
        QVERIFY(tweede.startZonderWachten());
        QVERIFY(tweede.wachtOpEinde(5000));
        QCOMPARE(tweede.exitStatus(), QProcess::NormalExit);
        QCOMPARE(tweede.exitCode(), 75);
        // The engine that came first must not suffer from the failed second start.
        if (doorMotor)
            QCOMPARE(eerste.get("/health").status, 200);
    }

    void sigtermBeeindigtOokMetOpenStroom()
    {
        StandIn motor;
        QVERIFY(motor.start());
        RuweStroom stroom(motor.poort());
        QVERIFY(stroom.open());
        // With the greeting received, the stream is really open when SIGTERM arrives.
        QVERIFY(stroom.wachtOpAantal(5));
        // start() leaves an idle keep-alive connection too; neither may hold the exit up.
        QVERIFY(motor.stop(3000));
        // Code 0 with a normal exit means the process handled the signal and left by itself; death
        // by an unhandled SIGTERM would be reported as CrashExit.
        QCOMPARE(motor.exitStatus(), QProcess::NormalExit);
        QCOMPARE(motor.exitCode(), 0);
        QVERIFY(stroom.wachtOpEinde(1000));
    }

    void sigtermNegeren()
    {
        StandIn motor;
        motor.zetScenario({{"ignore_sigterm", true}});
        QVERIFY(motor.start());
        motor.stuurSignaal(SIGTERM);
        // Signals arrive in their own time. Without waiting for this line, the checks below could
        // pass before the engine had seen the signal at all.
        QVERIFY(motor.wachtOpUitvoer("SIGTERM ignored", 2000));
        QCOMPARE(motor.get("/health").status, 200);
        QVERIFY(motor.draait());

        // Makes the engine listen to SIGTERM again, so that stop() can end it, and shows that the
        // setting can change while it runs.
        QCOMPARE(motor.post("/_sim/set", QJsonObject{{"ignore_sigterm", false}}).status, 200);
        QVERIFY(motor.stop(3000));
        QCOMPARE(motor.exitCode(), 0);
    }

    void eindigtAlsOuderWegIs()
    {
        QProcess ouder;
        ouder.start("sleep", {"30"});
        QVERIFY(ouder.waitForStarted());
        StandIn motor;
        // A sleep process plays the parent, so it can be killed while the test lives on. Its pid
        // is known only once it has started, hence the order.
        motor.zetVariabele("QN_NATIVE_OUDER", QString::number(ouder.processId()));
        QVERIFY(motor.start());
        QVERIFY(motor.draait());

        ouder.kill();
        // Also reaps the process; until then its pid would live on as a zombie.
        QVERIFY(ouder.waitForFinished());
        QVERIFY(motor.wachtOpEinde(3000));
        QCOMPARE(motor.exitStatus(), QProcess::NormalExit);
        QCOMPARE(motor.exitCode(), 0);
    }

    // The kit names the test process as the engine's parent: a test killed
    // before it could stop its stand-in leaves none running.
    void standInGaatMetZijnTest()
    {
        QProcess kind;
        kind.start(QCoreApplication::applicationDirPath() + "/qn-standinkind");
        QVERIFY(kind.waitForStarted());
        QVERIFY(QTest::qWaitFor([&] { return kind.canReadLine() || kind.state() == QProcess::NotRunning; }, ruimeWacht));
        // A line "pid=812 poort=40123" gives 812 and 40123; the anchors refuse extra text around
        // them.
        const auto m = QRegularExpression("^pid=(\\d+) poort=(\\d+)$").match(QString::fromLatin1(kind.readLine().trimmed()));
        QVERIFY(m.hasMatch());
        const pid_t motor = pid_t(m.captured(1).toLongLong());
        const quint16 poort = quint16(m.captured(2).toUInt());
        const auto opruimen = qScopeGuard([motor] {
            if (leeft(motor))
                ::kill(motor, SIGKILL);
        });
        QVERIFY(leeft(motor));

        // QProcess::kill() sends SIGKILL, so the helper cannot run a destructor or any other
        // clean-up.
        kind.kill();
        QVERIFY(kind.waitForFinished());
        QTRY_VERIFY_WITH_TIMEOUT(!leeft(motor), ruimeWacht);
        QTcpServer vrij;
        // The port must be free again as well, or a next start on it would fail.
        QVERIFY(vrij.listen(QHostAddress::LocalHost, poort));
    }

    // The code column means nothing for a crash: the 0 in that row is never compared.
    void eindeVolgensScenario_data()
    {
        QTest::addColumn<QJsonObject>("scenario");
        QTest::addColumn<bool>("crash");
        QTest::addColumn<int>("code");
        QTest::newRow("exit at once") << QJsonObject{{"exit_at_start", QJsonObject{{"code", 3}}}} << false << 3;
        QTest::newRow("exit 75 after binding")
            << QJsonObject{{"exit_at_start", QJsonObject{{"code", 75}, {"after_ms", 200}}}} << false << 75;
        QTest::newRow("exit without listening")
            << QJsonObject{{"listen", false}, {"exit_at_start", QJsonObject{{"code", 5}, {"after_ms", 50}}}} << false << 5;
        QTest::newRow("crash") << QJsonObject{{"crash_signal", QJsonObject{{"signal", SIGABRT}, {"after_ms", 50}}}}
                               << true << 0;
        // A test that believes it set something must not pass by accident.
        QTest::newRow("unusable scenario") << QJsonObject{{"health_status", "hoog"}} << false << 78;
    }

    void eindeVolgensScenario()
    {
        QFETCH(QJsonObject, scenario);
        QFETCH(bool, crash);
        QFETCH(int, code);
        StandIn motor;
        motor.zetScenario(scenario);
        QVERIFY(motor.startZonderWachten());
        QVERIFY(motor.wachtOpEinde(5000));
        QCOMPARE(motor.exitStatus(), crash ? QProcess::CrashExit : QProcess::NormalExit);
        // Qt gives a meaningful exit code only after a normal exit.
        if (!crash)
            QCOMPARE(motor.exitCode(), code);
    }

    void eindeOpVerzoek()
    {
        StandIn motor;
        QVERIFY(motor.start());
        // The answer has to come through complete before the process goes. Code 42 cannot be
        // mistaken for the 0 of an ordinary stop.
        const StandIn::Antwoord a = motor.post("/_sim/exit", QJsonObject{{"code", 42}});
        QCOMPARE(a.status, 200);
        QCOMPARE(a.json().value("ok"), QJsonValue(true));
        QVERIFY(motor.wachtOpEinde(3000));
        QCOMPARE(motor.exitCode(), 42);
    }

    void luisteren_data()
    {
        QTest::addColumn<QJsonObject>("scenario");
        QTest::addColumn<bool>("antwoordtLater");
        QTest::newRow("never") << QJsonObject{{"listen", false}} << false;
        // The 400 ms leave room for the request that must still fail, sent right after the
        // "starting" line.
        QTest::newRow("after a while") << QJsonObject{{"listen_after_ms", 400}} << true;
    }

    void luisteren()
    {
        QFETCH(QJsonObject, scenario);
        QFETCH(bool, antwoordtLater);
        StandIn motor;
        motor.zetScenario(scenario);
        QVERIFY(motor.startZonderWachten());
        QVERIFY(motor.wachtOpUitvoer("starting", 3000));
        // Status 0 stands for no HTTP answer at all.
        QCOMPARE(motor.get("/health").status, 0);
        if (antwoordtLater) {
            QVERIFY(motor.wachtOpAntwoord(3000));
        } else {
            QVERIFY(motor.wachtOpUitvoer("not listening", 3000));
            // Asked again after the engine says it will not listen, so that the silence is not
            // just a slow start.
            QCOMPARE(motor.get("/health").status, 0);
            QVERIFY(motor.draait());
        }
        QVERIFY(motor.stop(3000));
        QCOMPARE(motor.exitCode(), 0);
    }

    void omgevingNaarBestand()
    {
        StandIn motor;
        const QString pad = motor.map() + "/omgeving.json";
        motor.zetScenario({{"dump_env", pad}});
        motor.zetVariabele("QN_WEB_MAP", "/nergens");
        // The file is read directly after this, so the engine must have written it before start()
        // returns.
        QVERIFY(motor.start());

        QFile f(pad);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QJsonObject o = QJsonDocument::fromJson(f.readAll()).object();
        // take() also removes the key, which leaves just the environment in the object for the
        // comparison as a whole.
        QCOMPARE(o.take("argv").toArray(), QJsonArray{StandIn::programma()});
        // Exactly what was passed, nothing more.
        QJsonObject verwacht;
        const QProcessEnvironment env = motor.omgeving();
        for (const QString& k : env.keys())
            verwacht.insert(k, env.value(k));
        QCOMPARE(o, verwacht);
        // The comparison above would also hold if the kit passed no port at all, so the port is
        // checked by itself.
        QCOMPARE(o.value("QN_VOORKANT_POORT").toString(), QString::number(motor.poort()));
    }
};

QN_TEST_MAIN(TstMotorproces)
} // namespace tst_motorproces
#include "tst_motorproces.moc"
