#pragma once

#include "audio/model/AudioModel.h"

#include <QByteArray>
#include <QJsonArray>
#include <QJsonValue>
#include <QList>
#include <QMap>
#include <QSet>
#include <QString>

// The audio model's inputs as the engine and the operator give them, for the
// tests and the gallery: a set-up is reached by the model's own methods.
namespace AudioInvoer {

// The engine's answer to the device list: inputs only, or inputs and outputs.
QJsonValue apparaten(const QList<AudioApparaat>& invoer);
QJsonValue apparaten(const QList<AudioApparaat>& invoer, const QList<AudioApparaat>& uitvoer);
void zetInvoer(AudioApparaten& a, const QList<AudioApparaat>& invoer);
void zetUitvoer(AudioApparaten& a, const QList<AudioApparaat>& uitvoer);
// A line of the level stream: one entry per object, or one per threshold.
QByteArray niveauRegel(const QJsonArray& niveaus);
QByteArray niveauRegel(const QMap<QString, double>& drempels);
// The rows as an undo puts them back.
void zetRijen(AudioModel& m, QList<AudioRij> rijen);
// The selection as one toggle per row leaves it; anchor and cursor stay.
void selecteer(AudioSelectie& s, const QSet<int>& ids);
// Reading aloud and the alert output as a configuration holds them.
void zetVoorlezen(AudioUitvoer& u, bool aan);
void zetChatTts(AudioUitvoer& u, const QMap<QString, QJsonObject>& tts);
void zetMeldUitvoer(AudioUitvoer& u, std::optional<int> apparaat, const std::optional<QList<int>>& kanalen);
void zetStemmen(AudioUitvoer& u, const QList<AudioStem>& stemmen);

} // namespace AudioInvoer
