#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QTcpServer>

// A tiny HTTP server for tests: answers every request with one canned reply
// (optionally late, or never) and keeps the raw requests it got.
class NepServer : public QObject {
    Q_OBJECT
public:
    struct Antwoord {
        int status = 200;
        QByteArray body;
        QByteArray contentType = "application/json";
        int vertragingMs = 0;
        bool zwijg = false; // accept, read, never answer
    };

    explicit NepServer(QObject* ouder = nullptr);

    bool luister(const QHostAddress& adres, quint16 poort = 0);
    quint16 poort() const { return m_server.serverPort(); }
    void zetAntwoord(const Antwoord& a) { m_antwoord = a; }

    // Complete requests received so far (head and body).
    const QList<QByteArray>& verzoeken() const { return m_verzoeken; }

private:
    void nieuweVerbinding();

    QTcpServer m_server;
    Antwoord m_antwoord;
    QList<QByteArray> m_verzoeken;
};

// A free TCP port on 127.0.0.1 (and, as far as can be told, on ::1 too).
quint16 vrijePoort();
