#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

#include <atomic>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// A named pipe with a writer waiting at its other end, which notes whether
// anyone opened the pipe for reading. Opening one to read waits for a writer,
// without end when there is none: an import must refuse it unopened. Without
// the writer here, a test of a program that does open it would hang instead of failing.
// The pipe is reached through a handle on it, not by its name, so a program
// that moves it aside neither fools the writer nor keeps it waiting.
class Pijp {
public:
    explicit Pijp(const QString& pad)
    {
        const QByteArray naam = QFile::encodeName(pad);
        if (::mkfifo(naam.constData(), 0600) != 0)
            return;
        // O_PATH opens nothing: it is no reader and lets no writer through.
        m_greep = ::open(naam.constData(), O_PATH | O_CLOEXEC);
        if (m_greep < 0)
            return;
        m_via = "/proc/self/fd/" + QByteArray::number(m_greep);
        m_draad = std::thread([this] {
            const int fd = ::open(m_via.constData(), O_WRONLY | O_CLOEXEC);
            if (fd >= 0 && !m_vrij)
                m_geopend = true;
            if (fd >= 0)
                ::close(fd);
        });
    }
    ~Pijp()
    {
        laatGaan();
        if (m_greep >= 0)
            ::close(m_greep);
    }
    Pijp(const Pijp&) = delete;
    Pijp& operator=(const Pijp&) = delete;

    bool gemaakt() const { return m_draad.joinable(); }
    // Whether something opened the pipe to read; ends the writer.
    bool geopend()
    {
        laatGaan();
        return m_geopend;
    }

private:
    void laatGaan()
    {
        if (!m_draad.joinable())
            return;
        m_vrij = true;
        // Our own reader lets the writer's open return.
        const int fd = ::open(m_via.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        m_draad.join();
        if (fd >= 0)
            ::close(fd);
    }

    int m_greep = -1;
    QByteArray m_via;
    std::thread m_draad;
    std::atomic<bool> m_vrij{false};
    std::atomic<bool> m_geopend{false};
};
