#pragma once

#include "peers/model/LanStaat.h"

#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QSet>
#include <QString>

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

} // namespace LanInvoer
