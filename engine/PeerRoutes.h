#pragma once

#include <QJsonObject>
#include <QString>

#include <httplib.h>

#include <functional>
#include <map>
#include <mutex>
#include <string>

// The other Macs as this stand-in plays them. As "this Mac" it hands out host
// tokens and relays a host's stream (or refuses to, so the app goes direct);
// as "the other Mac" its event stream asks for the token. POST /_sim/peer sets it up:
//   {"hosts": {"<id>": {"addr": "127.0.0.1:P", "token": "...", "name": "..."}},
//    "relay": true, "stream_token": "..."}
class PeerRoutes {
public:
    using Handler = httplib::Server::Handler;
    using Bewaking = std::function<Handler(Handler)>;

    // `eigenStroom` is the engine's own event stream, served once the token passes.
    void registreer(httplib::Server& server, const Bewaking& bewaakt, Handler eigenStroom, bool sim);

private:
    struct Host {
        std::string addr;
        std::string token;
        QString naam;
    };

    void hostToken(const httplib::Request& req, httplib::Response& res);
    void relay(const httplib::Request& req, httplib::Response& res);
    void zet(const httplib::Request& req, httplib::Response& res);

    std::mutex m_mutex;
    std::map<QString, Host> m_hosts;
    bool m_relay = true;
    std::string m_stroomToken; // empty: the stream asks for none
};
