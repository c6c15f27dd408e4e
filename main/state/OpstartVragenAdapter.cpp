#include "state/OpstartVragenAdapter.h"

#include "state/SchermStaat.h"

bool OpstartVragenAdapter::actief() const
{
    return m_staat.rondleidingActief();
}

std::shared_ptr<Werkitem> OpstartVragenAdapter::toepassen(const TourToestand& t, QObject* context,
                                                    std::function<void()> klaar)
{
    return m_staat.rondleidingToepassen(t, context, std::move(klaar));
}

void OpstartVragenAdapter::afsluiten()
{
    m_staat.rondleidingAfsluiten();
}

void OpstartVragenAdapter::opruimen()
{
    m_staat.rondleidingOpruimen();
}

bool OpstartVragenAdapter::toonInstelscherm() const
{
    return m_staat.toonInstelscherm();
}

void OpstartVragenAdapter::kiesShowfileLaden()
{
    m_staat.kiesShowfileLaden();
}

void OpstartVragenAdapter::kiesLegeSessie()
{
    m_staat.kiesLegeSessie();
}
