/*
 * Lets the tour read the screen as one TourStand::Scherm value and set it from such a value.
 * scherm() collects the fields from the panels and the drawer; zetPanelen and zetLade each apply
 * their own half, so setting the whole screen takes both calls. klapKolommen touches the two side
 * columns alone.
 */
#include "state/RondleidingAdapter.h"

#include "state/SchermStaat.h"

bool RondleidingAdapter::houdtTegen() const
{
    // The set-up screen covers every target, so the tour waits for it as for the windows.
    return m_s.opstart().sessieKeuze() || m_s.showfiles().showfilesOpen() || m_s.toonInstelscherm();
}

TourStand::Scherm RondleidingAdapter::scherm() const
{
    const PanelenStaat& p = m_s.panelen();
    const LadeStaat& l = m_s.lade();
    TourStand::Scherm nu;
    // A field added to TourStand::Scherm must be read here and applied in zetPanelen or zetLade,
    // or the tour will not carry it over.
    nu.exportOpen = p.exportOpen.ongevolgd();
    nu.meerOpen = p.meerOpen.ongevolgd();
    nu.merkOpen = p.merkOpen.ongevolgd();
    nu.linksIngeklapt = p.linksIngeklapt.ongevolgd();
    nu.rechtsIngeklapt = p.rechtsIngeklapt.ongevolgd();
    nu.instellingenOpen = l.instellingenOpen.ongevolgd();
    nu.instellingenPagina = l.instellingenPagina.ongevolgd();
    nu.weergaveTab = l.weergaveTab.ongevolgd();
    return nu;
}

void RondleidingAdapter::zetPanelen(const TourStand::Scherm& na)
{
    PanelenStaat& p = m_s.panelen();
    // Each flag sets a state and does not toggle: exportOpen false calls sluitExport() even when
    // the export panel is closed already.
    na.exportOpen ? p.openExport() : p.sluitExport();
    na.meerOpen ? p.openMeer() : p.sluitMeer();
    na.merkOpen ? p.openMerk() : p.sluitMerk();
    p.klapLinksIn(na.linksIngeklapt);
    p.klapRechtsIn(na.rechtsIngeklapt);
}

void RondleidingAdapter::zetLade(const TourStand::Scherm& na)
{
    m_s.lade().plaatsLade(na.instellingenOpen, na.instellingenPagina, na.weergaveTab);
}

void RondleidingAdapter::klapKolommen(const TourStand::Panelen& was)
{
    m_s.panelen().klapLinksIn(was.links);
    m_s.panelen().klapRechtsIn(was.rechts);
}

void RondleidingAdapter::sluitLade()
{
    m_s.lade().sluitZonderVragen();
}
