/*
 * Passes the keyword alarms' reads and writes on to the models that hold the data. Reads give the
 * value of the moment and keep no copy here; pushes go through the showfile model with their
 * callbacks moved along, and new words go to the vocabulary.
 */
#include "state/TrefwoordAdapter.h"

#include "core/Bewaarder.h"
#include "core/MotorStaat.h"
#include "peers/model/LanStaat.h"
#include "settings/model/LadeStaat.h"
#include "settings/model/WoordenschatStaat.h"
#include "showfiles/model/ShowfileStaat.h"
#include "sidebar/model/ZijbalkStaat.h"

bool TrefwoordAdapter::isEigenKanaal(const QString& ch) const
{
    return m_m.zijbalk.ikKanalen.ongevolgd().contains(ch);
}

Weergave::Waarden TrefwoordAdapter::weergaveInstellingen() const
{
    return m_m.lade.weergave.ongevolgd();
}

QJsonObject TrefwoordAdapter::motorConfig() const
{
    return m_m.motor.rawConfig.ongevolgd();
}

QString TrefwoordAdapter::eigenMacId() const
{
    // eigenMacId() is a plain call, not an ongevolgd() read, so the guard has to cover whatever it
    // reads.
    Waarneming::ZonderVolgen zonder;
    return m_m.lan.eigenMacId();
}

void TrefwoordAdapter::stuurTrefwoorden(const QList<QJsonObject>& groepen, std::optional<InstelSchrijver::Terug> terug,
                                        std::function<void(MotorUitslag)> klaar)
{
    m_m.showfiles.stuurTrefwoorden(groepen, std::move(terug), std::move(klaar));
}

void TrefwoordAdapter::bewaar(const QString& sleutel, const std::optional<QString>& waarde)
{
    m_m.bewaarder.bewaar(sleutel, waarde);
}

void TrefwoordAdapter::voegToeAanWoordenschat(const QStringList& woorden)
{
    m_m.woordenschat.voegToe(woorden);
}
