#pragma once

#include "core/MotorKlant.h"

#include <QJsonObject>
#include <QString>

#include <functional>
#include <optional>

class InstelSchrijver;
template <class T>
class Instelling;

// What the audio model needs of the rest of the screen; the root fills it in.
class AudioOmgeving {
public:
    virtual ~AudioOmgeving() = default;

    // The engine configuration as last received.
    virtual QJsonObject audioConfig() const = 0;
    // Writes a switch of the engine configuration by its descriptor: into
    // audioConfig() at once and to the engine. One the engine does not take is
    // back as it was there before `klaar` hears what came of the write.
    virtual void schrijfConfig(const Instelling<bool>& instelling, bool aan, std::function<void(MotorUitslag)> klaar) = 0;
    // The screen's settings writer: the page's settings go to the engine through
    // it, and a control's failure line looks there.
    virtual InstelSchrijver& schrijver() = 0;

    // The colour texts of the screen channel with this id: the one the operator
    // chose (none when not chosen) and the channel's own. None when no channel has the id.
    struct KanaalKleur {
        std::optional<QString> gekozen {};
        QString eigen {};
    };
    virtual std::optional<KanaalKleur> kanaalKleur(const QString& id) const = 0;

    // The raw own-channel marks (channel id to JSON value), and storing them back.
    virtual QJsonObject ikKanalenRuw() const = 0;
    virtual void zetIkKanalenRuw(const QJsonObject& ruw) = 0;
    // Persists one key of the screen store; none removes it.
    virtual void bewaarInstelling(const QString& sleutel, const std::optional<QString>& waarde) = 0;
};
