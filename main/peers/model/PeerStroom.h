#pragma once

#include "core/Gebeurtenisstroom.h"
#include "observation/Taak.h"

#include <QJsonObject>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QUrl>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class QNetworkAccessManager;
class QNetworkReply;

struct PeerStroomTijden {
    std::chrono::milliseconds pauze{3'000};
    // No head, or no byte of an open stream, for this long counts as a broken connection.
    std::chrono::milliseconds stil{20'000};
    // A burst is handed over in slices of at most this many lines or this long, the
    // event loop turning in between; nothing more is read meanwhile, so the peer waits.
    int plakRegels = 500;
    std::chrono::milliseconds plakTijd{8};
};

// Reads one other computer's event stream: first through the engine (the relay), and
// after a 404 there once straight from the computer. A 200 connects; a stream that
// ends or breaks is asked for again after a pause; any other answer is a
// refusal and ends the task. Every wait runs on the planner.
//
// What comes from a peer is untrusted: redirects are never followed, no proxy
// sees the request (the direct address carries the token), a line is capped,
// Qt holds at most leesBuffer bytes of the answer, and nothing here logs an address.
class PeerStroom : public QObject, public Taak {
    Q_OBJECT
public:
    static constexpr qsizetype regelMax = 262'144;
    // Bytes Qt may hold unread: past it, it reads no more from the peer until these are taken.
    static constexpr qint64 leesBuffer = 256 * 1024;
    // Transport failures before any answer of 200 after which the host counts as refused.
    static constexpr int foutenVoorWeigering = 3;

    using Tijden = PeerStroomTijden;
    struct Terugroep {
        std::function<void()> verbonden;                     // an answer of 200
        std::function<void()> geweigerd;                     // the task ends after this
        std::function<void()> onderbroken;                   // before each pause
        std::function<void(const QJsonObject&)> gebeurtenis; // one per data line
    };

    PeerStroom(QUrl relay, std::optional<QUrl> direct, Terugroep terug, Tijden tijden = {}, QObject* ouder = nullptr);
    ~PeerStroom() override;

    void start();
    void annuleer() override;
    bool isGeannuleerd() const { return m_geannuleerd; }
    const QUrl& huidigAdres() const { return m_adres; }

private:
    void vraag();
    void bijKop();
    void bijGegevens();
    void bijEinde();
    void werkAf();
    void rondAf();
    void laatAntwoordLos();
    void pauzeer();
    void weiger();
    void bewaakStilte();

    QUrl m_adres;
    std::optional<QUrl> m_direct;
    Terugroep m_terug;
    Tijden m_tijden;
    // One session per host: a session opens at most six connections to one address,
    // and every relayed stream goes to the engine's.
    std::unique_ptr<QNetworkAccessManager> m_sessie;
    QPointer<QNetworkReply> m_antwoord;
    std::shared_ptr<Werkitem> m_wacht;
    std::shared_ptr<Werkitem> m_stilte;
    RegelSplitser m_splitser{regelMax};
    QTimer m_vervolg; // the next slice of a burst, after the event loop turned
    QList<QByteArray> m_wachtrij; // lines read but not yet handed over
    qsizetype m_volgende = 0;
    bool m_eindeWacht = false; // the answer ended; it goes once its lines are handed over
    int m_fouten = 0;
    bool m_ooitOpen = false;
    bool m_open = false;
    bool m_geannuleerd = false;
};
