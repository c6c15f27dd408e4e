#pragma once

#include "audio/model/AudioSoorten.h"
#include "observation/Waarneming.h"

#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QString>

#include <chrono>
#include <memory>
#include <optional>

class QObject;
class Werkitem;

// Reading aloud and the alert output: the engine's voices, reading aloud on or
// off, the per-channel read-aloud settings, the alert device and channels, and
// the voice test. Each change is written to the engine as it is made.
class AudioUitvoer {
public:
    // How long a voice test shows as playing.
    static constexpr std::chrono::milliseconds testDuur{1'900};

    // The context owns the voice test's timer.
    explicit AudioUitvoer(QObject* context);
    virtual ~AudioUitvoer();

    Waarneming::AltijdVeld<QList<AudioStem>> stemmen;
    Waarneming::Veld<bool> ttsAan{false};
    Waarneming::AltijdVeld<QMap<QString, QJsonObject>> chatTts;
    Waarneming::Veld<std::optional<int>> meldApparaat;
    Waarneming::Veld<std::optional<QList<int>>> meldKanalen;
    Waarneming::Veld<std::optional<QString>> testSleutel;

    void zetMeldApparaat(const QString& sleutel);
    void zetMeldKanalen(const QString& sleutel);
    void zetChatTts(const QString& naam, const QJsonObject& instelling);
    // Reading aloud on or off here, and told to the engine once the model is started.
    void zetTtsAan(bool aan);
    void testStem(const std::optional<QString>& stem, std::optional<int> apparaat,
                  const std::optional<QList<int>>& kanalen);

protected:
    // Sends a setting to the engine; the owner decides whether it may yet.
    virtual void post(const QString& pad, const QJsonObject& body) = 0;
    // Reading aloud as the engine's configuration has it.
    void leesTts(const QJsonObject& config);
    // The alert output as the engine's configuration has it.
    void leesMeldUitvoer(const QJsonObject& config);
    // The engine's answer to the voice list.
    void leesStemmen(const QByteArray& body);

private:
    QObject* m_context;
    std::shared_ptr<Werkitem> m_testTaak;
};
