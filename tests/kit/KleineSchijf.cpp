/*
 * Runs work in a forked child that has a small memory disk mounted over a folder, so that a full
 * disk can be met without filling the real one. The child sends one message through a pipe, '+'
 * before the work's result or '-' before the step that failed, and the parent reads to the end
 * before it collects the child. What the work changes in memory stays in the child; only its
 * returned text comes back.
 */
#include "kit/KleineSchijf.h"

#include <QByteArray>
#include <QFile>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

bool schrijfAlles(int fd, const QByteArray& bytes)
{
    qsizetype klaar = 0;
    // A write may take fewer bytes than asked, so each round goes on from klaar.
    while (klaar < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + klaar, size_t(bytes.size() - klaar));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        klaar += n;
    }
    return true;
}

bool schrijfIn(const char* pad, const QByteArray& bytes)
{
    const int fd = ::open(pad, O_WRONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool goed = schrijfAlles(fd, bytes);
    ::close(fd);
    return goed;
}

// Has to be called right after the failing step, before another call changes errno.
QByteArray fout(const char* stap)
{
    return QByteArray("-") + stap + ": " + std::strerror(errno);
}

// The child's last word to the parent.
[[noreturn]] void klaar(int uit, const QByteArray& bericht)
{
    // Leaves through _exit, so the exit handlers and unflushed stdio buffers copied from the
    // parent do not run a second time.
    schrijfAlles(uit, bericht);
    ::_exit(0);
}

// In the child: a mount namespace of its own (through a user namespace where we
// are not root), the memory disk on the folder, and the work. Never returns.
[[noreturn]] void kind(int uit, const QByteArray& map, int kB, const std::function<QString()>& werk, uid_t uid,
                       gid_t gid)
{
    if (::unshare(CLONE_NEWNS) != 0) {
        if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0)
            klaar(uit, fout("unshare"));
        // Root inside, as ourselves outside, so the files on the disk have an owner.
        schrijfIn("/proc/self/setgroups", "deny");
        // Each map reads inside id, outside id, length: for uid 1000 it is "0 1000 1". Without
        // privileges the kernel accepts the gid map only once setgroups is denied.
        if (!schrijfIn("/proc/self/uid_map", "0 " + QByteArray::number(uid) + " 1")
            || !schrijfIn("/proc/self/gid_map", "0 " + QByteArray::number(gid) + " 1"))
            klaar(uit, fout("uid_map"));
    }
    // Nothing mounted here reaches the namespace we came from.
    if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
        klaar(uit, fout("mount --make-rprivate"));
    const QByteArray opties = "size=" + QByteArray::number(kB) + "k";
    if (::mount("tmpfs", map.constData(), "tmpfs", MS_NOSUID | MS_NODEV, opties.constData()) != 0)
        klaar(uit, fout("mount tmpfs"));
    klaar(uit, "+" + werk().toUtf8());
}

} // namespace

std::optional<QString> opKleineSchijf(const QString& map, int kB, const std::function<QString()>& werk, QString* waarom)
{
    int pijp[2];
    if (::pipe2(pijp, O_CLOEXEC) != 0)
        return std::nullopt;
    // Read before the fork, because in a new user namespace without a map getuid() no longer gives
    // our own id.
    const uid_t uid = ::getuid();
    const gid_t gid = ::getgid();
    const QByteArray plek = QFile::encodeName(map);
    const pid_t pid = ::fork();
    if (pid < 0) {
        ::close(pijp[0]);
        ::close(pijp[1]);
        return std::nullopt;
    }
    if (pid == 0) {
        ::close(pijp[0]);
        kind(pijp[1], plek, kB, werk, uid, gid);
    }
    ::close(pijp[1]);
    // Reading comes before waitpid: a child whose message is larger than the pipe's buffer would
    // otherwise block while the parent waits for it.
    QByteArray bericht;
    char buf[4096];
    for (;;) {
        const ssize_t n = ::read(pijp[0], buf, sizeof buf);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        bericht.append(buf, n);
    }
    ::close(pijp[0]);
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (bericht.startsWith('+'))
        return QString::fromUtf8(bericht.mid(1));
    // An empty message means the child ended before it could report. The status is the raw one
    // from waitpid, so exit code 1 shows as 256.
    if (waarom)
        *waarom = bericht.isEmpty() ? QStringLiteral("the child ended with status %1").arg(status)
                                    : QString::fromUtf8(bericht.mid(1));
    return std::nullopt;
}

bool vulSchijf(const QString& pad)
{
    const int fd = ::open(QFile::encodeName(pad).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    const QByteArray blok(4096, 'v');
    for (;;) {
        const ssize_t n = ::write(fd, blok.constData(), size_t(blok.size()));
        if (n > 0)
            continue;
        if (n < 0 && errno == EINTR)
            continue;
        break;
    }
    const bool vol = errno == ENOSPC;
    // The last partial block too, byte by byte.
    while (vol && ::write(fd, "v", 1) == 1) {
    }
    ::close(fd);
    return vol;
}
