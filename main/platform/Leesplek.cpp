#include "platform/Leesplek.h"

#include <QCoreApplication>
#include <QFile>
#include <QIODevice>
#include <QPointer>
#include <QThreadPool>

#include <algorithm>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Leesplek {

QByteArray leesTot(QIODevice& bron, qint64 hoogstens)
{
    constexpr qint64 kStap = 64 * 1024;
    QByteArray uit;
    while (uit.size() < hoogstens) {
        const qint64 stap = std::min(kStap, hoogstens - uit.size());
        const qsizetype voor = uit.size();
        uit.resize(voor + stap);
        const qint64 gelezen = bron.read(uit.data() + voor, stap);
        if (gelezen <= 0) {
            uit.resize(voor);
            break;
        }
        uit.resize(voor + gelezen);
    }
    return uit;
}

Bestand leesBestand(const QString& pad, qint64 hoogstens)
{
    using U = Bestand::Uitslag;
    const QByteArray naam = QFile::encodeName(pad);
    struct stat info {};
    if (naam.isEmpty() || ::stat(naam.constData(), &info) != 0)
        return {U::onleesbaar, {}};
    // Opening a FIFO waits for a writer: what is no regular file is never opened.
    if (!S_ISREG(info.st_mode))
        return {U::geenBestand, {}};
    // Non-blocking all the same, should the name be swapped for a pipe in between.
    const int fd = ::open(naam.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return {U::onleesbaar, {}};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return {U::geenBestand, {}};
    }
    if (info.st_size > hoogstens) {
        ::close(fd);
        return {U::teGroot, {}};
    }
    QFile f;
    if (!f.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return {U::onleesbaar, {}};
    }
    // One byte past the cap: a file that grows while it is read is caught too.
    QByteArray inhoud = leesTot(f, hoogstens + 1);
    if (inhoud.size() > hoogstens)
        return {U::teGroot, {}};
    return {U::gelezen, std::move(inhoud)};
}

void leesBestandLos(const QString& pad, qint64 hoogstens, QObject* ontvanger, std::function<void(Bestand)> klaar)
{
    QPointer<QObject> zelf(ontvanger);
    QThreadPool::globalInstance()->start([pad, hoogstens, zelf, klaar = std::move(klaar)]() mutable {
        Bestand bestand = leesBestand(pad, hoogstens);
        // The application outlives every receiver: the answer goes through it.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [zelf, klaar = std::move(klaar), bestand = std::move(bestand)]() mutable {
                if (zelf && klaar)
                    klaar(std::move(bestand));
            },
            Qt::QueuedConnection);
    });
}

} // namespace Leesplek
