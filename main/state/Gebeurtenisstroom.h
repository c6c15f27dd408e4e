#pragma once

#include "observation/Taak.h"

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QUrl>

#include <chrono>
#include <functional>
#include <optional>

class QNetworkReply;

// Cuts a byte stream into lines at LF, CR or CRLF, also when a CR ends one
// chunk and its LF starts the next. The line ends are not part of the lines.
class RegelSplitser {
public:
    QList<QByteArray> voegToe(const QByteArray& stuk);
    void wis();

private:
    QByteArray m_rest;
    bool m_naCR = false;
};

// One event of the engine's stream: the object on a line that starts exactly
// with "data:", trimmed of tabs and spaces; nothing for any other line.
std::optional<QJsonObject> leesDataRegel(const QByteArray& regel);

// Keeps the engine's event stream open: connects, hands each event over, and
// connects again after a pause when the stream fails or ends. The pause after a
// failed attempt starts at terugvalBegin and doubles up to terugvalMax; after a
// stream that was open it is naStroomEinde (a success does not reset the doubling).
class Gebeurtenisstroom : public QObject, public Taak {
    Q_OBJECT
public:
    struct Instelling {
        QUrl adres;
        std::chrono::milliseconds terugvalBegin{1'000};
        std::chrono::milliseconds terugvalMax{5'000};
        std::chrono::milliseconds naStroomEinde{1'000};
        std::chrono::milliseconds stilteLimiet{3'600'000};
    };
    struct Terugroep {
        std::function<void()> verbonden;                     // every answer 200
        std::function<void()> verbroken;                     // every failure or end
        std::function<void(const QJsonObject&)> gebeurtenis; // one per data line
    };

    Gebeurtenisstroom(Instelling instelling, Terugroep terug, QObject* ouder = nullptr);
    ~Gebeurtenisstroom() override;

    void start();
    void annuleer() override;
    bool isGeannuleerd() const { return m_geannuleerd; }

    // The pauses so far (tests read the doubling from this).
    const QList<std::chrono::milliseconds>& pauzes() const { return m_pauzes; }

private:
    void verbind();
    void bijKop();
    void bijGegevens();
    void bijEinde();
    void mislukt(std::chrono::milliseconds pauze);

    Instelling m_instelling;
    Terugroep m_terug;
    QPointer<QNetworkReply> m_antwoord;
    QTimer m_wacht;
    RegelSplitser m_splitser;
    std::chrono::milliseconds m_terugval;
    std::chrono::milliseconds m_laatsteWacht{0};
    QList<std::chrono::milliseconds> m_pauzes;
    bool m_open = false;
    bool m_geannuleerd = false;
};
