/*
 * Serves one client over loopback from a worker thread: the constructor binds, listens and starts
 * the thread, and draai accepts, reads the request's head and sends the answer through schrijf.
 * While the thread runs, the byte count and the time of the last write change under m_slot, where
 * wachtOp reads them. Each poll also watches the stop pipe, whose one byte is never read, so the
 * destructor can wake the thread wherever it waits.
 */
#include "kit/VloedServer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

VloedServer::VloedServer(Opdracht opdracht)
    : m_opdracht(std::move(opdracht))
{
    if (::pipe2(m_stopPijp, O_CLOEXEC) != 0)
        return;
    m_luister = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (m_luister < 0)
        return;
    // The port stays 0 here, so the kernel picks a free one and getsockname reads it back. After a
    // failure m_poort is still 0, which luistert() reports.
    sockaddr_in adres{};
    adres.sin_family = AF_INET;
    adres.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t lengte = sizeof adres;
    if (::bind(m_luister, reinterpret_cast<sockaddr*>(&adres), sizeof adres) != 0 || ::listen(m_luister, 4) != 0
        || ::getsockname(m_luister, reinterpret_cast<sockaddr*>(&adres), &lengte) != 0)
        return;
    m_poort = ntohs(adres.sin_port);
    // Set before the thread starts, so wachtOp measures silence from here when nothing was written
    // yet.
    m_laatsteSchrijf = std::chrono::steady_clock::now();
    m_draad = std::thread([this] { draai(); });
}

VloedServer::~VloedServer()
{
    // The flag goes up before the byte is written, so a thread woken by the pipe finds it set.
    m_stop = true;
    if (m_stopPijp[1] >= 0)
        (void)!::write(m_stopPijp[1], "x", 1);
    if (m_draad.joinable())
        m_draad.join();
    // Closed only after the join, since the thread polls these descriptors until it returns.
    for (int fd : {m_luister, m_stopPijp[0], m_stopPijp[1]})
        if (fd >= 0)
            ::close(fd);
}

QUrl VloedServer::basis() const
{
    return QUrl(QStringLiteral("http://127.0.0.1:%1").arg(m_poort));
}

bool VloedServer::wachtOp(qint64 bytes, std::chrono::milliseconds stil)
{
    std::unique_lock lock(m_slot);
    for (;;) {
        // Tested before m_klaar, so an answer that finished with enough bytes still counts as a
        // success.
        if (m_geschreven.load() >= bytes)
            return true;
        if (m_klaar.load() || std::chrono::steady_clock::now() - m_laatsteSchrijf >= stil)
            return false;
        // A client that takes nothing causes no notification, so the wait ends by itself to look
        // at the silence again.
        m_gewijzigd.wait_for(lock, std::chrono::milliseconds(20));
    }
}

// Writes all of stuk (counted in geschreven when tel); false when the client went or the server stops.
bool VloedServer::schrijf(int fd, const QByteArray& stuk, bool tel)
{
    qsizetype gedaan = 0;
    while (gedaan < stuk.size()) {
        pollfd p[2] = {{fd, POLLOUT, 0}, {m_stopPijp[0], POLLIN, 0}};
        if (::poll(p, 2, -1) < 0 && errno != EINTR)
            return false;
        if (m_stop.load() || (p[0].revents & (POLLERR | POLLHUP)))
            return false;
        if (!(p[0].revents & POLLOUT))
            continue;
        // MSG_NOSIGNAL turns a vanished client into an error instead of a SIGPIPE that would end
        // the test program. MSG_DONTWAIT sends a full socket back to poll, where the stop pipe is
        // heard too.
        const ssize_t n = ::send(fd, stuk.constData() + gedaan, size_t(stuk.size() - gedaan), MSG_NOSIGNAL | MSG_DONTWAIT);
        if (n < 0) {
            if (errno == EAGAIN || errno == EINTR)
                continue;
            return false;
        }
        gedaan += n;
        {
            std::lock_guard lock(m_slot);
            if (tel)
                m_geschreven += n;
            m_laatsteSchrijf = std::chrono::steady_clock::now();
        }
        m_gewijzigd.notify_all();
    }
    return true;
}

void VloedServer::draai()
{
    pollfd p[2] = {{m_luister, POLLIN, 0}, {m_stopPijp[0], POLLIN, 0}};
    if (::poll(p, 2, -1) <= 0 || m_stop.load())
        return;
    const int fd = ::accept4(m_luister, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd < 0)
        return;
    // The request's head, up to its empty line.
    QByteArray verzoek;
    char buf[4096];
    while (!verzoek.contains("\r\n\r\n")) {
        pollfd q[2] = {{fd, POLLIN, 0}, {m_stopPijp[0], POLLIN, 0}};
        if (::poll(q, 2, -1) <= 0 || m_stop.load()) {
            ::close(fd);
            return;
        }
        const ssize_t n = ::recv(fd, buf, sizeof buf, 0);
        if (n <= 0) {
            ::close(fd);
            return;
        }
        verzoek.append(buf, n);
    }
    bool goed = schrijf(fd, m_opdracht.kop, false) && schrijf(fd, m_opdracht.begin, true);
    for (qint64 i = 0; goed && (m_opdracht.keer < 0 || i < m_opdracht.keer); ++i)
        goed = schrijf(fd, m_opdracht.herhaal, true);
    if (goed) {
        m_klaar = true;
        m_gewijzigd.notify_all();
        // Stays open, as a stream does, until the server goes.
        pollfd q[2] = {{fd, POLLRDHUP, 0}, {m_stopPijp[0], POLLIN, 0}};
        ::poll(q, 2, -1);
    }
    ::close(fd);
}
