/*
 * Plays a model download without fetching anything. A script object decides which engines are
 * listed and ready, how a download request is answered and how its progress runs. A download
 * request sets bezig, starts a new round and schedules stap, which sends one event and schedules
 * its own successor until the download is done or fails. Handlers and delayed steps share one
 * Stand and guard it with its mutex; the round number is how a step finds out that it has been
 * overtaken.
 */
#include "ModelRoutes.h"

#include "Proces.h"
#include "Toestand.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <algorithm>
#include <chrono>
#include <mutex>
#include <set>
#include <thread>

namespace {

void modelJson(httplib::Response& res, int status, const QJsonObject& o)
{
    const QByteArray json = QJsonDocument(o).toJson(QJsonDocument::Compact);
    res.status = status;
    res.set_content(json.constData(), size_t(json.size()), "application/json");
}

struct Motor {
    const char* id;
    const char* label;
    int mb;
    bool aanbevolen;
    std::initializer_list<std::pair<const char*, int>> modellen;
};

// Parakeet shares its final-text model with Whisper, as the real engines do.
const Motor motoren[] = {
    {"parakeet_turbo", "Parakeet + Whisper", 3800, true, {{"parakeet-tdt-0.6b", 2300}, {"whisper-large-v3", 1500}}},
    {"whisper_gpu", "Whisper", 1500, false, {{"whisper-large-v3", 1500}}},
    {"apple", "Apple", 0, false, {}},
};

} // namespace

// Held by shared_ptr, because a delayed step may still run after the handler that scheduled it has
// returned. The Toestand is only referenced and has to outlive the steps as well.
struct ModelRoutes::Stand {
    explicit Stand(Toestand& t) : toestand(t) {}
    Toestand& toestand;
    std::mutex mutex;
    QJsonObject script;
    std::set<QString> klaar;
    QString bezig; // the engine being downloaded, empty when none
    quint64 ronde = 0;

    // Locks nothing itself: callers hold the mutex, except the constructor, where no other thread
    // has the Stand yet. It leaves bezig and ronde alone, so replacing the script at run time must
    // reset those separately.
    void zet(const QJsonObject& o)
    {
        script = o;
        klaar.clear();
        // An empty "ready" list means no engine is ready, whereas a missing one, or one that is
        // not a list, means all of them are.
        if (o.value(QLatin1String("ready")).isArray()) {
            for (const QJsonValue& v : o.value(QLatin1String("ready")).toArray())
                klaar.insert(v.toString());
        } else {
            for (const Motor& m : motoren)
                klaar.insert(QLatin1String(m.id));
        }
    }

    // The caller must hold the mutex, since this reads script, klaar and bezig together.
    QJsonObject status()
    {
        QJsonArray lijst;
        for (const Motor& m : motoren) {
            const QString id = QLatin1String(m.id);
            if (id == QLatin1String("apple") && !script.value(QLatin1String("apple")).toBool())
                continue;
            QJsonArray modellen;
            for (const auto& [naam, mb] : m.modellen)
                modellen.append(QJsonObject{{QStringLiteral("name"), QLatin1String(naam)}, {QStringLiteral("size_mb"), mb}});
            // Engines other than apple are always available; apple is too, unless the script sets
            // "apple_available" to false.
            const bool beschikbaar = id != QLatin1String("apple") || script.value(QLatin1String("apple_available")).toBool(true);
            QJsonObject e{{QStringLiteral("id"), id},
                          {QStringLiteral("ready"), klaar.count(id) > 0},
                          {QStringLiteral("available"), beschikbaar},
                          {QStringLiteral("label"), QLatin1String(m.label)},
                          {QStringLiteral("size_mb"), m.mb},
                          {QStringLiteral("recommended"), m.aanbevolen},
                          {QStringLiteral("models"), modellen}};
            if (!beschikbaar)
                e.insert(QStringLiteral("unavailable_reason"), QStringLiteral("not on this machine"));
            lijst.append(e);
        }
        // True during a played download, or when the script simply claims that one is running.
        QJsonObject uit{{QStringLiteral("downloading"),
                         !bezig.isEmpty() || script.value(QLatin1String("downloading")).toBool()}};
        // Any other text, such as "missing", leaves the key out altogether, which a client may
        // treat differently from an empty list.
        const QString soort = script.value(QLatin1String("engines")).toString(QStringLiteral("list"));
        if (soort == QLatin1String("list"))
            uit.insert(QStringLiteral("engines"), lijst);
        else if (soort == QLatin1String("empty"))
            uit.insert(QStringLiteral("engines"), QJsonArray{});
        return uit;
    }
};

namespace {

// One step of a download; the next follows at the scripted pace.
void stap(const std::shared_ptr<ModelRoutes::Stand>& s, quint64 ronde, const QString& motor, int n)
{
    QJsonObject e{{QStringLiteral("type"), QStringLiteral("model_progress")}, {QStringLiteral("engine"), motor}};
    int tempo = 40;
    {
        std::lock_guard lock(s->mutex);
        // A newer download or a new script has raised the number, so this chain of steps ends here
        // without sending anything or touching bezig.
        if (ronde != s->ronde)
            return;
        const QJsonObject p = s->script.value(QLatin1String("progress")).toObject();
        // The real engine sends none; a variant files the progress under another key.
        if (p.value(QLatin1String("variant")).isString())
            e.insert(QStringLiteral("variant"), p.value(QLatin1String("variant")));
        // At least one step, so that a script with 0 or a negative number still finishes and the
        // percentage never divides by zero.
        const int stappen = std::max(1, p.value(QLatin1String("steps")).toInt(3));
        tempo = std::max(0, p.value(QLatin1String("every_ms")).toInt(40));
        const QJsonValue fout = p.value(QLatin1String("error"));
        // The error is tested before completion. With 3 steps and error_at 2, step 1 reports 33.3
        // percent and step 2 the error; with error_at 5 the download completes at step 3 and the
        // error never appears.
        if (fout.isString() && n >= p.value(QLatin1String("error_at")).toInt(1)) {
            e.insert(QStringLiteral("error"), fout);
            e.insert(QStringLiteral("done"), false);
            s->bezig.clear();
        } else if (n >= stappen) {
            e.insert(QStringLiteral("pct"), 100);
            e.insert(QStringLiteral("model"), QString(motor + QStringLiteral(": done")));
            e.insert(QStringLiteral("done"), true);
            // From here on the status route reports this engine as ready, even before the event
            // has reached the streams.
            s->klaar.insert(motor);
            s->bezig.clear();
        } else {
            e.insert(QStringLiteral("pct"), 100.0 * n / stappen);
            e.insert(QStringLiteral("model"), QString(motor + QStringLiteral(": step %1 of %2").arg(n).arg(stappen)));
            e.insert(QStringLiteral("done"), false);
        }
    }
    // Sent after the mutex is released, so handlers do not have to wait for the broadcast.
    s->toestand.zend(e);
    // Done and error are the two ends of the chain; any other step schedules the next one.
    if (e.value(QLatin1String("done")).toBool() || e.contains(QLatin1String("error")))
        return;
    naVertraging(tempo, [s, ronde, motor, n] { stap(s, ronde, motor, n + 1); });
}

} // namespace

ModelRoutes::ModelRoutes(Toestand& toestand, const QJsonObject& begin)
    : m_stand(std::make_shared<Stand>(toestand))
{
    m_stand->zet(begin);
}

void ModelRoutes::registreer(httplib::Server& server, const Bewaking& bewaakt, bool sim)
{
    const std::shared_ptr<Stand> s = m_stand;
    server.Get("/models/status", bewaakt([s](const httplib::Request&, httplib::Response& res) {
        std::lock_guard lock(s->mutex);
        const int status = s->script.value(QLatin1String("status")).toInt(200);
        if (status != 200)
            return modelJson(res, status, {{QStringLiteral("ok"), false}, {QStringLiteral("error"), QStringLiteral("scripted")}});
        modelJson(res, 200, s->status());
    }));
    server.Post("/models/download", bewaakt([s](const httplib::Request& req, httplib::Response& res) {
        const QJsonDocument doc = QJsonDocument::fromJson(QByteArray::fromStdString(req.body));
        const QString motor = doc.object().value(QLatin1String("engine")).toString();
        QJsonObject antwoord;
        int lateMs = 0;
        quint64 ronde = 0;
        {
            std::lock_guard lock(s->mutex);
            const QJsonObject d = s->script.value(QLatin1String("download")).toObject();
            const QString soort = d.value(QLatin1String("answer")).toString(QStringLiteral("ok"));
            const QJsonValue fout = d.value(QLatin1String("error"));
            if (motor.isEmpty())
                return modelJson(res, 400, {{QStringLiteral("ok"), false}, {QStringLiteral("error"), QStringLiteral("engine must be a text")}});
            if (soort == QLatin1String("500"))
                return modelJson(res, 500, {{QStringLiteral("ok"), false}, {QStringLiteral("error"), fout}});
            if (soort == QLatin1String("refused"))
                return modelJson(res, 200, {{QStringLiteral("ok"), false}, {QStringLiteral("error"), fout}});
            if (soort == QLatin1String("late"))
                lateMs = d.value(QLatin1String("late_ms")).toInt(2000);
            // Refused and failing answers have returned by now, so they neither mark a download as
            // busy nor interrupt a running one.
            s->bezig = motor;
            // Raising the number makes the steps of an earlier download stop at their next turn: a
            // second request replaces the first instead of running beside it.
            ronde = ++s->ronde;
            antwoord = {{QStringLiteral("ok"), true}};
        }
        // Too late for a client that gives up first; the download goes on regardless.
        if (lateMs > 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(lateMs));
        modelJson(res, 200, antwoord);
        int tempo = 40;
        {
            // Locked anew, because the mutex was released for the answer and the script may have
            // been replaced during a late one.
            std::lock_guard lock(s->mutex);
            tempo = std::max(0, s->script.value(QLatin1String("progress")).toObject().value(QLatin1String("every_ms")).toInt(40));
        }
        // Scheduled after the answer has been filled in. If the script changed during a late
        // answer, the round no longer matches and step 1 ends quietly.
        naVertraging(tempo, [s, ronde, motor] { stap(s, ronde, motor, 1); });
    }));
    if (sim)
        server.Post("/_sim/models", bewaakt([s](const httplib::Request& req, httplib::Response& res) {
            const QJsonDocument doc = QJsonDocument::fromJson(QByteArray::fromStdString(req.body));
            if (!doc.isObject())
                return modelJson(res, 400, {{QStringLiteral("ok"), false}, {QStringLiteral("error"), QStringLiteral("expected a JSON object")}});
            std::lock_guard lock(s->mutex);
            s->zet(doc.object());
            // Ends a download still running under the old script; together with clearing bezig
            // this leaves the new script a clean start.
            ++s->ronde;
            s->bezig.clear();
            modelJson(res, 200, {{QStringLiteral("ok"), true}});
        }));
}
