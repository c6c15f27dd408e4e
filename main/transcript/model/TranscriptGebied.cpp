#include "transcript/model/TranscriptGebied.h"

TranscriptGebied::TranscriptGebied(TrefwoordOmgeving& trefwoordOmgeving, FeedOmgeving& feedOmgeving,
                                   const SchermTijden& tijden, const SchermNu& nu, QObject* ouder)
    : m_trefwoorden(trefwoordOmgeving, tijden, nu, ouder)
    , m_regels(m_trefwoorden, tijden, nu, ouder)
    , m_chat(static_cast<ChatOmgeving&>(*this), ouder)
    , m_notities(nu, ouder)
    , m_feed(m_regels.tx, m_chat.chatBerichten, feedOmgeving, tijden, ouder)
{
}

TranscriptGebied::~TranscriptGebied() = default;

void TranscriptGebied::wisSessie()
{
    m_regels.wisRegels();
    m_chat.wis();
}

std::optional<double> TranscriptGebied::laatsteOff() const
{
    return m_regels.boek().laatsteOff;
}

void TranscriptGebied::meldChat(const QString& vanId, const QString& tekst)
{
    m_trefwoorden.meldChat(vanId, tekst);
}
