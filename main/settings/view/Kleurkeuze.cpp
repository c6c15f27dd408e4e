/*
 * Hands out a swatch strip as widget plus setter; the setter works only while the widget lives.
 */
#include "settings/view/KanaalGroepTab.h"
#include "settings/view/Kleurstaal.h"

Kleurkeuze maakKleurkeuze(std::function<void(const QString&)> kies)
{
    auto* rij = new Kleurstalen(QString(), std::move(kies));
    return {rij, [rij](const QString& huidig) { rij->zet(huidig); }};
}
