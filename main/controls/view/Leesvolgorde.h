#pragma once

#include <QList>

#include <functional>

class QWidget;

// The order a reader reads a window in, which Tab follows: column by column,
// top to bottom within a column. At each parent its children go in bands:
// those whose heights overlap stand side by side and are read left to right,
// the bands top to bottom. A parent comes before what it holds. What lies
// wholly over a sibling it is no part of (buttons over a column's top) is read
// inside that sibling, where it stands there.
namespace Leesvolgorde {

// The widgets under binnen (binnen left out) for which isStop holds, in reading
// order; one walk of what shows, a hidden widget's children are not visited.
QList<QWidget*> stops(QWidget* binnen, const std::function<bool(QWidget*)>& isStop);

} // namespace Leesvolgorde
