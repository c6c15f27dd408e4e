#pragma once

#include "observation/LijstVeld.h"
#include "observation/Waarneming.h"
#include "observation/Wijzigingslog.h"
#include "transcript/model/Feed.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <deque>
#include <functional>
#include <type_traits>
#include <utility>
#include <vector>

// Where one item of the feed stands: its receive time, the list it comes from and
// its position there. Ordered as the feed is: by receive time; on a tie this computer's
// lines, then the other computers', then messages; then in the order of their list.
struct FeedPunt {
    enum class Bron : quint8 { eigen, peer, chat };
    double rx = 0;
    Bron bron = Bron::eigen;
    qint64 positie = 0;

    bool operator==(const FeedPunt&) const = default;
    bool operator<(const FeedPunt& o) const
    {
        if (rx != o.rx)
            return rx < o.rx;
        if (bron != o.bron)
            return bron < o.bron;
        return positie < o.positie;
    }
};

// One change of a feed list, named by the item it touched.
struct FeedWijziging {
    enum class Soort : quint8 {
        toegevoegd, // the item came into the list
        gewijzigd,  // the item changed in place
        weg,        // the item left the list
        alles,      // anything may have changed
    };
    Soort soort = Soort::alles;
    FeedPunt punt;
};

// The items of one or more observed lists that pass the feed's rules, in feed
// order, kept up to date from the lists' changes: an append or an in-place change
// costs only the items it touched. It says in turn what changed, item by item,
// so a reader that keeps its own rows (a window, the search hits) follows it the
// same way. When the choice of filter and groups changes, everything is tested again.
template <class T>
class FeedReeks : public Waarneming::Bijgehouden {
public:
    using Id = std::remove_cvref_t<decltype(std::declval<T>().id)>;
    struct Bron {
        const Waarneming::LijstVeld<T>* lijst;
        FeedPunt::Bron soort;
    };
    using Past = std::function<bool(const T&, FeedPunt::Bron, const Feed::Keuze&)>;

    FeedReeks(std::vector<Bron> bronnen, std::function<Feed::Keuze()> keuze, Past past)
        : m_bronnen(std::move(bronnen))
        , m_keuze(std::move(keuze))
        , m_past(std::move(past))
        , m_aanwezig(m_bronnen.size())
        , m_bronVersies(m_bronnen.size(), 0)
    {
    }

    // The items in feed order; read under observation.
    const std::vector<FeedPunt>& punten() const
    {
        lees();
        return m_punten;
    }
    qint64 versie() const
    {
        lees();
        return m_log.versie();
    }
    // Every item that came in, ever: also once the lists are full and drop their oldest.
    qint64 binnengekomen() const
    {
        lees();
        return m_binnen;
    }

    // Calls f with every change after version `sinds`, oldest first; false (and no
    // call) when those are no longer all kept and the reader must start over. Read
    // the version first, which brings the list up to date.
    template <class F>
    bool wijzigingenSinds(qint64 sinds, F&& f) const
    {
        return m_log.sinds(sinds, std::forward<F>(f));
    }

    // The element an item stands for; null once it left its list.
    const T* op(const FeedPunt& p) const
    {
        for (std::size_t b = 0; b < m_bronnen.size(); ++b)
            if (m_bronnen[b].soort == p.bron)
                return element(b, p.positie);
        return nullptr;
    }

    // How often everything was tested again (tests and the benchmark read this).
    int herberekeningen() const { return m_herberekeningen; }

private:
    struct Aanwezig {
        qint64 positie;
        double rx;
        Id id;
    };

    const T* element(std::size_t b, qint64 positie) const
    {
        const Waarneming::LijstVeld<T>& lijst = *m_bronnen[b].lijst;
        const qint64 i = positie - lijst.basis();
        return i >= 0 && i < lijst.ongevolgd().size() ? &lijst.ongevolgd().at(qsizetype(i)) : nullptr;
    }

    void bijwerken() override
    {
        Feed::Keuze keuze = m_keuze();
        for (const Bron& b : m_bronnen)
            (*b.lijst)();
        bool bij = m_geldig && keuze == m_laatsteKeuze;
        m_laatsteKeuze = std::move(keuze);
        for (std::size_t b = 0; b < m_bronnen.size() && bij; ++b) {
            bool verder = true;
            const bool bewaard = m_bronnen[b].lijst->wijzigingenSinds(
                m_bronVersies[b], [&](const Waarneming::LijstWijziging& w) { verder = verder && pasToe(b, w); });
            bij = bewaard && verder;
        }
        if (!bij)
            alles();
        for (std::size_t b = 0; b < m_bronnen.size(); ++b)
            m_bronVersies[b] = m_bronnen[b].lijst->versie();
        m_geldig = true;
    }

    void noteer(FeedWijziging::Soort soort, const FeedPunt& punt = {})
    {
        m_log.noteer({soort, punt});
    }

    typename std::deque<Aanwezig>::iterator zoek(std::size_t b, qint64 positie)
    {
        std::deque<Aanwezig>& d = m_aanwezig[b];
        return std::lower_bound(d.begin(), d.end(), positie,
                                [](const Aanwezig& a, qint64 p) { return a.positie < p; });
    }

    void voegIn(std::size_t b, qint64 positie, const T& e)
    {
        const FeedPunt punt{e.rx, m_bronnen[b].soort, positie};
        m_punten.insert(std::upper_bound(m_punten.begin(), m_punten.end(), punt), punt);
        std::deque<Aanwezig>& d = m_aanwezig[b];
        if (d.empty() || d.back().positie < positie)
            d.push_back({positie, e.rx, e.id});
        else
            d.insert(zoek(b, positie), {positie, e.rx, e.id});
        ++m_binnen;
        noteer(FeedWijziging::Soort::toegevoegd, punt);
    }

    void haalWeg(std::size_t b, typename std::deque<Aanwezig>::iterator a)
    {
        const FeedPunt punt{a->rx, m_bronnen[b].soort, a->positie};
        const auto plek = std::lower_bound(m_punten.begin(), m_punten.end(), punt);
        if (plek != m_punten.end() && *plek == punt)
            m_punten.erase(plek);
        m_aanwezig[b].erase(a);
        noteer(FeedWijziging::Soort::weg, punt);
    }

    // One change of source b; false when it calls for starting over.
    bool pasToe(std::size_t b, const Waarneming::LijstWijziging& w)
    {
        using S = Waarneming::LijstWijziging::Soort;
        std::deque<Aanwezig>& d = m_aanwezig[b];
        const FeedPunt::Bron soort = m_bronnen[b].soort;
        switch (w.soort) {
        case S::toegevoegd:
            for (qint64 p = w.van; p < w.van + w.aantal; ++p) {
                // Gone again later in the same catch-up: its removal says nothing then.
                const T* e = element(b, p);
                if (e && (d.empty() || d.back().positie < p) && m_past(*e, soort, m_laatsteKeuze))
                    voegIn(b, p, *e);
            }
            return true;
        case S::gewijzigd: {
            const T* e = element(b, w.van);
            const auto a = zoek(b, w.van);
            const bool had = a != d.end() && a->positie == w.van;
            const bool past = e && m_past(*e, soort, m_laatsteKeuze);
            if (had && past && a->rx == e->rx && a->id == e->id) {
                noteer(FeedWijziging::Soort::gewijzigd, {a->rx, soort, a->positie});
            } else {
                if (had)
                    haalWeg(b, a);
                if (past)
                    voegIn(b, w.van, *e);
            }
            return true;
        }
        case S::vooraanWeg:
            while (!d.empty() && d.front().positie < w.van)
                haalWeg(b, d.begin());
            return true;
        case S::alles:
            return false;
        }
        return false;
    }

    void alles()
    {
        ++m_herberekeningen;
        QSet<std::pair<int, Id>> eerder;
        for (std::size_t b = 0; b < m_bronnen.size(); ++b)
            for (const Aanwezig& a : m_aanwezig[b])
                eerder.insert({int(m_bronnen[b].soort), a.id});
        m_punten.clear();
        for (std::size_t b = 0; b < m_bronnen.size(); ++b) {
            std::deque<Aanwezig>& d = m_aanwezig[b];
            d.clear();
            const Waarneming::LijstVeld<T>& lijst = *m_bronnen[b].lijst;
            const FeedPunt::Bron soort = m_bronnen[b].soort;
            for (qsizetype i = 0; i < lijst.ongevolgd().size(); ++i) {
                const T& e = lijst.ongevolgd().at(i);
                if (!m_past(e, soort, m_laatsteKeuze))
                    continue;
                const qint64 positie = lijst.basis() + i;
                m_punten.push_back({e.rx, soort, positie});
                d.push_back({positie, e.rx, e.id});
                m_binnen += !eerder.contains({int(soort), e.id});
            }
        }
        std::sort(m_punten.begin(), m_punten.end());
        noteer(FeedWijziging::Soort::alles);
    }

    std::vector<Bron> m_bronnen;
    std::function<Feed::Keuze()> m_keuze;
    Past m_past;
    Feed::Keuze m_laatsteKeuze;
    std::vector<FeedPunt> m_punten;
    // Per source the items it has in the list, by position.
    std::vector<std::deque<Aanwezig>> m_aanwezig;
    std::vector<qint64> m_bronVersies;
    Waarneming::Wijzigingslog<FeedWijziging> m_log;
    qint64 m_binnen = 0;
    bool m_geldig = false;
    int m_herberekeningen = 0;
};
