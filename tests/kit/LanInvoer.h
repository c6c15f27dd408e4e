#pragma once

#include "peers/model/LanStaat.h"
#include "peers/model/PeerVerbindingen.h"

#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QSet>
#include <QString>

#include <memory>
#include <optional>

// The network model's inputs as the engine and the store give them, for the
// tests and the gallery: a set-up is reached by the model's own readers.
namespace LanInvoer {

// The engine's lan/state report: a part left out stays as the model last had it.
struct Staat {
    std::optional<QJsonObject> ik = std::nullopt;
    std::optional<QList<QJsonObject>> peers = std::nullopt;
    std::optional<QList<QJsonObject>> hosts = std::nullopt;
    std::optional<QList<QJsonObject>> gevonden = std::nullopt;
};
void meld(LanStaat& lan, const Staat& staat);
// Computers that were connected and dropped out at the given times, as the engine's
// reports leave them: each is reported connected and, at its time on the root's clock,
// as the current peer list has it (or no longer listed). The clock is put back after.
void valWeg(LanStaat& lan, SchermNu& nu, const QMap<QString, QDateTime>& sinds);
// The paused computers as the store keeps them (qn_paused_peers).
void pauzeer(LanStaat& lan, const QSet<QString>& ids);
// An invitation as the engine sends it; the keys it lacks come as empty texts.
void nodigUit(LanStaat& lan, const QMap<QString, QString>& uitnodiging);

// Other computers whose own streams this computer reads, as those streams leave
// them: each host is registered under its id and name (a new one takes the
// palette's next colour and its own line range), its stream's config gives its
// channels, and it stands connecting, connected, or lost since the model's now.
// Its lines are the results its stream sends. With a LanStaat alone it reads the
// streams through a keeper of its own, which must outlive the lines' new mark.
class Peers {
public:
    enum class Stand { verbindt, verbonden, weg };

    explicit Peers(LanStaat& lan, PeerVerbindingen* verbindingen = nullptr);

    // Channels as a config sends them: {"id", "name", "short", "color", "device_ok"}.
    std::shared_ptr<PeerHost> host(const QString& id, const QString& naam, const QList<QJsonObject>& kanalen = {},
                                   Stand stand = Stand::verbonden);
    void zetStand(const std::shared_ptr<PeerHost>& host, Stand stand);
    // A final line on the host's channel; extra fields ("ts", "note", "mid", "off") as the stream has them.
    void regel(const std::shared_ptr<PeerHost>& host, const QJsonValue& ch, const QString& tekst,
               const QJsonObject& extra = {});
    // Any event of the host's stream.
    void meld(const std::shared_ptr<PeerHost>& host, const QJsonObject& e);
    PeerVerbindingen& verbindingen() { return m_pv; }

private:
    LanStaat& m_lan;
    std::unique_ptr<PeerVerbindingen> m_eigen;
    PeerVerbindingen& m_pv;
};

} // namespace LanInvoer
