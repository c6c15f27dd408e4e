#include "platform/Meld.h"

#include "platform/Instellingen.h"
#include "platform/Plekken.h"
#include "platform/Schrijfplek.h"

#include <QDateTime>
#include <QLocale>

#include <atomic>

#include <unistd.h>

namespace Meld {

namespace {
std::atomic<int> g_descriptor{-1};
}

void gebruikDescriptor(int fd)
{
    g_descriptor.store(fd, std::memory_order_relaxed);
}

QString logMap()
{
    return Plekken::logMap();
}

QString logPad()
{
    return logMap() + QStringLiteral("/quillarn.log");
}

QString appMap()
{
    return Instellingen::map();
}

void schrijf(const QString& bericht)
{
    // The C locale keeps the stamp the same whatever language the user runs in.
    const QString stempel = QLocale::c().toString(QDateTime::currentDateTime(),
                                                   QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    const QByteArray regel = (stempel + QLatin1Char(' ') + bericht + QLatin1Char('\n')).toUtf8();

    const int fd = g_descriptor.load(std::memory_order_relaxed);
    if (fd >= 0) {
        // One write on an append descriptor: lines from several threads never interleave.
        const ssize_t geschreven = ::write(fd, regel.constData(), size_t(regel.size()));
        (void)geschreven;
        return;
    }

    // Before start() the log is only written when a regular file of it already exists.
    const int eigen = Schrijfplek::openBestaandOmAanTeVullen(logPad());
    if (eigen < 0)
        return;
    const ssize_t geschreven = ::write(eigen, regel.constData(), size_t(regel.size()));
    (void)geschreven;
    ::close(eigen);
}

} // namespace Meld
