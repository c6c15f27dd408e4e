#include "screen/model/SchermToetsen.h"

#include "screen/model/OpdrachtTabel.h"
#include "screen/model/PanelenStaat.h"

#include <QGuiApplication>

namespace {

bool optieNu()
{
    // Asked of the system, so a key that arrives late still sees Option as it is now.
    return QGuiApplication::queryKeyboardModifiers().testFlag(Qt::AltModifier);
}

} // namespace

SchermToetsen::SchermToetsen(Opdrachten& opdrachten, PanelenStaat& panelen, Omgeving omgeving)
    : m_opdrachten(opdrachten)
    , m_panelen(panelen)
    , m_omgeving(std::move(omgeving))
{
    if (!m_omgeving.optieIngedrukt)
        m_omgeving.optieIngedrukt = &optieNu;
}

bool SchermToetsen::verwerk(QKeyCombination toets, bool inTekst)
{
    if (toets.key() == Qt::Key_Escape)
        return verwerkEsc(toets, inTekst);
    const OpdrachtRij* rij = OpdrachtTabel::bijToets(toets);
    if (!rij)
        return false;
    const bool cmd = toets.keyboardModifiers() & (Qt::ControlModifier | Qt::MetaModifier);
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

bool SchermToetsen::verwerkEsc(QKeyCombination toets, bool inTekst)
{
    const PanelenStaat& p = m_panelen;
    // Left alone, Escape stays with the text field, the search box and the more-menu.
    if ((toets.keyboardModifiers() & (Qt::ControlModifier | Qt::MetaModifier)) || m_omgeving.optieIngedrukt()
        || inTekst || p.meerOpen.ongevolgd() || p.zoekOpen.ongevolgd() || !p.zoekterm.ongevolgd().isEmpty()
        || p.filter.ongevolgd() == QLatin1String("all"))
        return false;
    m_panelen.toonAlleKanalen();
    return true;
}
