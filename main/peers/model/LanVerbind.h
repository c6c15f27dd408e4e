#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QString>

#include <functional>
#include <optional>

class InstelSchrijver;
class QObject;

// What came of a lan/connect request.
struct LanVerbindUitslag {
    bool geantwoord = false; // the engine answered at all
    bool gelukt = false;     // the engine did it: a 2xx answer that does not say it failed
    QJsonObject antwoord;    // the reply when it was an object, whatever the status
    bool operator==(const LanVerbindUitslag&) const = default;
};

// Pure: status 0 is no answer; success is what every engine write counts as done.
LanVerbindUitslag lanVerbindUitslag(int status, const std::optional<QByteArray>& body);

// POST lan/connect with the body ({"target_id": …} or {"addr": …}); klaar is
// not called once context is gone.
void lanVerbind(InstelSchrijver& schrijver, const QJsonObject& body, QObject* context,
                std::function<void(LanVerbindUitslag)> klaar);

// A typed address as host:port, ":8765" added when no port is given; none when
// it is not an IP literal or host name with a port of 1–65535. IPv6 comes back
// bracketed. Nothing else reaches the engine.
std::optional<QString> lanHandAdres(const QString& invoer);

// The host of an address as sent or listed: "10.0.0.9:8765" gives "10.0.0.9",
// "[::1]:8765" gives "::1".
QString lanAdresHost(const QString& adres);
