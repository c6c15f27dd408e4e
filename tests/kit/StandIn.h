#pragma once

#include "kit/Wacht.h"

#include <QByteArray>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QNetworkAccessManager>
#include <QPair>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QUrl>

#include <functional>
#include <optional>

// Runs the staged stand-in engine for a test: a free port, its own TMPDIR
// (with the scenario file) and HOME, start and stop, and small synchronous
// HTTP calls. Each instance is one run; the folder goes when it does.
class StandIn {
public:
    struct Antwoord {
        int status = 0; // 0: no HTTP answer at all
        QString fout;   // why not, then
        QByteArray body;
        QList<QPair<QByteArray, QByteArray>> headers;

        // Case-insensitive; empty when absent.
        QByteArray header(const QByteArray& naam) const;
        // Empty when the body is not a JSON object.
        QJsonObject json() const;
    };

    StandIn();
    ~StandIn();
    StandIn(const StandIn&) = delete;
    StandIn& operator=(const StandIn&) = delete;

    static QString programma();
    // The engines this test program started that still run (zombies left out).
    static int kinderen();
    // Where an engine started with TMPDIR=tmpMap reads its scenario; for tests
    // in which another program (the supervisor) starts the engine. The test
    // controls (/_sim/) are on unless the scenario sets "sim" itself.
    static QString scenarioPad(const QString& tmpMap);
    static bool schrijfScenario(const QString& tmpMap, QJsonObject scenario);

    // Set-up, before start(). The scenario is written when the engine starts.
    // Unless it says otherwise the engine is quiet: ready at once ("load_ms": 0)
    // and never talking on its own ("talk": false), so a stream holds only what
    // the test caused.
    QJsonObject& scenario() { return m_scenario; }
    void zetScenario(const QJsonObject& scenario) { m_scenario = scenario; }
    void zetPoort(quint16 poort)
    {
        m_poort = poort;
        m_poortGekozen = true;
    }
    void zetThuis(const QString& map) { m_thuis = map; }
    void zetVariabele(const QString& naam, const QString& waarde) { m_extra.insert(naam, waarde); }
    void verwijderVariabele(const QString& naam) { m_weg << naam; }
    // What start() passes: the variables the supervisor passes, with our port,
    // TMPDIR and HOME and this process as the parent the engine watches, plus
    // zetVariabele() minus verwijderVariabele().
    QProcessEnvironment omgeving() const;

    quint16 poort() const { return m_poort; }
    QString map() const { return m_map.path(); }
    QString tmpMap() const { return map() + QStringLiteral("/tmp"); }
    QString thuis() const { return m_thuis; }
    // Where the engine keeps quillarn_config.json with this HOME.
    QString configMap() const { return m_thuis + QStringLiteral("/.local/share/Quillarn Chat"); }
    QString configBestand() const { return configMap() + QStringLiteral("/quillarn_config.json"); }
    // The engine's standard output and error.
    QString logBestand() const { return map() + QStringLiteral("/motor.log"); }
    QByteArray uitvoer() const;

    // Starts and waits until /health gives any HTTP answer from this engine, or it ends.
    bool start(int wachtMs = ruimeWacht);
    bool startZonderWachten();
    bool wachtOpAntwoord(int ms);
    bool wachtOpUitvoer(const QByteArray& tekst, int ms);
    // True once the engine has ended (also when it already had).
    bool wachtOpEinde(int ms);
    bool draait();
    qint64 pid() const { return m_pid; }
    int exitCode() const { return m_proces.exitCode(); }
    QProcess::ExitStatus exitStatus() const { return m_proces.exitStatus(); }
    // SIGTERM, then waits; true when it ended in time.
    bool stop(int wachtMs = ruimeWacht);
    void stuurSignaal(int signaal);

    // HTTP on 127.0.0.1 at our port.
    Antwoord get(const QString& pad, int ms = ruimeWacht);
    Antwoord post(const QString& pad, const QJsonObject& body, int ms = ruimeWacht);
    Antwoord post(const QString& pad, const QByteArray& body,
                  const QByteArray& contentType = QByteArrayLiteral("application/json"), int ms = ruimeWacht);
    Antwoord verwijder(const QString& pad, int ms = ruimeWacht);
    Antwoord vraag(const QByteArray& methode, const QString& pad, const QByteArray& body = {},
                   const QByteArray& contentType = {}, int ms = ruimeWacht);
    // A JSON POST to an engine on this port; for tests that let the app start the engine.
    static Antwoord post(quint16 poort, const QString& pad, const QJsonObject& body, int ms = ruimeWacht);
    static Antwoord vraag(QNetworkAccessManager& nam, const QByteArray& methode, const QUrl& url,
                          const QByteArray& body = {}, const QByteArray& contentType = {}, int ms = ruimeWacht);
    // The request target exactly as given, over a plain socket: for paths a URL class would tidy up.
    Antwoord ruw(const QByteArray& methode, const QByteArray& doel, int ms = ruimeWacht);
    // These bytes exactly (request line, headers, body), read until the engine
    // closes: for headers a client library sets itself, such as Host.
    Antwoord ruwVerzoek(const QByteArray& verzoek, int ms = ruimeWacht);

    // The engine's request log (GET /_sim/log) and clearing it.
    QJsonArray verzoeken();
    bool wisVerzoeken();

private:
    enum class Antwoorder { eigen, ander, geen };
    Antwoorder wachtOpEenAntwoord(int ms);

    QTemporaryDir m_map;
    QString m_thuis;
    quint16 m_poort = 0;
    bool m_poortGekozen = false;
    QJsonObject m_scenario;
    QHash<QString, QString> m_extra;
    QStringList m_weg;
    QProcess m_proces;
    qint64 m_pid = 0;
    QNetworkAccessManager m_nam;
};

// Reads an event stream over a plain socket, so a test sees the bytes exactly:
// ruw() is the body with the chunked framing taken off, nothing else.
class RuweStroom {
public:
    explicit RuweStroom(quint16 poort, const QByteArray& doel = QByteArrayLiteral("/events"));

    // Connects and reads the response head.
    bool open(int ms = ruimeWacht);
    int status() const { return m_status; }
    QByteArray header(const QByteArray& naam) const;

    QByteArray ruw() const { return m_ruw; }
    // Every `data:` line so far, parsed; a line that is no JSON object gives an empty object.
    QList<QJsonObject> gebeurtenissen() const { return m_gebeurtenissen; }
    QList<QJsonObject> vanType(const QString& type) const;

    bool wachtOp(const std::function<bool()>& klaar, int ms = ruimeWacht);
    bool wachtOpAantal(int aantal, int ms = ruimeWacht);
    // The first event of `type` at position `vanaf` or later.
    std::optional<QJsonObject> wachtOpType(const QString& type, int vanaf = 0, int ms = ruimeWacht);
    // The engine ended the stream (last chunk) or closed the connection.
    bool wachtOpEinde(int ms = ruimeWacht);
    bool isGeeindigd() const { return m_einde; }
    // Only a clean end sends the last chunk; a dropped stream just closes.
    bool laatsteChunkGezien() const { return m_laatsteChunk; }
    // A reader that stops taking data, as a stalled client would; false resumes.
    void pauzeer(bool aan) { m_socket.setReadBufferSize(aan ? 1024 : 0); }
    void sluit() { m_socket.abort(); }

private:
    void lees();

    quint16 m_poort;
    QByteArray m_doel;
    QTcpSocket m_socket;
    QByteArray m_binnen;
    QByteArray m_ruw;
    qsizetype m_regelBegin = 0;
    QList<QJsonObject> m_gebeurtenissen;
    QList<QPair<QByteArray, QByteArray>> m_headers;
    int m_status = 0;
    bool m_kopGelezen = false;
    bool m_einde = false;
    bool m_laatsteChunk = false;
};
