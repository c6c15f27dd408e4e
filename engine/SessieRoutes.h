#pragma once

#include <httplib.h>

#include <functional>

// What a new session and a loaded showfile ask of the engine beyond the audio
// and showfile routes: a fresh session, forgetting the other computers, LAN settings
// and the vocabulary. This engine only takes them in; the
// request log is what tests read.
namespace SessieRoutes {

void zet(httplib::Server& server, const std::function<httplib::Server::Handler(httplib::Server::Handler)>& bewaakt);

} // namespace SessieRoutes
