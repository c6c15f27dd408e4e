#include "onboarding/view/OpnameKlok.h"

#include <algorithm>

OpnameKlok::OpnameKlok(double rec)
    : m_rec(std::max(std::min(rec, einde), begin))
{
}

double OpnameKlok::stap(double nu, bool klaar, bool gepauzeerd)
{
    const double stap = m_laatst ? std::clamp(nu - *m_laatst, 0.0, langsteStap) * snelheid : 0.0;
    // Also while paused, so the clock resumes without a jump.
    m_laatst = nu;
    if (klaar)
        m_rec = std::min(m_rec + stap, einde);
    else if (!gepauzeerd)
        m_rec = std::min(m_rec + stap, houdpunt);
    return m_rec;
}
