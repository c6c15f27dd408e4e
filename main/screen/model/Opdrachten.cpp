/*
 * Runs the main screen's commands. A call to uitvoeren is checked by kan, clears what may not stay
 * beside the command through maakRuimVoor, and then goes through one switch to a state model or to
 * a callback in m_werk. wissel makes a toggle of the same commands by asking isOpen first and
 * closing through sluit. Whether something is open is kept in the models and not here, so the
 * answer also covers what other code opened or closed there.
 */
#include "screen/model/Opdrachten.h"

#include "screen/model/PanelenStaat.h"
#include "settings/model/LadeStaat.h"
#include "showfiles/model/ShowfileStaat.h"

// The models are held by reference and must outlive this object. The callbacks in werk may be left
// empty; kan then reports their commands as unavailable.
Opdrachten::Opdrachten(PanelenStaat& panelen, LadeStaat& lade, ShowfileStaat& showfiles, Werk werk)
    : m_panelen(panelen)
    , m_lade(lade)
    , m_showfiles(showfiles)
    , m_werk(std::move(werk))
{
}

// Besides serving the menus, this is the guard for uitvoeren, which calls the callbacks without
// testing them again. A new command that runs an optional callback needs a case here, since the
// default answers true and calling an empty std::function throws.
bool Opdrachten::kan(Opdracht opdracht) const
{
    switch (opdracht) {
    case Opdracht::zoekVolgende: return static_cast<bool>(m_werk.volgendeTreffer);
    case Opdracht::zoekVorige: return static_cast<bool>(m_werk.vorigeTreffer);
    case Opdracht::bewaar: return static_cast<bool>(m_werk.bewaarSnel);
    // The field's keys step only through what it holds.
    case Opdracht::zoekveldVolgende: return m_werk.volgendeTreffer && !m_panelen.zoekterm.ongevolgd().isEmpty();
    case Opdracht::zoekveldVorige: return m_werk.vorigeTreffer && !m_panelen.zoekterm.ongevolgd().isEmpty();
    // The prefix is required because uitvoeren cuts two characters off the filter to get the
    // group's name. With the filter "all" there is no group to fold.
    case Opdracht::groep: return m_werk.wisselGroep && m_panelen.filter.ongevolgd().startsWith(QLatin1String("g:"));
    default: return true;
    }
}

void Opdrachten::maakRuimVoor(Opdracht opdracht, Via via)
{
    // The menu hands over to whatever was chosen, from it or with the pointer elsewhere.
    if (opdracht != Opdracht::meer && via == Via::klik)
        m_panelen.sluitMeer();
    // The sheet never stays under the menu or a question that asks over the screen.
    if (opdracht == Opdracht::meer || opdracht == Opdracht::nieuweSessie || opdracht == Opdracht::wisChat)
        m_panelen.sluitExport();
}

void Opdrachten::uitvoeren(Opdracht opdracht, Via via)
{
    if (!kan(opdracht))
        return;
    // Clearing comes before the command's own checks. A search chosen with the pointer has
    // therefore already closed the more-menu, even when the drawer below keeps the search from
    // opening.
    maakRuimVoor(opdracht, via);
    switch (opdracht) {
    case Opdracht::zoek:
        // The search field lies under the drawer, where it could not take the
        // keyboard: the drawer closes first. Where it asks about unsaved edits
        // first, the search waits for the operator.
        if (m_lade.instellingenOpen.ongevolgd()) {
            m_lade.sluitInstellingen();
            // Read again because closing can be held up by the question about unsaved edits; only
            // the flag tells whether the drawer really went.
            if (m_lade.instellingenOpen.ongevolgd())
                return;
        }
        m_panelen.openZoeken();
        // Also when it was open: the field takes the focus back.
        Q_EMIT m_panelen.zoekFocusGevraagd();
        return;
    case Opdracht::zoekVolgende: m_werk.volgendeTreffer(); return;
    case Opdracht::zoekVorige: m_werk.vorigeTreffer(); return;
    case Opdracht::exporteer: m_panelen.openExport(); return;
    case Opdracht::showfiles: m_showfiles.openVenster(); return;
    case Opdracht::nieuweSessie: m_panelen.vraagNieuweSessie(); return;
    case Opdracht::wisChat: m_panelen.vraagWissen(); return;
    // Stored even when open: the drawer's reaction runs on every store.
    case Opdracht::instellingen: m_lade.openInstellingen(); return;
    case Opdracht::meer: m_panelen.openMeer(); return;
    case Opdracht::merk: m_panelen.openMerk(); return;
    case Opdracht::bewaar: m_werk.bewaarSnel(); return;
    case Opdracht::zijpanelen: m_panelen.wisselZijpanelen(); return;
    case Opdracht::zoekveldVolgende: m_werk.volgendeTreffer(); return;
    case Opdracht::zoekveldVorige: m_werk.vorigeTreffer(); return;
    case Opdracht::zoekveldSluiten: m_panelen.sluitZoeken(); return;
    // The filter "g:band" passes "band" to the callback; kan has made sure the prefix is there.
    case Opdracht::groep: m_werk.wisselGroep(m_panelen.filter.ongevolgd().mid(2)); return;
    }
}

// Each command is listed and there is no default, so a compiler that checks enum switches can
// point out a new command that was not placed here. The return after the switch covers a value
// outside the enum.
bool Opdrachten::isOpen(Opdracht opdracht) const
{
    switch (opdracht) {
    case Opdracht::zoek: return m_panelen.zoekOpen.ongevolgd();
    case Opdracht::exporteer: return m_panelen.exportOpen.ongevolgd();
    case Opdracht::showfiles: return m_showfiles.showfilesOpen.ongevolgd();
    case Opdracht::nieuweSessie: return m_panelen.bevestigNieuweSessie.ongevolgd();
    case Opdracht::wisChat: return m_panelen.bevestigWissen.ongevolgd();
    case Opdracht::instellingen: return m_lade.instellingenOpen.ongevolgd();
    case Opdracht::meer: return m_panelen.meerOpen.ongevolgd();
    case Opdracht::merk: return m_panelen.merkOpen.ongevolgd();
    case Opdracht::zoekVolgende:
    case Opdracht::zoekVorige:
    case Opdracht::bewaar:
    case Opdracht::zijpanelen:
    case Opdracht::zoekveldVolgende:
    case Opdracht::zoekveldVorige:
    case Opdracht::zoekveldSluiten:
    case Opdracht::groep: return false;
    }
    return false;
}

void Opdrachten::wissel(Opdracht opdracht)
{
    // A command that opens nothing is never open, so it takes this branch each time and simply
    // runs. Only this branch passes through kan; closing is not subject to it.
    if (!isOpen(opdracht)) {
        uitvoeren(opdracht);
        return;
    }
    // Closing by button counts as a pointer choice too. With both the export sheet and the
    // more-menu open, pressing the export button closes the two of them.
    maakRuimVoor(opdracht, Via::klik);
    sluit(opdracht);
}

void Opdrachten::sluit(Opdracht opdracht)
{
    switch (opdracht) {
    case Opdracht::zoek: m_panelen.sluitZoeken(); return;
    case Opdracht::exporteer: m_panelen.sluitExport(); return;
    case Opdracht::showfiles: m_showfiles.sluitVenster(); return;
    case Opdracht::nieuweSessie: m_panelen.sluitNieuweSessie(); return;
    case Opdracht::wisChat: m_panelen.sluitWissen(); return;
    // The drawer may still be open after this call, so a caller that depends on it must look at
    // the flag, as uitvoeren does for the search.
    case Opdracht::instellingen: m_lade.sluitInstellingen(); return;
    case Opdracht::meer: m_panelen.sluitMeer(); return;
    case Opdracht::merk: m_panelen.sluitMerk(); return;
    case Opdracht::zoekVolgende:
    case Opdracht::zoekVorige:
    case Opdracht::bewaar:
    case Opdracht::zijpanelen:
    case Opdracht::zoekveldVolgende:
    case Opdracht::zoekveldVorige:
    case Opdracht::zoekveldSluiten:
    case Opdracht::groep: return;
    }
}

void Opdrachten::openInstellingen(LadePagina pagina)
{
    // This path does not go through uitvoeren, which takes no page, so it has to make room itself.
    maakRuimVoor(Opdracht::instellingen, Via::klik);
    m_lade.openInstellingen(ladePaginaId(pagina));
}
