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

// Who opens a layer coming up now: the control last pressed, by mouse or key,
// outside it; else what has the keyboard. A layer's end gives the keyboard back there.
QWidget* opener(QWidget* laag);

// A row of a keyed list, at its place in the list's order; lijst only names
// the list. When the keyboard's control goes, the keeper finds what stands in
// its place by these: the row's other control, or the row now in its place.
void rij(QWidget* rij, const void* lijst, qsizetype plek);

// A key was pressed: what has the keyboard is what the operator operated (the key filter tells).
void toetsGedrukt();

} // namespace Focushouder
