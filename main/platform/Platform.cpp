#include "platform/Platform.h"

#include "platform/BewegingVoorkeur.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <algorithm>
#include <atomic>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace Platform {

void automatischeVenstertabsUit() {}

void beginProcesActiviteit(const QString&) {}

void vraagMicrofoonToegangAlsOnbepaald() {}

bool minderBeweging()
{
    const QByteArray w = qgetenv("QN_MINDER_BEWEGING").trimmed().toLower();
    if (!w.isEmpty())
        return w == "1" || w == "true" || w == "yes";
    const BewegingVoorkeur* desktop = BewegingVoorkeur::gedeeld();
    return desktop && desktop->minder();
}

namespace {

int g_signaalPijp[2] = {-1, -1};
// The signal that asked to end, until the event loop took the request; 0 before.
std::atomic<int> g_gevraagd{0};
std::atomic<int> g_uiterlijkS{10};

void opSignaal(int nr)
{
    const char c = 1;
    // Only a write: the event loop does the rest.
    [[maybe_unused]] const auto n = ::write(g_signaalPijp[1], &c, 1);
    // A main thread stuck in a call the signal only restarts never gets there:
    // after the bound the signal ends the program as it would without us.
    int geen = 0;
    if (g_gevraagd.compare_exchange_strong(geen, nr))
        ::alarm(unsigned(g_uiterlijkS.load()));
}

void opWekker(int)
{
    const int nr = g_gevraagd.load();
    if (nr <= 0)
        return;
    struct sigaction standaard {};
    standaard.sa_handler = SIG_DFL;
    sigemptyset(&standaard.sa_mask);
    ::sigaction(nr, &standaard, nullptr);
    ::raise(nr);
}

} // namespace

void beeindigNetjesBijSignaal(std::chrono::seconds uiterlijk)
{
    if (g_signaalPijp[0] >= 0 || ::pipe2(g_signaalPijp, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    g_uiterlijkS = int(std::max<std::chrono::seconds::rep>(1, uiterlijk.count()));
    auto* melder = new QSocketNotifier(g_signaalPijp[0], QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(melder, &QSocketNotifier::activated, melder, [] {
        char c;
        while (::read(g_signaalPijp[0], &c, 1) > 0) {
        }
        // Taken: the quit steps may take their time now.
        ::alarm(0);
        g_gevraagd = -1;
        QCoreApplication::quit();
    });
    struct sigaction wekker {};
    wekker.sa_handler = opWekker;
    sigemptyset(&wekker.sa_mask);
    ::sigaction(SIGALRM, &wekker, nullptr);
    struct sigaction actie {};
    actie.sa_handler = opSignaal;
    sigemptyset(&actie.sa_mask);
    actie.sa_flags = SA_RESTART;
    ::sigaction(SIGTERM, &actie, nullptr);
    ::sigaction(SIGINT, &actie, nullptr);
    // A closed terminal or a session ending: also a request to quit, not a kill.
    ::sigaction(SIGHUP, &actie, nullptr);
}

} // namespace Platform
