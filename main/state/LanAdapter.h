/*
 * Passes the peer model's requests to connect, disconnect and watch hosts on to SchermDiensten,
 * with the arguments unchanged and no record of which hosts are connected.
 */
#pragma once

#include "core/SchermDiensten.h"
#include "peers/model/LanStaat.h"

// The peer hosts' streams are the services' work.
class LanAdapter : public LanOmgeving {
public:
    explicit LanAdapter(SchermDiensten& diensten)
        : m_diensten(diensten)
    {
    }

    void verbindHost(const QString& hostId, const QString& addr, const QString& naam) override
    {
        m_diensten.verbindHost(hostId, addr, naam);
    }
    void verbreekHost(const QString& hostId) override { m_diensten.verbreekHost(hostId); }
    void bewaakPeerHosts() override { m_diensten.bewaakPeerHosts(); }

private:
    // Borrowed: the services must outlive this adapter.
    SchermDiensten& m_diensten;
};
