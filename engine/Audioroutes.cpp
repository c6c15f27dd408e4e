/*
 * Answers the HTTP requests for audio devices, voices, speaker previews and gate thresholds, from
 * fixed lists and a set of switchable modes. One Audioroutes object stands behind the routes: the
 * /_sim/audio handler changes its m_modus under m_mutex, and the handlers that read the modes copy
 * them under that lock and answer after releasing it. Previews, thresholds and settings are passed
 * on to Toestand instead. A configure request is looked at here first and goes on to the handler
 * given at registration unless it was answered here.
 */
#include "Audioroutes.h"

#include "Toestand.h"

#include <QJsonDocument>

#include <chrono>
#include <thread>

namespace {

// An array becomes an array document. Anything else goes through toObject(), so a value that is
// neither array nor object is sent as {}.
void audioAntwoord(httplib::Response& res, int status, const QJsonValue& v)
{
    const QByteArray json = v.isArray() ? QJsonDocument(v.toArray()).toJson(QJsonDocument::Compact)
                                        : QJsonDocument(v.toObject()).toJson(QJsonDocument::Compact);
    res.status = status;
    res.set_content(json.constData(), size_t(json.size()), "application/json");
}

// Returns void so that a handler can refuse and leave in one statement, with return
// audioFout(...).
void audioFout(httplib::Response& res, int status, const QString& tekst)
{
    audioAntwoord(res, status, QJsonObject{{QStringLiteral("ok"), false}, {QStringLiteral("error"), tekst}});
}

// Gives nullopt for malformed JSON and also for valid JSON with another root, such as [1], so
// callers need a single check before they look at keys.
std::optional<QJsonObject> audioObject(const httplib::Request& req)
{
    // fromRawData wraps the request body without copying it; that holds because the body outlives
    // the parse.
    const QJsonDocument doc =
        QJsonDocument::fromJson(QByteArray::fromRawData(req.body.data(), qsizetype(req.body.size())));
    if (!doc.isObject())
        return std::nullopt;
    return doc.object();
}

// channel_names is sent even when it is empty, and its length is not tied to the channel count, so
// a client has to cope with fewer names than channels.
QJsonObject apparaat(int index, const QString& naam, int kanalen, double sr, const QStringList& namen = {})
{
    QJsonArray n;
    for (const QString& s : namen)
        n.append(s);
    return {{QStringLiteral("index"), index},
            {QStringLiteral("name"), naam},
            {QStringLiteral("channels"), kanalen},
            {QStringLiteral("sr"), sr},
            {QStringLiteral("channel_names"), n}};
}

QJsonArray uitgangen()
{
    return {apparaat(0, QStringLiteral("Built-in Output"), 2, 48000), apparaat(1, QStringLiteral("Mono Out"), 1, 48000),
            apparaat(2, QStringLiteral("Quad Out"), 4, 48000), apparaat(3, QStringLiteral("Six Out"), 6, 48000)};
}

} // namespace

// An unknown name is no error: it gives an empty input list beside the four usual outputs. Only
// "leeg" empties the outputs as well. "dubbel-zonder-eerste" is "dubbel" with the interface at
// index 3 gone, so the one left has the same name but index 5.
QJsonObject Audioroutes::apparaatSet(const QString& naam)
{
    const QJsonObject mic = apparaat(0, QStringLiteral("Built-in Microphone"), 1, 48000);
    // Eight channels with four names, of which the third is empty and the fourth only spaces:
    // missing and blank names in one device.
    const QJsonObject mackie = apparaat(1, QStringLiteral("Mackie Onyx 8"), 8, 48000,
                                        {QStringLiteral("Mic 1"), QStringLiteral("Mic 2"), QString(), QStringLiteral("  ")});
    QJsonArray in;
    if (naam == QLatin1String("standaard")) {
        in = {mic, mackie};
    } else if (naam == QLatin1String("groot")) {
        QStringList zeventien;
        for (int i = 0; i < 10; ++i)
            zeventien << (i % 3 == 0 ? QString() : QStringLiteral("Line %1").arg(i + 1));
        in = {mic, mackie, apparaat(2, QStringLiteral("Stage Box 17"), 17, 48000, zeventien),
              apparaat(3, QStringLiteral("Dante 64"), 64, 96000), apparaat(4, QStringLiteral("Empty Bridge"), 0, 44100)};
    } else if (naam == QLatin1String("dubbel")) {
        in = {mic, apparaat(3, QStringLiteral("USB Audio Interface"), 2, 48000),
              apparaat(5, QStringLiteral("USB Audio Interface"), 2, 44100)};
    } else if (naam == QLatin1String("omgenummerd")) {
        // Changes a copy, so only the index differs: the Mackie goes from 1 to 7 and the
        // microphone from 0 to 4, under unchanged names.
        QJsonObject m = mackie;
        m.insert(QStringLiteral("index"), 7);
        in = {apparaat(4, QStringLiteral("Built-in Microphone"), 1, 48000), m};
    } else if (naam == QLatin1String("dubbel-zonder-eerste")) {
        in = {mic, apparaat(5, QStringLiteral("USB Audio Interface"), 2, 44100)};
    }
    return {{QStringLiteral("inputs"), in}, {QStringLiteral("outputs"), naam == QLatin1String("leeg") ? QJsonArray{} : uitgangen()}};
}

std::shared_ptr<Audioroutes> Audioroutes::zet(httplib::Server& server, Toestand& toestand, const Bewaking& bewaakt,
                                              bool sim, Handler configureer)
{
    // The handlers hold the bare pointer p, not a share in the object. The caller must therefore
    // keep the returned pointer, and the Toestand behind it, for as long as the server can still
    // call these routes.
    auto a = std::make_shared<Audioroutes>(toestand);
    Audioroutes* p = a.get();
    server.Get("/devices", bewaakt([p](const auto& req, auto& res) { p->apparaten(req, res, false); }));
    server.Post("/devices/refresh", bewaakt([p](const auto& req, auto& res) { p->apparaten(req, res, true); }));
    server.Post("/tts/voices", bewaakt([p](const auto&, auto& res) { p->stemmen(res); }));
    // Says ok without reading the body or touching any state.
    server.Post("/tts/preview", bewaakt([](const auto&, auto& res) {
        audioAntwoord(res, 200, QJsonObject{{QStringLiteral("ok"), true}});
    }));
    server.Post("/preview", bewaakt([p](const auto& req, auto& res) { p->voorbeeld(req, res); }));
    server.Post("/gate", bewaakt([p](const auto& req, auto& res) { p->gate(req, res); }));
    // The fallback runs only when configureer returns false; on true the response has already been
    // filled, and a second handler would overwrite it.
    server.Post("/configure", bewaakt([p, configureer = std::move(configureer)](const auto& req, auto& res) {
        if (!p->configureer(req, res))
            configureer(req, res);
    }));
    // Without sim nothing can change the modes, so the defaults in Modus hold for the life of the
    // object.
    if (sim)
        server.Post("/_sim/audio", bewaakt([p](const auto& req, auto& res) { p->stelIn(req, res); }));
    return a;
}

// A refresh makes its switch of device set permanent, so later plain requests see it too. With set
// "standaard" and set_after_refresh "omgenummerd", the microphone has index 0 until the first
// refresh and index 4 from then on. The switch comes before the status check, so a refresh that
// answers with an error has still changed the set.
void Audioroutes::apparaten(const httplib::Request&, httplib::Response& res, bool vernieuw)
{
    Modus m;
    {
        std::lock_guard lock(m_mutex);
        if (vernieuw && !m_modus.setNaVernieuwen.isEmpty())
            m_modus.set = m_modus.setNaVernieuwen;
        m = m_modus;
    }
    // The modes have an order: an error status beats the plain-text answer, which beats the bare
    // array.
    if (m.apparatenStatus != 200)
        return audioFout(res, m.apparatenStatus, QStringLiteral("no devices"));
    if (m.apparatenGeenJson) {
        res.status = 200;
        res.set_content("devices: none", "text/plain");
        return;
    }
    // The bare array holds the inputs alone; the outputs have no place in that shape.
    const QJsonObject set = apparaatSet(m.set);
    audioAntwoord(res, 200, m.alsLijst ? QJsonValue(set.value(QLatin1String("inputs"))) : QJsonValue(set));
}

void Audioroutes::stemmen(httplib::Response& res)
{
    int status = 200;
    {
        std::lock_guard lock(m_mutex);
        status = m_modus.stemmenStatus;
    }
    if (status != 200)
        return audioFout(res, status, QStringLiteral("no voices"));
    audioAntwoord(res, 200,
                  QJsonObject{{QStringLiteral("voices"),
                               QJsonArray{QJsonObject{{QStringLiteral("id"), QStringLiteral("nl-1")},
                                                      {QStringLiteral("name"), QStringLiteral("Femke")}},
                                          QJsonObject{{QStringLiteral("id"), QStringLiteral("en-1")},
                                                      {QStringLiteral("name"), QStringLiteral("Amy")}}}}});
}

// A missing key and a value of another type both fail isArray() and get a 400. The entries inside
// the array are passed on unchecked.
void Audioroutes::voorbeeld(const httplib::Request& req, httplib::Response& res)
{
    const std::optional<QJsonObject> o = audioObject(req);
    if (!o || !o->value(QLatin1String("speakers")).isArray())
        return audioFout(res, 400, QStringLiteral("speakers must be an array"));
    m_toestand.zetVoorbeeld(o->value(QLatin1String("speakers")).toArray());
    audioAntwoord(res, 200, QJsonObject{{QStringLiteral("ok"), true}});
}

// Both keys are required. isDouble() holds for any JSON number, so -40 passes and "-40" does not.
// The threshold goes to Toestand, where a later save of the speakers clears it through
// configureer.
void Audioroutes::gate(const httplib::Request& req, httplib::Response& res)
{
    const std::optional<QJsonObject> o = audioObject(req);
    if (!o || !o->value(QLatin1String("channel")).isString() || !o->value(QLatin1String("threshold_db")).isDouble())
        return audioFout(res, 400, QStringLiteral("a gate needs a channel and a threshold_db"));
    m_toestand.zetDrempel(o->value(QLatin1String("channel")).toString(), o->value(QLatin1String("threshold_db")).toDouble());
    audioAntwoord(res, 200, QJsonObject{{QStringLiteral("ok"), true}});
}

// Like the engine, a save of the speakers replaces them whole: a threshold not
// sent with its speaker is gone.
bool Audioroutes::configureer(const httplib::Request& req, httplib::Response& res)
{
    // The apparaten key is tested first, so a body that also holds speakers goes whole to
    // apparatenEcho, and the status, delay and clearing below do not apply to it.
    const std::optional<QJsonObject> o = audioObject(req);
    if (o && o->contains(QLatin1String("apparaten")))
        return apparatenEcho(*o, res);
    // A body that is not a JSON object also returns false, which leaves the refusal to the
    // fallback handler.
    if (!o || !o->contains(QLatin1String("speakers")))
        return false;
    Modus m;
    {
        std::lock_guard lock(m_mutex);
        m = m_modus;
    }
    // Sleeps on the copied modes with the lock released; holding it would stall the device and
    // voice routes, and /_sim/audio as well. The wait comes before the status check, so a failing
    // save can be late too.
    if (m.sprekersVertragingMs > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(m.sprekersVertragingMs));
    if (m.sprekersStatus != 200) {
        audioFout(res, m.sprekersStatus, QStringLiteral("cannot save the speakers"));
        return true;
    }
    // Reached only when the save may go ahead, so a refused one leaves the thresholds alone.
    // Returning false then lets the fallback handler store the speakers.
    m_toestand.wisDrempels();
    return false;
}

// The engine's answer to the device tab's own write, late or holding the value before it.
bool Audioroutes::apparatenEcho(const QJsonObject& body, httplib::Response& res)
{
    Modus m;
    {
        std::lock_guard lock(m_mutex);
        m = m_modus;
    }
    if (m.echoVertragingMs > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(m.echoVertragingMs));
    // Has to be read before configureer below replaces it, or the old value would be lost for the
    // stale event.
    const QJsonValue vorige = m_toestand.configuratie().value(QLatin1String("apparaten"));
    QString fout;
    if (!m_toestand.configureer(body, fout)) {
        audioFout(res, 500, QStringLiteral("cannot write the settings: ") + fout);
        return true;
    }
    // Toestand already holds the new value, yet the event carries the one before it, and it is
    // handed over before the request is answered. If there was no earlier value, an empty object
    // is sent.
    if (m.oudeEcho) {
        QJsonObject raw{{QStringLiteral("apparaten"), vorige.isUndefined() ? QJsonValue(QJsonObject{}) : vorige}};
        m_toestand.zend({{QStringLiteral("type"), QStringLiteral("config")}, {QStringLiteral("rawConfig"), raw}});
    }
    audioAntwoord(res, 200, QJsonObject{{QStringLiteral("ok"), true}});
    return true;
}

// /_sim/audio: any of set, set_after_refresh, bare_array, devices_status,
// devices_not_json, voices_status, speakers_status, speakers_delay_ms,
// echo_delay_ms, stale_echo.
void Audioroutes::stelIn(const httplib::Request& req, httplib::Response& res)
{
    const std::optional<QJsonObject> o = audioObject(req);
    if (!o)
        return audioFout(res, 400, QStringLiteral("expected a JSON object"));
    // One lock covers all the keys, so no other handler sees half a change. A key that is absent
    // or of the wrong type leaves its mode as it was: settings add up over several posts, and a
    // test has to put back what it changed.
    std::lock_guard lock(m_mutex);
    if (o->value(QLatin1String("set")).isString())
        m_modus.set = o->value(QLatin1String("set")).toString();
    if (o->value(QLatin1String("set_after_refresh")).isString())
        m_modus.setNaVernieuwen = o->value(QLatin1String("set_after_refresh")).toString();
    if (o->value(QLatin1String("bare_array")).isBool())
        m_modus.alsLijst = o->value(QLatin1String("bare_array")).toBool();
    if (o->value(QLatin1String("devices_status")).isDouble())
        m_modus.apparatenStatus = o->value(QLatin1String("devices_status")).toInt();
    if (o->value(QLatin1String("devices_not_json")).isBool())
        m_modus.apparatenGeenJson = o->value(QLatin1String("devices_not_json")).toBool();
    if (o->value(QLatin1String("voices_status")).isDouble())
        m_modus.stemmenStatus = o->value(QLatin1String("voices_status")).toInt();
    if (o->value(QLatin1String("speakers_status")).isDouble())
        m_modus.sprekersStatus = o->value(QLatin1String("speakers_status")).toInt();
    // Kept within 0 to 10 seconds: -5 becomes 0 and 60000 becomes 10000, so a request cannot hold
    // its server thread longer than that.
    if (o->value(QLatin1String("speakers_delay_ms")).isDouble())
        m_modus.sprekersVertragingMs = std::clamp(o->value(QLatin1String("speakers_delay_ms")).toInt(), 0, 10'000);
    if (o->value(QLatin1String("echo_delay_ms")).isDouble())
        m_modus.echoVertragingMs = std::clamp(o->value(QLatin1String("echo_delay_ms")).toInt(), 0, 10'000);
    if (o->value(QLatin1String("stale_echo")).isBool())
        m_modus.oudeEcho = o->value(QLatin1String("stale_echo")).toBool();
    audioAntwoord(res, 200, QJsonObject{{QStringLiteral("ok"), true}});
}
