/*
 * Hands the tour's steps and the start-up choices to the root state, which does the work and keeps
 * the outcome. The adapter stores no progress of its own, so actief() and toonInstelscherm() give
 * the root's answer at that moment.
 */
#include "state/OpstartAdapter.h"

#include "state/SchermStaat.h"

bool OpstartAdapter::actief() const
{
    return m_staat.rondleidingActief();
}

std::shared_ptr<Werkitem> OpstartAdapter::toepassen(const TourToestand& t, QObject* context,
                                                    std::function<void()> klaar)
{
    // The callback is moved on, so klaar must not be used here after this call.
    return m_staat.rondleidingToepassen(t, context, std::move(klaar));
}

void OpstartAdapter::afsluiten()
{
    m_staat.rondleidingAfsluiten();
}

void OpstartAdapter::opruimen()
{
    m_staat.rondleidingOpruimen();
}

bool OpstartAdapter::toonInstelscherm() const
{
    return m_staat.toonInstelscherm();
}

void OpstartAdapter::kiesShowfileLaden()
{
    m_staat.kiesShowfileLaden();
}

void OpstartAdapter::kiesLegeSessie()
{
    m_staat.kiesLegeSessie();
}
