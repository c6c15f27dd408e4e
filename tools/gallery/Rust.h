#pragma once

#include "kit/HandKlok.h"

#include <QCoreApplication>

namespace Gallerij {

// The sheets' animation clock, moved by hand: a picture shows the moment it
// was meant to show, however busy the machine. Made first thing in main().
HandKlok& klok();

// Moves the clock on by ms (one pass of the event loop for 0), so a scripted
// state has laid out and its animations have moved on before it is drawn.
inline void rust(int ms = 0)
{
    klok().verstrijk(ms);
    QCoreApplication::processEvents();
}

// Moves the clock on until every fade, slide and appearance under way is over.
inline void rondAf()
{
    rust(2000);
}

} // namespace Gallerij
