/*
 * Runs an httplib server on a free loopback port inside the test program and answers from tables
 * the test fills, including replies that stall, break off or never end. The constructor registers
 * the handlers, binds the port and leaves the accept loop on its own thread; the setters change
 * only the tables, so replies can be altered between requests. Handlers and setters meet under
 * m_slot. A slow body polls two flags there: vrijgeven() lets it finish, the destructor makes it
 * give up.
 */
#include "kit/Proefhub.h"

#include <httplib.h>

#include <algorithm>
#include <chrono>

namespace {

const std::string kRepoPad = "/Supertone/supertonic-3";
const std::string kRevisie = "724fb5abbf5502583fb520898d45929e62f02c0b";

} // namespace

Proefhub::Proefhub()
    : m_server(std::make_unique<httplib::Server>())
{
    auto& s = *m_server;
    s.set_keep_alive_timeout(1);
    // Logged as it comes in, so a reply the client has seen is always in the log.
    s.set_pre_routing_handler([this](const httplib::Request& req, httplib::Response&) {
        const QString verzoek = QString::fromStdString(req.method + " " + req.target);
        std::function<void(const QString&)> bij;
        {
            std::lock_guard slot(m_slot);
            m_log << verzoek;
            bij = m_bijVerzoek;
        }
        // Called on a copy after m_slot is released: the mutex is not recursive, so a callback
        // that calls log() or a setter would otherwise deadlock.
        if (bij)
            bij(verzoek);
        return httplib::Server::HandlerResponse::Unhandled;
    });

    s.Get(lijstPad(), [this](const httplib::Request& req, httplib::Response& res) {
        std::lock_guard slot(m_slot);
        size_t pagina = 0;
        if (req.has_param("p"))
            pagina = size_t(std::stoul(req.get_param_value("p")));
        // Pages count from zero and no p means page 0, so a hub without pages answers 404 to a
        // plain listing request, whatever zetLijstStatus() set.
        if (pagina >= m_paginas.size()) {
            res.status = 404;
            return;
        }
        res.status = m_lijstStatus;
        // A link from zetLink() wins, even on the last page. Otherwise three pages give p=1 on
        // page 0, p=2 on page 1 and no header on page 2.
        if (const auto it = m_links.find(pagina); it != m_links.end()) {
            res.set_header("Link", it->second);
        } else if (pagina + 1 < m_paginas.size()) {
            res.set_header("Link", "<http://127.0.0.1:" + std::to_string(m_poort) + lijstPad()
                                       + "?recursive=true&expand=false&p=" + std::to_string(pagina + 1)
                                       + ">; rel=\"next\"");
        }
        res.set_content(m_paginas[pagina], "application/json");
    });

    s.Get(kRepoPad + "/resolve/" + kRevisie + "/(.*)", [this](const httplib::Request& req, httplib::Response& res) {
        const std::string pad = req.matches[1];
        Bestand b;
        {
            std::lock_guard slot(m_slot);
            const auto it = m_bestanden.find(pad);
            if (it == m_bestanden.end()) {
                res.status = 404;
                return;
            }
            b = it->second;
        }
        res.status = b.status;
        if (b.linkedSize)
            res.set_header("X-Linked-Size", *b.linkedSize);
        // Goes before the other cases, so afgekapt and traag do not count here. With 10 bytes and
        // sluitNa 4 the first call sends bytes 0 to 3; the next comes with plek 4 and returns
        // false, and httplib drops the connection 6 bytes short.
        if (b.sluitNa) {
            const size_t na = std::min(*b.sluitNa, b.inhoud.size());
            res.set_content_provider(b.inhoud.size(), "application/octet-stream",
                                     [inhoud = b.inhoud, na](size_t plek, size_t, httplib::DataSink& sink) {
                                         if (plek >= na)
                                             return false;
                                         sink.write(inhoud.data() + plek, na - plek);
                                         return true;
                                     });
            return;
        }
        // In a plain reply this shortens the announced length too: 10 bytes with afgekapt 3 is a
        // complete reply of 3. The default npos keeps all.
        const std::string inhoud = b.inhoud.substr(0, b.afgekapt);
        if (!b.traag && !b.zonderLengte) {
            res.set_content(inhoud, "application/octet-stream");
            return;
        }
        if (b.eindeloos) {
            res.set_chunked_content_provider("application/octet-stream",
                                             [this, inhoud](size_t, httplib::DataSink& sink) {
                {
                    std::lock_guard slot(m_slot);
                    if (m_stop)
                        return false;
                }
                return sink.write(inhoud.data(), inhoud.size());
            });
            return;
        }
        const bool traag = b.traag;
        res.set_chunked_content_provider("application/octet-stream",
                                         [this, inhoud, traag, pad, begonnen = false](size_t, httplib::DataSink& sink) mutable {
            if (!traag) {
                sink.write(inhoud.data(), inhoud.size());
                sink.done();
                return true;
            }
            // The flag lives in the provider between calls. The log entry follows the write, so a
            // test that sees it knows the body is under way and held.
            if (!begonnen) {
                begonnen = true;
                sink.write(inhoud.data(), 1);
                std::lock_guard slot(m_slot);
                m_log << QStringLiteral("begonnen ") + QString::fromStdString(pad);
                return true;
            }
            for (;;) {
                {
                    std::lock_guard slot(m_slot);
                    if (m_stop)
                        return false;
                    if (m_vrij)
                        break;
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
            sink.write(inhoud.data() + 1, inhoud.size() - 1);
            sink.done();
            return true;
        });
    });

    // Binding here, before the thread starts, fixes the port that basis() and the Link headers
    // use.
    m_poort = quint16(s.bind_to_any_port("127.0.0.1"));
    m_draad = std::thread([&s] { s.listen_after_bind(); });
    // stop() before the loop runs would be lost, and the join would hang.
    while (!s.is_running())
        std::this_thread::yield();
}

Proefhub::~Proefhub()
{
    {
        std::lock_guard slot(m_slot);
        // Must come before the join: the server waits for its running handlers, and a held body
        // that sees neither flag would poll on, so the join would not return.
        m_stop = true;
    }
    m_server->stop();
    m_draad.join();
}

QUrl Proefhub::basis() const
{
    return QUrl(QStringLiteral("http://127.0.0.1:%1").arg(m_poort));
}

std::string Proefhub::lijstPad()
{
    return "/api/models" + kRepoPad + "/tree/" + kRevisie;
}

void Proefhub::zetPaginas(std::vector<std::string> paginas)
{
    std::lock_guard slot(m_slot);
    m_paginas = std::move(paginas);
}

void Proefhub::zetLink(size_t pagina, std::string link)
{
    std::lock_guard slot(m_slot);
    m_links[pagina] = std::move(link);
}

void Proefhub::zetLijstStatus(int status)
{
    std::lock_guard slot(m_slot);
    m_lijstStatus = status;
}

void Proefhub::zetBestand(const std::string& pad, Bestand b)
{
    std::lock_guard slot(m_slot);
    m_bestanden[pad] = std::move(b);
}

// A negative size leaves the field out: a of 3 and b of -1 give
// [{"type":"file","path":"a","size":3},{"type":"file","path":"b"}]. Paths go in unescaped, so they
// must hold no quote or backslash.
std::string Proefhub::lijstVan(const std::vector<std::pair<std::string, long long>>& bestanden)
{
    std::string uit = "[";
    for (const auto& [pad, grootte] : bestanden) {
        if (uit.size() > 1)
            uit += ",";
        uit += R"({"type":"file","path":")" + pad + "\"";
        if (grootte >= 0)
            uit += ",\"size\":" + std::to_string(grootte);
        uit += "}";
    }
    return uit + "]";
}

// A size below zero gives a listing without size and an empty file; 4 gives the body hhhh. Files
// offered earlier can still be fetched, though no longer listed.
void Proefhub::biedAan(const std::vector<std::pair<std::string, long long>>& bestanden)
{
    zetPaginas({lijstVan(bestanden)});
    for (const auto& [pad, n] : bestanden)
        zetBestand(pad, {std::string(size_t(std::max(n, 0LL)), 'h')});
}

void Proefhub::zetBijVerzoek(std::function<void(const QString&)> bij)
{
    std::lock_guard slot(m_slot);
    m_bijVerzoek = std::move(bij);
}

void Proefhub::vrijgeven()
{
    std::lock_guard slot(m_slot);
    // Stays set, so slow bodies begun later no longer hold either.
    m_vrij = true;
}

QStringList Proefhub::log() const
{
    std::lock_guard slot(m_slot);
    return m_log;
}

int Proefhub::aantal(const QString& begin) const
{
    std::lock_guard slot(m_slot);
    int n = 0;
    for (const QString& r : m_log)
        n += r.startsWith(begin) ? 1 : 0;
    return n;
}
