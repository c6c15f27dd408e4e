#pragma once

#include <QEvent>

// What a control does with the mouse's buttons, and only those: a press, its
// release, a double click and the drags between end at the control that got
// them, also where it takes no click (off, or outside its rounded shape), so
// what lies behind never acts on them. The wheel is not among them: it goes on
// to what scrolls.
namespace Muisknoppen {

inline bool houdtVast(const QEvent* e)
{
    switch (e->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
        return true;
    default:
        return false;
    }
}

} // namespace Muisknoppen
