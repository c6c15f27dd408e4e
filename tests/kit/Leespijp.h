#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

#include <atomic>
#include <mutex>
#include <thread>

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

// A named pipe with a reader waiting at its other end, which keeps what is
// written into it. Opening one to write waits for a reader, without end when
// there is none: a log must be set aside unwritten. With the reader here, a
// test of a program that does write into it sees the bytes instead of hanging.
// The pipe is reached through a handle on it, not by its name, so a program
// that moves it aside neither fools the reader nor keeps it waiting.
class Leespijp {
public:
    explicit Leespijp(const QString& pad)
    {
        const QByteArray naam = QFile::encodeName(pad);
        if (::mkfifo(naam.constData(), 0600) != 0)
            return;
        m_greep = ::open(naam.constData(), O_PATH | O_CLOEXEC);
        if (m_greep < 0)
            return;
        m_via = "/proc/self/fd/" + QByteArray::number(m_greep);
        m_draad = std::thread([this] {
            const int fd = ::open(m_via.constData(), O_RDONLY | O_CLOEXEC);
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
    ~Leespijp()
    {
        gelezen();
        if (m_greep >= 0)
            ::close(m_greep);
    }
    Leespijp(const Leespijp&) = delete;
    Leespijp& operator=(const Leespijp&) = delete;

    bool gemaakt() const { return m_draad.joinable(); }
    // What was written into the pipe; ends the reader.
    QByteArray gelezen()
    {
        if (m_draad.joinable()) {
            m_stop = true;
            // A writer of our own lets a reader still waiting in its open go on.
            const int fd = ::open(m_via.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            m_draad.join();
            if (fd >= 0)
                ::close(fd);
        }
        const std::lock_guard slot(m_slot);
        return m_gelezen;
    }

private:
    int m_greep = -1;
    QByteArray m_via;
    std::thread m_draad;
    std::atomic<bool> m_stop{false};
    std::mutex m_slot;
    QByteArray m_gelezen;
};
