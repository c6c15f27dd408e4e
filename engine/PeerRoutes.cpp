/*
 * Plays another computer's event stream with faults on demand, and passes a real host's stream on
 * to a local reader. Control requests change the hosts, the token and the faults under one mutex.
 * An open peer stream copies the faults again on each round, so a change reaches streams that
 * already run. The relay reads the host on a thread of its own into a bounded queue, which the
 * response callback empties. The handlers capture this object, so it has to outlive their use by
 * the server.
 */
#include "PeerRoutes.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <deque>
#include <memory>
#include <thread>

namespace {

void peerJson(httplib::Response& res, int status, const QJsonObject& o)
{
    const QByteArray json = QJsonDocument(o).toJson(QJsonDocument::Compact);
    res.status = status;
    res.set_content(json.constData(), size_t(json.size()), "application/json");
}

// A config another computer sends keeps the reader's epoch unless it says otherwise.
std::string metEpoch(const std::string& bytes)
{
    std::string uit;
    // One added "epoch_reset":false with its comma takes 20 bytes, so the 32 spare ones cover a
    // single config. More than that only costs a reallocation.
    uit.reserve(bytes.size() + 32);
    size_t begin = 0;
    while (begin < bytes.size()) {
        size_t eind = bytes.find('\n', begin);
        const size_t tot = eind == std::string::npos ? bytes.size() : eind;
        std::string regel = bytes.substr(begin, tot - begin);
        // A cheap text test that spares most lines the JSON parser. It can hit too often, as
        // "config" may also stand elsewhere in an event, so the type is checked again after
        // parsing.
        if (regel.rfind("data: {", 0) == 0 && regel.find("\"config\"") != std::string::npos) {
            // Position 6 skips "data: " and keeps the brace. A line that does not parse becomes an
            // empty object, has no type and passes through unchanged.
            const QJsonDocument d = QJsonDocument::fromJson(QByteArray::fromStdString(regel.substr(6)));
            QJsonObject o = d.object();
            if (o.value(QLatin1String("type")) == QLatin1String("config") && !o.contains(QLatin1String("epoch_reset"))) {
                o.insert(QStringLiteral("epoch_reset"), false);
                regel = "data: " + QJsonDocument(o).toJson(QJsonDocument::Compact).toStdString();
            }
        }
        uit += regel;
        // The newline is put back only where there was one, so the empty line that closes an event
        // survives and a last piece without an end gets none added.
        if (eind != std::string::npos)
            uit += '\n';
        begin = tot + 1;
    }
    return uit;
}

// Expects bare line feeds, since a line that already ends in CR LF would get a second CR. Twice
// the size is the worst case, a text of nothing but line feeds.
std::string alsCrlf(const std::string& bytes)
{
    std::string uit;
    uit.reserve(bytes.size() * 2);
    for (const char c : bytes) {
        if (c == '\n')
            uit += '\r';
        uit += c;
    }
    return uit;
}

// The first `n` events of the bytes (each ends in an empty line), and how many there were.
size_t knipNaGebeurtenissen(std::string& bytes, int n)
{
    // For "a\n\nb\n\nc\n\n" and n = 2 the text is cut to its first 6 bytes and 2 comes back; with
    // n = 5 nothing is cut and the answer is 3. The count is compared after it goes up, so n must
    // be at least 1, which the caller sees to.
    size_t gezien = 0;
    size_t pos = 0;
    while ((pos = bytes.find("\n\n", pos)) != std::string::npos) {
        pos += 2;
        if (++gezien == size_t(n)) {
            bytes.resize(pos);
            break;
        }
    }
    return gezien;
}

// One relayed stream: what the other computer sent and the reader has not taken yet.
struct Doorgifte {
    // The bound is tested before a piece is added, so the queue may pass it by one piece. That
    // also lets a piece through that is larger than the bound itself.
    static constexpr size_t maxBytes = 1 << 20;
    std::mutex mutex;
    // Serves three waits: for the head, for room in the queue and for data. Hence notify_all, as
    // waking a single waiter could pick the wrong one.
    std::condition_variable cv;
    std::deque<std::string> stukken;
    // The sum of the sizes in stukken; the two change together under the mutex, or the bound no
    // longer holds.
    size_t bytes = 0;
    int status = 0;     // the other computer's answer; 0 before its head
    bool einde = false; // its stream ended, or never began
    bool weg = false;   // the reader went: stop reading
};

} // namespace

PeerRoutes::~PeerRoutes()
{
    std::lock_guard lock(m_mutex);
    m_stop = true;
}

void PeerRoutes::registreer(httplib::Server& server, const Bewaking& bewaakt, Handler eigenStroom, Abonneer abonneer,
                            Gebeurtenissen& gebeurtenissen, bool sim)
{
    // Both are set before the first route exists, because the handlers use them. The event source
    // is kept as a pointer, so the caller's object must live as long as the streams do.
    m_abonneer = std::move(abonneer);
    m_gebeurtenissen = &gebeurtenissen;
    server.Get("/events", bewaakt([this, eigenStroom](const httplib::Request& req, httplib::Response& res) {
        std::string nodig;
        {
            // The token is copied in a block of its own so the mutex is free again below:
            // peerStroom locks it too, and a std::mutex locked twice by one thread hangs.
            std::lock_guard lock(m_mutex);
            nodig = m_stroomToken;
        }
        // A token asks for the stream another computer reads: it needs ping events, a
        // comment keeps no reader alive. Without a token of its own the stand-in plays a
        // computer that takes any; with one, it must match.
        if (nodig.empty() && !req.has_param("tk"))
            return eigenStroom(req, res);
        // With a token set, a request without tk yields an empty value here and is refused like a
        // wrong one.
        if (!nodig.empty() && req.get_param_value("tk") != nodig)
            return peerJson(res, 403, {{QStringLiteral("ok"), false}, {QStringLiteral("error"), "bad token"}});
        peerStroom(req, res);
    }));
    server.Get("/lan/host_token", bewaakt([this](const httplib::Request& req, httplib::Response& res) {
        hostToken(req, res);
    }));
    server.Get("/lan/peer_events", bewaakt([this](const httplib::Request& req, httplib::Response& res) {
        relay(req, res);
    }));
    // Hosts come in only through /_sim/peer, so without the test controls the token route answers
    // ok false and the relay 404.
    if (!sim)
        return;
    server.Post("/_sim/peer", bewaakt([this](const httplib::Request& req, httplib::Response& res) { zet(req, res); }));
    server.Post("/_sim/peer/fault", bewaakt([this](const httplib::Request& req, httplib::Response& res) {
        zetFout(req, res);
    }));
    server.Post("/_sim/peer/burst", bewaakt([this](const httplib::Request& req, httplib::Response& res) {
        salvo(req, res);
    }));
}

void PeerRoutes::peerStroom(const httplib::Request&, httplib::Response& res)
{
    PeerFouten f;
    {
        std::lock_guard lock(m_mutex);
        f = m_fouten;
        // Cleared under the same lock as the copy, so of two requests that arrive together just
        // one gets the scripted status.
        m_fouten.volgendeStatus = 0;
    }
    if (f.zwijg) {
        // Held until the switch goes off or the server goes; the reader sees no head at all.
        for (int i = 0; i < 600; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            std::lock_guard lock(m_mutex);
            if (!m_fouten.zwijg || m_stop)
                break;
        }
    }
    if (f.kopLaatMs > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(f.kopLaatMs));
    // A redirect needs a target, so 302 gets a Location header where the other statuses get a JSON
    // body.
    if (f.volgendeStatus == 302) {
        res.status = 302;
        res.set_header("Location", "http://127.0.0.1:1/events");
        return;
    }
    if (f.volgendeStatus != 0)
        return peerJson(res, f.volgendeStatus, {{QStringLiteral("ok"), false}});
    // Subscribed only once the head faults are behind us, so a refused request leaves no
    // subscription to sign off.
    const Gebeurtenissen::AbonnementPtr abonnement = m_abonneer();
    // Shared, because the callback is held in a copyable std::function and its lambda cannot
    // change an int captured by value.
    auto verzonden = std::make_shared<int>(0);
    res.set_header("Cache-Control", "no-cache");
    // For this callback, true without a write asks for another round, done() ends the body
    // properly, and false breaks the connection off.
    res.set_chunked_content_provider(
        "text/event-stream",
        [this, abonnement, verzonden](size_t, httplib::DataSink& sink) {
            PeerFouten nu;
            {
                std::lock_guard lock(m_mutex);
                nu = m_fouten;
            }
            // The subscription is not read while stalled. The sleep keeps the loop from spinning,
            // and a stall switched off is noticed after about 100 ms.
            if (nu.stil) {
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
                return true;
            }
            std::string uit;
            switch (m_gebeurtenissen->wacht(*abonnement, uit, std::chrono::milliseconds(nu.pingMs))) {
            case Gebeurtenissen::Uitkomst::Data:
                break;
            case Gebeurtenissen::Uitkomst::Opnieuw:
                return true;
            case Gebeurtenissen::Uitkomst::Einde:
                sink.done();
                return true;
            case Gebeurtenissen::Uitkomst::Overgelopen:
                return false;
            }
            // Quiet: another computer's reader wants an event, a comment does not count.
            if (uit.rfind(": keepalive", 0) == 0)
                uit = "data: {\"type\":\"ping\"}\n\n";
            // The order counts: the ping is already in place, so it counts as an event for
            // close_after, and CR LF comes last because the cut looks for "\n\n", which alsCrlf
            // breaks up.
            uit = metEpoch(uit);
            bool klaar = false;
            if (nu.sluitNa > 0) {
                // With close_after 5, 3 events sent and 4 in hand, over is 2: two go out and the
                // stream ends. If the limit was lowered below what is already sent, nothing more
                // goes out and it ends at once.
                const int over = nu.sluitNa - *verzonden;
                if (over <= 0)
                    uit.clear();
                else
                    *verzonden += int(knipNaGebeurtenissen(uit, over));
                klaar = *verzonden >= nu.sluitNa;
            }
            if (nu.crlf)
                uit = alsCrlf(uit);
            if (!uit.empty() && !sink.write(uit.data(), uit.size()))
                return false;
            if (klaar)
                sink.done();
            return true;
        },
        [this, abonnement](bool) { m_gebeurtenissen->meldAf(abonnement); });
}

void PeerRoutes::zetFout(const httplib::Request& req, httplib::Response& res)
{
    // A body that is no JSON object reads as an empty one, so it changes nothing and still gets
    // ok.
    const QJsonObject o = QJsonDocument::fromJson(QByteArray::fromStdString(req.body)).object();
    // A value out of range is passed over without an error: ping_ms 5 lies below the minimum of 10
    // and leaves the old value.
    const auto getal = [&o](const char* k, int& doel, int laag, int hoog) {
        const QJsonValue v = o.value(QLatin1String(k));
        if (v.isDouble() && v.toDouble() >= laag && v.toDouble() <= hoog)
            doel = v.toInt();
    };
    const auto vlag = [&o](const char* k, bool& doel) {
        if (o.value(QLatin1String(k)).isBool())
            doel = o.value(QLatin1String(k)).toBool();
    };
    {
        std::lock_guard lock(m_mutex);
        // Reset goes first, so one body can clear the old faults and set new ones:
        // {"reset":true,"crlf":true} leaves only crlf on.
        if (o.value(QLatin1String("reset")) == QJsonValue(true))
            m_fouten = PeerFouten{};
        getal("next_status", m_fouten.volgendeStatus, 0, 599);
        getal("late_head_ms", m_fouten.kopLaatMs, 0, 60'000);
        getal("close_after", m_fouten.sluitNa, 0, 1'000'000);
        getal("ping_ms", m_fouten.pingMs, 10, 60'000);
        vlag("silent", m_fouten.zwijg);
        vlag("stall", m_fouten.stil);
        vlag("crlf", m_fouten.crlf);
    }
    // Called with the mutex released, so a stream that starts a new round can copy the faults at
    // once.
    if (m_gebeurtenissen)
        m_gebeurtenissen->wek();
    peerJson(res, 200, {{QStringLiteral("ok"), true}});
}

void PeerRoutes::salvo(const httplib::Request& req, httplib::Response& res)
{
    const QJsonObject o = QJsonDocument::fromJson(QByteArray::fromStdString(req.body)).object();
    const QString soort = o.value(QLatin1String("kind")).toString();
    const int n = o.value(QLatin1String("n")).toInt(0);
    const bool chTekst = o.value(QLatin1String("ch_text")).toBool(false);
    if (n < 1 || n > 1'000'000 || !m_gebeurtenissen)
        return peerJson(res, 400, {{QStringLiteral("ok"), false}, {QStringLiteral("error"), "n from 1"}});
    // The same channel as a number or as a text, 3 or "3", to try a reader on both kinds of id.
    const auto kanaal = [chTekst](int i) { return chTekst ? QJsonValue(QString::number(i)) : QJsonValue(i); };
    // Here n counts the channels inside a single event; for the other two kinds it counts the
    // events.
    if (soort == QLatin1String("config")) {
        QJsonArray kanalen;
        for (int i = 1; i <= n; ++i)
            kanalen.append(QJsonObject{{QStringLiteral("id"), kanaal(i)}, {QStringLiteral("name"), QStringLiteral("K%1").arg(i)}});
        m_gebeurtenissen->zend({{QStringLiteral("type"), QStringLiteral("config")},
                                {QStringLiteral("epoch_reset"), false}, {QStringLiteral("channels"), kanalen}});
    } else if (soort == QLatin1String("open")) {
        // Each line gets a channel of its own and no result follows, so n lines stand open side by
        // side.
        for (int i = 1; i <= n; ++i)
            m_gebeurtenissen->zend({{QStringLiteral("type"), QStringLiteral("interim")}, {QStringLiteral("ch"), kanaal(i)},
                                    {QStringLiteral("text"), QStringLiteral("open %1").arg(i)},
                                    {QStringLiteral("ts"), QStringLiteral("12:00:00")}});
    } else if (soort == QLatin1String("results")) {
        // The lines go round channels 1 to 8: i = 1 lands on 2, i = 7 on 8 and i = 8 on 1.
        for (int i = 1; i <= n; ++i)
            m_gebeurtenissen->zend({{QStringLiteral("type"), QStringLiteral("result")}, {QStringLiteral("ch"), kanaal(i % 8 + 1)},
                                    {QStringLiteral("text"), QStringLiteral("regel %1").arg(i)},
                                    {QStringLiteral("ts"), QStringLiteral("12:00:00")}, {QStringLiteral("off"), double(i)},
                                    {QStringLiteral("mid"), i}});
    } else {
        return peerJson(res, 400, {{QStringLiteral("ok"), false}, {QStringLiteral("error"), "kind: results, open or config"}});
    }
    peerJson(res, 200, {{QStringLiteral("ok"), true}});
}

void PeerRoutes::hostToken(const httplib::Request& req, httplib::Response& res)
{
    const QString id = QString::fromStdString(req.get_param_value("id"));
    std::lock_guard lock(m_mutex);
    // The iterator is used until the answer is built, so the lock stays on: zet may clear the map.
    const auto it = m_hosts.find(id);
    if (it == m_hosts.end())
        return peerJson(res, 200, {{QStringLiteral("ok"), false}});
    peerJson(res, 200, {{QStringLiteral("ok"), true}, {QStringLiteral("id"), id},
                        {QStringLiteral("addr"), QString::fromStdString(it->second.addr)},
                        {QStringLiteral("token"), QString::fromStdString(it->second.token)},
                        {QStringLiteral("name"), it->second.naam}});
}

void PeerRoutes::relay(const httplib::Request& req, httplib::Response& res)
{
    // A copy, so the network work below runs without the mutex and a new host table does not touch
    // a relay under way.
    Host host;
    {
        std::lock_guard lock(m_mutex);
        const auto it = m_hosts.find(QString::fromStdString(req.get_param_value("id")));
        if (!m_relay || it == m_hosts.end())
            return peerJson(res, 404, {{QStringLiteral("ok"), false}, {QStringLiteral("error"), "not found"}});
        host = it->second;
    }
    const size_t dubbel = host.addr.rfind(':');
    if (dubbel == std::string::npos)
        return peerJson(res, 502, {{QStringLiteral("ok"), false}, {QStringLiteral("error"), "host unreachable"}});
    auto klant = std::make_shared<httplib::Client>(host.addr.substr(0, dubbel), std::atoi(host.addr.c_str() + dubbel + 1));
    klant->set_connection_timeout(5, 0);
    // An event stream may be quiet for long, so a read may take an hour, while connecting gets 5
    // seconds.
    klant->set_read_timeout(3600, 0);
    // Encoded, so a token with & or + in it arrives as one parameter with the same value.
    const std::string pad = "/events?tk=" + httplib::detail::encode_query_param(host.token);

    // The other computer's stream is read on a thread of its own, so the answer's
    // head can wait for its head: a host that cannot be reached gets no 200.
    auto d = std::make_shared<Doorgifte>();
    auto lezer = std::make_shared<std::thread>([d, klant, pad] {
        klant->Get(
            pad, httplib::Headers{{"Accept", "text/event-stream"}},
            [d](const httplib::Response& r) {
                std::lock_guard lock(d->mutex);
                d->status = r.status;
                d->cv.notify_all();
                // False for any other status ends the Get before its body, so an error page does
                // not land in the queue.
                return r.status == 200;
            },
            [d](const char* data, size_t n) {
                std::unique_lock lock(d->mutex);
                // Held to a bound: a reader that takes nothing holds the other computer up.
                d->cv.wait(lock, [&] { return d->weg || d->bytes < Doorgifte::maxBytes; });
                if (d->weg)
                    return false;
                d->stukken.emplace_back(data, n);
                d->bytes += n;
                d->cv.notify_all();
                return true;
            });
        // Reached also when the connection fails before a head came. Status is then still 0, and
        // the wait for the head ends at once instead of after 20 seconds.
        std::lock_guard lock(d->mutex);
        d->einde = true;
        d->cv.notify_all();
    });
    // The order matters: weg frees a thread that waits for room, klant->stop() breaks a blocked
    // read, and only then is the join sure to end. The lock is let go first, as the thread needs
    // it to set einde. A second call finds nothing to join.
    const auto stop = [d, klant, lezer] {
        {
            std::lock_guard lock(d->mutex);
            d->weg = true;
        }
        d->cv.notify_all();
        klant->stop();
        if (lezer->joinable())
            lezer->join();
    };

    int status = 0;
    {
        std::unique_lock lock(d->mutex);
        d->cv.wait_for(lock, std::chrono::seconds(20), [&] { return d->status != 0 || d->einde; });
        status = d->status;
    }
    if (status != 200) {
        // The thread must be joined before this return, since destroying a joinable std::thread
        // terminates the program.
        stop();
        return peerJson(res, 502, {{QStringLiteral("ok"), false}, {QStringLiteral("error"), "host unreachable"}});
    }
    res.set_header("Cache-Control", "no-cache");
    // Byte for byte: the other computer's stream as it comes, until either side ends it.
    res.set_chunked_content_provider(
        "text/event-stream",
        [d](size_t, httplib::DataSink& sink) {
            std::string stuk;
            {
                std::unique_lock lock(d->mutex);
                // The one-second limit makes a quiet stream look up regularly, so a reader that
                // left is noticed without new data.
                if (!d->cv.wait_for(lock, std::chrono::seconds(1), [&] { return !d->stukken.empty() || d->einde; }))
                    return sink.is_writable(); // quiet: on while the reader is there
                // The end counts only once the queue is empty, so pieces that came in before it
                // are still delivered.
                if (d->stukken.empty()) {
                    lock.unlock();
                    sink.done();
                    return true;
                }
                stuk = std::move(d->stukken.front());
                d->stukken.pop_front();
                d->bytes -= stuk.size();
                d->cv.notify_all();
            }
            // Written outside the lock, so a slow reader does not keep the thread from adding
            // pieces up to the bound.
            return sink.write(stuk.data(), stuk.size());
        },
        [stop](bool) { stop(); });
}

void PeerRoutes::zet(const httplib::Request& req, httplib::Response& res)
{
    QJsonParseError p{};
    const QJsonDocument doc = QJsonDocument::fromJson(QByteArray::fromStdString(req.body), &p);
    if (p.error != QJsonParseError::NoError || !doc.isObject())
        return peerJson(res, 400, {{QStringLiteral("ok"), false}, {QStringLiteral("error"), "expected a JSON object"}});
    const QJsonObject o = doc.object();
    std::lock_guard lock(m_mutex);
    // A hosts key replaces the whole table, and {} empties it; without the key the table stays as
    // it is.
    if (o.contains(QLatin1String("hosts"))) {
        m_hosts.clear();
        const QJsonObject hosts = o.value(QLatin1String("hosts")).toObject();
        for (auto it = hosts.begin(); it != hosts.end(); ++it) {
            const QJsonObject h = it.value().toObject();
            m_hosts[it.key()] = Host{h.value(QLatin1String("addr")).toString().toStdString(),
                                     h.value(QLatin1String("token")).toString().toStdString(),
                                     h.value(QLatin1String("name")).toString()};
        }
    }
    // Looked at when a relay request comes in, so switching it off leaves running relays alone.
    if (o.value(QLatin1String("relay")).isBool())
        m_relay = o.value(QLatin1String("relay")).toBool();
    if (o.value(QLatin1String("stream_token")).isString())
        m_stroomToken = o.value(QLatin1String("stream_token")).toString().toStdString();
    peerJson(res, 200, {{QStringLiteral("ok"), true}});
}
