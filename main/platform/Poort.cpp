#include "platform/Poort.h"

#include "platform/Netwerk.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

#include <arpa/inet.h>
#include <cerrno>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace Poort {

int nummer()
{
    return 8765;
}

QUrl gezondURL(int poort)
{
    return QUrl(QStringLiteral("http://127.0.0.1:%1/health").arg(poort));
}

bool isOnzeMotor(int status, const QByteArray& body)
{
    if (status != 200)
        return false;
    QJsonParseError fout{};
    const QJsonDocument doc = QJsonDocument::fromJson(body, &fout);
    if (fout.error != QJsonParseError::NoError || !doc.isObject())
        return false;
    const QJsonValue app = doc.object().value(QLatin1String("app"));
    return app.isString() && app.toString() == QLatin1String("quillarn-chat");
}

void peilGezondheid(QObject* context, std::function<void(std::optional<bool>)> klaar, int poort,
                    int tijdslimietMs)
{
    QNetworkRequest verzoek(gezondURL(poort));
    verzoek.setTransferTimeout(tijdslimietMs);
    Netwerk::vraag(verzoek, "GET", std::nullopt, context, [klaar = std::move(klaar)](Netwerk::Antwoord a) {
        if (a.status == 0) {
            klaar(std::nullopt);
            return;
        }
        klaar(isOnzeMotor(a.status, a.body.value_or(QByteArray())));
    });
}

bool bezetOpIPv6(int poort)
{
    const int s = ::socket(AF_INET6, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (s < 0)
        return false;
    sockaddr_in6 adres{};
    adres.sin6_family = AF_INET6;
    adres.sin6_port = htons(static_cast<uint16_t>(poort));
    adres.sin6_addr = in6addr_loopback;
    bool verbonden = false;
    if (::connect(s, reinterpret_cast<sockaddr*>(&adres), sizeof adres) == 0) {
        verbonden = true;
    } else if (errno == EINPROGRESS) {
        // Loopback answers at once; the bound only matters when a full backlog
        // would otherwise hold the main thread for minutes.
        pollfd p{s, POLLOUT, 0};
        if (::poll(&p, 1, 1500) == 1) {
            int fout = 0;
            socklen_t lengte = sizeof fout;
            verbonden = ::getsockopt(s, SOL_SOCKET, SO_ERROR, &fout, &lengte) == 0 && fout == 0;
        }
    }
    ::close(s);
    return verbonden;
}

} // namespace Poort
