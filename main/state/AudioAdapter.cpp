/*
 * Answers an audio model from the engine state, the sidebar state and the store behind Bewaarder.
 * Nothing is kept here between calls, so a change goes straight to the model it belongs to. Only
 * kanaalKleur does more than forward: it joins two sidebar lookups.
 */
#include "state/AudioAdapter.h"

#include "core/Bewaarder.h"
#include "core/MotorStaat.h"
#include "sidebar/model/ZijbalkStaat.h"

QJsonObject AudioAdapter::audioConfig() const
{
    return m_motor.rawConfig.ongevolgd();
}

void AudioAdapter::schrijfConfig(const Instelling<bool>& instelling, bool aan, std::function<void(MotorUitslag)> klaar)
{
    m_motor.schrijf(instelling, aan, std::move(klaar));
}

InstelSchrijver& AudioAdapter::schrijver()
{
    return m_motor.schrijver();
}

std::optional<AudioOmgeving::KanaalKleur> AudioAdapter::kanaalKleur(const QString& id) const
{
    const std::optional<::Kanaal> k = m_zijbalk.kanaal(id);
    if (!k)
        return std::nullopt;
    const auto& gekozen = m_zijbalk.kanaalKleuren();
    const auto it = gekozen.find(id);
    // A channel with no chosen colour gives an empty first part beside its own kleur. An unknown
    // id has already returned nullopt, so the caller can tell the two apart.
    return KanaalKleur{it == gekozen.end() ? std::nullopt : std::optional<QString>(*it), k->kleur};
}

QJsonObject AudioAdapter::ikKanalenRuw() const
{
    return m_zijbalk.ikKanalenRuw.ongevolgd();
}

void AudioAdapter::zetIkKanalenRuw(const QJsonObject& ruw)
{
    m_zijbalk.ikKanalenUitRuw(ruw);
}

void AudioAdapter::bewaarInstelling(const QString& sleutel, const std::optional<QString>& waarde)
{
    m_bewaarder.bewaar(sleutel, waarde);
}
