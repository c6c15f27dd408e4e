#pragma once

#include "Gebeurtenissen.h"

#include <httplib.h>

#include <functional>

// Another computer's invitation as this stand-in plays it. POST /_sim/invite
// {from_id, from_name, code, addr} sends lan_invite with a fresh nonce (without
// "code" in the body the event has none); POST /lan/respond answers it: an
// unknown nonce gets {ok:false, code:"notfound"}, an accept {ok:true} and then
// lan_joined with the inviting computer as host, a decline {ok:true}.
// POST /_sim/invite/fault {respond_status: N, body: {...}} makes the next answer
// that status and body instead (N 0 switches it off).
namespace UitnodigingRoutes {

void zet(httplib::Server& server, const std::function<httplib::Server::Handler(httplib::Server::Handler)>& bewaakt,
         Gebeurtenissen& gebeurtenissen, bool sim);

} // namespace UitnodigingRoutes
