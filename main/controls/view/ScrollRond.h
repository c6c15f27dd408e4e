#pragma once

#include <QAbstractScrollArea>
#include <QPointer>
#include <QScrollBar>
#include <QWidget>

#include <functional>

// The nearest scroll area whose visible part holds w, or null.
inline QAbstractScrollArea* scrollRond(const QWidget* w)
{
    for (QWidget* p = w->parentWidget(); p; p = p->parentWidget())
        if (auto* gebied = qobject_cast<QAbstractScrollArea*>(p); gebied && gebied->viewport()->isAncestorOf(w))
            return gebied;
    return nullptr;
}

// Keeps `huidig` on the scroll area `w` now shows in: its viewport's events go
// to `volger`'s event filter and each move or new range of its bar calls `bijRol`.
inline void volgScrollRond(QPointer<QAbstractScrollArea>& huidig, QWidget* w, QObject* volger,
                           const std::function<void()>& bijRol)
{
    QAbstractScrollArea* gevonden = scrollRond(w);
    if (gevonden == huidig)
        return;
    if (huidig) {
        huidig->viewport()->removeEventFilter(volger);
        huidig->verticalScrollBar()->disconnect(volger);
    }
    huidig = gevonden;
    if (!huidig)
        return;
    huidig->viewport()->installEventFilter(volger);
    QObject::connect(huidig->verticalScrollBar(), &QScrollBar::valueChanged, volger, bijRol);
    QObject::connect(huidig->verticalScrollBar(), &QScrollBar::rangeChanged, volger, bijRol);
}
