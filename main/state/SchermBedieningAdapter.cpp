/*
 * Passes the bars' two switches straight to the root state.
 */
#include "state/SchermBedieningAdapter.h"

#include "state/SchermStaat.h"

void SchermBedieningAdapter::zetTranscriptie()
{
    m_staat.zetTranscriptie();
}

void SchermBedieningAdapter::zetTaalEnSpraaktaal(const QString& code)
{
    m_staat.zetTaalEnSpraaktaal(code);
}
