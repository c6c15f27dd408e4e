/*
 * Picks the text for a failed change: geenAntwoord has its own, any other result gets the refused
 * one.
 */
#include "settings/view/NietToegepast.h"

#include "texts/Teksten.h"

QString nietToegepast(std::optional<MotorUitslag> fout)
{
    if (!fout)
        return {};
    return Teksten::tekst(*fout == MotorUitslag::geenAntwoord ? "settings.nietToegepastGeenAntwoord"
                                                               : "settings.nietToegepastGeweigerd");
}
