/*
 * Decides once, at the start, what happens with the showfiles. pasToe reads the mode, has the
 * showfile state load its list, and in the callback lets kies turn mode and list into a choice
 * that the environment carries out. uit and kies work from their arguments alone; the two answers
 * to the session choice close the card first and then go to the showfile state.
 */
#include "showfiles/model/StartModus.h"

#include "showfiles/model/ShowfileStaat.h"

#include <QPointer>

StartModus::Modus StartModus::uit(const QJsonObject& config)
{
    const QJsonValue waarde = config.value(QLatin1String("startup_mode"));
    const QString modus = waarde.isString() ? waarde.toString() : QStringLiteral("ask");
    if (modus == QLatin1String("none"))
        return Modus::geen;
    if (modus == QLatin1String("auto"))
        return Modus::automatisch;
    if (modus == QLatin1String("ask"))
        return Modus::vragen;
    // The comparison is exact, so "Auto" or an empty text ends here, unlike a missing key or a
    // number, which counts as "ask".
    return Modus::anders;
}

StartModus::Keuze StartModus::kies(Modus modus, const QList<Showfile>& showfiles)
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
        // Copied, because nieuwste points into the caller's list and the choice may outlive it.
        k.laden = *nieuwste;
        k.delen = {QStringLiteral("vocab"), QStringLiteral("markeringen"), QStringLiteral("uiterlijk"),
                   QStringLiteral("weergave")};
    } else if (modus == Modus::vragen) {
        k.vragen = true;
    }
    return k;
}

StartModus::StartModus(bool overstapAan, ShowfileStaat& showfiles, StartOmgeving& omgeving, QObject* ouder)
    : QObject(ouder)
    , m_overstapAan(overstapAan)
    , m_showfiles(showfiles)
    , m_omgeving(omgeving)
{
}

void StartModus::pasToe()
{
    // The flag is set before the mode is read, so a first call with "none" uses up the one chance
    // too. With overstapAan false it is not touched.
    if (!m_overstapAan || std::exchange(m_gedaan, true))
        return;
    const Modus modus = uit(m_omgeving.config());
    if (modus == Modus::geen)
        return;
    // The list may arrive after this object is gone; the pointer is then null and the callback
    // stops.
    QPointer<StartModus> zelf(this);
    m_showfiles.laadShowfiles([zelf, modus] {
        if (!zelf)
            return;
        const Keuze keuze = kies(modus, zelf->m_showfiles.showfiles.ongevolgd());
        if (keuze.laden)
            zelf->m_omgeving.laadShowfile(*keuze.laden, keuze.delen);
        if (keuze.vragen)
            zelf->m_omgeving.vraagSessieKeuze();
    });
}

void StartModus::kiesShowfileLaden()
{
    m_omgeving.sluitSessieKeuze();
    m_showfiles.openVenster();
}

void StartModus::kiesLegeSessie()
{
    m_omgeving.sluitSessieKeuze();
    m_showfiles.nieuweSessie(false);
}
