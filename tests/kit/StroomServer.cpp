/*
 * Answers HTTP requests from scripted turns, driven by socket signals on the event loop. Incoming
 * bytes gather per socket until the head is complete; the request is then logged and its path's
 * next turn written, held back or left silent. A path needs its turns before the request comes, or
 * it gets a 404.
 */
#include "kit/StroomServer.h"

#include <QTcpSocket>

StroomServer::StroomServer(QObject* ouder)
    : QObject(ouder)
{
    connect(&m_server, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket* s = m_server.nextPendingConnection()) {
            connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
            connect(s, &QTcpSocket::readyRead, this, [this, s] { lees(s); });
        }
    });
}

bool StroomServer::luister(const QHostAddress& adres)
{
    // Port 0 lets the system pick a free port, so poort() and basis() are usable only after this
    // succeeds.
    return m_server.listen(adres, 0);
}

QUrl StroomServer::basis() const
{
    return QUrl(QStringLiteral("http://127.0.0.1:%1").arg(poort()));
}

QByteArray StroomServer::kop(int status, const QByteArray& meer)
{
    return "HTTP/1.1 " + QByteArray::number(status) + " X\r\n" + meer
           + (status == 200 ? "Content-Type: text/event-stream\r\n\r\n" : "Content-Length: 0\r\n\r\n");
}

QList<QByteArray> StroomServer::paden() const
{
    QList<QByteArray> uit;
    for (const Verzoek& v : m_verzoeken)
        uit << v.pad;
    return uit;
}

void StroomServer::lees(QTcpSocket* s)
{
    QByteArray& buf = m_buffers[s];
    buf += s->readAll();
    const qsizetype eind = buf.indexOf("\r\n\r\n");
    if (eind < 0)
        return;
    Verzoek v;
    const QList<QByteArray> regels = buf.left(eind).split('\n');
    v.pad = regels.first().trimmed().split(' ').value(1);
    for (qsizetype i = 1; i < regels.size(); ++i) {
        const qsizetype dp = regels.at(i).indexOf(':');
        if (dp > 0)
            v.koppen.insert(regels.at(i).left(dp).trimmed().toLower(), regels.at(i).mid(dp + 1).trimmed());
    }
    buf.clear();
    m_verzoeken.append(v);
    // Turns are looked up without the query: /events?x=1 takes those of /events.
    const QByteArray pad = v.pad.split('?').value(0);
    const QList<Beurt> beurten = m_beurten.value(pad);
    if (beurten.isEmpty()) {
        schrijf(s, Beurt{kop(404), {}, true});
        return;
    }
    const int n = m_gebruikt[pad]++;
    // With two turns, successive requests take indexes 0, 1, 1.
    const Beurt b = beurten.at(std::min<qsizetype>(n, beurten.size() - 1));
    if (b.zwijg)
        return;
    if (b.houdKop)
        m_wachtend.append({s, b});
    else
        schrijf(s, b);
}

void StroomServer::stuurKop()
{
    // The list is emptied first, so a second call answers nothing twice; a socket deleted
    // meanwhile reads as null.
    for (const auto& [s, b] : std::exchange(m_wachtend, {}))
        if (s)
            schrijf(s, b);
}

void StroomServer::schrijf(QTcpSocket* s, const Beurt& b)
{
    s->write(b.kop);
    s->flush();
    for (const QByteArray& stuk : b.stukken) {
        s->write(stuk);
        s->flush();
    }
    // Bytes still waiting to be written go out before the connection closes.
    if (b.sluit)
        s->disconnectFromHost();
}
