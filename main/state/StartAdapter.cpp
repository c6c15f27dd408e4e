/*
 * Forwards the start's questions to the engine state, the start-up cards and the services.
 */
#include "state/StartAdapter.h"

#include "core/MotorStaat.h"
#include "core/SchermDiensten.h"
#include "onboarding/model/OpstartStaat.h"

QJsonObject StartAdapter::config() const
{
    return m_motor.rawConfig.ongevolgd();
}

void StartAdapter::laadShowfile(const Showfile& showfile, const QStringList& delen)
{
    // A load asked for while there are no services does nothing.
    if (m_diensten)
        m_diensten->laadShowfile(showfile, delen);
}

void StartAdapter::vraagSessieKeuze()
{
    m_opstart.vraagSessieKeuze();
}

void StartAdapter::sluitSessieKeuze()
{
    m_opstart.sluitSessieKeuze();
}
