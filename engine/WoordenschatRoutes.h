#pragma once

#include "Toestand.h"

#include <httplib.h>

#include <functional>

// The vocabulary as the engine keeps it. POST /vocab {"vocab": [texts]} stores the
// list and answers every stream with a vocab event {list}. With the test controls,
// POST /_sim/vocab {"config_without_vocab": true} makes the config events that
// answer a configure leave the list out, as an engine that lost it would.
namespace WoordenschatRoutes {

void zet(httplib::Server& server, const std::function<httplib::Server::Handler(httplib::Server::Handler)>& bewaakt,
         Toestand& toestand, bool sim);

} // namespace WoordenschatRoutes
