// The keyboard shortcuts of the native screen, and what Esc closes.
#include "state/SchermStaat.h"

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
    const auto is = [&tekens](const char* t) { return tekens == QLatin1String(t); };
    Opdrachten& o = opdrachten();
    // Keys leave the more-menu open.
    const auto doe = [&o](Opdracht opdracht) {
        o.uitvoeren(opdracht, Opdrachten::Via::toets);
        return true;
    };

    if (cmd && (is("f") || is("k")))
        return doe(Opdracht::zoek);
    if (cmd && is(","))
        return doe(Opdracht::instellingen);
    if (cmd && shift && (is("S") || is("s")))
        return doe(Opdracht::showfiles);
    if (cmd && !shift && is("s"))
        return doe(Opdracht::bewaar);
    // These leave a text field its own Command keys; the menu still brings them here.
    if (cmd && !inTekst) {
        if (is("n"))
            return doe(Opdracht::nieuweSessie);
        if (is("o"))
            return doe(Opdracht::showfiles);
        if (is("e"))
            return doe(Opdracht::exporteer);
    }
    if (tekens == QString(QChar(27)))
        return verwerkEsc(cmd, inTekst);
    if (cmd && shift)
        return (is("G") || is("g")) && doe(Opdracht::zoekVorige);
    if (cmd)
        return is("g") && doe(Opdracht::zoekVolgende);
    if (inTekst)
        return false;
    if (is("c") || is("C"))
        return doe(Opdracht::zijpanelen);
    if (is(" ")) {
        const QString filter = panelen().filter.ongevolgd();
        if (!filter.startsWith(QLatin1String("g:")))
            return false;
        zijbalk().wisselGroepIngeklapt(filter.mid(2));
        return true;
    }
    return false;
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
