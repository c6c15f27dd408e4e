#include "platform/Leesplek.h"

#include <QCoreApplication>
#include <QFile>
#include <QIODevice>
#include <QPointer>
#include <QThreadPool>

#include <algorithm>
#include <optional>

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

namespace {

// A regular file opened to read, or why not: -1 with the outcome in `fout`.
int openGewoon(const QString& pad, struct stat& info, Bestand::Uitslag& fout)
{
    using U = Bestand::Uitslag;
    const QByteArray naam = QFile::encodeName(pad);
    if (naam.isEmpty() || ::stat(naam.constData(), &info) != 0) {
        fout = U::onleesbaar;
        return -1;
    }
    // Opening a FIFO waits for a writer: what is no regular file is never opened.
    if (!S_ISREG(info.st_mode)) {
        fout = U::geenBestand;
        return -1;
    }
    // Non-blocking all the same, should the name be swapped for a pipe in between.
    const int fd = ::open(naam.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        fout = U::onleesbaar;
        return -1;
    }
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        fout = U::geenBestand;
        return -1;
    }
    return fd;
}

} // namespace

namespace {

// A regular file opened into f; otherwise why not. A file past hoogstens (when
// given) is not opened at all.
std::optional<Bestand::Uitslag> openInFile(const QString& pad, QFile& f, struct stat& info,
                                           std::optional<qint64> hoogstens = std::nullopt)
{
    using U = Bestand::Uitslag;
    U fout = U::onleesbaar;
    const int fd = openGewoon(pad, info, fout);
    if (fd < 0)
        return fout;
    if (hoogstens && info.st_size > *hoogstens) {
        ::close(fd);
        return U::teGroot;
    }
    if (!f.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return U::onleesbaar;
    }
    return std::nullopt;
}

} // namespace

Bestand leesBestand(const QString& pad, qint64 hoogstens)
{
    using U = Bestand::Uitslag;
    struct stat info {};
    QFile f;
    if (const std::optional<U> fout = openInFile(pad, f, info, hoogstens))
        return {*fout, {}};
    // One byte past the cap: a file that grows while it is read is caught too.
    QByteArray inhoud = leesTot(f, hoogstens + 1);
    if (inhoud.size() > hoogstens)
        return {U::teGroot, {}};
    return {U::gelezen, std::move(inhoud)};
}

Bestand leesStuk(const QString& pad, qint64 hoogstens, Kant kant)
{
    using U = Bestand::Uitslag;
    struct stat info {};
    QFile f;
    if (const std::optional<U> fout = openInFile(pad, f, info))
        return {*fout, {}};
    const qint64 begin = kant == Kant::einde ? std::max<qint64>(0, info.st_size - hoogstens) : 0;
    if (begin > 0 && !f.seek(begin))
        return {U::onleesbaar, {}};
    // One byte more tells whether the file went on past what is kept.
    QByteArray inhoud = leesTot(f, hoogstens + 1);
    const bool meer = begin > 0 || inhoud.size() > hoogstens;
    inhoud.truncate(hoogstens);
    return {U::gelezen, std::move(inhoud), meer};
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
