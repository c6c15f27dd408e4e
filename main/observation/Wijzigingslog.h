#pragma once

#include <QtGlobal>

#include <cstddef>
#include <deque>
#include <utility>

namespace Waarneming {

// The last changes of something that counts its versions, for readers that keep
// their own result and catch up on what changed since the version they saw.
// Bounded: a reader further behind than the kept changes starts over.
template <class W, std::size_t Bewaard = 512>
class Wijzigingslog {
public:
    static constexpr std::size_t bewaard = Bewaard;

    qint64 versie() const { return m_versie; }

    void noteer(W w)
    {
        m_log.push_back(std::move(w));
        if (m_log.size() > Bewaard)
            m_log.pop_front();
        ++m_versie;
    }

    // Calls f with every change after version `sinds`, oldest first; false (and no
    // call) when those are no longer all kept.
    template <class F>
    bool sinds(qint64 sinds, F&& f) const
    {
        const qint64 achter = m_versie - sinds;
        if (achter < 0 || achter > qint64(m_log.size()))
            return false;
        for (auto it = m_log.end() - achter; it != m_log.end(); ++it)
            f(*it);
        return true;
    }

private:
    std::deque<W> m_log;
    qint64 m_versie = 0;
};

} // namespace Waarneming
