#pragma once

#include <httplib.h>

#include <functional>
#include <memory>

// The system page's requests as this stand-in plays them: POST reaper_live and
// POST relaunch. POST /_sim/systeem scripts them at run time:
//   {"reaper": {"state": "installed", "on": false,
//               "answer": "ok" | "no_on" | "text_on" | "500" | "text" | "none",
//               "slow_on_ms": 400},
//    "relaunch_exit": true}
// reaper_live {} answers {state, on}; {on} is honoured only while the state is
// "installed". slow_on_ms delays the answer to a request that asks {on: true}
// (taken at arrival, answered late). With relaunch_exit, relaunch answers and
// the engine exits 75 200 ms later.
class SysteemRoutes {
public:
    using Bewaking = std::function<httplib::Server::Handler(httplib::Server::Handler)>;

    SysteemRoutes();
    void registreer(httplib::Server& server, const Bewaking& bewaakt, bool sim, std::function<void(int)> stop);

    struct Stand;

private:
    std::shared_ptr<Stand> m_stand;
};
