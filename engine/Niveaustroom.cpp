#include "Niveaustroom.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <thread>

namespace {

using Klok = std::chrono::steady_clock;

constexpr double standaardDrempelDb = -60;

// What one open stream has done so far.
struct Verbinding {
    Klok::time_point volgende = Klok::now(); // the next write; the first goes out at once
    Klok::time_point laatste = Klok::now();  // the last bytes, for the keep-alive
    int geschreven = 0;
    qsizetype scriptPlek = 0;
    quint64 ronde = 0;
    std::mt19937 rng{std::random_device{}()};
};

// In pieces of `stuk` bytes (0: at once), each on the wire before the next,
// so a reader gets lines and characters cut anywhere.
bool schrijf(httplib::DataSink& sink, const std::string& uit, int stuk)
{
    if (stuk <= 0 || uit.size() <= size_t(stuk))
        return sink.write(uit.data(), uit.size());
    for (size_t b = 0; b < uit.size(); b += size_t(stuk)) {
        if (b > 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        if (!sink.write(uit.data() + b, std::min(size_t(stuk), uit.size() - b)))
            return false;
    }
    return true;
}

} // namespace

Niveaustroom::Niveaustroom(Toestand& toestand, const Afstelling& afstelling)
    : m_toestand(toestand)
    , m_afstelling(afstelling)
{
}

std::string Niveaustroom::momentopname(const QJsonObject& configuratie, bool spraak, std::mt19937& rng)
{
    // While nobody speaks an input carries room noise, under the usual gate;
    // speech swings across it.
    std::uniform_real_distribution<double> ruisDb(spraak ? -75 : -80, spraak ? -20 : -64);
    QJsonArray niveaus;
    for (const QJsonValue& s : configuratie.value(QLatin1String("speakers")).toArray()) {
        const QJsonObject spreker = s.toObject();
        const QString naam = spreker.value(QLatin1String("name")).toString().trimmed();
        if (naam.isEmpty())
            continue;
        const QJsonValue d = spreker.value(QLatin1String("gate_threshold_db"));
        const double drempel = d.isDouble() ? d.toDouble() : standaardDrempelDb;
        const double db = ruisDb(rng);
        niveaus.append(QJsonObject{{QStringLiteral("name"), naam},
                                   {QStringLiteral("rms"), std::pow(10.0, db / 20)},
                                   {QStringLiteral("gate_open"), db > drempel},
                                   {QStringLiteral("thresh_db"), drempel}});
    }
    const QByteArray json =
        QJsonDocument(QJsonObject{{QStringLiteral("levels"), niveaus}}).toJson(QJsonDocument::Compact);
    return "data: " + json.toStdString() + "\n\n";
}

void Niveaustroom::bedien(httplib::Response& res)
{
    const Scenario begin = m_afstelling.nu();
    if (begin.niveausStatus != 200) {
        const QByteArray json = QJsonDocument(QJsonObject{{QStringLiteral("ok"), false},
                                                          {QStringLiteral("error"),
                                                           QStringLiteral("the level stream is not available")}})
                                    .toJson(QJsonDocument::Compact);
        res.status = begin.niveausStatus;
        res.set_content(json.constData(), size_t(json.size()), "application/json");
        return;
    }
    auto v = std::make_shared<Verbinding>();
    {
        std::lock_guard lock(m_mutex);
        v->ronde = m_sluitronde;
    }
    res.set_header("Cache-Control", "no-cache");
    res.set_chunked_content_provider("text/event-stream", [this, v](size_t, httplib::DataSink& sink) {
        // Read again for every write, so /_sim/set reaches streams that are open.
        const Scenario nu = m_afstelling.nu();
        if (nu.niveausSluitNa && v->geschreven >= *nu.niveausSluitNa) {
            sink.done();
            return true;
        }
        const bool scriptKlaar = nu.niveausScript && v->scriptPlek >= nu.niveausScript->size();
        const Klok::time_point bijtijds = v->laatste + std::chrono::milliseconds(nu.keepaliveMs);
        const bool bijhouden = scriptKlaar || bijtijds < v->volgende;
        {
            std::unique_lock lock(m_mutex);
            if (m_cv.wait_until(lock, bijhouden ? bijtijds : v->volgende, [&] { return m_sluitronde != v->ronde; })) {
                sink.done();
                return true;
            }
        }
        std::string uit;
        if (bijhouden) {
            uit = ": keepalive\n\n";
        } else {
            uit = nu.niveausScript ? nu.niveausScript->at(v->scriptPlek++).toStdString()
                                   : momentopname(m_toestand.niveauConfiguratie(), m_toestand.spreektNet(), v->rng);
            ++v->geschreven;
            // A stream that fell behind goes on at the rate, without a burst to catch up.
            v->volgende = std::max(v->volgende + std::chrono::milliseconds(nu.niveausElkeMs), Klok::now());
        }
        v->laatste = Klok::now();
        return schrijf(sink, uit, nu.niveausStukBytes);
    });
}

void Niveaustroom::sluitAlle()
{
    {
        std::lock_guard lock(m_mutex);
        ++m_sluitronde;
    }
    m_cv.notify_all();
}
