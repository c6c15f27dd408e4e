#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QMap>
#include <QPointer>
#include <QTcpServer>
#include <QUrl>

class QTcpSocket;

// A server for event-stream tests: each request to a path takes that path's next
// turn (the last one repeats). A turn writes its head and its byte chunks, each
// chunk in a write of its own, and then closes, stays open, or never answers at all.
class StroomServer : public QObject {
    Q_OBJECT
public:
    struct Beurt {
        QByteArray kop = "HTTP/1.1 200 OK\r\nContent-Type: text/event-stream\r\n\r\n";
        QList<QByteArray> stukken;
        bool sluit = true;
        bool zwijg = false;   // read the request, never answer
        bool houdKop = false; // answer only at stuurKop()
    };
    struct Verzoek {
        QByteArray pad;   // with the query, as sent
        QMap<QByteArray, QByteArray> koppen; // names lower-cased
    };

    explicit StroomServer(QObject* ouder = nullptr);
    bool luister(const QHostAddress& adres = QHostAddress::LocalHost);
    quint16 poort() const { return m_server.serverPort(); }
    QUrl basis() const;

    void zet(const QByteArray& pad, QList<Beurt> beurten) { m_beurten.insert(pad, std::move(beurten)); }
    // Answers the requests whose turn holds its head back.
    void stuurKop();

    const QList<Verzoek>& verzoeken() const { return m_verzoeken; }
    QList<QByteArray> paden() const;

    static QByteArray kop(int status, const QByteArray& meer = {});

private:
    void lees(QTcpSocket* s);
    void schrijf(QTcpSocket* s, const Beurt& b);

    QTcpServer m_server;
    QMap<QByteArray, QList<Beurt>> m_beurten;
    QMap<QByteArray, int> m_gebruikt;
    QMap<QTcpSocket*, QByteArray> m_buffers;
    QList<QPair<QPointer<QTcpSocket>, Beurt>> m_wachtend;
    QList<Verzoek> m_verzoeken;
};
