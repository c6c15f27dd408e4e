/*
 * Asks the engine once for its model status and starts the model download when no usable engine is
 * ready. A good answer is stored and passed to the shared motor state, then held until the
 * configuration has arrived or the wait runs out, because the verdict depends on which engine is
 * configured. Cancelling stops the check up to that verdict, not a download already begun.
 */
#include "models/model/ModelControle.h"

#include "core/JS.h"
#include "core/MotorKlant.h"
#include "core/MotorStaat.h"
#include "models/model/ModelDownload.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <algorithm>

ModelControle::ModelControle(MotorStaat& motor, ModelDownload& download)
    : m_motor(motor)
    , m_download(download)
{
    JS::motorVraag(QStringLiteral("GET"), QStringLiteral("models/status"), {}, std::nullopt, this,
                   [this](JS::Antwoord a) {
                       // A failed or unreadable answer ends the check: nothing is retried and no
                       // download starts.
                       if (a.status != 200 || !a.body)
                           return;
                       const QJsonDocument doc = QJsonDocument::fromJson(*a.body);
                       if (!doc.isObject() || m_geannuleerd)
                           return;
                       m_antwoord = doc.object();
                       m_motor.zetModelStatus(m_antwoord);
                       wacht();
                   });
}

void ModelControle::annuleer()
{
    m_geannuleerd = true;
    if (m_wacht)
        m_wacht->annuleer();
}

// Decides once the configuration is there, looking every 100 ms for at most 30 rounds.
void ModelControle::wacht()
{
    // After 30 rounds, about 3 seconds, it decides with whatever configuration is there.
    if (m_motor.configOntvangen.ongevolgd() || m_rondes >= 30)
        return beslis();
    m_wacht = Werkitem::plan(this, std::chrono::milliseconds(100), [this] {
        if (m_geannuleerd)
            return;
        ++m_rondes;
        wacht();
    });
}

void ModelControle::beslis()
{
    if (!downloadNodig(m_antwoord, m_motor.rawConfig.ongevolgd()))
        return;
    m_motor.zetModelDownloadKlaar(false);
    m_download.begin();
}

bool ModelControle::downloadNodig(const QJsonObject& status, const QJsonObject& config)
{
    // One element that is no object voids the list, as the download screen's
    // offer reads it: then no engine is ready.
    QJsonArray motoren = status.value(QLatin1String("engines")).toArray();
    if (std::any_of(motoren.cbegin(), motoren.cend(), [](const QJsonValue& v) { return !v.isObject(); }))
        motoren = QJsonArray{};
    // A missing "engine" key compares unequal, so it counts as not apple.
    const bool apple = config.value(QLatin1String("engine")) == QJsonValue(QStringLiteral("apple"));
    bool klaar = false;
    for (const QJsonValue& m : std::as_const(motoren)) {
        const QJsonObject o = m.toObject();
        if (!JS::alsBool(o.value(QLatin1String("ready"))))
            continue;
        const bool isApple = o.value(QLatin1String("id")) == QJsonValue(QStringLiteral("apple"));
        // Apple counts only when configured: if it alone is ready and "engine" is something else,
        // klaar stays false and a download is needed.
        if (!isApple || apple)
            klaar = true;
    }
    // A download already running counts as needed, even with an engine ready.
    return !klaar || JS::alsBool(status.value(QLatin1String("downloading")));
}
