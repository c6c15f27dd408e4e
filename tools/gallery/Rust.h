#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>

namespace Gallerij {

// Runs the event loop for at least ms milliseconds (one pass for 0), so a
// scripted state has laid out and its animations have moved on before it is
// drawn.
inline void rust(int ms = 0)
{
    QElapsedTimer klok;
    klok.start();
    do
        QCoreApplication::processEvents();
    while (klok.elapsed() < ms);
}

} // namespace Gallerij
