// The keyboard shortcuts of the native screen, and what Esc closes.
#include "state/SchermStaat.h"

#include "screen/model/OpdrachtTabel.h"

#include <QGuiApplication>

bool SchermStaat::optieNu()
{
    // Asked of the system, so a key that arrives late still sees Option as it is now.
    return QGuiApplication::queryKeyboardModifiers().testFlag(Qt::AltModifier);
}

bool SchermStaat::rondleidingActief() const
{
    // The set-up screen covers every target, so the tour waits for it as for the windows.
    return panelen().toonRondleiding() && !opstart().sessieKeuze() && !showfiles().showfilesOpen()
        && !toonInstelscherm();
}

void SchermStaat::bewaarSnel()
{
    if (m_diensten)
        m_diensten->bewaarSnel();
}

bool SchermStaat::verwerkToets(const QString& tekens, bool cmd, bool shift, bool inTekst)
{
    if (tekens == QString(QChar(27)))
        return verwerkEsc(cmd, inTekst);
    const OpdrachtRij* rij = OpdrachtTabel::bijToets(tekens, cmd, shift);
    // Most keys leave a text field its own; the menu still brings the Command ones here.
    if (rij && (!inTekst || rij->ookInTekst)) {
        // Keys leave the more-menu open.
        opdrachten().uitvoeren(*rij->opdracht, Opdrachten::Via::toets);
        return true;
    }
    // Space folds the group the filter shows; without one it stays with the focused control.
    if (cmd || inTekst || tekens != QLatin1String(" "))
        return false;
    const QString filter = panelen().filter.ongevolgd();
    if (!filter.startsWith(QLatin1String("g:")))
        return false;
    zijbalk().wisselGroepIngeklapt(filter.mid(2));
    return true;
}

bool SchermStaat::verwerkEsc(bool cmd, bool inTekst)
{
    PanelenStaat& p = panelen();
    LadeStaat& l = lade();

    // The drawer's page first: the audio page may have something of its own to close.
    if (l.instellingenOpen.ongevolgd() && !p.dialoog.ongevolgd() && !inTekst && l.escapeNaarPagina())
        return true;

    const bool vraagOpen = p.bevestigWissen.ongevolgd() || p.bevestigNieuweSessie.ongevolgd()
        || !p.ontbrekendeApparaten.ongevolgd().isEmpty() || p.dialoog.ongevolgd().has_value();
    const bool ietsOpen = vraagOpen || p.exportOpen.ongevolgd() || showfiles().showfilesOpen.ongevolgd()
        || p.merkOpen.ongevolgd() || l.instellingenOpen.ongevolgd();

    if (!ietsOpen) {
        // Left alone, Esc stays with the text field, the search box or the tour.
        if (cmd || m_optieIngedrukt() || rondleidingActief() || inTekst || p.meerOpen.ongevolgd()
            || p.zoekOpen.ongevolgd() || !p.zoekterm.ongevolgd().isEmpty()
            || p.filter.ongevolgd() == QLatin1String("all"))
            return false;
        p.filter = QStringLiteral("all");
        return true;
    }

    p.dialoog = std::nullopt;
    // Behind a question the drawer stays: the next Esc closes it.
    if (!vraagOpen && l.instellingenOpen.ongevolgd())
        l.sluitInstellingen();
    p.merkOpen = false;
    p.exportOpen = false;
    p.bevestigWissen = false;
    p.bevestigNieuweSessie = false;
    p.ontbrekendeApparaten = QList<PanelenStaat::OntbrekendApparaat>{};
    if (showfiles().showfilesOpen.ongevolgd()) {
        // The new session that was to follow a save goes with the window.
        showfiles().nieuweSessieNaOpslaan = false;
        showfiles().showfilesOpen = false;
    }
    return true;
}
