/*
 * Keeps the rows of one feed pane: the newest lines up to a limit, merged with all messages in
 * feed order. Each round first replays the feed's changes against the old top of the window, then
 * moves the top and takes out or brings in the lines between. Row changes are gathered during the
 * round and logged at its end, each with its row number at that moment, so a reader must apply
 * them in order. When the changes cannot be followed, all rows are made again and one change of
 * everything is logged.
 */
#include "transcript/model/FeedVenster.h"

#include "transcript/model/Feed.h"
#include "transcript/model/FeedStaat.h"

#include <algorithm>
#include <limits>

FeedVenster::FeedVenster(const FeedStaat& feed)
    : m_feed(feed)
{
}

// Searches the rows as they stand, without bringing them up to date, because wijzig calls it in
// the middle of an update. Outside callers read the rows or the version first.
qsizetype FeedVenster::rijVan(const FeedPunt& punt) const
{
    const auto plek = std::lower_bound(m_rijen.begin(), m_rijen.end(), punt);
    return plek != m_rijen.end() && *plek == punt ? qsizetype(plek - m_rijen.begin()) : -1;
}

// An item that already has a row is left alone, so replaying a change twice adds no double row.
void FeedVenster::voegIn(const FeedPunt& p)
{
    const auto plek = std::lower_bound(m_rijen.begin(), m_rijen.end(), p);
    if (plek != m_rijen.end() && *plek == p)
        return;
    // Counted before the insert, which may invalidate the iterator.
    const qsizetype rij = qsizetype(plek - m_rijen.begin());
    m_rijen.insert(plek, p);
    m_ronde.push_back({Wijziging::Soort::ingevoegd, rij, p});
}

void FeedVenster::haalWeg(const FeedPunt& p)
{
    const auto plek = std::lower_bound(m_rijen.begin(), m_rijen.end(), p);
    // Normal for a line above the window: it never had a row, so there is nothing to tell.
    if (plek == m_rijen.end() || !(*plek == p))
        return;
    const qsizetype rij = qsizetype(plek - m_rijen.begin());
    m_rijen.erase(plek);
    m_ronde.push_back({Wijziging::Soort::weg, rij, p});
}

void FeedVenster::wijzig(const FeedPunt& p)
{
    if (const qsizetype rij = rijVan(p); rij >= 0)
        m_ronde.push_back({Wijziging::Soort::gewijzigd, rij, p});
}

void FeedVenster::bijwerken()
{
    const bool zoekt = m_feed.zoekt();
    const qsizetype extra = m_extra();
    const std::vector<FeedPunt>& regels = m_feed.regels().punten();
    const std::vector<FeedPunt>& berichten = m_feed.berichten().punten();
    const qint64 regelsVersie = m_feed.regels().versie();
    const qint64 berichtenVersie = m_feed.berichten().versie();

    m_ronde.clear();
    bool opnieuw = !m_geldig;
    if (!opnieuw) {
        // Lines come in only behind the first shown one: the window moves after.
        const auto regel = [&](const FeedWijziging& w) {
            switch (w.soort) {
            case FeedWijziging::Soort::toegevoegd:
                // m_grens is still last round's top here. An older line that comes in above it
                // gets no row now; moving the top below brings it in if it belongs in the window.
                if (getoond(w.punt))
                    voegIn(w.punt);
                break;
            case FeedWijziging::Soort::gewijzigd:
                wijzig(w.punt);
                break;
            case FeedWijziging::Soort::weg:
                haalWeg(w.punt);
                break;
            case FeedWijziging::Soort::alles:
                opnieuw = true;
                break;
            }
        };
        const auto bericht = [&](const FeedWijziging& w) {
            switch (w.soort) {
            case FeedWijziging::Soort::toegevoegd:
                // Messages are not limited by the window, so there is no test against its top.
                voegIn(w.punt);
                break;
            case FeedWijziging::Soort::gewijzigd:
                wijzig(w.punt);
                break;
            case FeedWijziging::Soort::weg:
                haalWeg(w.punt);
                break;
            case FeedWijziging::Soort::alles:
                opnieuw = true;
                break;
            }
        };
        // The flag stands last so that it is read after both replays, which may have set it.
        opnieuw = !m_feed.regels().wijzigingenSinds(m_regelsVersie, regel)
            || !m_feed.berichten().wijzigingenSinds(m_berichtenVersie, bericht) || opnieuw;
    }
    m_regelsVersie = regelsVersie;
    m_berichtenVersie = berichtenVersie;
    m_geldig = true;

    const qsizetype aantal = qsizetype(regels.size());
    const qsizetype w = zoekt ? aantal : Feed::vensterRegels + extra;
    // With 1000 lines and 50 extra the window is 400 lines and starts at index 600; with 300 lines
    // it starts at 0 and no top is kept.
    const qsizetype begin = std::max<qsizetype>(0, aantal - w);
    const std::optional<FeedPunt> grens = begin > 0 ? std::optional(regels[std::size_t(begin)]) : std::nullopt;
    if (opnieuw) {
        m_grens = grens;
        m_verborgen = begin;
        alles(regels, berichten);
        return;
    }

    // The window's top moved: the lines between the old and the new top leave or come in.
    const auto index = [&](const std::optional<FeedPunt>& p) {
        // The old top may itself have left the list; the search then gives the first line after
        // it, or the end. No top means index 0.
        return p ? qsizetype(std::lower_bound(regels.begin(), regels.end(), *p) - regels.begin()) : 0;
    };
    const qsizetype oud = index(m_grens);
    m_grens = grens;
    m_verborgen = begin;
    for (qsizetype i = oud; i < begin; ++i)
        haalWeg(regels[std::size_t(i)]);
    for (qsizetype i = begin; i < oud && i < aantal; ++i)
        voegIn(regels[std::size_t(i)]);

    // The rows are already right here; only the telling is cut down to one change.
    if (m_ronde.size() > maxLosseWijzigingen) {
        m_ronde.clear();
        m_ronde.push_back({Wijziging::Soort::alles, 0, {}});
    }
    for (const Wijziging& w : m_ronde)
        m_log.noteer(w);
    m_ronde.clear();
}

void FeedVenster::alles(const std::vector<FeedPunt>& regels, const std::vector<FeedPunt>& berichten)
{
    ++m_herberekeningen;
    m_rijen.clear();
    m_rijen.reserve(berichten.size() + regels.size() - std::size_t(m_verborgen));
    // Both ranges are in feed order, which the merge needs. m_verborgen must be set before the
    // call, as it decides where the lines start.
    std::merge(regels.begin() + m_verborgen, regels.end(), berichten.begin(), berichten.end(),
               std::back_inserter(m_rijen));
    // Drops what a broken-off replay gathered; those row numbers belong to the old rows.
    m_ronde.clear();
    m_log.noteer({Wijziging::Soort::alles, 0, {}});
}
