/*
 * Holds the state the engine reports and turns each change into an event for the subscribed
 * streams. A change and its broadcast happen under the same mutex, so events leave in the order of
 * the changes. That mutex is not recursive: public methods lock it themselves, while the private
 * helpers expect the caller to hold it. Speech events passing through also feed the list of spoken
 * lines and the time of the last speech.
 */
#include "Toestand.h"

#include "Proces.h"

#include <algorithm>
#include <cmath>

namespace {

// Takes the fields by value, so adding the type leaves the caller's object, such as m_motor,
// without one. A `type` already among the fields is replaced.
QJsonObject metType(const char* type, QJsonObject velden)
{
    velden.insert(QStringLiteral("type"), QLatin1String(type));
    return velden;
}

} // namespace

Toestand::Toestand(Configuratie& configuratie, Gebeurtenissen& gebeurtenissen)
    : m_configuratie(configuratie)
    , m_gebeurtenissen(gebeurtenissen)
    , m_motor{{QStringLiteral("state"), QStringLiteral("loading")}}
    , m_sessieStart(std::chrono::steady_clock::now())
{
}

Gebeurtenissen::AbonnementPtr Toestand::abonneer()
{
    std::lock_guard lock(m_mutex);
    return m_gebeurtenissen.abonneer({
        configGebeurtenis(true),
        metType("engine", m_motor),
        metType("transcribe", {{QStringLiteral("on"), m_transcriptie}}),
        metType("mic", {{QStringLiteral("status"), QStringLiteral("granted")}}),
        metType("perf", {{QStringLiteral("state"), QStringLiteral("ok")}}),
    });
}

QJsonObject Toestand::configGebeurtenis(bool altijdHerstart) const
{
    QJsonObject e = m_configuratie.gebeurtenis();
    // The first config always says it, so a restarted engine clears the front end's flag.
    if (altijdHerstart || m_herstartNodig)
        e.insert(QStringLiteral("restart_required"), m_herstartNodig);
    return e;
}

bool Toestand::configureer(const QJsonObject& wijziging, QString& fout)
{
    std::lock_guard lock(m_mutex);
    // Copied before the merge, because the comparisons below need the values from before it.
    const QJsonObject oud = m_configuratie.waarden();
    if (!m_configuratie.voegSamen(wijziging, fout))
        return false;
    // A key counts as changed only when the request names it with a value other than the old one.
    // Sending the current engine again therefore starts no loading.
    const auto anders = [&](const char* sleutel) {
        const QLatin1String k(sleutel);
        return wijziging.contains(k) && wijziging.value(k) != oud.value(k);
    };
    // Set before the echo is built, so the same event already carries restart_required. Nothing in
    // this class clears it: putting the old level back still reports true.
    if (anders("gpu_perf"))
        m_herstartNodig = true;
    // The answer to a change is no new session: the reader keeps its lines.
    QJsonObject echo = configGebeurtenis(false);
    echo.insert(QStringLiteral("epoch_reset"), false);
    // Only this broadcast loses the list; the stored settings and a new stream's first config are
    // untouched.
    if (m_configZonderVocab)
        echo.remove(QStringLiteral("vocab"));
    m_gebeurtenissen.zend(echo);
    // Another engine loads its model first, as the real one does.
    if (anders("engine")) {
        m_motor = {{QStringLiteral("state"), QStringLiteral("loading")}};
        m_gebeurtenissen.zend(metType("engine", m_motor));
        // Without a loading time the model is there at once: a ready sent later
        // from another thread could land on a state a test set meanwhile.
        if (m_laadMs <= 0) {
            m_motor = {{QStringLiteral("state"), QStringLiteral("ready")}};
            m_gebeurtenissen.zend(metType("engine", m_motor));
        } else {
            // The wait is capped: 400 becomes 200, 50 stays 50. klaarMetLaden takes the mutex
            // itself, so it must not be called directly from here.
            naVertraging(std::min(m_laadMs, 200), [this] { klaarMetLaden(); });
        }
    }
    return true;
}

bool Toestand::zetVocab(const QJsonArray& woorden, QString& fout)
{
    std::lock_guard lock(m_mutex);
    if (!m_configuratie.voegSamen({{QStringLiteral("vocab"), woorden}}, fout))
        return false;
    m_gebeurtenissen.zend(metType("vocab", {{QStringLiteral("list"), woorden}}));
    return true;
}

void Toestand::zetConfigZonderVocab(bool zonder)
{
    std::lock_guard lock(m_mutex);
    m_configZonderVocab = zonder;
}

bool Toestand::zetTrefwoorden(const QJsonArray& woorden, QString& fout)
{
    std::lock_guard lock(m_mutex);
    return m_configuratie.voegSamen({{QStringLiteral("keywords"), woorden}}, fout);
}

void Toestand::zetTranscriptie(bool aan)
{
    std::lock_guard lock(m_mutex);
    m_transcriptie = aan;
    m_gebeurtenissen.zend(metType("transcribe", {{QStringLiteral("on"), aan}}));
}

void Toestand::zetMotor(const QJsonObject& velden)
{
    std::lock_guard lock(m_mutex);
    QJsonObject motor = velden;
    motor.remove(QStringLiteral("type"));
    // Like the front end, an event without a state keeps the old one.
    if (!motor.value(QLatin1String("state")).isString())
        motor.insert(QStringLiteral("state"), m_motor.value(QLatin1String("state")));
    m_motor = motor;
    m_gebeurtenissen.zend(metType("engine", velden));
}

void Toestand::klaarMetLaden()
{
    std::lock_guard lock(m_mutex);
    // Nothing cancels the timer that configureer starts, so this test keeps it from overwriting a
    // state that zetMotor set during the wait.
    if (m_motor.value(QLatin1String("state")).toString() != QLatin1String("loading"))
        return;
    m_motor = {{QStringLiteral("state"), QStringLiteral("ready")}};
    m_gebeurtenissen.zend(metType("engine", m_motor));
}

void Toestand::zend(const QJsonObject& gebeurtenis)
{
    // What an export holds; the oldest go once there are many.
    constexpr qsizetype maxGezegd = 5000;
    const double sinds = sessieSeconden();
    std::lock_guard lock(m_mutex);
    if (gebeurtenis.value(QLatin1String("type")).toString() == QLatin1String("result")) {
        m_gezegd.append({{QStringLiteral("ch"), gebeurtenis.value(QLatin1String("ch"))},
                         {QStringLiteral("text"), gebeurtenis.value(QLatin1String("text"))},
                         {QStringLiteral("t"), sinds}});
        // One line is added per call, so dropping one is enough: at 5001 the oldest goes and 5000
        // remain.
        if (m_gezegd.size() > maxGezegd)
            m_gezegd.removeFirst();
    }
    merkSpraak(gebeurtenis);
    m_gebeurtenissen.zend(gebeurtenis);
}

bool Toestand::zendAlsHoort(const QJsonObject& gebeurtenis)
{
    std::lock_guard lock(m_mutex);
    // hoort() would lock the mutex a second time and deadlock, hence the variant that expects it
    // held. Unlike zend, this path adds no result to m_gezegd.
    if (!hoortOnder())
        return false;
    merkSpraak(gebeurtenis);
    m_gebeurtenissen.zend(gebeurtenis);
    return true;
}

void Toestand::merkSpraak(const QJsonObject& gebeurtenis)
{
    const QString soort = gebeurtenis.value(QLatin1String("type")).toString();
    if (soort == QLatin1String("result") || soort == QLatin1String("interim") || soort == QLatin1String("speaking"))
        m_laatsteSpraak = std::chrono::steady_clock::now();
}

bool Toestand::spreektNet() const
{
    // About the time a spoken line takes, and the pause after it.
    constexpr auto naklank = std::chrono::seconds(2);
    std::lock_guard lock(m_mutex);
    // Before the first speech event the optional is empty, and the test must come before the
    // dereference. Speech 1.9 s ago still counts, at exactly 2 s no longer.
    return m_laatsteSpraak && std::chrono::steady_clock::now() - *m_laatsteSpraak < naklank;
}

QList<QJsonObject> Toestand::gezegd() const
{
    std::lock_guard lock(m_mutex);
    return m_gezegd;
}

bool Toestand::hoort() const
{
    std::lock_guard lock(m_mutex);
    return hoortOnder();
}

bool Toestand::hoortOnder() const
{
    return m_transcriptie && m_motor.value(QLatin1String("state")).toString() == QLatin1String("ready");
}

QJsonArray Toestand::kanalen() const
{
    std::lock_guard lock(m_mutex);
    return m_configuratie.kanalen();
}

qint64 Toestand::volgendeMid()
{
    std::lock_guard lock(m_mutex);
    // Counts up before returning, so the first id is 1. The lock keeps two threads from getting
    // the same number.
    return ++m_laatsteMid;
}

double Toestand::sessieSeconden() const
{
    // Needs no lock, because the start time is const; zend relies on that and calls this before
    // locking. 1.23456 s becomes 1234.56, rounds to 1235 and returns 1.235.
    const std::chrono::duration<double> d = std::chrono::steady_clock::now() - m_sessieStart;
    return std::round(d.count() * 1000.0) / 1000.0;
}

QJsonObject Toestand::configuratie() const
{
    std::lock_guard slot(m_mutex);
    return m_configuratie.waarden();
}

void Toestand::zetVoorbeeld(const QJsonArray& sprekers)
{
    std::lock_guard lock(m_mutex);
    m_voorbeeld = sprekers;
}

void Toestand::zetDrempel(const QString& naam, double db)
{
    std::lock_guard lock(m_mutex);
    m_drempels.insert(naam, db);
}

void Toestand::wisDrempels()
{
    std::lock_guard lock(m_mutex);
    m_drempels = {};
}

QJsonObject Toestand::niveauConfiguratie() const
{
    std::lock_guard lock(m_mutex);
    QJsonObject c = m_configuratie.waarden();
    // A preview replaces the configured speakers as a whole; the two lists are not merged.
    QJsonArray sprekers = m_voorbeeld.isEmpty() ? c.value(QLatin1String("speakers")).toArray() : m_voorbeeld;
    for (qsizetype i = 0; i < sprekers.size(); ++i) {
        QJsonObject s = sprekers.at(i).toObject();
        // A name without a stored threshold gives an undefined value, so isDouble fails and the
        // speaker keeps its own. Speakers that share a name get the same threshold.
        const QJsonValue d = m_drempels.value(s.value(QLatin1String("name")).toString().trimmed());
        if (d.isDouble())
            s.insert(QStringLiteral("gate_threshold_db"), d);
        // toObject gave a copy, so the changed speaker has to be written back. `c` is a copy too,
        // which keeps these thresholds out of the stored settings.
        sprekers[i] = s;
    }
    c.insert(QStringLiteral("speakers"), sprekers);
    return c;
}
