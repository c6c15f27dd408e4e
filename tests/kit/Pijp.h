#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

#include <atomic>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// A named pipe made at `pad` and reached through a handle on it, not by its
// name, so a program that moves it aside neither fools the test's end of it
// nor keeps that end waiting. O_PATH opens nothing: it is no reader and no writer.
class PijpGreep {
public:
    explicit PijpGreep(const QString& pad)
    {
        const QByteArray naam = QFile::encodeName(pad);
        if (::mkfifo(naam.constData(), 0600) != 0)
            return;
        m_greep = ::open(naam.constData(), O_PATH | O_CLOEXEC);
        if (m_greep >= 0)
            m_via = "/proc/self/fd/" + QByteArray::number(m_greep);
    }
    ~PijpGreep()
    {
        if (m_greep >= 0)
            ::close(m_greep);
    }
    PijpGreep(const PijpGreep&) = delete;
    PijpGreep& operator=(const PijpGreep&) = delete;

    bool gemaakt() const { return m_greep >= 0; }
    // The pipe's own path for an open at the test's end.
    const char* via() const { return m_via.constData(); }

private:
    int m_greep = -1;
    QByteArray m_via;
};

// A named pipe with a writer waiting at its other end, which notes whether
// anyone opened the pipe for reading. Opening one to read waits for a writer,
// without end when there is none: an import must refuse it unopened. Without
// the writer here, a test of a program that does open it would hang instead of failing.
class Pijp {
public:
    explicit Pijp(const QString& pad)
        : m_greep(pad)
    {
        if (!m_greep.gemaakt())
            return;
        m_draad = std::thread([this] {
            const int fd = ::open(m_greep.via(), O_WRONLY | O_CLOEXEC);
            if (fd >= 0 && !m_vrij)
                m_geopend = true;
            if (fd >= 0)
                ::close(fd);
        });
    }
    ~Pijp() { laatGaan(); }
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
        const int fd = ::open(m_greep.via(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        m_draad.join();
        if (fd >= 0)
            ::close(fd);
    }

    PijpGreep m_greep;
    std::thread m_draad;
    std::atomic<bool> m_vrij{false};
    std::atomic<bool> m_geopend{false};
};
