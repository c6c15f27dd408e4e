#include "peers/model/Uitnodiging.h"

#include "core/Strikt.h"

UitnodigingUitkomst uitnodigingUitkomst(int status, const std::optional<QJsonObject>& antwoord)
{
    using U = UitnodigingUitkomst;
    if (status == 0)
        return U::app;
    if (!antwoord)
        return U::algemeen;
    const bool twee = status >= 200 && status < 300;
    if (twee && Strikt::vlag(*antwoord, QLatin1String("ok")) == true)
        return U::gelukt;
    const QString code = Strikt::tekst(*antwoord, QLatin1String("code")).value_or(QString());
    if (code == QLatin1String("_app"))
        return U::app;
    if (code == QLatin1String("expired"))
        return U::verlopen;
    if (code == QLatin1String("notfound"))
        return U::nietGevonden;
    if (code != QLatin1String("unreachable"))
        return U::algemeen;
    if (Strikt::vlag(*antwoord, QLatin1String("same_net")) == false)
        return U::anderNetwerk;
    const QString reden = Strikt::tekst(*antwoord, QLatin1String("reden")).value_or(QString());
    if (reden == QLatin1String("no_route"))
        return U::geenRoute;
    if (reden == QLatin1String("refused"))
        return U::geweigerd;
    return U::onbereikbaar;
}
