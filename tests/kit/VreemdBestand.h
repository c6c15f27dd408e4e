#pragma once

#include "kit/Pijp.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>

#include <optional>

// What an operator or another program may leave where we read a file: a named
// pipe (opening one to read waits for a writer), a link to a device that never
// ends, a regular file one byte past the reader's bound, or a file that grows
// while it is read: a link to one the system lists as a regular file of no
// bytes that reads on for gigabytes (this process's page map), so only a
// reader that bounds what it reads, not what the size said, stops. The padded
// file starts with `inhoud` and goes on with `vulling`, so only the bound keeps it out.
class VreemdBestand {
public:
    enum class Soort { pijp, apparaat, teGroot, groeit };

    VreemdBestand(const QString& pad, Soort soort, qint64 grens = 0, const QByteArray& inhoud = {}, char vulling = ' ')
    {
        QDir().mkpath(QFileInfo(pad).absolutePath());
        QFile::remove(pad);
        switch (soort) {
        case Soort::pijp:
            m_pijp.emplace(pad);
            m_gemaakt = m_pijp->gemaakt();
            break;
        case Soort::apparaat:
            m_gemaakt = QFile::link(QStringLiteral("/dev/zero"), pad);
            break;
        case Soort::groeit:
            m_gemaakt = QFile::link(QStringLiteral("/proc/self/pagemap"), pad);
            break;
        case Soort::teGroot: {
            QFile f(pad);
            m_gemaakt = f.open(QIODevice::WriteOnly) && f.write(inhoud) == inhoud.size()
                && f.write(QByteArray(grens + 1 - inhoud.size(), vulling)) == grens + 1 - inhoud.size();
            break;
        }
        }
    }

    bool gemaakt() const { return m_gemaakt; }
    // Whether a reader opened the pipe; false for the other kinds.
    bool pijpGeopend() { return m_pijp && m_pijp->geopend(); }

private:
    std::optional<Pijp> m_pijp;
    bool m_gemaakt = false;
};
