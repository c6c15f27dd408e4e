/*
 * Runs the engine's local HTTP server: it sets up the library, registers the routes and answers
 * them from the shared services in m_d. A request first passes the pre-routing hook, which counts
 * it as running, then the bewaakt wrapper, which refuses, logs or deliberately fails it, and then
 * its own handler; the logger takes it off the count once the answer is written. Routes are
 * matched in the order they were added, so the catch-all ones come last. The port has to be known
 * before requests arrive, because the host and origin checks compare against it. Event streams
 * stay open in a provider that keeps pulling from the subscriber's queue.
 */
#include "Motorserver.h"

#include <cmath>

#include <QJsonArray>

#include "Afbreken.h"
#include "Audioroutes.h"
#include "Gebeurtenissen.h"
#include "LanVerbindRoutes.h"
#include "Niveaustroom.h"
#include "OpslagRoutes.h"
#include "Praatsimulator.h"
#include "Proces.h"
#include "Scenario.h"
#include "LanKaartRoutes.h"
#include "SessieRoutes.h"
#include "Toestand.h"
#include "UitnodigingRoutes.h"
#include "Verzoeklog.h"
#include "WoordenschatRoutes.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonParseError>

#include <chrono>
#include <netinet/in.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace {

void antwoord(httplib::Response& res, int status, const QJsonObject& o)
{
    const QByteArray json = QJsonDocument(o).toJson(QJsonDocument::Compact);
    res.status = status;
    res.set_content(json.constData(), size_t(json.size()), "application/json");
}

// The ok key goes in last, so it wins over an ok already present in extra.
void gelukt(httplib::Response& res, QJsonObject extra = {})
{
    extra.insert(QStringLiteral("ok"), true);
    antwoord(res, 200, extra);
}

void fout(httplib::Response& res, int status, const QString& tekst)
{
    antwoord(res, status, {{QStringLiteral("ok"), false}, {QStringLiteral("error"), tekst}});
}

// On failure uit is left untouched and melding says why; callers pass that text straight on in a
// 400.
bool leesObject(const httplib::Request& req, QJsonObject& uit, QString& melding)
{
    if (req.body.empty()) {
        melding = QStringLiteral("empty body; expected a JSON object");
        return false;
    }
    QJsonParseError p;
    // The raw data is a view on the request body, not a copy. That holds because the body outlives
    // the parse and the resulting document does not point into it.
    const QJsonDocument doc = QJsonDocument::fromJson(
        QByteArray::fromRawData(req.body.data(), qsizetype(req.body.size())), &p);
    if (p.error != QJsonParseError::NoError) {
        melding = QStringLiteral("bad JSON: ") + p.errorString();
        return false;
    }
    if (!doc.isObject()) {
        melding = QStringLiteral("expected a JSON object");
        return false;
    }
    uit = doc.object();
    return true;
}

// The slash matters: "/_sim/log" belongs to the test controls, "/_simple" does not.
bool isSim(const std::string& pad)
{
    return pad == "/_sim" || pad.starts_with("/_sim/");
}

// Only ASCII letters change, whatever the locale, which is all that host names and media types
// need here.
std::string klein(std::string s)
{
    for (char& c : s)
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    return s;
}

// The name is compared along with the port, so a page reached through another name that happens to
// resolve to this machine is refused. A missing or repeated Host header is refused as well, and so
// is one without the port.
bool isEigenHost(const httplib::Request& req, int poort)
{
    if (req.get_header_value_count("Host") != 1)
        return false;
    const std::string host = klein(req.get_header_value("Host"));
    const std::string achter = ":" + std::to_string(poort);
    return host == "127.0.0.1" + achter || host == "localhost" + achter;
}

// The web screen's own pages send one of these; our native client sends none.
bool isEigenHerkomst(const httplib::Request& req, int poort)
{
    const size_t aantal = req.get_header_value_count("Origin");
    if (aantal == 0)
        return true;
    if (aantal > 1)
        return false;
    // Compared exactly, scheme and port included. An https address, another port or the text
    // "null" that browsers send for opaque origins does not match.
    const std::string herkomst = req.get_header_value("Origin");
    const std::string achter = ":" + std::to_string(poort);
    return herkomst == "http://127.0.0.1" + achter || herkomst == "http://localhost" + achter;
}

bool wijzigt(const std::string& methode)
{
    return methode == "POST" || methode == "PUT" || methode == "PATCH" || methode == "DELETE";
}

bool isJsonType(const std::string& type)
{
    // Without a semicolon find gives npos and substr takes the whole text. "Application/JSON ;
    // charset=utf-8" is cut to "application/json " and then trimmed to a match.
    std::string soort = klein(type.substr(0, type.find(';')));
    const auto rand = [](char c) { return c == ' ' || c == '\t'; };
    while (!soort.empty() && rand(soort.back()))
        soort.pop_back();
    while (!soort.empty() && rand(soort.front()))
        soort.erase(soort.begin());
    return soort == "application/json";
}

// Any web page in the operator's browser can send us simple requests: only
// our own addresses are served, and changes only come from our own pages or
// from the native client, always with a JSON body a form cannot send.
std::optional<Verzoeklog::Weigering> weigering(const httplib::Request& req, int poort)
{
    // The host check comes first and covers reads too, since a GET can return conversation text
    // and settings.
    if (!isEigenHost(req, poort))
        return Verzoeklog::Weigering{
            421, QStringLiteral("this engine only answers at 127.0.0.1:%1 and localhost:%1").arg(poort)};
    // Reads with a foreign Origin pass this point; only methods that change something are held to
    // it.
    if (wijzigt(req.method) && !isEigenHerkomst(req, poort))
        return Verzoeklog::Weigering{403, QStringLiteral("changes are not accepted from this origin")};
    // This covers a body on any method. A POST without a body gets through, and handlers that need
    // one answer 400 themselves.
    if (!req.body.empty() && (req.get_header_value_count("Content-Type") != 1
                              || !isJsonType(req.get_header_value("Content-Type"))))
        return Verzoeklog::Weigering{415, QStringLiteral("a body must be JSON, sent as application/json")};
    return std::nullopt;
}

const char* inhoudstype(const QString& pad)
{
    static const std::pair<const char*, const char*> soorten[] = {
        {"html", "text/html; charset=utf-8"}, {"htm", "text/html; charset=utf-8"},
        {"js", "text/javascript; charset=utf-8"}, {"mjs", "text/javascript; charset=utf-8"},
        {"css", "text/css; charset=utf-8"}, {"json", "application/json"},
        {"svg", "image/svg+xml"}, {"png", "image/png"}, {"jpg", "image/jpeg"}, {"jpeg", "image/jpeg"},
        {"gif", "image/gif"}, {"ico", "image/x-icon"}, {"webp", "image/webp"},
        {"woff", "font/woff"}, {"woff2", "font/woff2"}, {"ttf", "font/ttf"},
        {"txt", "text/plain; charset=utf-8"}, {"md", "text/plain; charset=utf-8"},
        {"wav", "audio/wav"}, {"mp3", "audio/mpeg"},
    };
    // The part after the last dot counts, in lower case: "app.min.JS" is served as JavaScript. An
    // unknown or missing suffix falls back to plain bytes.
    const QString achtervoegsel = QFileInfo(pad).suffix().toLower();
    for (const auto& [ext, type] : soorten)
        if (achtervoegsel == QLatin1String(ext))
            return type;
    return "application/octet-stream";
}

const char placeholderPagina[] = R"(<!DOCTYPE html>
<html lang="en"><head><meta charset="utf-8"><title>Quillarn Chat</title></head>
<body><h1>Quillarn Chat</h1><p>The engine runs, but it has no web screen (QN_WEB_MAP is not a folder).</p></body></html>
)";

} // namespace

// The model routes are built from m_d, so the class has to declare m_d before m_modellen: members
// are initialised in order of declaration, not in the order of this list.
Motorserver::Motorserver(Diensten diensten)
    : m_d(std::move(diensten))
    , m_modellen(m_d.toestand, m_d.afstelling.nu().modellen)
{
    // The Debian build of cpp-httplib is a shared library, so its compile-time
    // pool size and TCP_NODELAY default are not ours to set: do it here.
    m_server.new_task_queue = [] { return new httplib::ThreadPool(aantalWerkers); };
    // Small writes such as a single event leave at once instead of waiting to be combined with
    // later ones.
    m_server.set_tcp_nodelay(true);
    m_server.set_address_family(AF_INET);
    // The library's default adds SO_REUSEPORT, which would let a second engine
    // bind the same port instead of failing.
    m_server.set_socket_options([](int sock) {
        // Lets a restarted engine bind again while old connections on the port are still in their
        // closing wait.
        int ja = 1;
        ::setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &ja, sizeof ja);
    });
    m_server.set_error_handler([](const httplib::Request&, httplib::Response& res) {
        // The library also calls this for errors the handlers reported themselves; those already
        // have a body and keep it. Only bare library errors get a JSON text here.
        if (res.body.empty())
            fout(res, res.status, res.status == 404 ? QStringLiteral("not found")
                                  : res.status == 400 ? QStringLiteral("bad request")
                                                      : QStringLiteral("HTTP status %1").arg(res.status));
    });
    // From routing until the answer is written (the logger comes last), so a
    // stop can wait for real work without waiting for idle keep-alives.
    m_server.set_pre_routing_handler([this](const httplib::Request& req, httplib::Response&) {
        // The address of the request serves as its key, which works because the library passes the
        // same object to the logger. The mutex is needed since requests run on several worker
        // threads.
        std::lock_guard lock(m_lopendMutex);
        m_lopend.insert(&req);
        return httplib::Server::HandlerResponse::Unhandled;
    });
    m_server.set_logger([this](const httplib::Request& req, const httplib::Response&) {
        std::lock_guard lock(m_lopendMutex);
        // erase gives the number removed, so a request that was never counted does not signal a
        // quiet server.
        if (m_lopend.erase(&req) && m_lopend.empty())
            m_stil.notify_all();
    });
    // The exception itself is dropped: the client gets a fixed text, not the details of what went
    // wrong inside.
    m_server.set_exception_handler([](const httplib::Request&, httplib::Response& res, std::exception_ptr) {
        fout(res, 500, QStringLiteral("internal error"));
    });
    zetRoutes();
}

bool Motorserver::bind(int poort)
{
    // Stored before binding, so that the first request already finds the port its Host header is
    // checked against.
    m_poort = poort;
    return m_server.bind_to_port("127.0.0.1", poort);
}

void Motorserver::luister()
{
    // Blocks the calling thread until stop is called from another one. A successful bind has to
    // come first.
    m_server.listen_after_bind();
}

void Motorserver::stop()
{
    m_server.stop();
}

bool Motorserver::wachtTotStil(std::chrono::milliseconds hooguit)
{
    std::unique_lock lock(m_lopendMutex);
    // True as soon as no request is running, at once when there is none; false when the time runs
    // out with work still going on.
    return m_stil.wait_for(lock, hooguit, [this] { return m_lopend.empty(); });
}

// Wraps a member function as a library handler. The pointer to this stays valid because the server
// that stores the handler is itself a member.
httplib::Server::Handler Motorserver::methode(void (Motorserver::*m)(const httplib::Request&, httplib::Response&))
{
    return [this, m](const httplib::Request& req, httplib::Response& res) { (this->*m)(req, res); };
}

// The order inside is fixed: decide on refusal, log, answer the refusal, play a scripted failure,
// and only then run the handler. Handlers can therefore rely on the host, origin and body type
// having been checked.
httplib::Server::Handler Motorserver::bewaakt(Handler h)
{
    return [this, h = std::move(h)](const httplib::Request& req, httplib::Response& res) {
        const std::optional<Verzoeklog::Weigering> nee = weigering(req, m_poort.load());
        // Logged before the refusal is answered and together with its reason, so a test can see
        // refused requests too. Calls to the test controls stay out of the log, or a test would
        // find its own steering in it.
        if (!isSim(req.path))
            m_d.log.voegToe(req, nee);
        if (nee)
            return fout(res, nee->status, nee->reden);
        // Test controls are exempt from scripted failures; otherwise a scenario that fails every
        // path could not be changed back.
        if (!isSim(req.path))
            if (const std::optional<int> faal = m_d.afstelling.faalt(QString::fromStdString(req.path))) {
                // 0 is not an HTTP status: it selects the case where the client gets no proper
                // answer at all.
                if (*faal == 0)
                    return zonderAntwoord(res);
                return fout(res, *faal, QStringLiteral("failed as the scenario asks"));
            }
        h(req, res);
    };
}

void Motorserver::zetRoutes()
{
    m_server.Get("/health", bewaakt(methode(&Motorserver::gezondheid)));
    m_peers.registreer(m_server, [this](Handler h) { return bewaakt(std::move(h)); }, methode(&Motorserver::stroom),
                       [this] { return m_d.toestand.abonneer(); }, m_d.gebeurtenissen, m_d.afstelling.nu().sim);
    m_server.Get("/levels", bewaakt([this](const httplib::Request&, httplib::Response& res) {
        m_d.niveaus.bedien(res);
    }));
    // OpslagRoutes takes the plain settings handler and hands back the one to use from then on,
    // which Audioroutes receives next. These two registrations cannot swap places.
    const Handler configureer = OpslagRoutes::zet(m_server, [this](Handler h) { return bewaakt(std::move(h)); },
                                                  m_d.afstelling.nu().sim, methode(&Motorserver::configureer));
    m_audio = Audioroutes::zet(m_server, m_d.toestand, [this](Handler h) { return bewaakt(std::move(h)); },
                               m_d.afstelling.nu().sim, configureer);
    m_server.Post("/transcribe", bewaakt(methode(&Motorserver::transcribeer)));
    m_server.Post("/open_settings", bewaakt(methode(&Motorserver::openInstellingen)));
    m_server.Post("/keywords", bewaakt(methode(&Motorserver::trefwoorden)));
    m_server.Post("/lan/chat", bewaakt(methode(&Motorserver::chat)));
    m_server.Post("/lan/chat_typing", bewaakt(methode(&Motorserver::chatTypen)));
    m_server.Get("/mlx", bewaakt(methode(&Motorserver::mlx)));
    m_server.Get("/export", bewaakt(methode(&Motorserver::exporteer)));
    m_modellen.registreer(m_server, [this](Handler h) { return bewaakt(std::move(h)); }, m_d.afstelling.nu().sim);
    m_showfiles.zet(m_server, [this](Handler h) { return bewaakt(std::move(h)); }, m_d.afstelling.nu().sim);
    WoordenschatRoutes::zet(m_server, [this](Handler h) { return bewaakt(std::move(h)); }, m_d.toestand,
                            m_d.afstelling.nu().sim);
    m_systeem.registreer(m_server, [this](Handler h) { return bewaakt(std::move(h)); }, m_d.afstelling.nu().sim,
                         [this](int code) { m_d.einde.vraag(code, QStringLiteral("asked to relaunch")); });
    LanKaartRoutes::zet(m_server, [this](Handler h) { return bewaakt(std::move(h)); }, m_d.gebeurtenissen, m_d.afstelling.nu().sim);
    SessieRoutes::zet(m_server, [this](Handler h) { return bewaakt(std::move(h)); });
    UitnodigingRoutes::zet(m_server, [this](Handler h) { return bewaakt(std::move(h)); }, m_d.gebeurtenissen, m_d.afstelling.nu().sim);
    LanVerbindRoutes::zet(m_server, [this](Handler h) { return bewaakt(std::move(h)); }, m_d.afstelling.nu().sim);
    // Test controls only where the scenario asks for them: a shipped engine has none.
    if (m_d.afstelling.nu().sim)
        zetSimRoutes();

    // Handlers are tried in order, so these catch whatever is left.
    m_server.Get(".*", bewaakt(methode(&Motorserver::statisch)));
    // Unknown paths go through bewaakt as well, so they are logged and refused by the same rules
    // as real ones. Without the simulation flag this is also what a POST to a test control meets.
    const auto onbekend = bewaakt([](const httplib::Request&, httplib::Response& res) {
        fout(res, 404, QStringLiteral("not found"));
    });
    m_server.Post(".*", onbekend);
    m_server.Put(".*", onbekend);
    m_server.Patch(".*", onbekend);
    m_server.Delete(".*", onbekend);
    m_server.Options(".*", onbekend);
}

void Motorserver::zetSimRoutes()
{
    m_server.Post("/_sim/emit", bewaakt([this](const httplib::Request& req, httplib::Response& res) {
        QJsonObject g;
        QString melding;
        if (!leesObject(req, g, melding))
            return fout(res, 400, melding);
        // Only the type is checked; the rest of the event goes out as posted, so a test can send
        // events the engine itself would not make.
        if (!g.value(QLatin1String("type")).isString())
            return fout(res, 400, QStringLiteral("an event needs a text type"));
        m_d.toestand.zend(g);
        gelukt(res);
    }));
    m_server.Post("/_sim/say", bewaakt(methode(&Motorserver::simZeg)));
    // One beat of the talk timer now, played out before the answer: a test
    // knows the timer had a turn, without waiting for it.
    m_server.Post("/_sim/tick", bewaakt([this](const httplib::Request&, httplib::Response& res) {
        const std::optional<qint64> mid = m_d.simulator.tik();
        QJsonObject o{{QStringLiteral("played"), mid.has_value()}};
        if (mid)
            o.insert(QStringLiteral("mid"), *mid);
        gelukt(res, o);
    }));
    m_server.Post("/_sim/set", bewaakt(methode(&Motorserver::simZet)));
    m_server.Post("/_sim/raw", bewaakt([this](const httplib::Request& req, httplib::Response& res) {
        QJsonObject o;
        QString melding;
        if (!leesObject(req, o, melding))
            return fout(res, 400, melding);
        const QJsonValue data = o.value(QLatin1String("data"));
        if (!data.isString())
            return fout(res, 400, QStringLiteral("data must be text"));
        // Goes straight to the stream queues, past the JSON formatting and past m_d.toestand. The
        // text has to bring its own "data: " prefix and blank line if it is meant to be a whole
        // event.
        m_d.gebeurtenissen.zendRuw(data.toString().toStdString());
        gelukt(res);
    }));
    m_server.Post("/_sim/close_streams", bewaakt([this](const httplib::Request&, httplib::Response& res) {
        m_d.gebeurtenissen.sluitAlle();
        m_d.niveaus.sluitAlle();
        gelukt(res);
    }));
    m_server.Post("/_sim/exit", bewaakt([this](const httplib::Request& req, httplib::Response& res) {
        QJsonObject o;
        QString melding;
        if (!leesObject(req, o, melding))
            return fout(res, 400, melding);
        const QJsonValue code = o.value(QLatin1String("code"));
        // toInt falls back to -1 for anything that is not a whole number in range, so 2.5 and the
        // text "3" are refused, as is 256. Process exit codes fit in 0 to 255.
        const int n = code.toInt(-1);
        if (!code.isDouble() || n < 0 || n > 255 || double(n) != code.toDouble())
            return fout(res, 400, QStringLiteral("code must be an integer from 0 to 255"));
        gelukt(res);
        // Late enough for this answer to reach the test.
        naVertraging(100, [this, n] { m_d.einde.vraag(n, QStringLiteral("asked to exit")); });
    }));
    m_server.Get("/_sim/log", bewaakt([this](const httplib::Request&, httplib::Response& res) {
        antwoord(res, 200, m_d.log.alsJson());
    }));
    m_server.Delete("/_sim/log", bewaakt([this](const httplib::Request&, httplib::Response& res) {
        m_d.log.wis();
        gelukt(res);
    }));
}

void Motorserver::gezondheid(const httplib::Request&, httplib::Response& res)
{
    // One copy serves the delay and the answer, so a scenario change during the sleep does not mix
    // old and new values in one reply.
    const Scenario nu = m_d.afstelling.nu();
    if (nu.healthVertragingMs > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(nu.healthVertragingMs));
    antwoord(res, nu.healthStatus,
             {{QStringLiteral("app"), nu.healthApp},
              {QStringLiteral("version"), QStringLiteral(QN_VERSIE)},
              {QStringLiteral("pid"), qint64(::getpid())}});
}

void Motorserver::stroom(const httplib::Request&, httplib::Response& res)
{
    if (const int status = m_d.afstelling.nu().eventsStatus; status != 200)
        return fout(res, status, QStringLiteral("the event stream is not available"));
    // Subscribed before the answer starts, so events sent while the headers are on their way
    // already land in the queue. The provider and the release callback share ownership of the
    // subscription.
    const Gebeurtenissen::AbonnementPtr abonnement = m_d.toestand.abonneer();
    res.set_header("Cache-Control", "no-cache");
    // Exactly this type: cpp-httplib leaves it uncompressed, where a gzip
    // stream would hold events back until a block fills.
    res.set_chunked_content_provider(
        "text/event-stream",
        [this, abonnement](size_t, httplib::DataSink& sink) {
            // The library calls this provider over and over, and one call waits for at most one
            // keep-alive interval. The interval is read afresh each time, so after a wake-up the
            // new setting applies on the next call.
            std::string uit;
            const auto stilte = std::chrono::milliseconds(m_d.afstelling.nu().keepaliveMs);
            switch (m_d.gebeurtenissen.wacht(*abonnement, uit, stilte)) {
            case Gebeurtenissen::Uitkomst::Data:
                return sink.write(uit.data(), uit.size());
            case Gebeurtenissen::Uitkomst::Opnieuw:
                // Returning true without writing anything simply brings the library back for
                // another call.
                return true;
            case Gebeurtenissen::Uitkomst::Einde:
                // Ends the chunked answer properly, so the client sees a finished stream and not a
                // broken connection.
                sink.done();
                return true;
            case Gebeurtenissen::Uitkomst::Overgelopen:
                meld(QStringLiteral("an event stream fell too far behind and was dropped"));
                // False makes the library drop the connection. The client lost events, so it must
                // not take this for a normal end; a new connection gets a fresh subscription.
                return false;
            }
            return false;
        },
        [this, abonnement](bool) { m_d.gebeurtenissen.meldAf(abonnement); });
}

void Motorserver::configureer(const httplib::Request& req, httplib::Response& res)
{
    QJsonObject wijziging;
    QString melding;
    if (!leesObject(req, wijziging, melding))
        return fout(res, 400, melding);
    // melding comes back with the reason the file could not be written. That is a fault on this
    // side, hence 500 and a line in the engine's own output.
    if (!m_d.toestand.configureer(wijziging, melding)) {
        meld(QStringLiteral("cannot write the settings: ") + melding);
        return fout(res, 500, QStringLiteral("cannot write the settings: ") + melding);
    }
    gelukt(res);
}

void Motorserver::mlx(const httplib::Request&, httplib::Response& res)
{
    // A value that is missing or not a number is answered as 6.
    const QJsonValue minimum = m_d.toestand.configuratie().value(QLatin1String("min_speech_frames"));
    antwoord(res, 200, {{QStringLiteral("min_speech"), minimum.isDouble() ? minimum : QJsonValue(6)}});
}

namespace {

QString klokTijd(double seconden, const char* scheiding)
{
    // Rounded to whole milliseconds before splitting, so the parts carry over correctly: 59.9996
    // becomes 60000 ms and prints as 00:01:00.000, not as 59 seconds and 1000 ms. 3661.5 gives
    // 01:01:01.500.
    const qint64 ms = qint64(std::llround(seconden * 1000));
    return QString::asprintf("%02lld:%02lld:%02lld%s%03lld", ms / 3600000, ms / 60000 % 60, ms / 1000 % 60, scheiding,
                             ms % 1000);
}

// Fields are always quoted, so commas and line breaks in a text need no special case; quotes
// inside are doubled. The copy in s is changed in place, the caller's string is not.
QString csvVeld(QString s)
{
    return QLatin1Char('"') + s.replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
}

} // namespace

// The stand-in's export: the final lines it said, in a plain layout per format.
void Motorserver::exporteer(const httplib::Request& req, httplib::Response& res)
{
    // A copy for the whole request: delay, emptiness and status come from the same moment, even if
    // the scenario changes during the sleep.
    const Scenario s = m_d.afstelling.nu();
    if (s.exportVertragingMs > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(s.exportVertragingMs));
    // A request without a format gets the plain text layout, and so does one with a name not
    // handled below.
    const std::string format = req.has_param("format") ? req.get_param_value("format") : "txt";
    QString uit;
    // An empty export is really empty in every format: no csv heading, and for json no "[]"
    // either.
    if (!s.exportLeeg) {
        const QList<QJsonObject> regels = m_d.toestand.gezegd();
        if (format == "json") {
            QJsonArray lijst;
            for (const QJsonObject& r : regels)
                lijst.append(r);
            uit = QString::fromUtf8(QJsonDocument(lijst).toJson(QJsonDocument::Compact));
        } else {
            if (format == "csv")
                uit = QStringLiteral("time,channel,text\r\n");
            int n = 0;
            for (const QJsonObject& r : regels) {
                // Missing fields do not stop the export: the time becomes 0 and a text becomes
                // empty.
                const double t = r.value(QLatin1String("t")).toDouble();
                const QString ch = r.value(QLatin1String("ch")).toString();
                const QString tekst = r.value(QLatin1String("text")).toString();
                ++n;
                // A line has a start time but no end, so a subtitle lasts 2 seconds: t = 3 gives
                // 00:00:03,000 --> 00:00:05,000, with the comma that srt uses. The four texts go
                // into a single arg call, which fills them in together, so a "%2" inside a spoken
                // text stays as it is. Markers leave out the channel.
                if (format == "srt")
                    uit += QStringLiteral("%1\n%2 --> %3\n%4: %5\n\n")
                               .arg(n)
                               .arg(klokTijd(t, ","), klokTijd(t + 2, ","), ch, tekst);
                else if (format == "csv")
                    uit += csvVeld(klokTijd(t, ".")) + QLatin1Char(',') + csvVeld(ch) + QLatin1Char(',') + csvVeld(tekst)
                           + QStringLiteral("\r\n");
                else if (format == "ptmarkers")
                    uit += QStringLiteral("%1\t%2\t%3\n").arg(n).arg(klokTijd(t, "."), tekst);
                else
                    uit += klokTijd(t, ".") + QLatin1Char(' ') + ch + QStringLiteral(": ") + tekst + QLatin1Char('\n');
            }
        }
    }
    const char* soort = format == "json" ? "application/json" : format == "csv" ? "text/csv" : "text/plain; charset=utf-8";
    // The scripted status goes with whatever body was built, so a test can combine an error status
    // with a full export.
    res.status = s.exportStatus;
    res.set_content(uit.toStdString(), soort);
}

void Motorserver::transcribeer(const httplib::Request& req, httplib::Response& res)
{
    QJsonObject o;
    QString melding;
    if (!leesObject(req, o, melding))
        return fout(res, 400, melding);
    const QJsonValue aan = o.value(QLatin1String("on"));
    // Strictly a JSON boolean: 1 or "true" is refused instead of converted.
    if (!aan.isBool())
        return fout(res, 400, QStringLiteral("on must be true or false"));
    m_d.toestand.zetTranscriptie(aan.toBool());
    gelukt(res);
}

void Motorserver::openInstellingen(const httplib::Request& req, httplib::Response& res)
{
    // The real engine opens a pane of the system settings; here only the request counts.
    QJsonObject o;
    QString melding;
    if (!leesObject(req, o, melding))
        return fout(res, 400, melding);
    if (!o.value(QLatin1String("pane")).isString())
        return fout(res, 400, QStringLiteral("pane must be text"));
    gelukt(res);
}

void Motorserver::chat(const httplib::Request& req, httplib::Response& res)
{
    QJsonObject o;
    QString melding;
    if (!leesObject(req, o, melding))
        return fout(res, 400, melding);
    const QJsonValue tekst = o.value(QLatin1String("text"));
    // Trimming is only for the test on emptiness; the event below carries the text with its spaces
    // intact.
    if (!tekst.isString() || tekst.toString().trimmed().isEmpty())
        return fout(res, 400, QStringLiteral("text must be a non-empty text"));
    // Any 2xx status counts as sent and is answered as 200. Others go back as they are, and no
    // chat event follows, so the message does not appear on any stream.
    if (const int status = m_d.afstelling.nu().chatStatus; status < 200 || status > 299)
        return fout(res, status, QStringLiteral("the message was not sent"));
    // Our own message comes back as a chat event, as the other computers would see it.
    m_d.toestand.zend({{QStringLiteral("type"), QStringLiteral("chat")},
                       {QStringLiteral("text"), tekst.toString()},
                       {QStringLiteral("from"), QStringLiteral("Stand-in")},
                       {QStringLiteral("from_id"), QStringLiteral("qn-standin")},
                       {QStringLiteral("ts"), QDateTime::currentMSecsSinceEpoch()}});
    gelukt(res);
}

void Motorserver::chatTypen(const httplib::Request& req, httplib::Response& res)
{
    QJsonObject o;
    QString melding;
    if (!leesObject(req, o, melding))
        return fout(res, 400, melding);
    // Typing has no further effect here; the request is checked and answered, and the log entry
    // made in bewaakt is what a test can look at.
    if (!o.value(QLatin1String("active")).isBool())
        return fout(res, 400, QStringLiteral("active must be true or false"));
    gelukt(res);
}

// Two bodies are in use, {"keywords": [...]} and {"words": [...]}: both are taken,
// and the log keeps which one came, so a test sees what the front end sent.
void Motorserver::trefwoorden(const httplib::Request& req, httplib::Response& res)
{
    QJsonObject o;
    QString melding;
    if (!leesObject(req, o, melding))
        return fout(res, 400, melding);
    QString sleutel;
    // When a body holds both keys, "keywords" wins because it is tried first, and the other is
    // ignored.
    for (const char* kandidaat : {"keywords", "words"}) {
        if (o.contains(QLatin1String(kandidaat))) {
            sleutel = QLatin1String(kandidaat);
            break;
        }
    }
    // Noted before the list is checked, so a refused body leaves its trace too; null stands for
    // neither key.
    m_d.log.noteer(req, QStringLiteral("keywords_key"), sleutel.isEmpty() ? QJsonValue(QJsonValue::Null) : sleutel);
    if (sleutel.isEmpty() || !o.value(sleutel).isArray())
        return fout(res, 400, QStringLiteral("keywords must be a list of texts"));
    const QJsonArray woorden = o.value(sleutel).toArray();
    // One entry that is not text refuses the whole list before anything is stored, so there is no
    // partial update. An empty list passes and is handed on as such.
    for (const QJsonValue& w : woorden)
        if (!w.isString())
            return fout(res, 400, QStringLiteral("keywords must be a list of texts"));
    if (!m_d.toestand.zetTrefwoorden(woorden, melding)) {
        meld(QStringLiteral("cannot write the settings: ") + melding);
        return fout(res, 500, QStringLiteral("cannot write the settings: ") + melding);
    }
    gelukt(res);
}

void Motorserver::simZeg(const httplib::Request& req, httplib::Response& res)
{
    QJsonObject o;
    QString melding;
    if (!leesObject(req, o, melding))
        return fout(res, 400, melding);
    const QString kanaal = o.value(QLatin1String("ch")).toString();
    const QString tekst = o.value(QLatin1String("text")).toString().trimmed();
    if (kanaal.isEmpty() || tekst.isEmpty())
        return fout(res, 400, QStringLiteral("ch and text must be non-empty texts"));
    // Three states: true, false, or not given, in which case the simulator receives an empty
    // optional.
    std::optional<bool> notitie;
    if (o.contains(QLatin1String("note"))) {
        if (!o.value(QLatin1String("note")).isBool())
            return fout(res, 400, QStringLiteral("note must be true or false"));
        notitie = o.value(QLatin1String("note")).toBool();
    }
    // The number goes back in the answer, so a test can recognise the events that belong to this
    // line.
    const qint64 mid = m_d.simulator.zeg(kanaal, tekst, notitie);
    gelukt(res, {{QStringLiteral("mid"), mid}});
}

void Motorserver::simZet(const httplib::Request& req, httplib::Response& res)
{
    QJsonObject o;
    QString melding;
    if (!leesObject(req, o, melding))
        return fout(res, 400, melding);
    // Taken out of the object, since what remains is handed to afstelling as scenario settings.
    // Absent is fine, but an explicit null is refused.
    const QJsonValue motor = o.take(QLatin1String("engine"));
    if (!motor.isUndefined() && !motor.isObject())
        return fout(res, 400, QStringLiteral("engine must be an object"));
    // Applied before the engine part: if these settings are refused, the request ends here and the
    // engine state has not been touched.
    if (!m_d.afstelling.wijzig(o, melding))
        return fout(res, 400, melding);
    if (motor.isObject())
        m_d.toestand.zetMotor(motor.toObject());
    // Streams and the talk timer may be asleep on an old interval; waking them makes new timings
    // count now and not after the current wait.
    m_d.gebeurtenissen.wek();
    m_d.simulator.wek();
    gelukt(res);
}

std::optional<QString> Motorserver::webbestand(const std::string& pad) const
{
    // Gives the real path of a file inside the web folder, or nothing. A zero byte could cut a
    // name short in system calls and a backslash has no place in these paths, so both are turned
    // away before the file system is asked.
    if (m_d.webMap.isEmpty() || pad.empty() || pad.front() != '/' || pad.find('\0') != std::string::npos
        || pad.find('\\') != std::string::npos)
        return std::nullopt;
    const QString relatief = QString::fromUtf8(pad.data(), qsizetype(pad.size()));
    // Whole path parts are compared: "/a/../b" is refused, "/a..b" is an ordinary name.
    if (relatief.split(u'/').contains(QStringLiteral("..")))
        return std::nullopt;
    const QString wortel = QFileInfo(m_d.webMap).canonicalFilePath();
    // The canonical path is empty when the folder does not exist.
    if (wortel.isEmpty())
        return std::nullopt;
    QFileInfo kandidaat(wortel + relatief);
    // A folder is answered with its index.html, so "/" ends up at the start page; whether that
    // file exists shows in the next step.
    if (kandidaat.isDir())
        kandidaat.setFile(kandidaat.filePath() + QStringLiteral("/index.html"));
    // Checked again after links are followed: a link may point anywhere.
    const QString echt = kandidaat.canonicalFilePath();
    // The slash after the root keeps out neighbours with the same beginning: with root /srv/web,
    // the path /srv/web2/x does not pass. An empty path means the file does not exist, and a
    // folder is not served.
    if (echt.isEmpty() || !echt.startsWith(wortel + u'/') || !QFileInfo(echt).isFile())
        return std::nullopt;
    return echt;
}

void Motorserver::statisch(const httplib::Request& req, httplib::Response& res)
{
    if (const std::optional<QString> bestand = webbestand(req.path)) {
        QFile f(*bestand);
        if (f.open(QIODevice::ReadOnly)) {
            const QByteArray inhoud = f.readAll();
            // The type follows the suffix of the resolved file, so for a link it is the target's
            // name that counts.
            res.set_content(inhoud.constData(), size_t(inhoud.size()), inhoudstype(*bestand));
            return;
        }
    }
    // The built-in page appears only at "/" and only when there is no web folder. A folder without
    // an index.html gives 404 instead, as does a file that cannot be opened.
    if (req.path == "/" && !QFileInfo(m_d.webMap).isDir()) {
        res.set_content(placeholderPagina, "text/html; charset=utf-8");
        return;
    }
    fout(res, 404, QStringLiteral("not found"));
}
