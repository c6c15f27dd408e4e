#include "look/Palet.h"
#include "settings/view/KanaalGroepTab.h"
#include "sidebar/view/BewerkRij.h"

// The sidebar's swatch grid stands in for the row of swatches.
Kleurkeuze maakKleurkeuze(std::function<void(const QString&)> kies)
{
    auto* vak = new PaletVak(true, false);
    vak->zetPalet(Palet::keuzeKleuren());
    vak->setFixedSize(vak->sizeHint());
    vak->kies = std::move(kies);
    return {vak, [vak](const QString& huidig) {
                vak->zetActief([huidig](const QString& kleur) {
                    return Palet::canoniekeHex(kleur) == Palet::canoniekeHex(huidig);
                });
                vak->update();
            }};
}
