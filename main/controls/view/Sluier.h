#pragma once

#include <QColor>
#include <QRegion>

#include <functional>

class QWidget;

// A see-through cover of one colour over a window, with a part it draws itself
// (a card and its shadow). Under it, a view that keeps moving dims itself: the
// view and every widget in it draw the veil's colour over what they paint, or
// into it, and the veil leaves the view out of its shape but for its own part,
// where it draws that part alone. So the view's scrolls can copy pixels, and
// the veil is not drawn again with each of its frames. Input to a view under a
// veil goes nowhere, as it would on the veil.
namespace Sluier {

// w is a veil of kleur while it lives and shows; eigen (read at each fit, in
// w's coordinates) is what it draws besides its colour. Over a view that dims
// itself, it draws only eigen, without its colour (see gedimdOnder).
void leg(QWidget* w, const QColor& kleur, std::function<QRegion()> eigen);

// Where views under the veil laag dim themselves, in laag's coordinates.
QRegion gedimdOnder(const QWidget* laag);

// The view at wortel dims itself under any veil, for as long as it lives.
void dimZelf(QWidget* wortel);

// w, in such a view, mixes the veil's colour into its own colours as it paints
// (see Sluierkleur), where dimDeel says: nothing is blended over its paints.
void kleurtZelf(QWidget* w);

// w, in such a view, draws nothing of its own (a target for the pointer or the
// tour): the view under it dims itself there, and w blends nothing.
void tekentNiets(QWidget* w);

struct Deel {
    QColor kleur;   // the veil's; invalid when none lies over w
    QRegion gebied; // in w's coordinates, but for its children, which dim their own
};
// The part of w that dims itself now.
Deel dimDeel(const QWidget* w);

// A veil's own part may have moved: each veil takes its shape anew, where it
// changed. What lies over a view and the widgets themselves are followed.
void pasAan();

// Whether w lies in a view that a veil lies over.
bool onder(const QWidget* w);

} // namespace Sluier
