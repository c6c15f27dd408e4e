#include "kit/NepServer.h"

#include <QTcpSocket>
#include <QTimer>

NepServer::NepServer(QObject* ouder)
    : QObject(ouder)
{
    connect(&m_server, &QTcpServer::newConnection, this, &NepServer::nieuweVerbinding);
}

bool NepServer::luister(const QHostAddress& adres, quint16 poort)
{
    return m_server.listen(adres, poort);
}

void NepServer::nieuweVerbinding()
{
    while (QTcpSocket* s = m_server.nextPendingConnection()) {
        auto buffer = std::make_shared<QByteArray>();
        connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
        connect(s, &QTcpSocket::readyRead, this, [this, s, buffer] {
            buffer->append(s->readAll());
            const qsizetype kopEinde = buffer->indexOf("\r\n\r\n");
            if (kopEinde < 0)
                return;
            qsizetype lengte = 0;
            for (const QByteArray& regel : buffer->left(kopEinde).split('\n')) {
                if (regel.toLower().startsWith("content-length:"))
                    lengte = regel.mid(15).trimmed().toLongLong();
            }
            if (buffer->size() < kopEinde + 4 + lengte)
                return;
            m_verzoeken.append(*buffer);
            buffer->clear();
            if (m_antwoord.zwijg)
                return;
            const Antwoord a = m_antwoord;
            QByteArray uit = "HTTP/1.1 " + QByteArray::number(a.status) + " X\r\nContent-Type: " + a.contentType
                + "\r\nContent-Length: " + QByteArray::number(a.body.size()) + "\r\nConnection: close\r\n\r\n" + a.body;
            QTimer::singleShot(a.vertragingMs, s, [s, uit] {
                s->write(uit);
                s->disconnectFromHost();
            });
        });
    }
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
