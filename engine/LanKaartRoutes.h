#pragma once

#include "Gebeurtenissen.h"

#include <httplib.h>

#include <functional>

// The other computers' links as this stand-in keeps them: a lan_state of its own
// that routing choices and forgetting change, as the real engine does.
//   POST /lan/routing {id, send|recv: [ids]|null}: applies the set to the peer
//     (send) or host (recv) entry and sends lan_state again; anything else is 400.
//   POST /lan/forget {id, kind:"peer"}: drops the id from both lists, sends lan_state.
// Test controls:
//   POST /_sim/lan {me, peers, hosts}: the lists, sent as lan_state at once.
//   POST /_sim/lan/routing_fault {status, body, n}: the next n routing requests
//     (1 when not given) get that status and body and change nothing; status 0 switches it off.
//   POST /_sim/lan/routing_hold {on}: routing answers wait until it is switched off.
//   GET /_sim/lan/routing: every routing body in arrival order, each with
//     "overlap": whether it came while an earlier one of its id and key was unanswered.
namespace LanKaartRoutes {

void zet(httplib::Server& server, const std::function<httplib::Server::Handler(httplib::Server::Handler)>& bewaakt,
         Gebeurtenissen& gebeurtenissen, bool sim);

} // namespace LanKaartRoutes
