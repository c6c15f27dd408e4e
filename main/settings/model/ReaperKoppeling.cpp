#include "settings/model/ReaperKoppeling.h"

#include "core/MotorKlant.h"

#include <QJsonDocument>

void ReaperKoppeling::vraagStaat()
{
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
    const quint64 nummer = ++m_laatste;
    JS::motorVraag(QStringLiteral("POST"), QStringLiteral("reaper_live"), {}, body, this,
                   [this, nummer, herstel](JS::Antwoord a) {
                       ++m_antwoorden;
                       // Two quick flips: only the newest request's answer may set the switch.
                       if (nummer != m_laatste)
                           return;
                       const QJsonDocument doc = a.body ? QJsonDocument::fromJson(*a.body) : QJsonDocument();
                       verwerk(doc.isObject() ? std::optional<QJsonObject>(doc.object()) : std::nullopt, herstel, a.status);
                   });
}

void ReaperKoppeling::verwerk(const std::optional<QJsonObject>& antwoord, std::optional<bool> herstel, int status)
{
    if (!antwoord) {
        if (herstel) {
            aan = *herstel;
            fout = status == 0 ? MotorUitslag::geenAntwoord : MotorUitslag::geweigerd;
        }
        return;
    }
    const QJsonValue s = antwoord->value(QLatin1String("state"));
    staat = s.isString() ? std::optional<QString>(s.toString()) : std::nullopt;
    const QJsonValue o = antwoord->value(QLatin1String("on"));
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
    if (*s == QLatin1String("installed") && aan())
        return Regel::geinstalleerd;
    return Regel::hint;
}
