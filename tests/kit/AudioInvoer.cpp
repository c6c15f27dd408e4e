/*
 * Turns typed test values into the JSON and byte lines that the audio model's own readers take,
 * and passes them on, so no field is set from here. Where one message holds two settings, the
 * setter for one reads the other's present value from the model and sends it along unchanged. Rows
 * and selection go in through undo and row toggles instead of JSON.
 */
#include "kit/AudioInvoer.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>

namespace AudioInvoer {

namespace {

QJsonArray lijst(const QList<AudioApparaat>& apparaten)
{
    QJsonArray uit;
    for (const AudioApparaat& a : apparaten)
        uit.append(QJsonObject{{"index", a.index},
                               {"name", a.naam},
                               {"channels", a.kanalen},
                               {"sr", a.sr},
                               {"channel_names", QJsonArray::fromStringList(a.kanaalNamen)}});
    return uit;
}

QJsonObject ttsConfig(bool aan, const QMap<QString, QJsonObject>& tts)
{
    QJsonObject kanalen;
    for (auto it = tts.begin(); it != tts.end(); ++it)
        kanalen.insert(it.key(), it.value());
    return {{"tts_enabled", aan}, {"chat_tts_channels", kanalen}};
}

} // namespace

QJsonValue apparaten(const QList<AudioApparaat>& invoer)
{
    return lijst(invoer);
}

QJsonValue apparaten(const QList<AudioApparaat>& invoer, const QList<AudioApparaat>& uitvoer)
{
    return QJsonObject{{"inputs", lijst(invoer)}, {"outputs", lijst(uitvoer)}};
}

// Sends the present outputs along, as the reader is given both lists in one answer.
void zetInvoer(AudioApparaten& a, const QList<AudioApparaat>& invoer)
{
    a.leesApparaten(apparaten(invoer, a.uitvoer.ongevolgd()));
}

void zetUitvoer(AudioApparaten& a, const QList<AudioApparaat>& uitvoer)
{
    a.leesApparaten(apparaten(a.invoer.ongevolgd(), uitvoer));
}

QByteArray niveauRegel(const QJsonArray& niveaus)
{
    return "data: " + QJsonDocument(QJsonObject{{"levels", niveaus}}).toJson(QJsonDocument::Compact);
}

QByteArray niveauRegel(const QMap<QString, double>& drempels)
{
    QJsonArray niveaus;
    for (auto it = drempels.begin(); it != drempels.end(); ++it)
        niveaus.append(QJsonObject{{"name", it.key()}, {"thresh_db", it.value()}});
    return niveauRegel(niveaus);
}

// Stores the rows as an undo step and undoes it at once, which puts them in place.
void zetRijen(AudioModel& m, QList<AudioRij> rijen)
{
    m.bewaarOngedaan(AudioModel::Ongedaan::vanRijen(std::move(rijen)));
    m.ongedaanMaken();
}

// Clears first, since a toggle on a selected row would deselect it. A QSet has no fixed order, so
// the ids are sorted to make the toggles run the same way each time.
void selecteer(AudioSelectie& s, const QSet<int>& ids)
{
    s.wisSelectie();
    QList<int> lijst(ids.begin(), ids.end());
    std::sort(lijst.begin(), lijst.end());
    for (int id : lijst)
        s.wisselRij(id);
}

void zetVoorlezen(AudioUitvoer& u, bool aan)
{
    u.leesTts(ttsConfig(aan, u.chatTts.ongevolgd()));
}

// The map given is sent whole; the on/off value is the model's own.
void zetChatTts(AudioUitvoer& u, const QMap<QString, QJsonObject>& tts)
{
    u.leesTts(ttsConfig(u.ttsAan.ongevolgd(), tts));
}

void zetMeldUitvoer(AudioUitvoer& u, std::optional<int> apparaat, const std::optional<QList<int>>& kanalen)
{
    u.leesMeldUitvoer({{"alert_output_device", AudioJson::ofNull(apparaat)},
                       {"alert_output_channels", AudioJson::lijstOfNull(kanalen)}});
}

void zetStemmen(AudioUitvoer& u, const QList<AudioStem>& stemmen)
{
    QJsonArray lijst;
    for (const AudioStem& s : stemmen)
        lijst.append(QJsonObject{{"id", s.id}, {"name", s.naam}});
    u.leesStemmen(QJsonDocument(QJsonObject{{"voices", lijst}}).toJson(QJsonDocument::Compact));
}

} // namespace AudioInvoer
