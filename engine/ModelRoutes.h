#pragma once

#include <QJsonObject>

#include <httplib.h>

#include <functional>
#include <memory>

class Toestand;

// The speech models as this stand-in plays them: GET models/status, POST
// models/download and the model_progress events of a download. By default every
// engine is ready, and the list holds what an engine on this platform offers: no
// "apple" engine unless the script asks for it with "apple": true. The scenario
// key "models" (or POST /_sim/models at run time) scripts the rest:
//   {"ready": ["apple"], "apple": true, "apple_available": true, "downloading": false,
//    "status": 200, "engines": "list" | "missing" | "empty",
//    "download": {"answer": "ok" | "refused" | "500" | "late", "error": "...", "late_ms": 2000},
//    "progress": {"steps": 3, "every_ms": 40, "error": "Read timed out", "error_at": 2, "variant": "x"}}
// A finished download makes its engine ready.
class ModelRoutes {
public:
    using Bewaking = std::function<httplib::Server::Handler(httplib::Server::Handler)>;

    ModelRoutes(Toestand& toestand, const QJsonObject& begin);
    void registreer(httplib::Server& server, const Bewaking& bewaakt, bool sim);

    struct Stand;

private:
    std::shared_ptr<Stand> m_stand;
};
