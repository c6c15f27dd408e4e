#pragma once

#include <httplib.h>

#include <functional>

// Pairing with another computer as this stand-in plays it. POST /lan/connect takes
// {target_id} or {addr} and answers the next scripted reply, or, with none
// left, {ok:false, code:"refused", same_net:true} as for a computer nobody runs.
// POST /_sim/lan/connect {status, body} queues one reply (status 200 unless
// given).
namespace LanVerbindRoutes {

void zet(httplib::Server& server, const std::function<httplib::Server::Handler(httplib::Server::Handler)>& bewaakt,
         bool sim);

} // namespace LanVerbindRoutes
