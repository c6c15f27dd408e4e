#pragma once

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
class Pijp {
public:
    explicit Pijp(const QString& pad)
        : m_naam(QFile::encodeName(pad))
    {
        if (::mkfifo(m_naam.constData(), 0600) != 0)
            return;
        m_draad = std::thread([this] {
            const int fd = ::open(m_naam.constData(), O_WRONLY | O_CLOEXEC);
            if (!m_vrij)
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
        const int fd = ::open(m_naam.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        m_draad.join();
        if (fd >= 0)
            ::close(fd);
    }

    QByteArray m_naam;
    std::thread m_draad;
    std::atomic<bool> m_vrij{false};
    std::atomic<bool> m_geopend{false};
};
