// The screen's keys and the quick save.
#include "state/SchermStaat.h"

void SchermStaat::bewaarSnel()
{
    if (m_diensten)
        m_diensten->bewaarSnel();
}

bool SchermStaat::verwerkToets(QKeyCombination toets, bool inTekst)
{
    return m_toetsen->verwerk(toets, inTekst);
}
