/*
 * Prepares the display page's channel rows by laying the operator's names and colours over each
 * channel's own, and tells whether the engine's system figures setting needs sending. Nothing is
 * stored or sent here.
 */
#include "settings/model/WeergaveRegels.h"

#include "core/JS.h"

namespace WeergaveRegels {

QString toonKleur(const QString& kleur, bool licht, bool cvd)
{
    return Palet::normaliseerHex(kleur, licht, cvd).value_or(kleur);
}

QList<KanaalRij> kanaalRijen(const QList<KanaalBron>& kanalen, const QMap<QString, QString>& namen,
                             const QMap<QString, QString>& kleuren, bool licht, bool cvd)
{
    QList<KanaalRij> uit;
    uit.reserve(kanalen.size());
    for (const KanaalBron& k : kanalen) {
        const auto naam = namen.constFind(k.id);
        const auto kleur = kleuren.constFind(k.id);
        // An empty colour override falls back to the channel's own colour, whereas an empty name
        // override is kept and shows a blank name.
        const QString hex = kleur != kleuren.cend() && !kleur->isEmpty() ? *kleur : k.kleur;
        uit.append({k.id, naam != namen.cend() ? *naam : k.naam, toonKleur(hex, licht, cvd)});
    }
    return uit;
}

std::optional<bool> systeemStatsVerschil(bool gewenst, const QJsonObject& motorConfig)
{
    const QJsonValue motor = motorConfig.value(QLatin1String("system_stats"));
    if (JS::alsBool(motor) == gewenst)
        return std::nullopt;
    return gewenst;
}

} // namespace WeergaveRegels
