#pragma once

#include "kit/Pijp.h"

#include <QByteArray>
#include <QString>

#include <atomic>
#include <mutex>
#include <thread>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

// A named pipe with a reader waiting at its other end, which keeps what is
// written into it. Opening one to write waits for a reader, without end when
// there is none: a log must be set aside unwritten. With the reader here, a
// test of a program that does write into it sees the bytes instead of hanging.
class Leespijp {
public:
    explicit Leespijp(const QString& pad)
        : m_greep(pad)
    {
        if (!m_greep.gemaakt())
            return;
        m_draad = std::thread([this] {
            const int fd = ::open(m_greep.via(), O_RDONLY | O_CLOEXEC);
            if (fd < 0)
                return;
            // A writer may keep its end open for good: the reader stops when told.
            for (;;) {
                pollfd p{fd, POLLIN, 0};
                const int klaar = ::poll(&p, 1, 20);
                char buf[4096];
                const ssize_t n = klaar > 0 ? ::read(fd, buf, sizeof buf) : 0;
                if (n > 0) {
                    const std::lock_guard slot(m_slot);
                    m_gelezen.append(buf, n);
                    continue;
                }
                if ((klaar > 0 && n <= 0) || m_stop)
                    break;
            }
            ::close(fd);
        });
    }
    ~Leespijp() { gelezen(); }
    Leespijp(const Leespijp&) = delete;
    Leespijp& operator=(const Leespijp&) = delete;

    bool gemaakt() const { return m_draad.joinable(); }
    // What was written into the pipe; ends the reader.
    QByteArray gelezen()
    {
        if (m_draad.joinable()) {
            m_stop = true;
            // A writer of our own lets a reader still waiting in its open go on.
            const int fd = ::open(m_greep.via(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            m_draad.join();
            if (fd >= 0)
                ::close(fd);
        }
        const std::lock_guard slot(m_slot);
        return m_gelezen;
    }

private:
    PijpGreep m_greep;
    std::thread m_draad;
    std::atomic<bool> m_stop{false};
    std::mutex m_slot;
    QByteArray m_gelezen;
};
