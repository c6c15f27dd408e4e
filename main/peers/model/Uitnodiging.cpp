/*
 * Sorts the engine's reply to an answered invitation into one outcome, coarse to fine: the verdict
 * first, then the refusal's code, then the network details.
 */
#include "peers/model/Uitnodiging.h"

#include "core/Strikt.h"

UitnodigingUitkomst uitnodigingUitkomst(MotorUitslag uitslag, const QJsonObject& antwoord)
{
    using U = UitnodigingUitkomst;
    if (uitslag == MotorUitslag::genomen)
        return U::gelukt;
    if (uitslag != MotorUitslag::geweigerd)
        return U::app;
    const QString code = Strikt::tekst(antwoord, QLatin1String("code")).value_or(QString());
    if (code == QLatin1String("_app"))
        return U::app;
    if (code == QLatin1String("expired"))
        return U::verlopen;
    if (code == QLatin1String("notfound"))
        return U::nietGevonden;
    // A missing or unknown code ends here as the general failure. Only "unreachable" goes on, and
    // there same_net being false wins over whatever reden says.
    if (code != QLatin1String("unreachable"))
        return U::algemeen;
    if (Strikt::vlag(antwoord, QLatin1String("same_net")) == false)
        return U::anderNetwerk;
    const QString reden = Strikt::tekst(antwoord, QLatin1String("reden")).value_or(QString());
    if (reden == QLatin1String("no_route"))
        return U::geenRoute;
    if (reden == QLatin1String("refused"))
        return U::geweigerd;
    return U::onbereikbaar;
}
