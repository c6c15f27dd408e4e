#pragma once

#include <QJsonObject>
#include <QString>

#include <httplib.h>

#include <atomic>
#include <functional>
#include <mutex>

class Toestand;

// The showfiles in the engine's showfiles folder: list, save, delete, move,
// folder removal and reveal. Every path a request names is checked by the
// front end's rule and then resolved under the folder, never through a link.
class ShowfileRoutes {
public:
    using Handler = std::function<void(const httplib::Request&, httplib::Response&)>;
    using Bewaker = std::function<httplib::Server::Handler(Handler)>;

    explicit ShowfileRoutes(Toestand& toestand);

    // `bewaakt` logs and vets each request as the server's other routes are.
    void zet(httplib::Server& server, const Bewaker& bewaakt, bool sim);

    // The showfiles folder: the configured one, else the default under Documents.
    QString wortel() const;

private:
    void lijst(const httplib::Request& req, httplib::Response& res);
    void leesLijst(const httplib::Request& req, httplib::Response& res);
    void bewaar(const httplib::Request& req, httplib::Response& res);
    void verwijder(const httplib::Request& req, httplib::Response& res);
    void verplaats(const httplib::Request& req, httplib::Response& res);
    void verwijderMap(const httplib::Request& req, httplib::Response& res);
    void toon(const httplib::Request& req, httplib::Response& res);
    void zetSim(const httplib::Request& req, httplib::Response& res);

    Toestand& m_toestand;
    std::mutex m_mutex;
    // Test switches: list without `id`; refuse to overwrite; act like a volume that ignores case.
    bool m_zonderId = false;
    bool m_weigerBestaand = false;
    bool m_hoofdletterOngevoelig = false;
    // The next listing holds its answer this long after it read the folder; how many listings read it.
    std::atomic<int> m_lijstOphouden{0};
    std::atomic<int> m_lijsten{0};
    // The next delete waits this long before it acts.
    std::atomic<int> m_wegOphouden{0};
    // The next save holds its answer this long: before it writes, or after.
    std::atomic<int> m_bewaarOphouden{0};
    std::atomic<bool> m_bewaarOphoudenNaSchrijven{false};
};
