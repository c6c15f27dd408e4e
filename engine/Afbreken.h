#pragma once

#include <httplib.h>

// Ends the exchange without an answer: the head goes out, then the connection
// closes before the body, which a client takes as no answer at all.
inline void zonderAntwoord(httplib::Response& res)
{
    res.status = 200;
    res.set_content_provider(1, "application/json", [](size_t, size_t, httplib::DataSink&) { return false; });
}
