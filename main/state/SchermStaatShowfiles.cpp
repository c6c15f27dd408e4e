/*
 * Gathers copies of the screen's models into one Sessie value and answers two smaller questions:
 * whether an engine configuration is present and what the store holds. Nothing here changes the
 * state.
 */
#include "state/SchermStaat.h"

#include "core/SchermOpslag.h"

ShowfileOmgeving::Sessie SchermStaat::showfileSessie() const
{
    // Stays in scope until the return, so it covers every read below, also the calls that reach
    // each model.
    Waarneming::ZonderVolgen zonder;
    ShowfileOmgeving::Sessie s;
    s.rawConfig = motor().rawConfig.ongevolgd();
    s.vocab = motor().vocab.ongevolgd();
    s.trefwoordGroepenRuw = trefwoorden().trefwoordGroepenRuw.ongevolgd();
    s.kanaalKleuren = zijbalk().kanaalKleuren.ongevolgd();
    s.kanaalNamen = zijbalk().kanaalNamen.ongevolgd();
    s.groepenRuw = zijbalk().groepenRuw.ongevolgd();
    s.ikKanalenRuw = zijbalk().ikKanalenRuw.ongevolgd();
    for (const Kanaal& k : zijbalk().kanalen.ongevolgd())
        s.kanalen.append({k.id, k.naam, k.kleur});
    s.weergave = lade().weergave.ongevolgd();
    s.lanIk = lan().lanIk.ongevolgd();
    s.lanPeers = lan().lanPeers.ongevolgd();
    s.lanHosts = lan().lanHosts.ongevolgd();
    s.snelNotities = notities().snelNotities.ongevolgd();
    return s;
}

bool SchermStaat::heeftMotorConfig() const
{
    return !motor().rawConfig.ongevolgd().isEmpty();
}

QMap<QString, QString> SchermStaat::opslagInhoud() const
{
    return SchermOpslag::laad();
}
