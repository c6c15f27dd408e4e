#pragma once

#include <QList>
#include <QSize>

// Where a view stands in the program and how wide it is there, asked of the
// program's own layout, at the window sizes it is used at. A test that sizes a
// view with a place of its own takes the width from here, the narrowest place
// when it is about fitting, so it sees what the operator sees.
namespace Standplaats {

// The window at its minimum, on a laptop and on a large screen.
QSize kleinsteVenster();
const QList<QSize>& vensters();

// The settings drawer's page area in a window this wide (the interface
// language's menu column taken into account).
int ladeVlak(int vensterBreedte);
// A page in that area once it scrolls: the area less the scroll gutter.
int ladePagina(int vensterBreedte);
// A block on a page: the page less its side margins.
int ladeBlok(int vensterBreedte);
// A card or control in a page row's settings column.
int ladeKaart();

// The right panel, and a section in it (less the panel's padding both sides).
int rechterPaneel();
int rechterSectie();
// The sidebar column.
int zijbalk();
// The middle column (the feed or the chat, the banners over it) in a window
// this wide, both side columns open; and at the window's minimum.
int middenKolom(int vensterBreedte);
int smalsteMiddenKolom();
// A question's card over the screen.
int dialoogKaart();

// The narrowest of ladePagina and ladeBlok over vensters().
int smalsteLadePagina();
int smalsteLadeBlok();

} // namespace Standplaats
