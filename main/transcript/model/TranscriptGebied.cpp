/*
 * Builds the keyword, line, chat, note and feed models, connects them, and answers questions that
 * need several of them. The feed takes fields of the line and chat models, and members are built
 * in the order of their declaration, so those two must be declared before it.
 */
#include "transcript/model/TranscriptGebied.h"

TranscriptGebied::TranscriptGebied(TrefwoordOmgeving& trefwoordOmgeving, FeedOmgeving& feedOmgeving,
                                   const SchermTijden& tijden, const SchermNu& nu, const SchermOntvangst& ontvangst,
                                   QObject* ouder)
    : m_trefwoordOmgeving(trefwoordOmgeving)
    , m_trefwoorden(trefwoordOmgeving, tijden, nu, ouder)
    , m_regels(m_trefwoorden, tijden, nu, ontvangst, ouder)
    , m_chat(static_cast<ChatOmgeving&>(*this), ontvangst, ouder)
    , m_notities(nu, ouder)
    , m_feed(m_regels.tx, m_chat.chatBerichten, feedOmgeving, tijden, ouder)
{
}

TranscriptGebied::~TranscriptGebied() = default;

void TranscriptGebied::wisSessie()
{
    // The notes are not cleared here.
    m_regels.wisRegels();
    m_chat.wis();
}

TranscriptGebied::FeedStaart TranscriptGebied::feedStaart(bool transcriptieAan) const
{
    const bool regels = m_feed.aantalRegels() > 0;
    if (!regels && m_feed.aantalBerichten() == 0) {
        // With transcription off, or with interim text already present, an empty feed gets
        // geenTranscript instead of the hint.
        const bool wacht = !transcriptieAan || m_regels.interim().has_value() || m_feed.peerInterim();
        return wacht ? FeedStaart::geenTranscript : FeedStaart::leegHint;
    }
    // Requires lines: a search over a feed of only messages ends in niets.
    if (regels && m_feed.zoekt() && m_feed.zoekTreffers().isEmpty())
        return FeedStaart::geenTreffers;
    return FeedStaart::niets;
}

std::optional<double> TranscriptGebied::laatsteOff() const
{
    return m_regels.boek().laatsteOff;
}

void TranscriptGebied::meldChat(const QString& vanId, const QString& tekst)
{
    m_trefwoorden.meldChat(vanId, tekst);
}

QString TranscriptGebied::eigenMacId() const
{
    return m_trefwoordOmgeving.eigenMacId();
}
