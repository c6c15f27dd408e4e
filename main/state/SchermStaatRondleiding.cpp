/*
 * Moves the panels and the settings drawer into the state a tour step asks for, and puts the
 * panels back afterwards. A step is worked out on a snapshot: fields are copied into
 * TourStand::Scherm, toepassen computes the result and the result is written back. The folds from
 * before the tour wait in tourPanelenWasDicht until panelenHerstellen uses them up.
 */
#include "state/SchermStaat.h"

#include "onboarding/model/TourStand.h"

std::shared_ptr<Werkitem> SchermStaat::rondleidingToepassen(const TourToestand& t, QObject* context,
                                                            std::function<void()> klaar)
{
    PanelenStaat& p = panelen();
    LadeStaat& l = lade();
    TourStand::Scherm nu;
    nu.exportOpen = p.exportOpen.ongevolgd();
    nu.meerOpen = p.meerOpen.ongevolgd();
    nu.merkOpen = p.merkOpen.ongevolgd();
    nu.linksIngeklapt = p.linksIngeklapt.ongevolgd();
    nu.rechtsIngeklapt = p.rechtsIngeklapt.ongevolgd();
    if (p.tourPanelenWasDicht)
        nu.panelenWasDicht = TourStand::Panelen{p.tourPanelenWasDicht->links, p.tourPanelenWasDicht->rechts};
    nu.voorbeeldGroep = p.tourVoorbeeldGroep.ongevolgd();
    nu.voorbeeldMomenten = p.tourVoorbeeldMomenten.ongevolgd();
    nu.omhoog = p.tourOmhoog.ongevolgd();
    nu.instellingenOpen = l.instellingenOpen.ongevolgd();
    nu.instellingenPagina = l.instellingenPagina.ongevolgd();
    nu.weergaveTab = l.weergaveTab.ongevolgd();

    const TourStand::Toepassing uit = TourStand::toepassen(nu, t);
    const TourStand::Scherm& na = uit.na;
    // The fields tell their observers only when they change; the unfolds are
    // the tour's own and are not stored as the operator's choice.
    p.exportOpen = na.exportOpen;
    p.meerOpen = na.meerOpen;
    p.merkOpen = na.merkOpen;
    // An empty result leaves the remembered folds alone, so a step cannot erase what
    // panelenHerstellen needs.
    if (na.panelenWasDicht)
        p.tourPanelenWasDicht = PanelenStaat::PanelenStand{na.panelenWasDicht->links, na.panelenWasDicht->rechts};
    p.linksIngeklapt = na.linksIngeklapt;
    p.rechtsIngeklapt = na.rechtsIngeklapt;
    p.tourVoorbeeldGroep = na.voorbeeldGroep;
    p.tourVoorbeeldMomenten = na.voorbeeldMomenten;
    p.tourOmhoog = na.omhoog;
    l.plaatsLade(na.instellingenOpen, na.instellingenPagina, na.weergaveTab);
    // The wait before klaar comes from toepassen; the caller gets the item and can cancel it.
    return Werkitem::plan(context, uit.wacht, std::move(klaar));
}

void SchermStaat::rondleidingAfsluiten()
{
    PanelenStaat& p = panelen();
    bewaar(QStringLiteral("qn_tutorialDone"), QStringLiteral("1"));
    // Skipped on the welcome card, before any step opened it, the drawer is the operator's.
    if (p.rondleidingModus.ongevolgd())
        lade().sluitZonderVragen();
    p.toonRondleiding = false;
    // Cleared only after the drawer check above has read it.
    p.rondleidingModus = std::nullopt;
    p.tourVoorbeeldGroep = false;
    p.tourVoorbeeldMomenten = false;
    p.tourOmhoog = false;
    panelenHerstellen();
}

void SchermStaat::panelenHerstellen()
{
    PanelenStaat& p = panelen();
    if (!p.tourPanelenWasDicht)
        return;
    // Takes the folds out and empties the field in one step, so a second call returns early and
    // cannot undo folding done since.
    const PanelenStaat::PanelenStand was = *std::exchange(p.tourPanelenWasDicht, std::nullopt);
    p.linksIngeklapt = was.links;
    p.rechtsIngeklapt = was.rechts;
}

// Clears the tour's traces without storing it as done and without touching the drawer.
void SchermStaat::rondleidingOpruimen()
{
    PanelenStaat& p = panelen();
    p.tourVoorbeeldGroep = false;
    p.tourVoorbeeldMomenten = false;
    p.tourOmhoog = false;
    panelenHerstellen();
}
