#pragma once

#include "audio/view/ApparaatKaart.h"
#include "audio/view/ApparatenTab.h"
#include "audio/view/AudioPagina.h"
#include "controls/view/Segment.h"
#include "controls/view/WebScroll.h"
#include "kit/Wacht.h"
#include "settings/view/InstellingenLade.h"
#include "settings/view/PaginaVlak.h"

#include <QTest>

// The audio page's first input row on its devices tab, its device's card open
// and the row's name button in sight, where a click through the window lands
// on it; null where it did not come.
[[nodiscard]] inline IngangRij* eersteIngangInZicht(AudioPagina* p, InstellingenLade* lade, QWidget* venster)
{
    AudioModel* m = &p->model();
    if (!QTest::qWaitFor([m] { return !m->apparaten().invoer.ongevolgd().isEmpty(); }, ruimeWacht))
        return nullptr;
    p->tabs()->knop(QStringLiteral("apparaten"))->click();
    ApparatenTab* tab = nullptr;
    const QString dev = m->apparaten().invoer.ongevolgd().first().naam;
    if (!QTest::qWaitFor([&] { return (tab = p->apparatenTab()) && tab->kaart(dev); }, ruimeWacht))
        return nullptr;
    if (!tab->open.ongevolgd().contains(dev))
        tab->wisselOpen(dev);
    ApparaatKaart* kaart = tab->kaart(dev);
    if (!QTest::qWaitFor([kaart] { return !kaart->rijen().isEmpty() && kaart->openDeel()->isVisible(); }, ruimeWacht))
        return nullptr;
    IngangRij* rij = kaart->rijen().first();
    lade->paginaVlak()->scroll()->ensureWidgetVisible(rij, 0, 40);
    QWidget* knop = rij->naamKnop();
    const bool raak = QTest::qWaitFor(
        [&] { return venster->childAt(knop->mapTo(venster, knop->rect().center())) == knop; }, ruimeWacht);
    return raak ? rij : nullptr;
}
