#include "state/OpstartAdapter.h"

#include "core/MotorStaat.h"
#include "sidebar/model/ZijbalkStaat.h"

bool OpstartAdapter::motorVerbonden() const
{
    return m_motor.verbinding.ongevolgd() == MotorStaat::Verbinding::verbonden;
}

QString OpstartAdapter::motorToestand() const
{
    return m_motor.engineStaat.ongevolgd();
}

bool OpstartAdapter::configZonderKanalen() const
{
    return m_motor.configOntvangen.ongevolgd() && m_zijbalk.kanalen.ongevolgd().isEmpty();
}
