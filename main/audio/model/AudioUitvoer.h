#pragma once

#include "audio/model/AudioOmgeving.h"
#include "audio/model/AudioSoorten.h"
#include "core/MotorKlant.h"
#include "observation/Waarneming.h"

#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QString>

#include <chrono>
#include <functional>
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
    // Reading aloud on or off: here, and once the owner holds its surroundings in
    // the configuration and at the engine; when the engine does not take it, the
    // switch shows again what the configuration holds.
    void zetVoorlezen(bool aan);
    // Reading aloud on or off with no model to show it (its page has gone): the
    // configuration and the engine.
    static void schrijfVoorlezen(AudioOmgeving& omgeving, bool aan, std::function<void(MotorUitslag)> klaar = {});
    void testStem(const std::optional<QString>& stem, std::optional<int> apparaat,
                  const std::optional<QList<int>>& kanalen);

protected:
    // Sends a setting to the engine; the owner decides whether it may yet.
    virtual void post(const QString& pad, const QJsonObject& body) = 0;
    // The surroundings configuration writes go through; none while the owner may not write yet.
    virtual AudioOmgeving* uitvoerOmgeving() const = 0;
    // Reading aloud as the engine's configuration has it.
    void leesTts(const QJsonObject& config);
    // The alert output as the engine's configuration has it.
    void leesMeldUitvoer(const QJsonObject& config);
    // The engine's answer to the voice list.
    void leesStemmen(const QByteArray& body);

private:
    QObject* m_context;
    std::shared_ptr<Werkitem> m_testTaak;
    quint64 m_voorlezenNummer = 0;
};
