#pragma once

#include "observation/Waarneming.h"
#include "observation/Wijzigingslog.h"
#include "transcript/model/FeedReeks.h"

#include <deque>
#include <optional>
#include <vector>

class FeedStaat;

// The rows a feed pane shows: every message of the feed and its last 350 +
// `extra` lines (all of them while a search is on), in feed order. Kept from the
// feed's changes item by item, and telling per row what changed, so the pane
// lays out only the rows that did. The extra lines are the pane's own choice.
class FeedVenster : public Waarneming::Bijgehouden {
public:
    struct Wijziging {
        enum class Soort : quint8 {
            ingevoegd, // a row came in at `rij`
            gewijzigd, // the item of row `rij` changed
            weg,       // row `rij` went
            alles,     // anything may have changed
        };
        Soort soort = Soort::alles;
        qsizetype rij = 0; // where it happened, counted at that moment
        FeedPunt punt;
    };

    // More row changes than this in one go are told as a change of everything.
    static constexpr std::size_t maxLosseWijzigingen = 64;

    explicit FeedVenster(const FeedStaat& feed);

    // Older lines asked for on top of the 350.
    qsizetype extra() const { return m_extra.ongevolgd(); }
    void zetExtra(qsizetype extra) { m_extra = std::max<qsizetype>(extra, 0); }

    // The rows; read under observation.
    const std::vector<FeedPunt>& rijen() const
    {
        lees();
        return m_rijen;
    }
    qint64 versie() const
    {
        lees();
        return m_log.versie();
    }
    // The feed's lines held back above the rows.
    qsizetype verborgen() const
    {
        lees();
        return m_verborgen;
    }

    // Calls f with every change after version `sinds`, oldest first; false (and no
    // call) when those are no longer all kept. Read the version first.
    template <class F>
    bool wijzigingenSinds(qint64 sinds, F&& f) const
    {
        return m_log.sinds(sinds, std::forward<F>(f));
    }

    // The row of an item, or -1.
    qsizetype rijVan(const FeedPunt& punt) const;

    // How often all rows were made again (tests and the benchmark read this).
    int herberekeningen() const { return m_herberekeningen; }

private:
    void bijwerken() override;
    void alles(const std::vector<FeedPunt>& regels, const std::vector<FeedPunt>& berichten);
    void voegIn(const FeedPunt& p);
    void haalWeg(const FeedPunt& p);
    void wijzig(const FeedPunt& p);
    bool getoond(const FeedPunt& regel) const { return !m_grens || !(regel < *m_grens); }

    const FeedStaat& m_feed;
    Waarneming::Veld<qsizetype> m_extra{0};
    std::vector<FeedPunt> m_rijen;
    // The first line shown; none while every line shows.
    std::optional<FeedPunt> m_grens;
    qsizetype m_verborgen = 0;
    // This round's row changes, told once the round is done.
    std::vector<Wijziging> m_ronde;
    Waarneming::Wijzigingslog<Wijziging> m_log;
    qint64 m_regelsVersie = 0;
    qint64 m_berichtenVersie = 0;
    bool m_geldig = false;
    int m_herberekeningen = 0;
};
