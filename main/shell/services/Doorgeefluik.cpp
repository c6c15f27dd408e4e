/*
 * Lets a second launch pass its showfile paths to the program already running, or take the
 * listening place itself. neemPlaatsIn() tries the socket first: if someone answers, geefDoor()
 * sends one message and waits for one byte back; if not, this object starts to listen. On the
 * listening side nieuweVerbindingen() gathers the bytes of a connection and lets lees() judge them
 * after each arrival. A whole message is answered and then emitted as ontvangen; a wrong one ends
 * the connection. Sending blocks, receiving runs on the event loop.
 */
#include "shell/services/Doorgeefluik.h"

#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QStandardPaths>
#include <QStringDecoder>
#include <QTimer>
#include <QtEndian>

#include <memory>

#include <sys/socket.h>
#include <unistd.h>

namespace {

const QByteArray kMerk = QByteArrayLiteral("QNS1");
const char kOntvangen = '\x01';

// The caller must have seen that four bytes are present from plek on.
quint32 leesGetal(const QByteArray& data, qsizetype plek)
{
    return qFromBigEndian<quint32>(data.constData() + plek);
}

void schrijfGetal(QByteArray& data, quint32 getal)
{
    char ruimte[4];
    qToBigEndian(getal, ruimte);
    data.append(ruimte, 4);
}

// The socket file's rights keep other users out; the peer's credentials make sure.
bool vanDezeGebruiker(qintptr fd)
{
#ifdef SO_PEERCRED
    ucred wie{};
    socklen_t lengte = sizeof wie;
    // A failed query counts as another user.
    return ::getsockopt(int(fd), SOL_SOCKET, SO_PEERCRED, &wie, &lengte) == 0 && wie.uid == ::getuid();
#else
    uid_t uid = 0;
    gid_t gid = 0;
    return ::getpeereid(int(fd), &uid, &gid) == 0 && uid == ::getuid();
#endif
}

} // namespace

QString Doorgeefluik::standaardNaam()
{
    // Qt falls back to a folder of the user's own (mode 0700) when XDG_RUNTIME_DIR is missing or not ours.
    QString map = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    // The temporary folder is shared between users, so there the name carries the user's number.
    if (map.isEmpty())
        return QDir::tempPath() + QStringLiteral("/quillarn-chat-%1.sock").arg(::getuid());
    return map + QStringLiteral("/quillarn-chat.sock");
}

Doorgeefluik::Doorgeefluik(QString naam, QObject* ouder)
    : QObject(ouder)
    , m_naam(std::move(naam))
{
}

Doorgeefluik::~Doorgeefluik() = default;

bool Doorgeefluik::luistert() const
{
    return m_server && m_server->isListening();
}

bool Doorgeefluik::isShowfile(const QString& pad)
{
    return QFileInfo(pad).suffix().compare(QLatin1String("qnshow"), Qt::CaseInsensitive) == 0;
}

QStringList Doorgeefluik::showfilePaden(const QStringList& argumenten, const QString& werkmap)
{
    QStringList paden;
    for (const QString& argument : argumenten) {
        if (argument.isEmpty() || !isShowfile(argument))
            continue;
        const QFileInfo info(QDir(werkmap), argument);
        const QString echt = info.canonicalFilePath();
        // A missing file goes on all the same: its import says it cannot read it.
        paden.append(echt.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : echt);
    }
    return paden;
}

// Lengths count UTF-8 bytes, not characters: the single path "/a.qnshow" gives 4 + 4 + 4 + 9 = 21
// bytes.
QByteArray Doorgeefluik::bericht(const QStringList& paden)
{
    QByteArray data = kMerk;
    schrijfGetal(data, quint32(paden.size()));
    for (const QString& pad : paden) {
        const QByteArray utf8 = pad.toUtf8();
        schrijfGetal(data, quint32(utf8.size()));
        data.append(utf8);
    }
    return data;
}

// Starts again from the first byte on each call, so the caller keeps all bytes and calls once more
// after onvolledig. paden stays empty unless the result is klaar.
Doorgeefluik::Lezing Doorgeefluik::lees(const QByteArray& data, QStringList& paden)
{
    paden.clear();
    // Each part is judged as soon as it is there, so a bad header ends the connection early.
    if (!kMerk.startsWith(data.left(kMerk.size())))
        return Lezing::fout;
    if (data.size() < 8)
        return Lezing::onvolledig;
    const quint32 aantal = leesGetal(data, 4);
    if (aantal > maxPaden)
        return Lezing::fout;
    // With a count of 0 the loop is skipped and these 8 bytes are a whole message: a launch
    // without showfiles.
    qsizetype plek = 8;
    QStringList gelezen;
    for (quint32 i = 0; i < aantal; ++i) {
        if (data.size() < plek + 4)
            return Lezing::onvolledig;
        const quint32 lengte = leesGetal(data, plek);
        if (lengte == 0 || lengte > maxPadLengte)
            return Lezing::fout;
        plek += 4;
        const QByteArray ruw = data.mid(plek, lengte);
        if (ruw.contains('\0') || (!ruw.isEmpty() && !ruw.startsWith('/')))
            return Lezing::fout;
        if (ruw.size() < qsizetype(lengte))
            return Lezing::onvolledig;
        // Decoded only when whole, since a part could end inside a multi-byte character and look
        // wrong.
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        const QString pad = utf8(ruw);
        if (utf8.hasError())
            return Lezing::fout;
        gelezen.append(pad);
        plek += lengte;
    }
    // A connection carries one message, so bytes after the last path make it wrong.
    if (data.size() != plek)
        return Lezing::fout;
    paden = gelezen;
    return Lezing::klaar;
}

Doorgeefluik::Rol Doorgeefluik::neemPlaatsIn(const QStringList& paden)
{
    // Two launches at once must not both find the old socket dead and both take over.
    // A launch that hangs holding the lock does not stop this one: then it goes without.
    QLockFile slot(m_naam + QStringLiteral(".lock"));
    // The lock lasts until this method returns, so it covers both the try to connect and the
    // takeover.
    slot.tryLock(int(wachttijd.count()));

    {
        QLocalSocket socket;
        socket.connectToServer(m_naam);
        // A program that accepts the connection is alive, so a failed hand-over does not lead to
        // taking its place.
        if (socket.waitForConnected(int(wachttijd.count())))
            return geefDoor(socket, paden) ? Rol::doorgegeven : Rol::mislukt;
    }

    // A socket file left by a crashed run would make listen() fail.
    QLocalServer::removeServer(m_naam);
    m_server = new QLocalServer(this);
    // listen() applies this option, so it must be set before.
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    m_server->setMaxPendingConnections(8);
    if (!m_server->listen(m_naam)) {
        // The program still runs; only a later launch cannot hand anything over.
        qWarning("Doorgeefluik: kan niet luisteren op %s: %s", qPrintable(m_naam),
                 qPrintable(m_server->errorString()));
        delete m_server;
        m_server = nullptr;
        return Rol::eerste;
    }
    connect(m_server, &QLocalServer::newConnection, this, &Doorgeefluik::nieuweVerbindingen);
    return Rol::eerste;
}

bool Doorgeefluik::geefDoor(QLocalSocket& socket, const QStringList& paden)
{
    socket.write(bericht(paden));
    // Each wait gets the full wachttijd again; the limit holds per step, not for the whole
    // hand-over.
    while (socket.bytesToWrite() > 0)
        if (!socket.waitForBytesWritten(int(wachttijd.count())))
            return false;
    while (socket.bytesAvailable() < 1)
        if (!socket.waitForReadyRead(int(wachttijd.count())))
            return false;
    char antwoord = 0;
    return socket.getChar(&antwoord) && antwoord == kOntvangen;
}

void Doorgeefluik::nieuweVerbindingen()
{
    while (QLocalSocket* socket = m_server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        if (!vanDezeGebruiker(socket->socketDescriptor())) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        // One byte above the largest message, 8 + 256 * 4100 = 1,049,608, is enough to tell that
        // it is too long.
        socket->setReadBufferSize(maxBericht + 1);
        // A caller that never finishes its message does not keep the connection.
        QTimer::singleShot(wachttijd, socket, [socket] {
            // The time counts from the connection, not from the last byte. With the socket as
            // context, the timer lapses when the socket is deleted.
            socket->abort();
            socket->deleteLater();
        });
        struct Stand {
            QByteArray data;
            bool klaar = false;
        };
        auto stand = std::make_shared<Stand>();
        connect(socket, &QLocalSocket::readyRead, this, [this, socket, stand] {
            if (stand->klaar) {
                socket->readAll();
                return;
            }
            stand->data.append(socket->read(maxBericht + 1 - stand->data.size()));
            QStringList paden;
            const Lezing lezing = stand->data.size() > maxBericht ? Lezing::fout : lees(stand->data, paden);
            if (lezing == Lezing::onvolledig)
                return;
            if (lezing == Lezing::fout) {
                socket->abort();
                socket->deleteLater();
                return;
            }
            // Set before the answer, so later bytes from this caller are read and dropped.
            stand->klaar = true;
            // The answer goes out before the signal, so slow receivers do not keep the caller
            // waiting.
            socket->putChar(kOntvangen);
            socket->flush();
            socket->disconnectFromServer();
            Q_EMIT ontvangen(paden);
        });
    }
}
