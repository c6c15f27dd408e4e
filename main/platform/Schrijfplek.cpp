#include "platform/Schrijfplek.h"

#include "platform/Meld.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QThread>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Schrijfplek {

namespace {

std::mutex g_storingSlot;
std::function<int(Stap)> g_storing;

// An errno the test seam sets for this step, 0 when none.
int storing(Stap stap)
{
    const std::lock_guard slot(g_storingSlot);
    return g_storing ? g_storing(stap) : 0;
}

QString foutTekst(int fout)
{
    char buf[256];
    // The GNU strerror_r: the text may or may not be in buf.
    return QString::fromLocal8Bit(::strerror_r(fout, buf, sizeof buf));
}

QByteArray naam(const QString& pad)
{
    return QFile::encodeName(pad);
}

// Writes all bytes, or says why not.
int schrijfAlles(int fd, const QByteArray& bytes)
{
    const char* p = bytes.constData();
    qsizetype over = bytes.size();
    while (over > 0) {
        if (const int fout = storing(Stap::schrijven))
            return fout;
        const ssize_t n = ::write(fd, p, size_t(std::min<qsizetype>(over, 1 << 20)));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return errno;
        // A write that takes nothing would loop forever; a full disk may answer so.
        if (n == 0)
            return ENOSPC;
        p += n;
        over -= n;
    }
    return 0;
}

// A fresh file beside `pad` that nobody else has: made here, never through a link.
int maakTijdelijk(const QString& pad, QByteArray& tijdelijk)
{
    const QFileInfo info(pad);
    const QString basis = info.absolutePath() + QStringLiteral("/.") + info.fileName() + QStringLiteral(".schrijf-");
    for (int poging = 0; poging < 100; ++poging) {
        tijdelijk = naam(basis + QString::number(QRandomGenerator::global()->generate(), 36));
        const int fd = ::open(tijdelijk.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST)
            return fd >= 0 ? fd : -errno;
    }
    return -EEXIST;
}

// Writes, syncs and checks the temporary file, then puts it in place. 0 or the errno.
int zetNeer(const QString& pad, const QByteArray& bytes)
{
    namespace fs = std::filesystem;
    std::error_code mapFout;
    fs::create_directories(fs::path(naam(QFileInfo(pad).absolutePath()).toStdString()), mapFout);
    if (mapFout)
        return mapFout.value();
    QByteArray tijdelijk;
    const int fd = maakTijdelijk(pad, tijdelijk);
    if (fd < 0)
        return -fd;
    const auto weg = [&](int fout) {
        ::unlink(tijdelijk.constData());
        return fout;
    };
    // The file keeps the rights the old one had, as an editor leaves them.
    struct stat oud {};
    if (::lstat(naam(pad).constData(), &oud) == 0 && S_ISREG(oud.st_mode))
        ::fchmod(fd, oud.st_mode & 07777);
    int fout = schrijfAlles(fd, bytes);
    if (!fout) {
        // The disk's own verdict: a write held in its cache may fail only here.
        fout = storing(Stap::vastleggen);
        if (!fout && ::fsync(fd) != 0 && errno != EINVAL && errno != ENOTSUP)
            fout = errno;
    }
    struct stat geschreven {};
    if (!fout && (::fstat(fd, &geschreven) != 0 || geschreven.st_size != bytes.size()))
        fout = EIO;
    const int sluitFout = storing(Stap::sluiten);
    if (::close(fd) != 0 && errno != EINTR && !fout)
        fout = errno;
    if (!fout)
        fout = sluitFout;
    if (fout)
        return weg(fout);
    if (const int hernoemFout = storing(Stap::hernoemen))
        return weg(hernoemFout);
    // rename() replaces the name itself, never what a link there points to.
    if (::rename(tijdelijk.constData(), naam(pad).constData()) != 0)
        return weg(errno);
    // So the new name survives a power cut too; the file is in place either way.
    const int map = ::open(naam(QFileInfo(pad).absolutePath()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); // lees-vrij: a folder, to sync
    if (map >= 0) {
        ::fsync(map);
        ::close(map);
    }
    return 0;
}

// Opened to append without waiting for a reader and without following a link;
// the descriptor only when it is a regular file, else -1.
int openAanvulbaar(const QByteArray& pad, int extra)
{
    const int fd = ::open(pad.constData(), O_WRONLY | O_APPEND | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | extra, 0644);
    if (fd < 0)
        return -1;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return -1;
    }
    // A regular file never blocks; the flag goes so that no write can answer EAGAIN.
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

QString opzijNaam(const QString& pad, const QString& soort)
{
    return pad + soort + QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMddTHHmmsszzz"));
}

// ---- the program's own files

struct Eigen {
    Waarneming::Veld<QMap<QString, Fout>> fouten;
    QMap<QString, std::function<void()>> opnieuw;
};

Eigen& eigen()
{
    static Eigen e;
    return e;
}

void meldEigen(const QString& pad, std::optional<Fout> fout, std::function<void()> opnieuw)
{
    Eigen& e = eigen();
    if (fout) {
        e.opnieuw.insert(pad, std::move(opnieuw));
        e.fouten.wijzig([&](QMap<QString, Fout>& m) { m.insert(pad, *fout); });
    } else if (e.fouten.ongevolgd().contains(pad)) {
        e.opnieuw.remove(pad);
        e.fouten.wijzig([&](QMap<QString, Fout>& m) { m.remove(pad); });
    }
}

// 0 when the new file is in place, else the errno; logged.
int schrijf(const QString& pad, const QByteArray& bytes)
{
    const int fout = maakVrij(pad) ? zetNeer(pad, bytes) : EEXIST;
    if (fout)
        Meld::schrijf(QStringLiteral("[app] %1 not saved, the previous file stays: %2").arg(pad, foutTekst(fout)));
    return fout;
}

} // namespace

bool maakVrij(const QString& pad)
{
    namespace fs = std::filesystem;
    const fs::path plek(naam(pad).toStdString());
    std::error_code fout;
    // symlink_status looks at the link itself, also when it dangles.
    if (!fs::is_symlink(fs::symlink_status(plek, fout)))
        return true;
    const QString opzij = opzijNaam(pad, QStringLiteral(".link-"));
    fs::rename(plek, fs::path(naam(opzij).toStdString()), fout);
    if (fout) {
        Meld::schrijf(QStringLiteral("[app] %1 is a link and could not be moved aside; not written").arg(pad));
        return false;
    }
    Meld::schrijf(QStringLiteral("[app] %1 was a link; moved aside to %2").arg(pad, opzij));
    return true;
}

Aanvulling openOmAanTeVullen(const QString& pad)
{
    const QByteArray n = naam(pad);
    if (const int fd = openAanvulbaar(n, O_CREAT); fd >= 0)
        return {fd};
    // Nothing there, or a regular file that cannot be written: nothing to move.
    struct stat st {};
    if (::lstat(n.constData(), &st) != 0 || S_ISREG(st.st_mode))
        return {};
    const QString opzij = opzijNaam(pad, QStringLiteral(".opzij-"));
    // rename() moves the entry itself: a link's target and a pipe's reader are left alone.
    if (::rename(n.constData(), naam(opzij).constData()) != 0)
        return {};
    return {openAanvulbaar(n, O_CREAT | O_EXCL), opzij};
}

int openBestaandOmAanTeVullen(const QString& pad)
{
    return openAanvulbaar(naam(pad), 0);
}

bool schrijfHeel(const QString& pad, const QByteArray& bytes, QString* reden)
{
    const int fout = schrijf(pad, bytes);
    if (fout && reden)
        *reden = foutTekst(fout);
    return !fout;
}

bool schrijfEigen(const QString& pad, const QByteArray& bytes, std::function<void()> opnieuw)
{
    const int code = schrijf(pad, bytes);
    const bool gelukt = !code;
    std::optional<Fout> fout;
    if (code)
        fout = Fout{foutTekst(code), code == ENOSPC || code == EDQUOT};
    QCoreApplication* app = QCoreApplication::instance();
    if (!app || QThread::currentThread() == app->thread())
        meldEigen(pad, std::move(fout), std::move(opnieuw));
    else
        // In the order written: one writer's outcomes reach the list as they happened.
        QMetaObject::invokeMethod(
            app, [pad, fout = std::move(fout), opnieuw = std::move(opnieuw)]() mutable {
                meldEigen(pad, std::move(fout), std::move(opnieuw));
            },
            Qt::QueuedConnection);
    return gelukt;
}

const Waarneming::Veld<QMap<QString, Fout>>& eigenFouten()
{
    return eigen().fouten;
}

void probeerEigenOpnieuw()
{
    // A copy: each try reports back, and may change the list while this runs.
    const QMap<QString, std::function<void()>> werk = eigen().opnieuw;
    for (const std::function<void()>& f : werk)
        if (f)
            f();
}

void meldEigenFout(const QString& pad, const Fout& fout, std::function<void()> opnieuw)
{
    meldEigen(pad, fout, std::move(opnieuw));
}

void vergeetEigen(const QString& pad)
{
    meldEigen(pad, std::nullopt, {});
}

void zetStoringVoorTest(std::function<int(Stap)> storing)
{
    const std::lock_guard slot(g_storingSlot);
    g_storing = std::move(storing);
}

} // namespace Schrijfplek
