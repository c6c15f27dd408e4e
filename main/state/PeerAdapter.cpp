/*
 * Adds a peer's message to the chat list, then reports its sender and text to the keyword alerts.
 */
#include "state/PeerAdapter.h"

#include "transcript/model/TranscriptGebied.h"

void PeerAdapter::peerChat(const QJsonObject& bericht, const QString& hostId)
{
    m_gebied.chat().ontvangPeerChatBericht(bericht, hostId);
    // A missing or non-text field arrives here as an empty string.
    m_gebied.trefwoorden().meldChat(bericht.value(QLatin1String("from_id")).toString(),
                                    bericht.value(QLatin1String("text")).toString());
}
