#pragma once

#include <QList>
#include <QRect>

#include <functional>

class QRegion;
class QWidget;

// Solid widgets lying over others in a window: a card over a list that keeps
// moving. A view that repaints often leaves out what such a cover hides, so the
// cover and everything on it is not painted again for each frame of the view.
namespace Bedekking {

// While w lives and shows, vast (read at each update, in w's coordinates) is
// fully opaque and lies over the window's other widgets.
void zet(QWidget* w, std::function<QRegion()> vast);

// The part of onder (in its coordinates) that shown covers hide; a cover never hides its own children.
QRegion van(const QWidget* onder);

// The rectangles (in onder's coordinates) of the shown widgets lying over onder
// in its window: those after it, or after one of its parents, but for those
// behalve tells to leave out. A widget with a mask counts with its mask, one
// with an effect with what the effect draws.
QList<QRect> erOver(const QWidget* onder, const std::function<bool(const QWidget*)>& behalve = {});

// onder->update(regio) without the hidden part.
void werkBij(QWidget* onder, const QRegion& regio);
// The same over the whole of onder.
void werkBij(QWidget* onder);

} // namespace Bedekking
