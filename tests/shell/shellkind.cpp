// Runs the given steps in order as if it were the app, for example
//   qn-shellkind start schrijf "[app] hallo" stop
// so tests can watch a real start(), a crash or an uncaught exception from outside.
#include "platform/Meld.h"
#include "platform/Platform.h"
#include "shell/services/Crashwacht.h"
#include "shell/services/MotorBeheer.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QStringList>
#include <QTimer>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <stdexcept>
#include <thread>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace proef {
struct Fout {};
} // namespace proef

namespace {

volatile int g_teller = 0;

// Fifty real frames between main and the throw.
[[gnu::noinline]] void diep(int n)
{
    if (n == 0)
        throw std::runtime_error("vijftig diep");
    diep(n - 1);
    g_teller = g_teller + 1; // no tail call, so every level keeps its frame
}

} // namespace

int main(int argc, char** argv)
{
    // Crashing is the point here; leave no core files behind.
    const rlimit geen{0, 0};
    setrlimit(RLIMIT_CORE, &geen);

    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationVersion(QStringLiteral("9.8.7"));
    const QStringList stappen = app.arguments().mid(1);
    QDateTime voorStart, naStart;
    for (qsizetype i = 0; i < stappen.size(); ++i) {
        const QString& stap = stappen.at(i);
        if (stap == QLatin1String("start")) {
            voorStart = QDateTime::currentDateTime();
            Crashwacht::start();
            naStart = QDateTime::currentDateTime();
            const int vlaggen = fcntl(Crashwacht::logFd(), F_GETFD);
            std::printf("vorig=%d pid=%lld cloexec=%d\n", int(Crashwacht::vorigeKeerOnverwacht()),
                        static_cast<long long>(getpid()), int(vlaggen >= 0 && (vlaggen & FD_CLOEXEC)));
            std::fflush(stdout);
        } else if (stap == QLatin1String("schrijf")) {
            Meld::schrijf(stappen.value(++i));
        } else if (stap == QLatin1String("stop")) {
            Crashwacht::stop();
        } else if (stap == QLatin1String("logs")) {
            // How many descriptors this process holds on the app log.
            const QString log = QFileInfo(Meld::logPad()).canonicalFilePath();
            int open = 0;
            const QDir fds(QStringLiteral("/proc/self/fd"));
            for (const QFileInfo& fd : fds.entryInfoList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot))
                open += !log.isEmpty() && fd.symLinkTarget() == log;
            std::printf("logs=%d\n", open);
            std::fflush(stdout);
        } else if (stap == QLatin1String("rapport-plek")) {
            // What another program left where this run's report goes (at each name a
            // second start() may have stamped it with): "pijp", a pipe nobody reads,
            // or "link:<file>", a link to that file.
            const QString soort = stappen.value(++i);
            for (QDateTime t = voorStart.addMSecs(-voorStart.time().msec()); t <= naStart; t = t.addSecs(1)) {
                const QString naam = Meld::logMap() + QStringLiteral("/Quillarn Chat-")
                    + QLocale::c().toString(t, QStringLiteral("yyyy-MM-dd-HHmmss")) + QLatin1Char('-')
                    + QString::number(getpid()) + QStringLiteral(".txt");
                const bool gemaakt = soort == QLatin1String("pijp")
                    ? mkfifo(QFile::encodeName(naam).constData(), 0600) == 0
                    : QFile::link(soort.section(QLatin1Char(':'), 1), naam);
                if (!gemaakt)
                    return 3;
            }
        } else if (stap == QLatin1String("motorlog")) {
            MotorBeheer::log(stappen.value(++i));
        } else if (stap == QLatin1String("vast")) {
            // The signal comes while the main thread waits in a call it only
            // restarts (opening a pipe nobody writes), never reaching the event loop.
            Platform::beeindigNetjesBijSignaal(std::chrono::seconds(1));
            const int nr = stappen.value(++i).toInt();
            const QByteArray pijp = QFile::encodeName(QDir::tempPath() + QStringLiteral("/vast"));
            if (mkfifo(pijp.constData(), 0600) != 0)
                return 3;
            std::thread([nr] {
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
                ::kill(::getpid(), nr);
            }).detach();
            const int fd = ::open(pijp.constData(), O_RDONLY | O_CLOEXEC);
            std::printf("open=%d\n", fd);
            return 4;
        } else if (stap == QLatin1String("signaal")) {
            raise(stappen.value(++i).toInt());
        } else if (stap == QLatin1String("netjes")) {
            // The quit path: the signal arrives with the event loop running.
            Platform::beeindigNetjesBijSignaal();
            const int nr = stappen.value(++i).toInt();
            QTimer::singleShot(0, &app, [nr] { raise(nr); });
            QObject::connect(&app, &QCoreApplication::aboutToQuit, [] { std::printf("afsluitstappen=1\n"); });
            const int code = app.exec();
            std::printf("uit=%d\n", code);
            std::fflush(stdout);
        } else if (stap == QLatin1String("gooi-std")) {
            throw std::runtime_error("kapot");
        } else if (stap == QLatin1String("gooi-eigen")) {
            throw proef::Fout{};
        } else if (stap == QLatin1String("gooi-diep")) {
            diep(50);
        } else {
            return 2;
        }
    }
    return 0;
}
