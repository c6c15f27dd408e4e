#include "sidebar/Niveaus.h"

void Niveaus::start()
{
    // The level stream itself arrives with the sidebar; until then only the state is kept.
    m_loopt = true;
}

void Niveaus::stop()
{
    m_loopt = false;
    per = QMap<QString, Niveau>{};
}
