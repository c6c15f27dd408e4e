// What the audio model reads of the screen and stores through it.
#include "state/SchermStaat.h"

QJsonObject SchermStaat::audioConfig() const
{
    return motor().rawConfig.ongevolgd();
}

void SchermStaat::schrijfConfig(const QJsonObject& delen, std::function<void(MotorUitslag)> klaar)
{
    motor().schrijfConfig(delen, std::move(klaar));
}

// The outer optional is empty for an unknown channel; inside, the first value is the chosen colour
// and the second the channel's own. A channel without a chosen colour gives {nullopt, k->kleur},
// so the caller can tell a choice from a default.
std::optional<AudioOmgeving::KanaalKleur> SchermStaat::kanaalKleur(const QString& id) const
{
    const std::optional<Kanaal> k = zijbalk().kanaal(id);
    if (!k)
        return std::nullopt;
    const auto& gekozen = zijbalk().kanaalKleuren();
    const auto it = gekozen.find(id);
    return KanaalKleur{it == gekozen.end() ? std::nullopt : std::optional<QString>(*it), k->kleur};
}

QJsonObject SchermStaat::ikKanalenRuw() const
{
    return zijbalk().ikKanalenRuw.ongevolgd();
}

void SchermStaat::zetIkKanalenRuw(const QJsonObject& ruw)
{
    zijbalk().ikKanalenUitRuw(ruw);
}

void SchermStaat::bewaarInstelling(const QString& sleutel, const std::optional<QString>& waarde)
{
    bewaar(sleutel, waarde);
}
