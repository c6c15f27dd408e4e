#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QMap>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>

// A tiny HTTP server for tests: answers every request with one canned reply
// (at once, late, when told, or never) and keeps the requests it got.
class NepServer : public QObject {
    Q_OBJECT
public:
    struct Antwoord {
        int status = 200;
        QByteArray body;
        QByteArray contentType = "application/json";
        int vertragingMs = 0;
        bool zwijg = false; // accept, read, never answer
        bool sluit = false; // accept, read, close without a word
        // Answer, keep the connection open, and send a stray second answer on it.
        bool nogEens = false;
    };

    struct Verzoek {
        QByteArray regel;                    // "POST /configure HTTP/1.1"
        QMap<QByteArray, QByteArray> koppen; // names lower-cased
        QByteArray lichaam;
    };

    explicit NepServer(QObject* ouder = nullptr);

    bool luister(const QHostAddress& adres = QHostAddress::LocalHost, quint16 poort = 0);
    quint16 poort() const { return m_server.serverPort(); }
    QUrl basis() const;
    void zetAntwoord(const Antwoord& a) { m_antwoord = a; }
    // Another answer for one path (without query).
    void zetAntwoord(const QByteArray& pad, const Antwoord& a) { m_perPad.insert(pad, a); }

    // Hold answers back until antwoordNu().
    void houdVast(bool aan) { m_houdVast = aan; }
    void antwoordNu();

    const QList<Verzoek>& verzoeken() const { return m_verzoeken; }
    // How many stray second answers went out.
    int verdwaald() const { return m_verdwaald; }

private:
    void lees(QTcpSocket* s);
    void antwoord(QTcpSocket* s, const Antwoord& a);

    QTcpServer m_server;
    Antwoord m_antwoord;
    QMap<QByteArray, Antwoord> m_perPad;
    bool m_houdVast = false;
    QMap<QTcpSocket*, QByteArray> m_buffers;
    QList<QPair<QPointer<QTcpSocket>, Antwoord>> m_wachtend;
    QList<Verzoek> m_verzoeken;
    int m_verdwaald = 0;
};

// A free TCP port on 127.0.0.1 (and, as far as can be told, on ::1 too), for
// an engine to be started on. It lies outside what the system hands out for
// port 0, and it is claimed for the kits of all test programs here, so none of
// them hands it out again while the engine it is for has not bound it yet.
quint16 vrijePoort();

// A port on 127.0.0.1 where nothing listens for as long as this lives: it is
// bound without listening, so a connection is refused and no other program's
// server (an engine another test started) can take it meanwhile.
class DichtePoort {
public:
    DichtePoort() { m_socket.bind(QHostAddress::LocalHost, 0, QAbstractSocket::DontShareAddress); }
    quint16 nummer() const { return m_socket.localPort(); }

private:
    QTcpSocket m_socket;
};
