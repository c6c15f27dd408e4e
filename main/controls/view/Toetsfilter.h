#pragma once

#include <functional>

class QEvent;
class QObject;

// The one filter on the whole application that sees keys. Every key event
// passes its stages in a fixed order, whatever was made first:
//   1. the pop-up list that shows, which takes no focus, takes its own keys;
//   2. Tab and Shift+Tab go round what the layer on top leaves reachable;
//   3. the windows' routes (the shell's: the focused widget, its layer, the
//      command table), which also hear where the keyboard comes;
//   4. a key none of them kept goes on to the widgets: the focus keeper notes
//      what it operates (it keeps nothing).
// A filter beside it would take keys in an order that depends on when each
// was installed.
namespace Toetsfilter {

// Installs the filter once; every stage above that exists calls it.
void installeer();

// A window's route: hears key presses, shortcut overrides and focus arrivals
// after the stages above; true keeps the event. Lives as long as eigenaar.
using Route = std::function<bool(QObject* doel, QEvent* e)>;
void zetRoute(QObject* eigenaar, Route route);

} // namespace Toetsfilter
