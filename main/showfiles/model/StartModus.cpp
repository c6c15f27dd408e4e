#include "showfiles/model/StartModus.h"

namespace StartModus {

Modus uit(const QJsonObject& config)
{
    const QJsonValue waarde = config.value(QLatin1String("startup_mode"));
    const QString modus = waarde.isString() ? waarde.toString() : QStringLiteral("ask");
    if (modus == QLatin1String("none"))
        return Modus::geen;
    if (modus == QLatin1String("auto"))
        return Modus::automatisch;
    if (modus == QLatin1String("ask"))
        return Modus::vragen;
    return Modus::anders;
}

Keuze kies(Modus modus, const QList<Showfile>& showfiles)
{
    Keuze k;
    if (showfiles.isEmpty())
        return k;
    if (modus == Modus::automatisch) {
        // The first of equally new ones.
        const Showfile* nieuwste = &showfiles.front();
        for (const Showfile& s : showfiles)
            if (s.bewaardOp() > nieuwste->bewaardOp())
                nieuwste = &s;
        k.laden = *nieuwste;
        k.delen = {QStringLiteral("vocab"), QStringLiteral("markeringen"), QStringLiteral("uiterlijk"),
                   QStringLiteral("weergave")};
    } else if (modus == Modus::vragen) {
        k.vragen = true;
    }
    return k;
}

} // namespace StartModus
