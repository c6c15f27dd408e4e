#include "screen/model/SchermToetsen.h"

#include "screen/model/OpdrachtTabel.h"
#include "screen/model/PanelenStaat.h"
#include "settings/model/LadeStaat.h"
#include "showfiles/model/ShowfileStaat.h"

#include <QGuiApplication>

namespace {

// What these open lies under the tour's veil, out of reach while the tour shows;
// the showfile window has the tour step aside instead. The side columns are the
// tour's while it runs: it puts them back as they were when it ends.
bool onderRondleiding(Opdracht opdracht)
{
    return opdracht == Opdracht::exporteer || opdracht == Opdracht::nieuweSessie || opdracht == Opdracht::wisChat
        || opdracht == Opdracht::instellingen || opdracht == Opdracht::zijpanelen;
}

bool optieNu()
{
    // Asked of the system, so a key that arrives late still sees Option as it is now.
    return QGuiApplication::queryKeyboardModifiers().testFlag(Qt::AltModifier);
}

} // namespace

SchermToetsen::SchermToetsen(Opdrachten& opdrachten, PanelenStaat& panelen, LadeStaat& lade,
                             ShowfileStaat& showfiles, Omgeving omgeving)
    : m_opdrachten(opdrachten)
    , m_panelen(panelen)
    , m_lade(lade)
    , m_showfiles(showfiles)
    , m_omgeving(std::move(omgeving))
{
    if (!m_omgeving.optieIngedrukt)
        m_omgeving.optieIngedrukt = &optieNu;
    if (!m_omgeving.rondleidingActief)
        m_omgeving.rondleidingActief = [] { return false; };
    if (!m_omgeving.kaartOpen)
        m_omgeving.kaartOpen = [] { return false; };
}

bool SchermToetsen::verwerk(const QString& tekens, bool cmd, bool shift, bool inTekst)
{
    if (tekens == QString(QChar(27)))
        return verwerkEsc(cmd, inTekst);
    const OpdrachtRij* rij = OpdrachtTabel::bijToets(tekens, cmd, shift);
    if (!rij)
        return false;
    // Nothing opens, folds or moves behind a layer that keeps the key. A Command
    // key stops here, or the menu would run it all the same.
    if (houdtVast(rij->opdracht))
        return cmd;
    // Most keys leave a text field its own; the menu still brings the Command ones here.
    if (inTekst && rij->bereik != ToetsBereik::ookInTekst)
        return false;
    // A bare key a command cannot take now stays with the focused control (Space
    // without a group to fold); a Command key is the screen's all the same.
    if (!cmd && !m_opdrachten.kan(rij->opdracht))
        return false;
    // Keys leave the more-menu open.
    m_opdrachten.uitvoeren(rij->opdracht, Opdrachten::Via::toets);
    return true;
}

bool SchermToetsen::inZoekveld(QKeyCombination toets)
{
    const OpdrachtRij* rij = OpdrachtTabel::inZoekveld(toets);
    if (!rij)
        return false;
    m_opdrachten.uitvoeren(rij->opdracht, Opdrachten::Via::toets);
    return true;
}

bool SchermToetsen::houdtVast(Opdracht opdracht) const
{
    return vraagOpen() || m_omgeving.kaartOpen() || (m_omgeving.rondleidingActief() && onderRondleiding(opdracht));
}

bool SchermToetsen::vraagOpen() const
{
    const PanelenStaat& p = m_panelen;
    return p.bevestigWissen.ongevolgd() || p.bevestigNieuweSessie.ongevolgd()
        || !p.ontbrekendeApparaten.ongevolgd().isEmpty() || p.dialoog.ongevolgd().has_value();
}

bool SchermToetsen::verwerkEsc(bool cmd, bool inTekst)
{
    PanelenStaat& p = m_panelen;
    LadeStaat& l = m_lade;

    // A card has its own Escape, or none: nothing under it closes or resets.
    if (m_omgeving.kaartOpen())
        return false;
    // One thing per press, the topmost in the screen's order of layers: the
    // brand's card, the questions, the drawer (its page first), the windows. A
    // window the keys opened over the drawer is the screen's layer stack's to
    // close; this order serves where no view stands over the state.
    if (p.merkOpen.ongevolgd()) {
        p.sluitMerk();
        return true;
    }
    if (!p.ontbrekendeApparaten.ongevolgd().isEmpty()) {
        p.meldOntbrekendeApparaten({});
        return true;
    }
    if (p.bevestigNieuweSessie.ongevolgd()) {
        p.sluitNieuweSessie();
        return true;
    }
    if (p.dialoog.ongevolgd()) {
        p.sluitVraag();
        return true;
    }
    if (l.instellingenOpen.ongevolgd()) {
        // Closing may ask a question of its own (unsaved changes), which stays.
        if (inTekst || !l.escapeNaarPagina())
            l.sluitInstellingen();
        return true;
    }
    if (p.exportOpen.ongevolgd()) {
        p.sluitExport();
        return true;
    }
    if (m_showfiles.showfilesOpen.ongevolgd()) {
        m_showfiles.sluitVenster();
        return true;
    }
    if (p.bevestigWissen.ongevolgd()) {
        p.sluitWissen();
        return true;
    }

    // Left alone, Esc stays with the text field, the search box or the tour.
    if (cmd || m_omgeving.optieIngedrukt() || m_omgeving.rondleidingActief() || inTekst || p.meerOpen.ongevolgd()
        || p.zoekOpen.ongevolgd() || !p.zoekterm.ongevolgd().isEmpty() || p.filter.ongevolgd() == QLatin1String("all"))
        return false;
    p.toonAlleKanalen();
    return true;
}
