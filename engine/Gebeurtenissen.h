#pragma once

#include <QJsonObject>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

// Fans events out to every open event stream. Each stream has its own queue,
// so a slow reader never holds up the sender or the other streams; a reader
// that falls hopelessly behind loses its stream, never single events.
class Gebeurtenissen {
public:
    struct Abonnement {
        std::deque<std::string> rij;
        size_t bytes = 0;
        bool gesloten = false;
        bool overgelopen = false;
    };
    using AbonnementPtr = std::shared_ptr<Abonnement>;

    enum class Uitkomst { Data, Opnieuw, Einde, Overgelopen };

    // Far more than any reader that still keeps up can be behind.
    static constexpr size_t maxBytesPerStroom = 16 * 1024 * 1024;

    // One event as it goes on the wire: "data: <compact JSON>\n\n".
    static std::string regel(const QJsonObject& gebeurtenis);

    void zend(const QJsonObject& gebeurtenis);
    // Bytes exactly as given, for streams with faults in them (tests).
    void zendRuw(const std::string& bytes);

    // The snapshot goes first; nothing sent later can slip in before it.
    AbonnementPtr abonneer(const std::vector<QJsonObject>& momentopname);
    void meldAf(const AbonnementPtr& a);

    // Blocks until the stream has something to write (events or a keep-alive
    // comment after `stilte`), ends, or must look at its settings again (Opnieuw).
    Uitkomst wacht(Abonnement& a, std::string& uit, std::chrono::milliseconds stilte);

    // Every open stream ends cleanly; later streams open as usual.
    void sluitAlle();
    // Streams re-read their keep-alive interval.
    void wek();
    size_t aantal() const;

private:
    void zetInRij(Abonnement& a, const std::string& regel);

    mutable std::mutex m_mutex;
    std::condition_variable m_cv;
    std::vector<AbonnementPtr> m_abonnementen;
    quint64 m_generatie = 0;
};
