#pragma once

#include <QByteArray>
#include <QUrl>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

// A server on a thread of its own for a peer that floods: it answers the first
// request with a head, then writes `begin` and `herhaal` over and over (`keer`
// times, or without end) as fast as the client takes the bytes. It needs no
// event loop, so it keeps writing while the test holds the main thread: how far
// it got then is what the client took in without being asked to.
class VloedServer {
public:
    struct Opdracht {
        QByteArray kop = "HTTP/1.1 200 OK\r\nContent-Type: text/event-stream\r\n\r\n";
        QByteArray begin {};
        QByteArray herhaal {};
        qint64 keer = -1; // -1: without end
    };

    explicit VloedServer(Opdracht opdracht);
    ~VloedServer();
    VloedServer(const VloedServer&) = delete;
    VloedServer& operator=(const VloedServer&) = delete;

    bool luistert() const { return m_poort != 0; }
    QUrl basis() const;
    // The bytes written after the head.
    qint64 geschreven() const { return m_geschreven.load(); }
    // Everything was written (only with a count).
    bool klaar() const { return m_klaar.load(); }

    // Holds the calling thread, its event loop standing still, until `bytes` were
    // written or the client took nothing for `stil`: true when the bytes got out.
    bool wachtOp(qint64 bytes, std::chrono::milliseconds stil);

private:
    void draai();
    bool schrijf(int fd, const QByteArray& stuk, bool tel);

    Opdracht m_opdracht;
    int m_luister = -1;
    quint16 m_poort = 0;
    int m_stopPijp[2] = {-1, -1};
    std::atomic<qint64> m_geschreven{0};
    std::atomic<bool> m_klaar{false};
    std::atomic<bool> m_stop{false};
    std::mutex m_slot;
    std::condition_variable m_gewijzigd;
    std::chrono::steady_clock::time_point m_laatsteSchrijf;
    std::thread m_draad;
};
