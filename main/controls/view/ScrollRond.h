#pragma once

#include <QAbstractScrollArea>
#include <QCoreApplication>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QWidget>

#include <algorithm>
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

// Scrolls the area that holds w just so far that w stands whole in sight (its
// top first when it is taller than the view), once the layouts its appearance
// changed have settled: a message below the visible part would say nothing.
// A text that wraps grows a turn later, and the area's range with it: a few
// turns look again.
inline void brengInBeeld(QWidget* w, int keer = 3)
{
    QMetaObject::invokeMethod(
        w,
        [w, keer] {
            // Each settled layout may ask its parent for another pass.
            for (int i = 0; i < 4; ++i)
                QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            auto* gebied = qobject_cast<QScrollArea*>(scrollRond(w));
            if (!gebied || !gebied->widget() || !w->isVisible())
                return;
            QScrollBar* balk = gebied->verticalScrollBar();
            const int boven = w->mapTo(gebied->widget(), QPoint(0, 0)).y();
            const int zicht = gebied->viewport()->height();
            constexpr int marge = 8;
            if (boven - marge < balk->value())
                balk->setValue(boven - marge);
            else if (boven + w->height() + marge > balk->value() + zicht)
                balk->setValue(std::min(boven - marge, boven + w->height() + marge - zicht));
            if (keer > 1)
                brengInBeeld(w, keer - 1);
        },
        Qt::QueuedConnection);
}
