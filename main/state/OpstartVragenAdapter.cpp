/*
 * Asks the root state whether the set-up screen shows, and passes both session choices to its
 * startModus().
 */
#include "state/OpstartVragenAdapter.h"

#include "state/SchermStaat.h"

bool OpstartVragenAdapter::toonInstelscherm() const
{
    return m_staat.toonInstelscherm();
}

void OpstartVragenAdapter::kiesShowfileLaden()
{
    m_staat.startModus().kiesShowfileLaden();
}

void OpstartVragenAdapter::kiesLegeSessie()
{
    m_staat.startModus().kiesLegeSessie();
}
