#pragma once

#include "observation/Taak.h"
#include "platform/Geheugen.h"

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QUrl>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class QNetworkReply;

// Cuts a byte stream into lines at LF, CR or CRLF, also when a CR ends one
// chunk and its LF starts the next. The line ends are not part of the lines.
// A line longer than the cap is dropped whole, and the splitter picks up again
// after its end: a peer that never ends a line cannot fill the memory.
class RegelSplitser {
public:
    static constexpr qsizetype standaardMax = 4 * 1024 * 1024; // far above any real event

    explicit RegelSplitser(qsizetype max = standaardMax) : m_max(max) {}

    QList<QByteArray> voegToe(const QByteArray& stuk);
    void wis();

    // The lines dropped so far for being too long.
    int overgeslagen() const { return m_overgeslagen; }
    // The bytes held for an unfinished line.
    qsizetype vastgehouden() const { return m_rest.capacity(); }

private:
    void neem(const char* begin, qsizetype lengte);

    QByteArray m_rest;
    qsizetype m_max;
    int m_overgeslagen = 0;
    bool m_naCR = false;
    bool m_teLang = false;
};

// One event of the engine's stream: the object on a line that starts exactly
// with "data:", trimmed of tabs and spaces; nothing for any other line.
std::optional<QJsonObject> leesDataRegel(const QByteArray& regel);

// Keeps the engine's event stream open: connects, hands each event over, and
// connects again after a pause when the stream fails or ends. The pause after a
// failed attempt starts at terugvalBegin and doubles up to terugvalMax; after a
// stream that was open it is naStroomEinde (a success does not reset the doubling).
// An attempt whose answer has not begun within antwoordLimiet, or an open stream
// that stays silent for stilteLimiet, is given up. The pauses and both waits go
// through the planner (Werkitem).
class Gebeurtenisstroom : public QObject, public Taak {
    Q_OBJECT
public:
    struct Instelling {
        QUrl adres;
        std::chrono::milliseconds terugvalBegin{1'000};
        std::chrono::milliseconds terugvalMax{5'000};
        std::chrono::milliseconds naStroomEinde{1'000};
        std::chrono::milliseconds stilteLimiet{3'600'000};
        std::chrono::milliseconds antwoordLimiet{10'000};
        // A burst is handed over in slices, each at most this many lines or this long,
        // with the event loop turning in between: a flood never freezes the window.
        int plakRegels = 2'000;
        std::chrono::milliseconds plakTijd{8};
        // Once a burst of more than one slice is handed over: what reading it took is free again.
        std::function<void()> naStoot = Geheugen::geefVrijTerug;
    };
    struct Terugroep {
        std::function<void()> verbonden;                     // every answer 200
        std::function<void()> verbroken;                     // every failure or end
        std::function<void(const QJsonObject&)> gebeurtenis; // one per data line
    };

    Gebeurtenisstroom(Instelling instelling, Terugroep terug, QObject* ouder = nullptr);
    ~Gebeurtenisstroom() override;

    void start();
    // A new attempt at once: the pause or the attempt under way is cut short.
    void probeerNu();
    void annuleer() override;
    bool isGeannuleerd() const { return m_geannuleerd; }

    // The pauses so far (tests read the doubling from this).
    const QList<std::chrono::milliseconds>& pauzes() const { return m_pauzes; }
    // Sitting out a pause before the next attempt.
    bool wacht() const { return m_wacht && m_wacht->isGepland(); }

private:
    void verbind();
    void bijKop();
    void bijGegevens();
    void bijEinde();
    void werkAf();
    void rondAf();
    void mislukt(std::chrono::milliseconds pauze);
    void bewaakStilte(std::chrono::milliseconds limiet);
    void stopStilte();

    Instelling m_instelling;
    Terugroep m_terug;
    QPointer<QNetworkReply> m_antwoord;
    std::shared_ptr<Werkitem> m_wacht;
    std::shared_ptr<Werkitem> m_stilte;
    QTimer m_vervolg; // the next slice of a burst, after the event loop turned
    RegelSplitser m_splitser;
    QList<QByteArray> m_wachtrij; // lines read but not yet handed over
    qsizetype m_volgende = 0;
    std::chrono::milliseconds m_terugval;
    std::chrono::milliseconds m_laatsteWacht{0};
    QList<std::chrono::milliseconds> m_pauzes;
    bool m_open = false;
    bool m_eindeWacht = false; // the answer ended; finish once the lines are handed over
    bool m_inStoot = false;    // a slice is through and more followed
    bool m_geannuleerd = false;
};
