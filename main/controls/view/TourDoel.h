#pragma once

#include <QMap>
#include <QMargins>
#include <QRect>
#include <QString>

#include <optional>

class QWidget;

// The tour's targets: a view that the tour may point at carries its id in the
// property "tourDoel"; the main screen gathers the frames of all of them.
namespace TourDoel {

// Registers w under id; none takes a registration away (a list registers one row only).
// The frame is w's own, less binnen.
void zet(QWidget* w, const std::optional<QString>& id, QMargins binnen = {});

// Every registered id under wortel (wortel included) with its frame in the
// coordinates of ruimte. Only shown widgets with a frame of some area count,
// and a hidden widget hides its whole subtree. An id registered twice goes to
// the outer widget over one inside it, and to the later sibling over an
// earlier one (the sibling stacked higher).
QMap<QString, QRect> verzamel(const QWidget* wortel, const QWidget* ruimte);

} // namespace TourDoel
