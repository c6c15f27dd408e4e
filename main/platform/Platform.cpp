#include "platform/Platform.h"

#include "platform/BewegingVoorkeur.h"

#include <QCoreApplication>
#include <QSocketNotifier>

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

void opSignaal(int)
{
    const char c = 1;
    // Only a write: the event loop does the rest.
    [[maybe_unused]] const auto n = ::write(g_signaalPijp[1], &c, 1);
}

} // namespace

void beeindigNetjesBijSignaal()
{
    if (g_signaalPijp[0] >= 0 || ::pipe2(g_signaalPijp, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    auto* melder = new QSocketNotifier(g_signaalPijp[0], QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(melder, &QSocketNotifier::activated, melder, [] {
        char c;
        while (::read(g_signaalPijp[0], &c, 1) > 0) {
        }
        QCoreApplication::quit();
    });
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
