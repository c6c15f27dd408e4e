/*
 * Asks the engine for the state of its REAPER link, flips that link, and turns the answer into the
 * switch position and status line. Both requests leave through stuur, which counts each answer but
 * hands only the newest one to verwerk. A flip shows at once and carries the old position along,
 * so that a refusal can put it back.
 */
#include "settings/model/ReaperKoppeling.h"

#include "core/InstelSchrijver.h"
#include "core/MotorKlant.h"

#include <QJsonDocument>

ReaperKoppeling::ReaperKoppeling(InstelSchrijver& schrijver, QObject* ouder)
    : EigenModel(ouder)
    , m_schrijver(schrijver)
{
}

void ReaperKoppeling::vraagStaat()
{
    // With nothing to restore, a refused question leaves staat, aan and fout as they were.
    stuur(QJsonObject{}, std::nullopt);
}

void ReaperKoppeling::wissel()
{
    const bool oud = aan.ongevolgd();
    aan = !oud;
    fout = std::nullopt;
    stuur({{QStringLiteral("on"), !oud}}, oud);
}

void ReaperKoppeling::stuur(const QJsonObject& body, std::optional<bool> herstel)
{
    m_schrijver.handelNieuwste(QStringLiteral("reaper_live"), QStringLiteral("POST"), QStringLiteral("reaper_live"), body,
                               this, [this, herstel](const InstelSchrijver::Gedaan& g) {
                           ++m_antwoorden;
                           // Two quick flips: only the newest request's answer may set the switch.
                           if (!g.nieuwste)
                               return;
                           const QJsonDocument doc = g.body ? QJsonDocument::fromJson(*g.body) : QJsonDocument();
                           verwerk(g.uitslag, doc.isObject() ? std::optional<QJsonObject>(doc.object()) : std::nullopt,
                                   herstel);
                       });
}

void ReaperKoppeling::verwerk(MotorUitslag uitslag, const std::optional<QJsonObject>& antwoord,
                              std::optional<bool> herstel)
{
    // A refusal says nothing of the link's state, whatever else its answer holds.
    if (uitslag != MotorUitslag::genomen) {
        if (herstel) {
            aan = *herstel;
            fout = uitslag;
        }
        return;
    }
    // Taken without a word: the switch stands as flipped.
    if (!antwoord)
        return;
    const QJsonValue s = antwoord->value(QLatin1String("state"));
    // An answer without a text state clears the old one, so regel() falls back to the hint.
    staat = s.isString() ? std::optional<QString>(s.toString()) : std::nullopt;
    const QJsonValue o = antwoord->value(QLatin1String("on"));
    // Unlike a missing answer, an object whose "on" is absent or no Boolean turns the switch off.
    aan = o.isBool() && o.toBool();
}

ReaperKoppeling::Regel ReaperKoppeling::regel() const
{
    const std::optional<QString>& s = staat();
    if (!s)
        return Regel::hint;
    if (*s == QLatin1String("not_found"))
        return Regel::nietGevonden;
    if (*s == QLatin1String("error"))
        return Regel::mislukt;
    // "installed" with the switch off gives the hint.
    if (*s == QLatin1String("installed") && aan())
        return Regel::geinstalleerd;
    return Regel::hint;
}
