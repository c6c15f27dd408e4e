#pragma once

#include <QColor>

// A view that keeps moving under a see-through cover draws itself as the cover
// would leave it, instead of having the cover blended over each of its frames:
// while an Onder lives, every colour drawn through van() is the cover's mix of
// it. A drawing that lays colours over what lies below (the painter's default)
// then ends as it would under the cover, to a shade.
namespace Sluierkleur {

class Onder {
public:
    // Colours drawn on this thread go through sluier until this ends; an
    // invalid colour lays no cover.
    explicit Onder(const QColor& sluier);
    ~Onder();
    Onder(const Onder&) = delete;
    Onder& operator=(const Onder&) = delete;

private:
    QColor m_vorige;
};

// c as the cover laid now leaves it: its colour as if it were solid, covered;
// its own opacity kept. c itself when no cover lies.
QColor van(const QColor& c);

// The cover laid now; invalid when none.
QColor huidige();

} // namespace Sluierkleur
