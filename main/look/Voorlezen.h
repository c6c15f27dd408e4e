#pragma once

#include <functional>

class QAccessibleEvent;
class QWidget;

// What assistive technology reads of the painted text (Regel, TekstBlok): Qt
// cannot see into a paintEvent, so each is a static text named by its words,
// or by the name its caller gave it.
namespace Voorlezen {

enum class Soort {
    tekst,   // read as it stands
    sier,    // purely decorative, or said already by what holds it: left out
    melding, // a notice: announced when it appears or its words change while it shows
};

// The interfaces of painted text. The control kit describes some of them as
// more than text (a heading): its factory must be asked first, so it installs
// this one before its own. Runs once.
void installeer();

// Tells assistive technology that the notice appeared or says something new.
void kondigAan(QWidget* melding);
// A shown text's words changed: its new name, and a notice announced again.
void woordenGewijzigd(QWidget* tekst, Soort soort);

// Hands an event to assistive technology when it listens, and to the listener.
void meld(QAccessibleEvent* e);
// Hears every event sent through meld, also when no desktop bridge listens
// (a check in-process); empty stops it.
void zetLuisteraar(std::function<void(QAccessibleEvent*)> luisteraar);
// Whether anything hears these events now; without, a change costs no more.
bool gehoord();

} // namespace Voorlezen
