/*
 * Computes widths by arithmetic on the constants and functions of the program's own layout
 * classes. The drawer widths form a chain, in which page and block each subtract one more thing
 * from the width before. The narrowest page is a minimum over the window sizes, and the narrowest
 * block follows from it.
 */
#include "kit/Standplaats.h"

#include "controls/view/DKolom.h"
#include "controls/view/VraagLaag.h"
#include "controls/view/WebScroll.h"
#include "screen/view/Hoofdscherm.h"
#include "screen/view/Kolommen.h"
#include "screen/view/RechterPaneel.h"
#include "settings/view/InstellingenLade.h"
#include "settings/view/LadePaginas.h"

#include <algorithm>
#include <cmath>

namespace Standplaats {

QSize kleinsteVenster()
{
    return Hoofdscherm::kleinsteMaat;
}

const QList<QSize>& vensters()
{
    static const QList<QSize> alle{kleinsteVenster(), {1440, 900}, {2560, 1440}};
    return alle;
}

int ladeVlak(int vensterBreedte)
{
    // The panel's border line on the left, the menu column and its divider.
    return InstellingenLade::paneelBreedte(vensterBreedte) - 1 - (InstellingenLade::menuKolomBreedte() + 1);
}

int ladePagina(int vensterBreedte)
{
    // Rounded up, so a fractional gutter cannot leave the page too wide: a gutter of 7.5 would
    // take 8.
    return ladeVlak(vensterBreedte) - int(std::ceil(WebScroll::goot));
}

int ladeBlok(int vensterBreedte)
{
    return ladePagina(vensterBreedte) - 2 * PaginaKader::opzij;
}

int ladeKaart()
{
    return DKolom::breedte;
}

int rechterPaneel()
{
    return int(KolomRij::open);
}

int rechterSectie()
{
    return rechterPaneel() - 2 * RechterPaneel::rand;
}

int zijbalk()
{
    return int(KolomRij::open);
}

int middenKolom(int vensterBreedte)
{
    return vensterBreedte - 2 * int(KolomRij::open);
}

int smalsteMiddenKolom()
{
    return middenKolom(kleinsteVenster().width());
}

int dialoogKaart()
{
    return VraagLaag::kaartBreedte;
}

int smalsteLadePagina()
{
    // The first size only seeds the minimum; the smallest window is not assumed to give the
    // narrowest page.
    int minst = ladePagina(vensters().first().width());
    for (const QSize& v : vensters())
        minst = std::min(minst, ladePagina(v.width()));
    return minst;
}

int smalsteLadeBlok()
{
    // The margins do not depend on the window, so the narrowest page also holds the narrowest
    // block.
    return smalsteLadePagina() - 2 * PaginaKader::opzij;
}

} // namespace Standplaats
