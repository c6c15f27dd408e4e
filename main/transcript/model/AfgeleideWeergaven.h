#pragma once

#include "core/ChatBericht.h"
#include "core/TxRegel.h"
#include "observation/LijstVeld.h"
#include "observation/Waarneming.h"
#include "transcript/model/FeedStaat.h"
#include "transcript/model/SessieTellingen.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

// What the screen shows of the feed beyond its rows: this computer's lines under the
// filter and their count for the top bar, the search hits and the one shown, and
// the session's line and word counts. The lists and hits are the feed's own; this
// reads them and steps through the hits.
class AfgeleideWeergaven {
public:
    // kiesTreffer shows the hit at that index; the index is the panels' own.
    AfgeleideWeergaven(const FeedInzage& feed, const Waarneming::Veld<qint64>& zoekIndex,
                       std::function<void(qint64)> kiesTreffer, const Waarneming::LijstVeld<TxRegel>& tx);
    AfgeleideWeergaven(const AfgeleideWeergaven&) = delete;
    AfgeleideWeergaven& operator=(const AfgeleideWeergaven&) = delete;

    QList<TxRegel> zichtbareRegels() const { return m_feed.zichtbareRegels(); }
    qsizetype aantalZichtbareRegels() const { return m_feed.aantalZichtbareRegels(); }
    QList<ChatBericht> chatBerichtenVoorFilter() const { return m_feed.berichtLijst(); }
    QStringList zoekTreffers() const { return m_feed.zoekTreffers(); }
    std::optional<QString> huidigeTreffer() const;
    // Step from the hit shown (the index clamped to the list), wrapping around.
    void volgendeTreffer();
    void vorigeTreffer();
    // The position of the current hit in a list of `aantal` hits, as shown and stepped from.
    static qint64 getoondeIndex(qint64 index, qint64 aantal);
    qint64 aantalRegels() const { return m_tx().size(); }
    qint64 aantalWoorden() const { return m_tellingen.woorden(); }
    // The session's line and word counts, kept per change of the lines.
    const SessieTellingen& tellingen() const { return m_tellingen; }
    // The words of lines counted from scratch.
    static qint64 woorden(const QList<TxRegel>& tx);

private:
    const FeedInzage& m_feed;
    const Waarneming::Veld<qint64>& m_zoekIndex;
    std::function<void(qint64)> m_kiesTreffer;
    const Waarneming::LijstVeld<TxRegel>& m_tx;
    SessieTellingen m_tellingen;
};
