/*
 * Finds out what holds a port on this machine, in three independent ways: an HTTP question to
 * /health, a bare connection attempt to [::1], and a lookup in the kernel's socket tables. The
 * HTTP question goes through Netwerk::vraag and answers later through a callback, with isOnzeMotor
 * judging the reply; the other two work in the caller's thread and return their result directly.
 * For the tables, eigenaarOpPoort reads the files and luisteraarEigenaar works on their text
 * alone, dropping a line as soon as one needed field fails to parse.
 */
#include "platform/Poort.h"

#include "platform/Leesplek.h"
#include "platform/Netwerk.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

#include <algorithm>
#include <arpa/inet.h>
#include <array>
#include <cerrno>
#include <cstring>
#include <limits>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace Poort {

namespace {

constexpr quint32 kLuistert = 0x0A; // TCP_LISTEN

// Only hex digits, at most eight of them: QByteArray::toUInt would also take a sign or "0x".
std::optional<quint32> hexGetal(QByteArrayView tekst)
{
    // Eight digits fill 32 bits exactly, so the sum below cannot overflow. Empty text is refused
    // here, or it would read as a valid 0.
    if (tekst.isEmpty() || tekst.size() > 8)
        return std::nullopt;
    quint32 waarde = 0;
    for (const char c : tekst) {
        int cijfer = -1;
        if (c >= '0' && c <= '9')
            cijfer = c - '0';
        else if (c >= 'A' && c <= 'F')
            cijfer = c - 'A' + 10;
        else if (c >= 'a' && c <= 'f')
            cijfer = c - 'a' + 10;
        if (cijfer < 0)
            return std::nullopt;
        // "223D" runs through 2, 34 and 547 to 8765.
        waarde = waarde * 16 + quint32(cijfer);
    }
    return waarde;
}

std::optional<uint> decimaalGetal(QByteArrayView tekst)
{
    // 4294967295, the largest 32-bit uint, has ten digits, but so has 9999999999: the sum is
    // therefore kept in 64 bits and checked against the range afterwards.
    if (tekst.isEmpty() || tekst.size() > 10)
        return std::nullopt;
    quint64 waarde = 0;
    for (const char c : tekst) {
        if (c < '0' || c > '9')
            return std::nullopt;
        waarde = waarde * 10 + quint64(c - '0');
    }
    if (waarde > std::numeric_limits<uint>::max())
        return std::nullopt;
    return uint(waarde);
}

// The kernel prints an address as 32-bit words the way they lie in memory
// (127.0.0.1 reads 0100007F on a little-endian machine): each word back into
// memory gives the address bytes in network order.
std::optional<QByteArray> adresBytes(QByteArrayView hex)
{
    // One word of eight digits is an IPv4 address, four words are an IPv6 address.
    if (hex.size() != 8 && hex.size() != 32)
        return std::nullopt;
    QByteArray uit;
    for (qsizetype i = 0; i < hex.size(); i += 8) {
        const auto woord = hexGetal(hex.sliced(i, 8));
        if (!woord)
            return std::nullopt;
        char stuk[4];
        std::memcpy(stuk, &*woord, sizeof stuk);
        uit.append(stuk, sizeof stuk);
    }
    return uit;
}

// The addresses whose listener answers a caller on this machine's loopback.
bool bedientLoopback(const QByteArray& adres)
{
    static const std::array<QByteArray, 5> adressen = {
        QByteArray("\x7f\x00\x00\x01", 4),
        QByteArray(4, '\0'),
        QByteArray(15, '\0') + '\x01',
        QByteArray(16, '\0'),
        QByteArray(10, '\0') + QByteArray("\xff\xff\x7f\x00\x00\x01", 6),
    };
    return std::find(adressen.begin(), adressen.end(), adres) != adressen.end();
}

} // namespace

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
    // A missing key gives an undefined value, which is no string and so ends as false.
    const QJsonValue app = doc.object().value(QLatin1String("app"));
    return app.isString() && app.toString() == QLatin1String("quillarn-chat");
}

void peilGezondheid(QObject* context, std::function<void(std::optional<bool>)> klaar, int poort,
                    int tijdslimietMs)
{
    QNetworkRequest verzoek(gezondURL(poort));
    // The limit counts time in which no bytes move; when it runs out the request is aborted and
    // arrives below as status 0.
    verzoek.setTransferTimeout(tijdslimietMs);
    Netwerk::vraag(verzoek, "GET", std::nullopt, context, [klaar = std::move(klaar)](Netwerk::Antwoord a) {
        if (a.status == 0) {
            klaar(std::nullopt);
            return;
        }
        klaar(isOnzeMotor(a.status, a.body.value_or(QByteArray())));
    });
}

std::optional<uint> luisteraarEigenaar(const QList<QByteArray>& tabellen, int poort)
{
    std::optional<uint> eigenaar;
    // Kept apart from the owner, which each match overwrites: with owners 1000, 0 and 0 the last
    // comparison sees no difference, yet the port stays shared.
    bool gedeeld = false;
    for (const QByteArray& tabel : tabellen) {
        for (const QByteArray& regel : tabel.split('\n')) {
            // sl, local address, remote address, state, queues, timer, retransmits, uid, ...
            const QList<QByteArray> velden = regel.simplified().split(' ');
            // The empty piece after the last newline falls out here; the heading line falls out
            // below, since its second column has no colon.
            if (velden.size() < 8)
                continue;
            const QByteArray& lokaal = velden[1];
            const qsizetype dubbelepunt = lokaal.indexOf(':');
            if (dubbelepunt < 0)
                continue;
            const auto adres = adresBytes(QByteArrayView(lokaal).first(dubbelepunt));
            const QByteArrayView poortHex = QByteArrayView(lokaal).sliced(dubbelepunt + 1);
            // The port is printed as a plain number, not in memory order like the address: 8765
            // reads 223D on any machine.
            const auto gevondenPoort = poortHex.size() == 4 ? hexGetal(poortHex) : std::nullopt;
            const auto staat = velden[3].size() == 2 ? hexGetal(velden[3]) : std::nullopt;
            const auto uid = decimaalGetal(velden[7]);
            if (!adres || !gevondenPoort || !staat || !uid)
                continue;
            if (*staat != kLuistert || int(*gevondenPoort) != poort || !bedientLoopback(*adres))
                continue;
            // The same owner twice is no conflict: one program may listen on IPv4 and IPv6 with a
            // socket for each.
            if (eigenaar && *eigenaar != *uid)
                gedeeld = true;
            eigenaar = uid;
        }
    }
    if (gedeeld)
        return std::nullopt;
    return eigenaar;
}

std::optional<uint> eigenaarOpPoort(int poort)
{
    QList<QByteArray> tabellen;
    for (const char* pad : {"/proc/net/tcp", "/proc/net/tcp6"}) {
        // Without IPv6 the second table is missing; that alone tells nothing.
        // 150 bytes a socket: room for a hundred thousand; a larger table is not read.
        constexpr qint64 maxTabel = 16 * 1024 * 1024;
        const Leesplek::Bestand f = Leesplek::leesBestand(QString::fromLatin1(pad), maxTabel);
        if (f.uitslag == Leesplek::Bestand::Uitslag::gelezen)
            tabellen << f.inhoud;
    }
    // With neither table read the list is empty, and the answer is none, the same as for a port
    // without a listener.
    return luisteraarEigenaar(tabellen, poort);
}

bool bezetOpIPv6(int poort)
{
    // Non-blocking, so that connect returns at once and the poll below sets the longest wait.
    // Where no IPv6 socket can be made, the port counts as not taken.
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
            // A socket turns writable after a refused attempt too; SO_ERROR tells which of the two
            // happened. A poll that times out or fails leaves the answer at false.
            int fout = 0;
            socklen_t lengte = sizeof fout;
            verbonden = ::getsockopt(s, SOL_SOCKET, SO_ERROR, &fout, &lengte) == 0 && fout == 0;
        }
    }
    ::close(s);
    return verbonden;
}

} // namespace Poort
