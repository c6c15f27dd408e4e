#pragma once

#include <httplib.h>

#include <functional>

// What the storage page asks of the engine. GET /models/local lists the
// installed speech models {models:[{name,label,size_mb,in_use}], total_mb};
// POST /models/delete {name} removes one: 200, 409 {code:"in_gebruik"} for a
// model in use, 404 for one not listed. A configure with `showfiles_dir` is
// taken only for "" (the default folder) or an absolute folder that exists or
// can be made, and one with `startup_mode` only for "ask", "auto" or "none";
// anything else gets 400 {code:"invalid"}. What passes goes on to `verder`.
// With the test controls, POST /_sim/storage takes any of
//   {"models": [...], "total_mb": n, "list_status": n, "delete_status": n,
//    "delete_code": "...", "startup_status": n, "folder_status": n}
// (a list without total_mb gets the sum of its sizes; a status other than 200
// makes that request fail with it until set back; a failed delete carries
// delete_code as its code).
namespace OpslagRoutes {

using Handler = httplib::Server::Handler;

// Registers the routes and answers the configure handler to register in its stead.
Handler zet(httplib::Server& server, const std::function<Handler(Handler)>& bewaakt, bool sim, Handler verder);

} // namespace OpslagRoutes
