#pragma once

#include "audio/model/AudioOmgeving.h"
#include "audio/model/AudioSoorten.h"
#include "core/InstelSchrijver.h"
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
// the voice test. Each change is written to the engine as it is made; one the
// engine does not take goes back to what the engine holds.
class AudioUitvoer {
public:
    template <class T>
    using Veld = Waarneming::EigenVeld<AudioUitvoer, T>;
    template <class T>
    using AltijdVeld = Waarneming::EigenAltijdVeld<AudioUitvoer, T>;
    // The surroundings configuration writes go through; none while the owner may not write yet.
    using Omgeving = std::function<AudioOmgeving*()>;

    // How long a voice test shows as playing.
    static constexpr std::chrono::milliseconds testDuur{1'900};

    // The context owns the voice test's timer.
    AudioUitvoer(QObject* context, Omgeving omgeving);
    ~AudioUitvoer();

    AltijdVeld<QList<AudioStem>> stemmen;
    Veld<bool> ttsAan{false};
    // Why the newest switch of reading aloud did not take, as the writer lists it; read under observation.
    std::optional<MotorUitslag> voorlezenFout() const { return nietGenomen(Instel::voorlezen.naam()); }
    AltijdVeld<QMap<QString, QJsonObject>> chatTts;
    Veld<std::optional<int>> meldApparaat;
    Veld<std::optional<QList<int>>> meldKanalen;
    Veld<std::optional<QString>> testSleutel;

    // The settings writer's names of the alert output (device and channels, which
    // go together) and of the per-sender read-aloud settings.
    static QString meldInstelling() { return Instel::meldUitvoer.naam(); }
    static QString chatTtsInstelling() { return Instel::chatTts.naam(); }
    // Read under observation: why the engine did not take the newest write of the
    // setting; none before the surroundings.
    std::optional<MotorUitslag> nietGenomen(const QString& instelling) const;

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
    // Plays the voice and shows it as playing for testDuur, or until the engine says it will not.
    void testStem(const std::optional<QString>& stem, std::optional<int> apparaat,
                  const std::optional<QList<int>>& kanalen);
    // Reading aloud and the alert output as the engine's configuration has them.
    void leesTts(const QJsonObject& config);
    void leesMeldUitvoer(const QJsonObject& config);
    // The engine reported its configuration: each switch and choice shows what
    // it holds, except one whose change made here is still on its way.
    void configGemeld(const QJsonObject& config);
    // The engine's answer to the voice list.
    void leesStemmen(const QByteArray& body);

private:
    AudioOmgeving* uitvoerOmgeving() const { return m_omgeving(); }
    QJsonObject meldUitvoerJson() const;
    void schrijfMeldUitvoer(const QJsonObject& voor, const QJsonObject& body);

    QObject* m_context;
    Omgeving m_omgeving;
    std::shared_ptr<Werkitem> m_testTaak;
    quint64 m_testNummer = 0;
};
