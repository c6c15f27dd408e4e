#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>

#include <chrono>

class QLocalServer;
class QLocalSocket;

// One running program per user. A second launch hands the showfiles it was given
// to the running one over a local socket and ends, before it touches the run
// marker, the logs or the engine (it would take over the first one's). What
// comes in over the socket is read as a stranger's: bounded, framed, paths only.
//
// Message: "QNS1", the number of paths, then each path as length and UTF-8
// bytes (numbers are 32-bit big-endian). The running program answers one byte
// once it has taken the paths.
class Doorgeefluik : public QObject {
    Q_OBJECT
public:
    enum class Rol { eerste, doorgegeven, mislukt };
    enum class Lezing { onvolledig, fout, klaar };

    static constexpr quint32 maxPaden = 256;
    static constexpr quint32 maxPadLengte = 4096;
    static constexpr qsizetype maxBericht = 8 + qsizetype(maxPaden) * (4 + maxPadLengte);

    // The socket in the user's runtime folder.
    static QString standaardNaam();

    explicit Doorgeefluik(QString naam = standaardNaam(), QObject* ouder = nullptr);
    ~Doorgeefluik() override;

    // Hands `paden` to a running program (doorgegeven, or mislukt when it did not
    // take them), or becomes the running one: a socket nobody listens on is an
    // ended run's and makes way.
    Rol neemPlaatsIn(const QStringList& paden);
    bool luistert() const;
    const QString& naam() const { return m_naam; }
    // How long a hand-over may take, and a connection may stay silent.
    std::chrono::milliseconds wachttijd{10'000};

    // A showfile by its name: extension "qnshow" in any case.
    static bool isShowfile(const QString& pad);
    // The showfiles among command-line arguments, absolute, canonical when they exist.
    static QStringList showfilePaden(const QStringList& argumenten, const QString& werkmap);

    static QByteArray bericht(const QStringList& paden);
    // Reads a message from the start of `data`; the paths only when it is whole and sound.
    static Lezing lees(const QByteArray& data, QStringList& paden);

Q_SIGNALS:
    void ontvangen(const QStringList& paden);

private:
    bool geefDoor(QLocalSocket& socket, const QStringList& paden);
    void nieuweVerbindingen();

    QString m_naam;
    QLocalServer* m_server = nullptr;
};
