#pragma once

#include <QByteArray>

#include <functional>
#include <optional>

class QNetworkAccessManager;
class QNetworkReply;
class QNetworkRequest;
class QObject;

namespace Netwerk {

// The one network session of the main thread: requests to the engine go through it.
// It never uses a proxy, since every address it reaches is on this machine.
QNetworkAccessManager& sessie();

// The long-lived streams (events, levels, peers) get a session of their own:
// a session opens at most six connections per host, and open streams must never
// leave ordinary requests waiting for one.
QNetworkAccessManager& stromen();

// Whether a finished reply carries an HTTP answer: Qt reports error statuses as
// errors too, and those come back with their body. A status that came before
// the connection broke is no answer: Qt keeps it when it then tries to send
// again, and a write whose body cannot go twice ends as ContentReSendError.
bool isHttpAntwoord(const QNetworkReply* antwoord);

struct Antwoord {
    std::optional<QByteArray> body; // present for every HTTP answer, also 404 or 500
    int status = 0;                 // 0: no HTTP answer (refused, time-out, aborted)
    bool geenVerbinding = false;    // status 0 because no connection could be made
};

// Sends one request on the main session. `klaar` gets the answer on the main
// thread unless `context` (not null) is gone by then; its going aborts the request.
// Only GET, HEAD and OPTIONS may go again when the connection closes under
// them; any other request then ends without an answer (status 0). Any other
// request also goes on a connection of its own, which no later request uses:
// a stray answer left on a kept-alive connection would be read as the answer
// to the next request sent on it.
void vraag(const QNetworkRequest& verzoek, const QByteArray& methode, const std::optional<QByteArray>& body,
           QObject* context, std::function<void(Antwoord)> klaar);

} // namespace Netwerk
