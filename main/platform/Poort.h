#pragma once

#include <QByteArray>
#include <QList>
#include <QUrl>

#include <functional>
#include <optional>

class QObject;

// The engine's fixed port and the two probes that tell whether our engine,
// another program or nothing holds it.
namespace Poort {

// 8765; no setting changes it.
int nummer();

// "http://127.0.0.1:<poort>/health".
QUrl gezondURL(int poort = nummer());

// Asks /health: true for our engine, false for any other HTTP answer,
// nullopt when nothing answers in time. The answer arrives on the main thread
// while the context object lives.
void peilGezondheid(QObject* context, std::function<void(std::optional<bool>)> klaar,
                    int poort = nummer(), int tijdslimietMs = 1500);

// Whether a connection to [::1]:<poort> is accepted.
bool bezetOpIPv6(int poort = nummer());

// Reads a health answer: true only for status 200 and an object whose app is exactly ours.
bool isOnzeMotor(int status, const QByteArray& body);

// The owner (uid) of what listens on the port for a loopback caller, read from
// the text of the kernel's socket tables (/proc/net/tcp and /proc/net/tcp6):
// a listener on 127.0.0.1, ::1, ::ffff:127.0.0.1 or a wildcard address. None
// when nothing listens there, or when listeners of two owners share the port.
// Lines that do not read as a socket are passed over.
std::optional<uint> luisteraarEigenaar(const QList<QByteArray>& tabellen, int poort);

// The same from this machine's tables; none when they cannot be read.
std::optional<uint> eigenaarOpPoort(int poort);

} // namespace Poort
