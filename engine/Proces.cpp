/*
 * Ends the process in one agreed way, dies by a signal on request, and writes the log lines.
 * Detached watcher threads share one Einde: the first to call vraag fixes the exit code, and wacht
 * hands it to the thread blocked there. blokkeerSignalen must run before other threads start,
 * since they inherit its mask and sigwait needs these signals blocked everywhere.
 */
#include "Proces.h"

#include "Scenario.h"

#include <QByteArray>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <pthread.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <thread>
#include <unistd.h>

namespace {

sigset_t eindsignalen()
{
    sigset_t s;
    sigemptyset(&s);
    sigaddset(&s, SIGTERM);
    sigaddset(&s, SIGINT);
    sigaddset(&s, SIGHUP);
    return s;
}

} // namespace

void meld(const QString& tekst)
{
    static std::mutex m;
    const QByteArray regel = QByteArrayLiteral("qn-motor: ") + tekst.toUtf8() + '\n';
    std::lock_guard lock(m);
    std::fwrite(regel.constData(), 1, size_t(regel.size()), stdout);
    std::fflush(stdout);
}

void Einde::vraag(int code, const QString& reden)
{
    {
        std::lock_guard lock(m_mutex);
        if (m_code)
            return;
        m_code = code;
    }
    // Outside the lock, so slow output never holds up wacht; only the thread that set the code
    // gets here.
    meld(reden + QStringLiteral("; ending with code ") + QString::number(code));
    m_cv.notify_all();
}

int Einde::wacht()
{
    std::unique_lock lock(m_mutex);
    // The predicate also covers a request made before this wait began, and spurious wakeups.
    m_cv.wait(lock, [this] { return m_code.has_value(); });
    return *m_code;
}

void blokkeerSignalen()
{
    const sigset_t s = eindsignalen();
    pthread_sigmask(SIG_BLOCK, &s, nullptr);
    std::signal(SIGPIPE, SIG_IGN);
}

void startSignaalwacht(Einde& einde, const Afstelling& afstelling)
{
    // The thread never returns, so both captured references must stay valid as long as the process
    // runs.
    std::thread([&einde, &afstelling] {
        const sigset_t s = eindsignalen();
        for (;;) {
            int signaal = 0;
            if (sigwait(&s, &signaal) != 0)
                continue;
            if (signaal == SIGTERM && afstelling.nu().negeerSigterm) {
                meld(QStringLiteral("SIGTERM ignored"));
                continue;
            }
            einde.vraag(0, signaal == SIGTERM  ? QStringLiteral("SIGTERM")
                           : signaal == SIGINT ? QStringLiteral("SIGINT")
                                               : QStringLiteral("SIGHUP"));
        }
    }).detach();
}

void startOuderwacht(Einde& einde, pid_t ouder, int elkeMs)
{
    std::thread([&einde, ouder, elkeMs] {
        for (;;) {
            // Signal 0 only tests whether the process exists. EPERM would mean that it does, so
            // only ESRCH counts.
            if (::kill(ouder, 0) == -1 && errno == ESRCH) {
                einde.vraag(0, QStringLiteral("parent process %1 is gone").arg(ouder));
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(elkeMs));
        }
    }).detach();
}

void naVertraging(int ms, std::function<void()> werk)
{
    std::thread([ms, werk = std::move(werk)] {
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
        werk();
    }).detach();
}

void crashMet(int signaal)
{
    // Not dumpable also stops a core_pattern pipe (systemd-coredump) from collecting one.
    ::prctl(PR_SET_DUMPABLE, 0);
    const rlimit geenKern{0, 0};
    ::setrlimit(RLIMIT_CORE, &geenKern);
    std::signal(signaal, SIG_DFL);
    sigset_t s;
    sigemptyset(&s);
    sigaddset(&s, signaal);
    pthread_sigmask(SIG_UNBLOCK, &s, nullptr);
    // Death by a signal flushes no stdio buffers, so pending log lines go out first.
    std::fflush(stdout);
    ::raise(signaal);
    // A signal whose default is to be ignored leaves us here.
    std::_Exit(128 + signaal);
}
