// The engine switches of the screen: transcription and system figures.
#include "state/SchermStaat.h"

#include "core/JS.h"
#include "core/MotorKlant.h"
#include "look/Kleur.h"
#include "look/ThemaStaat.h"
#include "settings/model/WeergaveRegels.h"

#include <QPointer>
#include <QTimer>

void SchermStaat::zetTranscriptie()
{
    const bool aan = !motor().transcriptieAan.ongevolgd();
    if (!aan)
        transcript().pauzeerLiveRegels(true);
    motor().zetTranscriptie(aan);
}

void SchermStaat::gelijkSysteemStats(bool naConfig)
{
    if (naConfig && !m_systeemStatsWacht)
        return;
    if (!motor().configOntvangen.ongevolgd()) {
        m_systeemStatsWacht = true;
        return;
    }
    m_systeemStatsWacht = false;
    const bool gewenst = lade().weergave.ongevolgd().systeemStats();
    if (const auto aan = WeergaveRegels::systeemStatsVerschil(gewenst, motor().rawConfig.ongevolgd()))
        // The switch keeps the operator's choice; its row says when the engine did not take it.
        motor().schrijf(Instel::systeemStats, *aan);
}
