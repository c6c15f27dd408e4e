#pragma once

#include "peers/model/PeerInhoud.h"

class TranscriptGebied;

// Another computer's chat joins the chat list and its keyword alerts here.
class PeerAdapter final : public PeerOmgeving {
public:
    PeerAdapter(TranscriptGebied& gebied, bool voorlezen)
        : m_gebied(gebied)
        , m_voorlezen(voorlezen)
    {
    }

    void peerChat(const QJsonObject& bericht, const QString& hostId) override;
    bool leesChatVoor() const override { return m_voorlezen; }

private:
    TranscriptGebied& m_gebied;
    bool m_voorlezen;
};
