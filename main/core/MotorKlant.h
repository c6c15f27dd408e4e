#pragma once

#include "platform/Netwerk.h"

#include <QByteArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QMap>
#include <QString>
#include <QUrl>

#include <functional>
#include <optional>
#include <utility>

class QObject;

// The one road to the engine's HTTP interface. Every request goes through
// Netwerk::sessie(), so all of this belongs to the main thread. Engine paths
// are relative ("configure", "lan/chat") and never carry a query.

// "http://127.0.0.1:8765": no path, no trailing slash.
QUrl motorBasisURL();

// An engine path under the base ("lan/chat" gives http://127.0.0.1:8765/lan/chat).
QUrl motorURL(const QString& pad);

// The web screen's base: "http://localhost:" and the engine's port.
QUrl motorWebBasisURL();

// Whether an address is the engine's own: localhost or 127.0.0.1 at the engine's port.
bool isMotorAdres(const QUrl& adres);

// Sends the object as a JSON POST and forgets it: the answer, its status and
// any failure are ignored. Only for what asks nothing of the engine's state
// (a chime, a typing mark, a window to open); a setting goes through
// InstelSchrijver, which awaits it.
void motorPost(const QString& pad, const QJsonObject& body);

// motorPost() with a body already written as JSON.
void motorPostJson(const QString& pad, const QByteArray& json);

// What came of a change the engine must take. No answer: the request went and
// nothing came back in time, or the connection closed under it; the engine may
// have acted on it. No connection: nothing reached the engine.
enum class MotorUitslag { genomen, geweigerd, geenAntwoord, geenVerbinding };

// Taken is a 2xx answer whose JSON body (when it is one) does not say ok false
// or 0; status 0 is no answer at all.
MotorUitslag motorUitslag(int status, const std::optional<QByteArray>& body);
// The same, telling a request that never reached the engine from one left unanswered.
MotorUitslag motorUitslag(const Netwerk::Antwoord& antwoord);

// POSTs the object and hands over what came of it on the main thread; nothing
// arrives once the context object is gone.
void motorSchrijf(const QString& pad, const QJsonObject& body, QObject* context,
                  std::function<void(MotorUitslag)> klaar);

// GETs an engine path and hands over its reply when it is a JSON object with
// status 200, else nullopt (no answer, another status, not an object). Like
// JS::motorVraag, nothing arrives once the context object is gone.
void haalMotorObject(const QString& pad, QObject* context, std::function<void(std::optional<QJsonObject>)> klaar);

// Tests only: another engine address (an empty URL restores the real one) and
// another idle time-out (0 restores 60 s).
void zetMotorBasisURL(const QUrl& basis);
void zetMotorTijdslimietMs(int ms);

namespace JS {

using Antwoord = Netwerk::Antwoord;

// A request with any method. The query's values are percent-encoded as they
// are (a space as %20, "+" as %2B); an empty query adds no "?". With a body the
// request is JSON; without one it has no Content-Type. Never fails: `klaar`
// gets the answer on the main thread, unless `context` (not null) is gone by
// then, in which case the request is aborted and `klaar` never runs.
void motorVraag(const QString& methode, const QString& pad, const QMap<QString, QString>& query,
                const std::optional<QJsonValue>& body, QObject* context, std::function<void(Antwoord)> klaar);
// The same with the query's items in the order given; a name may repeat.
void motorVraagOpVolgorde(const QString& methode, const QString& pad, const QList<std::pair<QString, QString>>& query,
                const std::optional<QJsonValue>& body, QObject* context, std::function<void(Antwoord)> klaar);

} // namespace JS
