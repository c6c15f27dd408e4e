#pragma once

#include "kit/HandKlok.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <algorithm>

namespace Gallerij {

// The sheets' animation clock, moved by hand: a picture shows the moment it
// was meant to show, however busy the machine. Made first thing in main().
HandKlok& klok();

// Runs the event loop for at least ms milliseconds (one pass for 0), the
// animation clock keeping pace, so a scripted state has laid out and its
// waits and animations have moved on before it is drawn.
inline void rust(int ms = 0)
{
    QElapsedTimer t;
    t.start();
    double gedaan = 0;
    do {
        QCoreApplication::processEvents();
        const double nu = std::min(double(t.nsecsElapsed()) / 1e6, double(ms));
        klok().verstrijk(nu - gedaan);
        gedaan = nu;
    } while (t.elapsed() < ms);
}

// Moves the clock on until every fade, slide and appearance under way is over.
inline void rondAf()
{
    klok().verstrijk(2000);
    QCoreApplication::processEvents();
}

} // namespace Gallerij
