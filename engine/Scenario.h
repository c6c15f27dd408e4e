#pragma once

#include <QJsonObject>
#include <QMap>
#include <QString>
#include <QStringList>

#include <mutex>
#include <optional>

// How a test wants the stand-in to behave. The supervisor starts us without
// arguments and with a reduced environment, so this comes from a file in TMPDIR.
struct Scenario {
    struct NaTijd {
        int waarde = 0; // exit code or signal number
        int naMs = 0;
    };

    QString healthApp = QStringLiteral("quillarn-chat");
    int healthStatus = 200;
    int eventsStatus = 200; // anything else: /events answers that status instead of a stream
    int healthVertragingMs = 0;
    bool luisteren = true;
    int luisterNaMs = 0;
    std::optional<NaTijd> uitgangBijStart;
    std::optional<NaTijd> crashSignaal;
    bool negeerSigterm = false;
    QString omgevingNaar;
    int laadMs = 800;
    bool praten = true;
    int praatElkeMs = 4000;
    std::optional<quint32> zaad;
    int keepaliveMs = 15000;
    bool demo = false;
    bool zonderKanalen = false; // start as a fresh install: the stored speakers are set aside
    int exportStatus = 200;     // GET /export answers with this status
    int exportVertragingMs = 0; // and this long after the request
    bool exportLeeg = false;    // with an empty body
    bool sim = false; // the /_sim/ test controls
    int chatStatus = 200; // POST lan/chat answers with this status; only 2xx sends the message on
    // Requests to these paths fail before their route runs: answered with the
    // status and {ok:false}, or (0) the connection closes without an answer.
    QMap<QString, int> faalPaden;
    QJsonObject modellen; // the speech models' script at start (see ModelRoutes)

    // The level stream: its rate, its HTTP status, an end after this many
    // writes, raw writes instead of snapshots (then only keep-alives), and
    // writes cut into pieces of this many bytes (0: whole).
    int niveausElkeMs = 100;
    int niveausStatus = 200;
    std::optional<int> niveausSluitNa;
    std::optional<QStringList> niveausScript;
    int niveausStukBytes = 0;

    // $TMPDIR/qn-standin.json, /tmp when TMPDIR is not set.
    static QString pad();

    // A missing file leaves the defaults. A file that cannot be used is an error:
    // a test that believes it set something must not pass by accident.
    static bool lees(const QString& pad, Scenario& uit, QString& fout, QStringList& waarschuwingen);

    // Applies the keys of one object. With alleenLooptijd only the keys that may
    // change while running are accepted (POST /_sim/set).
    bool pasToe(const QJsonObject& o, bool alleenLooptijd, QString& fout, QStringList* onbekend);
};

// The scenario values as they stand now; /_sim/set changes some while we run.
class Afstelling {
public:
    explicit Afstelling(const Scenario& begin) : m_waarden(begin) {}

    Scenario nu() const
    {
        std::lock_guard lock(m_mutex);
        return m_waarden;
    }

    // All or nothing: a rejected key leaves every value as it was.
    bool wijzig(const QJsonObject& o, QString& fout);

    // How a request to the path is to fail, if the scenario says so (0: unanswered).
    std::optional<int> faalt(const QString& pad) const
    {
        std::lock_guard lock(m_mutex);
        const auto it = m_waarden.faalPaden.constFind(pad);
        return it == m_waarden.faalPaden.cend() ? std::nullopt : std::optional<int>(*it);
    }

private:
    mutable std::mutex m_mutex;
    Scenario m_waarden;
};
