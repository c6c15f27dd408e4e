#include "kit/NepServer.h"

#include <QPointer>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>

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
    const QByteArray uit = "HTTP/1.1 " + QByteArray::number(a.status) + " X\r\nContent-Type: " + a.contentType
        + "\r\nContent-Length: " + QByteArray::number(a.body.size()) + "\r\nConnection: close\r\n\r\n" + a.body;
    QTimer::singleShot(a.vertragingMs, s, [s, uit] {
        s->write(uit);
        s->disconnectFromHost();
    });
}

quint16 vrijePoort()
{
    for (int poging = 0; poging < 50; ++poging) {
        QTcpServer v4;
        if (!v4.listen(QHostAddress::LocalHost, 0))
            continue;
        const quint16 p = v4.serverPort();
        QTcpServer v6;
        // Some tests need the port free on both loopbacks.
        if (v6.listen(QHostAddress::LocalHostIPv6, p))
            return p;
    }
    return 0;
}
