#pragma once

#include <QJsonObject>
#include <QString>

#include "PeerRoutes.h"

#include <httplib.h>

#include "ModelRoutes.h"
#include "ShowfileRoutes.h"
#include "SysteemRoutes.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <set>

class Afstelling;
class Audioroutes;
class Einde;
class Gebeurtenissen;
class Niveaustroom;
class Praatsimulator;
class Toestand;
class Verzoeklog;

// The engine's HTTP side on 127.0.0.1: health, the event and level streams, the requests
// of the front end, the web screen and the /_sim/ controls for tests.
class Motorserver {
public:
    struct Diensten {
        Toestand& toestand;
        Gebeurtenissen& gebeurtenissen;
        Niveaustroom& niveaus;
        Afstelling& afstelling;
        Verzoeklog& log;
        Praatsimulator& simulator;
        Einde& einde;
        QString webMap;
    };

    // Every open event or level stream pins a worker, so leave plenty for everything else.
    static constexpr size_t aantalWerkers = 48;

    explicit Motorserver(Diensten diensten);

    // IPv4 loopback only: the front end takes anything on [::1] at our port for another program.
    bool bind(int poort);
    // Serves until stop().
    void luister();
    // Stops accepting; requests being handled go on.
    void stop();
    // Waits until no request is being handled any more, idle keep-alive
    // connections aside; false when `hooguit` ran out first.
    bool wachtTotStil(std::chrono::milliseconds hooguit);

private:
    using Handler = std::function<void(const httplib::Request&, httplib::Response&)>;

    // Every route goes through here: refuses what a foreign page may send, logs the rest.
    httplib::Server::Handler bewaakt(Handler h);
    httplib::Server::Handler methode(void (Motorserver::*m)(const httplib::Request&, httplib::Response&));
    void zetRoutes();
    void zetSimRoutes();

    void gezondheid(const httplib::Request&, httplib::Response& res);
    void stroom(const httplib::Request&, httplib::Response& res);
    void configureer(const httplib::Request& req, httplib::Response& res);
    void mlx(const httplib::Request& req, httplib::Response& res);
    void exporteer(const httplib::Request& req, httplib::Response& res);
    void transcribeer(const httplib::Request& req, httplib::Response& res);
    void openInstellingen(const httplib::Request& req, httplib::Response& res);
    void chat(const httplib::Request& req, httplib::Response& res);
    void chatTypen(const httplib::Request& req, httplib::Response& res);
    void trefwoorden(const httplib::Request& req, httplib::Response& res);
    void statisch(const httplib::Request& req, httplib::Response& res);
    void simZet(const httplib::Request& req, httplib::Response& res);
    void simZeg(const httplib::Request& req, httplib::Response& res);

    // The file under the web folder for a request path; nothing outside it, ever.
    std::optional<QString> webbestand(const std::string& pad) const;

    Diensten m_d;
    PeerRoutes m_peers;
    httplib::Server m_server;
    ShowfileRoutes m_showfiles{m_d.toestand};
    ModelRoutes m_modellen;
    SysteemRoutes m_systeem;
    std::shared_ptr<Audioroutes> m_audio;
    std::atomic<int> m_poort{0};

    std::mutex m_lopendMutex;
    std::condition_variable m_stil;
    std::set<const httplib::Request*> m_lopend;
};
