// The screen's keys, the tour's hold on them and the quick save.
#include "state/SchermStaat.h"

bool SchermStaat::rondleidingActief() const
{
    // The set-up screen covers every target, so the tour waits for it as for the windows.
    return panelen().toonRondleiding() && !opstart().sessieKeuze() && !showfiles().showfilesOpen()
        && !toonInstelscherm();
}

void SchermStaat::bewaarSnel()
{
    if (m_diensten)
        m_diensten->bewaarSnel();
}

bool SchermStaat::verwerkToets(const QString& tekens, bool cmd, bool shift, bool inTekst)
{
    return m_toetsen->verwerk(tekens, cmd, shift, inTekst);
}
