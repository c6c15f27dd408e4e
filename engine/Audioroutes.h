#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QString>

#include <httplib.h>

#include <functional>
#include <memory>
#include <mutex>

class Toestand;

// The audio set-up's side of the engine: device lists, voices, previews, gate
// thresholds and read-aloud tests, and /_sim/audio to pick device sets and
// failure modes. The speakers of a configure go through here first, so a test
// can make that save fail or wait.
class Audioroutes {
public:
    using Handler = std::function<void(const httplib::Request&, httplib::Response&)>;
    using Bewaking = std::function<httplib::Server::Handler(Handler)>;

    // Registers the routes (/configure included, handing what it does not take to
    // `configureer`); the /_sim/ control only with `sim`.
    static std::shared_ptr<Audioroutes> zet(httplib::Server& server, Toestand& toestand, const Bewaking& bewaakt,
                                            bool sim, Handler configureer);

    explicit Audioroutes(Toestand& toestand) : m_toestand(toestand) {}

    // The named device sets: "standaard", "groot" (17 and 64 inputs, blank
    // channel names, a device without channels), "dubbel" (two interfaces of
    // one name), "omgenummerd" (the standard set under other indexes), "leeg".
    static QJsonObject apparaatSet(const QString& naam);

private:
    void apparaten(const httplib::Request& req, httplib::Response& res, bool vernieuw);
    void stemmen(httplib::Response& res);
    void voorbeeld(const httplib::Request& req, httplib::Response& res);
    void gate(const httplib::Request& req, httplib::Response& res);
    void stelIn(const httplib::Request& req, httplib::Response& res);
    bool apparatenEcho(const QJsonObject& body, httplib::Response& res);
    // True when it answered a configure itself.
    bool configureer(const httplib::Request& req, httplib::Response& res);

    struct Modus {
        QString set = QStringLiteral("standaard");
        QString setNaVernieuwen; // empty: the same set
        bool alsLijst = false;   // the older bare-array shape of `devices`
        int apparatenStatus = 200;
        bool apparatenGeenJson = false;
        int stemmenStatus = 200;
        int sprekersStatus = 200;
        int sprekersVertragingMs = 0;
        int echoVertragingMs = 0; // before a configure of `apparaten` takes effect
        bool oudeEcho = false;    // then a config event with the value before it follows
    };

    Toestand& m_toestand;
    std::mutex m_mutex;
    Modus m_modus;
};
