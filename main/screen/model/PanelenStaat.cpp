/*
 * Holds what is folded, open and searched on the main screen as observable fields, and stores the
 * two column flags through the Bewaarder when the operator toggles them. herstel reads those flags
 * back under the same keys.
 */
#include "screen/model/PanelenStaat.h"

namespace {

QString vlagTekst(bool aan)
{
    return aan ? QStringLiteral("1") : QStringLiteral("0");
}

} // namespace

PanelenStaat::PanelenStaat(Bewaarder& bewaarder, QObject* ouder)
    : EigenModel(ouder)
    , m_bewaarder(bewaarder)
{
    zoekterm.bijOpslag([this](const QString& oud) {
        // Another term gives another list of hits, so the place in it starts over: at hit 4,
        // changing "ab" to "abc" returns to 0. Storing the same term keeps the place.
        if (zoekterm.ongevolgd() != oud && zoekIndex.ongevolgd() != 0)
            zoekIndex = 0;
    });
}

void PanelenStaat::wisselLinks()
{
    linksIngeklapt = !linksIngeklapt.ongevolgd();
    m_bewaarder.bewaar(QStringLiteral("qn_leftCollapsed"), vlagTekst(linksIngeklapt.ongevolgd()));
}

void PanelenStaat::wisselRechts()
{
    rechtsIngeklapt = !rechtsIngeklapt.ongevolgd();
    m_bewaarder.bewaar(QStringLiteral("qn_rightCollapsed"), vlagTekst(rechtsIngeklapt.ongevolgd()));
}

void PanelenStaat::wisselZijpanelen()
{
    // Both fold unless both were folded already: left folded and right open gives true, so the
    // right one follows.
    const bool ingeklapt = !(linksIngeklapt.ongevolgd() && rechtsIngeklapt.ongevolgd());
    linksIngeklapt = ingeklapt;
    rechtsIngeklapt = ingeklapt;
    m_bewaarder.bewaar(QStringLiteral("qn_leftCollapsed"), vlagTekst(ingeklapt));
    m_bewaarder.bewaar(QStringLiteral("qn_rightCollapsed"), vlagTekst(ingeklapt));
}

void PanelenStaat::sluitZoeken()
{
    // Emptying the term also resets zoekIndex, through the hook set in the constructor.
    zoekterm = QString();
    zoekOpen = false;
}

void PanelenStaat::sluitVensters()
{
    merkOpen = false;
    exportOpen = false;
    bevestigWissen = false;
    bevestigNieuweSessie = false;
    ontbrekendeApparaten = QList<OntbrekendApparaat>{};
}

void PanelenStaat::herstel(const QMap<QString, QString>& opslag)
{
    // A key that is absent yields an empty string, which leaves the column open.
    linksIngeklapt = opslag.value(QStringLiteral("qn_leftCollapsed")) == QLatin1String("1");
    rechtsIngeklapt = opslag.value(QStringLiteral("qn_rightCollapsed")) == QLatin1String("1");
}
