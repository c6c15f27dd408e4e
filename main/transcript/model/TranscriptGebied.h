#pragma once

#include "core/Tijden.h"
#include "transcript/model/ChatStaat.h"
#include "transcript/model/FeedStaat.h"
#include "transcript/model/NotitieStaat.h"
#include "transcript/model/TranscriptStaat.h"
#include "transcript/model/TrefwoordStaat.h"

#include <QObject>

// The transcript area: this computer's lines, the chat, the keywords with their hits
// and alerts, the quick notes and the feed over them. It owns the five models and
// hands each the little it reads of the others.
class TranscriptGebied : private ChatOmgeving {
public:
    TranscriptGebied(TrefwoordOmgeving& trefwoordOmgeving, FeedOmgeving& feedOmgeving, const SchermTijden& tijden,
                     const SchermNu& nu, const SchermOntvangst& ontvangst, QObject* ouder = nullptr);
    ~TranscriptGebied();
    TranscriptGebied(const TranscriptGebied&) = delete;
    TranscriptGebied& operator=(const TranscriptGebied&) = delete;

    TranscriptStaat& regels() { return m_regels; }
    const TranscriptStaat& regels() const { return m_regels; }
    ChatStaat& chat() { return m_chat; }
    const ChatStaat& chat() const { return m_chat; }
    TrefwoordStaat& trefwoorden() { return m_trefwoorden; }
    const TrefwoordStaat& trefwoorden() const { return m_trefwoorden; }
    NotitieStaat& notities() { return m_notities; }
    const NotitieStaat& notities() const { return m_notities; }
    FeedStaat& feed() { return m_feed; }
    const FeedStaat& feed() const { return m_feed; }

    // Empties the transcript and the chat; hits, notes, ids and the epoch stay.
    void wisSessie();

    // What stands under the feed's items, read under observation: with none at
    // all, that no transcript is there yet (transcription off, or a line on its
    // way here or from another computer) or else the hint how to begin; with lines a
    // search finds nothing in, that nothing matched.
    enum class FeedStaart { niets, geenTranscript, geenTreffers, leegHint };
    FeedStaart feedStaart(bool transcriptieAan) const;

private:
    std::optional<double> laatsteOff() const override;
    void meldChat(const QString& vanId, const QString& tekst) override;
    QString eigenMacId() const override;

    TrefwoordOmgeving& m_trefwoordOmgeving;

    TrefwoordStaat m_trefwoorden;
    TranscriptStaat m_regels;
    ChatStaat m_chat;
    NotitieStaat m_notities;
    FeedStaat m_feed;
};
