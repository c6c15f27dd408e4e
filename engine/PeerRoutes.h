#pragma once

#include "Gebeurtenissen.h"

#include <QJsonObject>
#include <QString>

#include <httplib.h>

#include <functional>
#include <map>
#include <mutex>
#include <string>

// The other computers as this stand-in plays them. As "this computer" it hands out host
// tokens and relays a host's stream (or refuses to with a 404, so the app goes direct;
// a host it cannot reach gets a 502, never a 200 that ends at once);
// as "the other computer" its event stream asks for the token. POST /_sim/peer sets it up:
//   {"hosts": {"<id>": {"addr": "127.0.0.1:P", "token": "...", "name": "..."}},
//    "relay": true, "stream_token": "..."}
// With a stream token set, /events is the stream another computer reads: its configs
// keep the epoch, a ping goes out every ping_ms (5 s) of quiet, and the faults of
// POST /_sim/peer/fault apply to it (see PeerFouten). POST /_sim/peer/burst sends
// many events at once: {"kind": "results"|"open"|"config", "n": N, "ch_text": bool}.
class PeerRoutes {
public:
    using Handler = httplib::Server::Handler;
    using Bewaking = std::function<Handler(Handler)>;
    using Abonneer = std::function<Gebeurtenissen::AbonnementPtr()>;

    // `eigenStroom` is the engine's own event stream, served when no token is asked;
    // `abonneer` opens the stream another computer reads on `gebeurtenissen`.
    void registreer(httplib::Server& server, const Bewaking& bewaakt, Handler eigenStroom, Abonneer abonneer,
                    Gebeurtenissen& gebeurtenissen, bool sim);
    ~PeerRoutes();

private:
    struct Host {
        std::string addr;
        std::string token;
        QString naam;
    };

    void hostToken(const httplib::Request& req, httplib::Response& res);
    void relay(const httplib::Request& req, httplib::Response& res);
    void zet(const httplib::Request& req, httplib::Response& res);
    void zetFout(const httplib::Request& req, httplib::Response& res);
    void salvo(const httplib::Request& req, httplib::Response& res);
    void peerStroom(const httplib::Request& req, httplib::Response& res);

    // What the stream another computer reads does wrong, until switched off.
    struct PeerFouten {
        int volgendeStatus = 0;  // the next request only: this status instead of the stream
        int kopLaatMs = 0;       // the head comes this late
        bool zwijg = false;      // requests are read and never answered
        bool stil = false;       // an open stream sends nothing, no ping either
        int sluitNa = 0;         // an open stream ends after this many events
        bool crlf = false;       // lines end in CR LF
        int pingMs = 5000;
    };

    std::mutex m_mutex;
    std::map<QString, Host> m_hosts;
    bool m_relay = true;
    std::string m_stroomToken; // empty: the stream asks for none
    PeerFouten m_fouten;
    Abonneer m_abonneer;
    Gebeurtenissen* m_gebeurtenissen = nullptr;
    bool m_stop = false;
};
