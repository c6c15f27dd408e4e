#pragma once

#include <QJsonArray>
#include <QJsonObject>

#include <QString>

#include <deque>
#include <mutex>
#include <optional>

namespace httplib {
struct Request;
}

// Every request the front end made, so tests can check what it sent.
class Verzoeklog {
public:
    // Enough for any test; a long manual run forgets its oldest requests.
    static constexpr size_t maxAantal = 10000;

    // A request that was not served: its status and why.
    struct Weigering {
        int status = 0;
        QString reden;
    };

    void voegToe(const httplib::Request& verzoek, const std::optional<Weigering>& weigering = std::nullopt);
    QJsonObject alsJson() const; // {"requests":[...]}
    // Adds what a handler found in the request to that request's line.
    void noteer(const httplib::Request& verzoek, const QString& sleutel, const QJsonValue& waarde);
    void wis();

private:
    struct Regel {
        // Only to find the line of a request still being handled; never followed.
        const void* verzoek = nullptr;
        QJsonObject inhoud;
    };
    mutable std::mutex m_mutex;
    std::deque<Regel> m_verzoeken;
};
