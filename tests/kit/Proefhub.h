#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace httplib {
class Server;
}

// A model hub on 127.0.0.1 for the voice fetch: a listing in pages and the
// files of the pinned revision, each answer set by the test, every request logged.
class Proefhub {
public:
    struct Bestand {
        Bestand(std::string i = {})
            : inhoud(std::move(i))
        {
        }
        std::string inhoud;
        int status = 200;
        std::optional<std::string> linkedSize; // the X-Linked-Size header
        bool zonderLengte = false;             // chunked, so no Content-Length
        bool traag = false;                    // one chunk, then holds until vrijgeven()
        bool eindeloos = false;                // chunked, the content over and over until the client leaves
        size_t afgekapt = std::string::npos;   // sends only this much
        std::optional<size_t> sluitNa;         // announces the whole length, closes after this much
    };

    Proefhub();
    ~Proefhub();

    QUrl basis() const;
    quint16 poort() const { return m_poort; }

    // Listing pages; page i > 0 is asked as "?…&p=i". A page's Link header, when
    // not set, points at the next page (the last has none).
    void zetPaginas(std::vector<std::string> paginas);
    void zetLink(size_t pagina, std::string link);
    void zetLijstStatus(int status);
    void zetBestand(const std::string& pad, Bestand b);
    // A listing page naming these files (path and size; a size below zero: none).
    static std::string lijstVan(const std::vector<std::pair<std::string, long long>>& bestanden);
    // Lists these files on one page and serves each as that many bytes.
    void biedAan(const std::vector<std::pair<std::string, long long>>& bestanden);
    // The listing path and the query page i is asked with.
    static std::string lijstPad();
    // Lets held slow bodies go on.
    void vrijgeven();
    // Runs on the hub's thread as each request comes in, with its method and target.
    void zetBijVerzoek(std::function<void(const QString& verzoek)> bij);

    // "GET /…", "HEAD /…" (the target as sent), and "begonnen <pad>" once a slow body has begun.
    QStringList log() const;
    int aantal(const QString& begin) const;

private:
    mutable std::mutex m_slot;
    std::vector<std::string> m_paginas;
    std::map<size_t, std::string> m_links;
    int m_lijstStatus = 200;
    std::map<std::string, Bestand> m_bestanden;
    QStringList m_log;
    std::function<void(const QString&)> m_bijVerzoek;
    bool m_vrij = false;
    bool m_stop = false;
    std::unique_ptr<httplib::Server> m_server;
    std::thread m_draad;
    quint16 m_poort = 0;
};
