/*
 * Moves a path to the trash along one of two routes, chosen by what the path itself is. A symbolic
 * link is handled here: a name is claimed by writing its info file, then the link moves in under
 * that name, and the claim is withdrawn if the move fails. Anything else goes to
 * QFile::moveToTrash.
 */
#include "platform/Prullenbak.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QUrl>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The home trash of the freedesktop.org rules, its two folders made private when new.
QString thuisPrullenbak()
{
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (data.isEmpty())
        return {};
    const QString bak = data + QStringLiteral("/Trash");
    for (const char* deel : {"/files", "/info"}) {
        const QString map = bak + QLatin1String(deel);
        // Looked up before mkpath, after which the folder exists either way; a folder that was
        // already there keeps its rights.
        const bool nieuw = !QFileInfo::exists(map);
        if (!QDir().mkpath(map))
            return {};
        if (nieuw)
            ::chmod(QFile::encodeName(map).constData(), 0700);
    }
    return bak;
}

// Claims a free name in the trash by creating its info file exclusively.
QString claimNaam(const QString& bak, const QString& basis, const QString& oorsprong)
{
    // The encoding keeps slashes but turns a space into %20 and a newline into %0A, so that a name
    // cannot break the line it stands on.
    const QByteArray inhoud = "[Trash Info]\nPath=" + QUrl::toPercentEncoding(oorsprong, "/") + "\nDeletionDate="
        + QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-ddThh:mm:ss")).toLatin1() + '\n';
    // A link "foto" tries "foto", then "foto 2", "foto 3" and so on up to 9999.
    for (int n = 1; n < 10000; ++n) {
        const QString naam = n == 1 ? basis : QStringLiteral("%1 %2").arg(basis).arg(n);
        const QFileInfo bezet(bak + QStringLiteral("/files/") + naam);
        // exists() follows links and is false for a dangling one, hence the second test. A name in
        // use must be skipped, because rename() would replace a file or link there without asking.
        if (bezet.exists() || bezet.isSymLink())
            continue;
        const QByteArray info = QFile::encodeName(bak + QStringLiteral("/info/") + naam + QStringLiteral(".trashinfo"));
        const int fd = ::open(info.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (fd < 0) {
            // Another entry or program has this name, so the next one is tried; any other error
            // ends the search.
            if (errno == EEXIST)
                continue;
            return {};
        }
        const bool geschreven = ::write(fd, inhoud.constData(), size_t(inhoud.size())) == inhoud.size();
        ::close(fd);
        // A partly written info file is removed, so that no broken record keeps the name claimed.
        if (!geschreven) {
            ::unlink(info.constData());
            return {};
        }
        return naam;
    }
    return {};
}

bool linkNaarPrullenbak(const QString& link)
{
    const QString bak = thuisPrullenbak();
    if (bak.isEmpty())
        return false;
    const QString naam = claimNaam(bak, QFileInfo(link).fileName(), link);
    if (naam.isEmpty())
        return false;
    const QByteArray van = QFile::encodeName(link);
    const QByteArray naar = QFile::encodeName(bak + QStringLiteral("/files/") + naam);
    if (::rename(van.constData(), naar.constData()) == 0)
        return true;
    // The link on another disk than the trash: made anew there, then the old one goes.
    bool gelukt = false;
    if (errno == EXDEV) {
        QByteArray doel(4096, '\0');
        const ssize_t n = ::readlink(van.constData(), doel.data(), size_t(doel.size()));
        // readlink cuts a long target off silently and adds no closing zero, so a completely
        // filled buffer counts as too long.
        if (n > 0 && n < doel.size()) {
            doel.truncate(n);
            if (::symlink(doel.constData(), naar.constData()) == 0) {
                // The old link goes after the new one stands; if it cannot be removed, the new one
                // is taken back and the link stays where it was.
                gelukt = ::unlink(van.constData()) == 0;
                if (!gelukt)
                    ::unlink(naar.constData());
            }
        }
    }
    if (!gelukt)
        ::unlink(QFile::encodeName(bak + QStringLiteral("/info/") + naam + QStringLiteral(".trashinfo")).constData());
    return gelukt;
}

} // namespace

namespace Prullenbak {

bool verplaats(const QString& pad)
{
    if (pad.isEmpty())
        return false;
    // A trailing slash would make the system resolve a link and move what it points at.
    const QString schoon = QDir::cleanPath(QDir(pad).absolutePath());
    // lstat looks at the entry itself, so a dangling link is still found and takes the link route.
    struct stat st {};
    if (::lstat(QFile::encodeName(schoon).constData(), &st) != 0)
        return false;
    if (S_ISLNK(st.st_mode))
        return linkNaarPrullenbak(schoon);
    return QFile::moveToTrash(schoon);
}

} // namespace Prullenbak
