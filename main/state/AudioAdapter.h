/*
 * Puts the engine, the sidebar and the store behind the one AudioOmgeving interface, so an audio
 * model depends on none of them directly.
 */
#pragma once

#include "audio/model/AudioOmgeving.h"

class Bewaarder;
class MotorStaat;
class ZijbalkStaat;

// What an audio model reads of the engine and the sidebar, and stores through the screen.
class AudioAdapter : public AudioOmgeving {
public:
    AudioAdapter(MotorStaat& motor, ZijbalkStaat& zijbalk, Bewaarder& bewaarder)
        : m_motor(motor)
        , m_zijbalk(zijbalk)
        , m_bewaarder(bewaarder)
    {
    }

    QJsonObject audioConfig() const override;
    void schrijfConfig(const Instelling<bool>& instelling, bool aan, std::function<void(MotorUitslag)> klaar) override;
    InstelSchrijver& schrijver() override;
    // nullopt means the sidebar has no such channel; a known channel without a chosen colour still
    // gets a KanaalKleur.
    std::optional<KanaalKleur> kanaalKleur(const QString& id) const override;
    QJsonObject ikKanalenRuw() const override;
    void zetIkKanalenRuw(const QJsonObject& ruw) override;
    void bewaarInstelling(const QString& sleutel, const std::optional<QString>& waarde) override;

private:
    // Borrowed, not owned: all three objects must outlive the adapter.
    MotorStaat& m_motor;
    ZijbalkStaat& m_zijbalk;
    Bewaarder& m_bewaarder;
};
