#pragma once

#include <QtGlobal>

class QWidget;

// Where the keyboard goes when the widget that holds it hides or is deleted (an
// edit ends, a pressed button is replaced, a question or a window closes): to
// the control that now stands in its place, else to the control that opened
// its layer, else to the first control of the layer on top. Never where the
// focus chain happens to lead next (a layer's Close), never to nothing while
// the window is active.
namespace Focushouder {

// A layer of the stack joined: while it is up, the control that opened it is
// remembered. The first layer starts the keeper for the whole program.
void laag(QWidget* laag);

// Who opens a layer coming up now: where the keyboard is, outside it (a click
// on a button leaves the keyboard where it was). A layer's end gives it back there.
QWidget* opener(QWidget* laag);
// The layer went: the keyboard back to where it was when the layer came up (or,
// where that went too, to where it was before that); else to the layer now on
// top, else to the resting place.
void geefTerug(QWidget* venster, const QObject* laag);

// A row of a keyed list, at its place in the list's order; lijst only names
// the list. When the keyboard's control goes, the keeper finds what stands in
// its place by these: the row's other control, or the row now in its place.
void rij(QWidget* rij, const void* lijst, qsizetype plek);

// A key was pressed: what has the keyboard is what the operator operated (the key filter tells).
void toetsGedrukt();

// The screen's resting place for the keyboard (the feed): no button, so the
// screen's bare keys (Space, C) reach its commands from there. The keyboard goes
// there when nothing else is due: at start, when a layer with no opener closes,
// and when a click leaves it on a control only Tab may hold.
void zetRustplek(QWidget* w);
// The resting place that shows in venster, under no layer; null where there is none.
QWidget* rustplek(const QWidget* venster);
bool isRustplek(const QWidget* w);
// A container no one can tell the operator is focused: a scroll area, or a
// pane, group or window on the bus (the drawer, a panel), but for the resting
// place and a layer that is up and named by its title. The keyboard never rests there.
bool isKaal(const QWidget* w);
// The keyboard to the resting place; false where there is none.
bool naarRust(QWidget* venster);

// A part that opens over the screen without joining the stack (the search box):
// when it goes with the keyboard in it, the keyboard goes back to where it was
// when the part came up.
void keertTerug(QWidget* w);

} // namespace Focushouder
