#include "platform/Wekker.h"

#include <QSocketNotifier>

#include <sys/timerfd.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

Wekker::Wekker(std::function<void()> wek, QObject* ouder)
    : QObject(ouder)
    , m_wek(std::move(wek))
{
    m_fd = timerfd_create(CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC);
    if (m_fd >= 0) {
        m_melder = new QSocketNotifier(qintptr(m_fd), QSocketNotifier::Read, this);
        connect(m_melder, &QSocketNotifier::activated, this, [this] {
            std::uint64_t keer = 0;
            // Drained so the notifier rests until the next wake.
            if (::read(m_fd, &keer, sizeof keer) == sizeof keer)
                gaf();
        });
    } else {
        m_reserve.setSingleShot(true);
        m_reserve.setTimerType(Qt::PreciseTimer);
        connect(&m_reserve, &QTimer::timeout, this, [this] { gaf(); });
    }
}

Wekker::~Wekker()
{
    delete m_melder;
    if (m_fd >= 0)
        ::close(m_fd);
}

void Wekker::over(double ms)
{
    m_actief = true;
    if (m_fd < 0) {
        m_reserve.start(int(std::ceil(std::max(0.0, ms))));
        return;
    }
    // A zero time would disarm the timer: the earliest wake is one nanosecond on.
    const auto ns = std::max<std::int64_t>(1, std::int64_t(ms * 1e6));
    itimerspec t{};
    t.it_value.tv_sec = time_t(ns / 1'000'000'000);
    t.it_value.tv_nsec = long(ns % 1'000'000'000);
    timerfd_settime(m_fd, 0, &t, nullptr);
}

void Wekker::stop()
{
    m_actief = false;
    if (m_fd < 0) {
        m_reserve.stop();
        return;
    }
    const itimerspec uit{};
    timerfd_settime(m_fd, 0, &uit, nullptr);
    // A wake already due but not yet read is dropped too.
    std::uint64_t keer = 0;
    (void)::read(m_fd, &keer, sizeof keer);
}

void Wekker::gaf()
{
    if (!m_actief)
        return;
    m_actief = false;
    if (m_wek)
        m_wek();
}
