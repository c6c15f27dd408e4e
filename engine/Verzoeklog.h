#pragma once

#include <QJsonArray>
#include <QJsonObject>

#include <deque>
#include <mutex>

namespace httplib {
struct Request;
}

// Every request the front end made, so tests can check what it sent.
class Verzoeklog {
public:
    // Enough for any test; a long manual run forgets its oldest requests.
    static constexpr size_t maxAantal = 10000;

    void voegToe(const httplib::Request& verzoek);
    QJsonObject alsJson() const; // {"requests":[...]}
    void wis();

private:
    mutable std::mutex m_mutex;
    std::deque<QJsonObject> m_verzoeken;
};
