/*
 * Turns events into server-sent event text and queues them per subscriber until the thread serving
 * that stream fetches them. A sender appends under m_mutex and wakes the waiters; a stream thread
 * blocks in wacht, takes its whole backlog and leaves the writing to its caller, so no socket is
 * touched under the lock. One condition variable serves all streams, hence notify_all: the waiters
 * work out whose queue changed.
 */
#include "Gebeurtenissen.h"

#include <QJsonDocument>

#include <algorithm>

std::string Gebeurtenissen::regel(const QJsonObject& gebeurtenis)
{
    QByteArray json = QJsonDocument(gebeurtenis).toJson(QJsonDocument::Compact);
    // Readers that split lines the JavaScript way would break a line at these two.
    json.replace("\xE2\x80\xA8", "\\u2028");
    json.replace("\xE2\x80\xA9", "\\u2029");
    std::string uit;
    // The 8 extra bytes are the 6 of the "data: " prefix plus the 2 newlines.
    uit.reserve(size_t(json.size()) + 8);
    uit.append("data: ");
    uit.append(json.constData(), size_t(json.size()));
    uit.append("\n\n");
    return uit;
}

void Gebeurtenissen::zetInRij(Abonnement& a, const std::string& r)
{
    if (a.gesloten)
        return;
    // A queue holding 16 MiB minus 10 bytes that gets an 11-byte line is over the limit: the
    // backlog is freed, and gesloten makes later lines skip this stream.
    if (a.bytes + r.size() > maxBytesPerStroom) {
        a.overgelopen = true;
        a.gesloten = true;
        a.rij.clear();
        a.bytes = 0;
        return;
    }
    a.rij.push_back(r);
    a.bytes += r.size();
}

void Gebeurtenissen::zend(const QJsonObject& gebeurtenis)
{
    const std::string r = regel(gebeurtenis);
    {
        std::lock_guard lock(m_mutex);
        for (const AbonnementPtr& a : m_abonnementen)
            zetInRij(*a, r);
    }
    m_cv.notify_all();
}

void Gebeurtenissen::zendRuw(const std::string& bytes)
{
    {
        std::lock_guard lock(m_mutex);
        for (const AbonnementPtr& a : m_abonnementen)
            zetInRij(*a, bytes);
    }
    m_cv.notify_all();
}

Gebeurtenissen::AbonnementPtr Gebeurtenissen::abonneer(const std::vector<QJsonObject>& momentopname)
{
    // Not in the list yet, so no sender can reach it and the queue fills without the lock.
    auto a = std::make_shared<Abonnement>();
    for (const QJsonObject& g : momentopname)
        zetInRij(*a, regel(g));
    std::lock_guard lock(m_mutex);
    m_abonnementen.push_back(a);
    return a;
}

void Gebeurtenissen::meldAf(const AbonnementPtr& a)
{
    std::lock_guard lock(m_mutex);
    std::erase(m_abonnementen, a);
}

Gebeurtenissen::Uitkomst Gebeurtenissen::wacht(Abonnement& a, std::string& uit,
                                               std::chrono::milliseconds stilte)
{
    std::unique_lock lock(m_mutex);
    const quint64 generatie = m_generatie;
    const bool iets = m_cv.wait_for(lock, stilte, [&] {
        return !a.rij.empty() || a.gesloten || m_generatie != generatie;
    });
    // Tested before gesloten, because an overflow sets both flags and would otherwise pass for a
    // clean end.
    if (a.overgelopen)
        return Uitkomst::Overgelopen;
    if (!a.rij.empty()) {
        // Everything waiting goes out in one write.
        uit.clear();
        uit.reserve(a.bytes);
        for (const std::string& r : a.rij)
            uit += r;
        a.rij.clear();
        a.bytes = 0;
        return Uitkomst::Data;
    }
    // Reached with an empty queue, so lines queued before sluitAlle still go out first.
    if (a.gesloten)
        return Uitkomst::Einde;
    if (iets)
        return Uitkomst::Opnieuw;
    uit = ": keepalive\n\n";
    return Uitkomst::Data;
}

void Gebeurtenissen::sluitAlle()
{
    {
        std::lock_guard lock(m_mutex);
        for (const AbonnementPtr& a : m_abonnementen)
            a->gesloten = true;
        m_abonnementen.clear();
    }
    m_cv.notify_all();
}

void Gebeurtenissen::wek()
{
    {
        std::lock_guard lock(m_mutex);
        ++m_generatie;
    }
    m_cv.notify_all();
}

size_t Gebeurtenissen::aantal() const
{
    std::lock_guard lock(m_mutex);
    return m_abonnementen.size();
}
