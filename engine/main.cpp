// qn-motor, the stand-in engine: answers the front end's requests on
// 127.0.0.1, streams events and plays show-calling lines, so the front end can
// be built, run and tested without the real engine.

#include "Configuratie.h"
#include "Gebeurtenissen.h"
#include "Motorserver.h"
#include "Niveaustroom.h"
#include "Praatsimulator.h"
#include "Proces.h"
#include "Scenario.h"
#include "Toestand.h"
#include "Verzoeklog.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace {

constexpr int poortStandaard = 8765;
constexpr int codeBezet = 75;    // the front end restarts or reports "busy" on this one
constexpr int codeGebruik = 64;  // EX_USAGE
constexpr int codeScenario = 78; // EX_CONFIG

std::optional<int> leesPoort(const QString& tekst)
{
    bool ok = false;
    const int p = tekst.toInt(&ok);
    if (!ok || p < 1 || p > 65535)
        return std::nullopt;
    return p;
}

bool schrijfOmgeving(const QString& pad, int argc, char** argv)
{
    QJsonObject o;
    for (char** e = environ; e && *e; ++e) {
        const QString regel = QString::fromLocal8Bit(*e);
        const qsizetype is = regel.indexOf(u'=');
        if (is > 0)
            o.insert(regel.left(is), regel.mid(is + 1));
    }
    QJsonArray args;
    for (int i = 0; i < argc; ++i)
        args.append(QString::fromLocal8Bit(argv[i]));
    o.insert(QStringLiteral("argv"), args);
    QString fout;
    if (!schrijfAtomisch(pad, QJsonDocument(o).toJson(QJsonDocument::Indented), fout)) {
        meld(QStringLiteral("cannot write the environment to ") + pad + QStringLiteral(": ") + fout);
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    // Before any thread exists, so every thread inherits the mask.
    blokkeerSignalen();

    std::optional<int> poort = poortStandaard;
    if (qEnvironmentVariableIsSet("QN_VOORKANT_POORT"))
        poort = leesPoort(qEnvironmentVariable("QN_VOORKANT_POORT"));
    for (int i = 1; i < argc; ++i) {
        const QString arg = QString::fromLocal8Bit(argv[i]);
        if (arg == QLatin1String("--port") && i + 1 < argc) {
            poort = leesPoort(QString::fromLocal8Bit(argv[++i]));
        } else {
            std::fprintf(stderr, "usage: qn-motor [--port N]\n"
                                 "  port also from QN_VOORKANT_POORT (default 8765); "
                                 "behaviour for tests from $TMPDIR/qn-standin.json\n");
            return arg == QLatin1String("--help") ? 0 : codeGebruik;
        }
    }
    if (!poort) {
        meld(QStringLiteral("no valid port given"));
        return codeGebruik;
    }

    Scenario scenario;
    QString scenariofout;
    QStringList waarschuwingen;
    if (!Scenario::lees(Scenario::pad(), scenario, scenariofout, waarschuwingen)) {
        meld(scenariofout);
        return codeScenario;
    }
    if (QFile::exists(Scenario::pad()))
        meld(QStringLiteral("scenario from ") + Scenario::pad());
    for (const QString& w : waarschuwingen)
        meld(w);
    if (scenario.sim)
        meld(QStringLiteral("test controls under /_sim/ are on"));
    if (!scenario.omgevingNaar.isEmpty())
        schrijfOmgeving(scenario.omgevingNaar, argc, argv);

    meld(QStringLiteral("starting, pid %1, port %2").arg(::getpid()).arg(*poort));

    Einde einde;
    if (const auto u = scenario.uitgangBijStart) {
        naVertraging(u->naMs, [&einde, code = u->waarde] {
            einde.vraag(code, QStringLiteral("exit_at_start"));
        });
    }
    if (const auto c = scenario.crashSignaal) {
        naVertraging(c->naMs, [signaal = c->waarde] {
            meld(QStringLiteral("raising signal %1").arg(signaal));
            crashMet(signaal);
        });
    }

    Afstelling afstelling(scenario);
    startSignaalwacht(einde, afstelling);
    if (qEnvironmentVariableIsSet("QN_NATIVE_OUDER")) {
        bool ok = false;
        const qint64 ouder = qEnvironmentVariable("QN_NATIVE_OUDER").toLongLong(&ok);
        if (ok && ouder > 1)
            startOuderwacht(einde, pid_t(ouder));
        else
            meld(QStringLiteral("ignoring QN_NATIVE_OUDER, not a process id"));
    }

    Configuratie configuratie(Configuratie::standaardMap(), scenario.demo);
    QStringList meldingen;
    configuratie.laad(meldingen);
    if (scenario.zonderKanalen)
        configuratie.zetSprekersOpzij();
    for (const QString& m : meldingen)
        meld(m);
    meld(QStringLiteral("settings in ") + configuratie.bestand());

    Gebeurtenissen gebeurtenissen;
    Toestand toestand(configuratie, gebeurtenissen);
    Niveaustroom niveaus(toestand, afstelling);
    Verzoeklog log;
    Praatsimulator simulator(toestand, afstelling, scenario.zaad);
    const auto klaar = [&toestand] {
        toestand.klaarMetLaden();
        meld(QStringLiteral("engine ready"));
    };
    // Without a loading time, ready before we listen: a thread started now
    // could still lag behind the first stream, which would then see a ready
    // event no test asked for.
    toestand.zetLaadMs(scenario.laadMs);
    if (scenario.laadMs == 0)
        klaar();
    else
        naVertraging(scenario.laadMs, klaar);
    simulator.start();

    Motorserver server({toestand, gebeurtenissen, niveaus, afstelling, log, simulator, einde,
                        qEnvironmentVariable("QN_WEB_MAP")});
    std::thread([&, luisterNaMs = scenario.luisterNaMs, luisteren = scenario.luisteren, p = *poort] {
        if (!luisteren) {
            meld(QStringLiteral("not listening, as the scenario asks"));
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(luisterNaMs));
        if (!server.bind(p)) {
            einde.vraag(codeBezet, QStringLiteral("port %1 on 127.0.0.1 is taken").arg(p));
            return;
        }
        meld(QStringLiteral("listening on http://127.0.0.1:%1").arg(p));
        server.luister();
    }).detach();

    const int code = einde.wacht();

    // Open streams end first, then answers being written may finish. Idle
    // keep-alive connections are not waited for, nor anything else: settings
    // are written as they change, so there is nothing left to save, and
    // destructors must not run under the server's threads.
    gebeurtenissen.sluitAlle();
    niveaus.sluitAlle();
    server.stop();
    server.wachtTotStil(std::chrono::seconds(2));
    std::fflush(stdout);
    std::fflush(stderr);
    std::_Exit(code);
}
