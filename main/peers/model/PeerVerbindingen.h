#pragma once

#include "peers/model/LanStaat.h"
#include "peers/model/PeerInhoud.h"
#include "peers/model/PeerStroom.h"

#include <QObject>
#include <QString>
#include <QUrl>

#include <functional>
#include <memory>
#include <optional>

class PeerHost;

// The other computers' event streams as this computer reads them itself: the host token
// from the engine, the host record, its stream task and the reconnection after
// a refusal. It works on the peer hosts of one LanStaat.
class PeerVerbindingen : public QObject, public LanOmgeving {
    Q_OBJECT
public:
    explicit PeerVerbindingen(LanStaat& lan, QObject* ouder = nullptr);
    ~PeerVerbindingen() override;

    // Tests only: the stream's waits and the reconnection's random factor in [0.5, 1].
    PeerStroom::Tijden stroomTijden;
    std::function<double()> toeval;

    // LanOmgeving: the token request of an attempt LanStaat began, a host's removal.
    void verbindHost(const QString& hostId, const QString& addr, const QString& naam) override;
    void verbreekHost(const QString& hostId) override;
    // The sweep: stale speaking marks go, a silent host is lost, an idle one is retried.
    void bewaakPeerHosts() override;

    void startPeerHost(const QString& hostId, const QString& addr, const QString& token, const QString& naam);
    void verwijderPeerHost(const QString& hostId);
    void peerVerbonden(const std::shared_ptr<PeerHost>& host);
    void peerMislukt(const std::shared_ptr<PeerHost>& host);
    void planHerverbinding(const std::shared_ptr<PeerHost>& host);
    // What the stream hands over, for the registered host only.
    void verwerkPeerGebeurtenis(const std::shared_ptr<PeerHost>& host, const QJsonObject& e);
    PeerInhoud& inhoud() { return m_inhoud; }

private:
    bool isHuidig(const std::shared_ptr<PeerHost>& host) const;
    // Connected: the silence clock starts, failures and the lost notice go.
    void markeerVerbonden(PeerHost& host);
    void stopTaak(PeerHost& host);

    LanStaat& m_lan;
    PeerInhoud m_inhoud;
};

// The relay address of a host's stream under the engine's base.
QUrl peerRelayAdres(const QUrl& basis, const QString& hostId);
// "http://addr/events?tk=token", or nothing when addr is not one host and one port.
std::optional<QUrl> peerDirectAdres(const QString& addr, const QString& token);
// Percent-encodes all but A-Z a-z 0-9 and -_.!~*'().
QByteArray peerCodeer(const QString& tekst);
