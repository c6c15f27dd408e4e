// The screen's keys and the quick save.
#include "state/SchermStaat.h"

void SchermStaat::bewaarSnel()
{
    if (m_diensten)
        m_diensten->bewaarSnel();
}

bool SchermStaat::verwerkToets(const QString& tekens, bool cmd, bool shift, bool inTekst)
{
    return m_toetsen->verwerk(tekens, cmd, shift, inTekst);
}
