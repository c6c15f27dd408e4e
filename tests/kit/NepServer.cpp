#include "kit/NepServer.h"

#include <QFile>
#include <QPointer>
#include <QRandomGenerator>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

NepServer::NepServer(QObject* ouder)
    : QObject(ouder)
{
    connect(&m_server, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket* s = m_server.nextPendingConnection()) {
            connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
            connect(s, &QTcpSocket::readyRead, this, [this, s] { lees(s); });
        }
    });
}

bool NepServer::luister(const QHostAddress& adres, quint16 poort)
{
    return m_server.listen(adres, poort);
}

QUrl NepServer::basis() const
{
    return QUrl(QStringLiteral("http://127.0.0.1:%1").arg(poort()));
}

void NepServer::lees(QTcpSocket* s)
{
    QByteArray& buf = m_buffers[s];
    buf += s->readAll();
    const qsizetype eind = buf.indexOf("\r\n\r\n");
    if (eind < 0)
        return;
    Verzoek v;
    const QList<QByteArray> regels = buf.left(eind).split('\n');
    v.regel = regels.first().trimmed();
    for (qsizetype i = 1; i < regels.size(); ++i) {
        const qsizetype dp = regels.at(i).indexOf(':');
        if (dp > 0)
            v.koppen.insert(regels.at(i).left(dp).trimmed().toLower(), regels.at(i).mid(dp + 1).trimmed());
    }
    const qsizetype lengte = v.koppen.value("content-length", "0").toLongLong();
    if (buf.size() < eind + 4 + lengte)
        return;
    v.lichaam = buf.mid(eind + 4, lengte);
    m_buffers.remove(s);
    m_verzoeken.append(v);
    const QByteArray pad = v.regel.split(' ').value(1).split('?').value(0);
    const Antwoord a = m_perPad.value(pad, m_antwoord);
    if (a.zwijg)
        return;
    if (a.sluit) {
        s->disconnectFromHost();
        return;
    }
    if (m_houdVast)
        m_wachtend.append({s, a});
    else
        antwoord(s, a);
}

void NepServer::antwoordNu()
{
    // A held client may have hung up meanwhile.
    for (const auto& [s, a] : std::exchange(m_wachtend, {}))
        if (s)
            antwoord(s, a);
}

void NepServer::antwoord(QTcpSocket* s, const Antwoord& a)
{
    if (a.nogEens) {
        // Both at once: the stray one waits in the client's buffer for whatever comes next.
        const QByteArray los = R"({"ok":false,"error":"stray"})";
        s->write("HTTP/1.1 " + QByteArray::number(a.status) + " X\r\nContent-Type: " + a.contentType
                 + "\r\nContent-Length: " + QByteArray::number(a.body.size()) + "\r\n\r\n" + a.body
                 + "HTTP/1.1 500 X\r\nContent-Type: application/json\r\nContent-Length: "
                 + QByteArray::number(los.size()) + "\r\n\r\n" + los);
        ++m_verdwaald;
        return;
    }
    const QByteArray uit = "HTTP/1.1 " + QByteArray::number(a.status) + " X\r\nContent-Type: " + a.contentType
        + "\r\nContent-Length: " + QByteArray::number(a.body.size()) + "\r\nConnection: close\r\n\r\n" + a.body;
    QTimer::singleShot(a.vertragingMs, s, [s, uit] {
        s->write(uit);
        s->disconnectFromHost();
    });
}

namespace {

// Where the kits of all test programs on this machine note the ports they
// handed out: a fixed place, since each test program has a temporary folder of its own.
constexpr const char* claimMap = "/tmp/qn-testpoorten";

// The ports this process claimed, oldest first; a lock on a file per port,
// held until released here or until the process ends.
QList<std::pair<quint16, int>>& claims()
{
    static QList<std::pair<quint16, int>> c;
    return c;
}

// True when no other process holds the port: it is ours now.
bool claim(quint16 poort)
{
    ::mkdir(claimMap, 0777);
    const QByteArray pad = QByteArray(claimMap) + '/' + QByteArray::number(poort);
    const int fd = ::open(pad.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    // Without the folder nobody can claim anything: the port is as free as it looks.
    if (fd < 0)
        return true;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return false;
    }
    QList<std::pair<quint16, int>>& c = claims();
    c.append({poort, fd});
    // The engine on an old port has bound it long since, or is gone; only the
    // time between handing a port out and binding it needs the claim.
    constexpr qsizetype kHoogstens = 64;
    while (c.size() > kHoogstens)
        ::close(c.takeFirst().second);
    return true;
}

// Ports below the range the system hands out for port 0 and for outgoing
// connections: no server another test starts on port 0, and no connection,
// can take one between our finding it free and our engine binding it.
std::pair<int, int> eigenReeks()
{
    int laagsteVrije = 32768;
    QFile reeks(QStringLiteral("/proc/sys/net/ipv4/ip_local_port_range"));
    if (reeks.open(QIODevice::ReadOnly))
        laagsteVrije = QString::fromLatin1(reeks.readAll()).simplified().section(u' ', 0, 0).toInt();
    return {std::max(1025, laagsteVrije - 12000), std::max(1026, laagsteVrije)};
}

bool vrijOpBeide(quint16 p)
{
    QTcpServer v4;
    if (!v4.listen(QHostAddress::LocalHost, p))
        return false;
    // Some tests need the port free on both loopbacks.
    QTcpServer v6;
    return v6.listen(QHostAddress::LocalHostIPv6, p);
}

} // namespace

quint16 vrijePoort()
{
    const auto [laag, hoog] = eigenReeks();
    for (int poging = 0; poging < 200 && hoog > laag; ++poging) {
        const auto p = quint16(laag + int(QRandomGenerator::global()->bounded(hoog - laag)));
        if (claim(p) && vrijOpBeide(p))
            return p;
    }
    // No such range here: whatever the system gives, as free as it looks.
    for (int poging = 0; poging < 50; ++poging) {
        QTcpServer v4;
        if (!v4.listen(QHostAddress::LocalHost, 0))
            continue;
        const quint16 p = v4.serverPort();
        v4.close();
        if (claim(p) && vrijOpBeide(p))
            return p;
    }
    return 0;
}
