#pragma once

#include "controls/view/Focushouder.h"
#include "controls/view/Laagstapel.h"
#include "controls/view/Toegang.h"

#include <QAbstractScrollArea>
#include <QAccessible>
#include <QApplication>
#include <QString>
#include <QWidget>

#include <typeinfo>

// What is wrong with where the keyboard is in venster after a step, or empty
// when nothing is: something has it while the window is active, and that is
// a control that shows, lies in no covered part, stands in its scroll area's
// sight, lies under nothing that floats over it, has a name on the bus and is
// not a bare container; or the screen's resting place (the feed), named too.
inline QString focusFout(QWidget* venster)
{
    QWidget* f = venster->isActiveWindow() ? QApplication::focusWidget() : venster->focusWidget();
    if (!f)
        return venster->isActiveWindow() ? QStringLiteral("nothing has the focus") : QString();
    QAccessibleInterface* i = QAccessible::queryAccessibleInterface(f);
    const QString naam = i ? i->text(QAccessible::Name).trimmed() : QString();
    QString keten;
    for (QWidget* w = f; w && w != venster && keten.size() < 300; w = w->parentWidget())
        keten += QString::fromLatin1(typeid(*w).name()) + QLatin1Char('<');
    const QString wie = QStringLiteral("'%1' (%2, role %3)").arg(naam, keten).arg(i ? int(i->role()) : -1);
    if (f->window() != venster)
        return QStringLiteral("the focus is in another window: ") + wie;
    if (!f->isVisible())
        return QStringLiteral("the focus is on a hidden widget: ") + wie;
    if (QWidget* laag = Toegang::modaalOver(f))
        return QStringLiteral("the focus is under the layer %1: ").arg(QString::fromLatin1(typeid(*laag).name())) + wie;
    // A layer that leaves the screen in use (the tour) may have the keyboard beside it.
    if (QWidget* boven = Laagstapel::boven(venster); boven && f != boven && !boven->isAncestorOf(f)
        && !Laagstapel::laatDoor(venster))
        return QStringLiteral("the focus is outside the top layer %1: ").arg(QString::fromLatin1(typeid(*boven).name()))
            + wie;
    for (QWidget* p = f->parentWidget(); p; p = p->parentWidget()) {
        auto* gebied = qobject_cast<QAbstractScrollArea*>(p);
        if (!gebied || !gebied->viewport()->isAncestorOf(f))
            continue;
        QWidget* zicht = gebied->viewport();
        const QRect vak(f->mapTo(zicht, QPoint(0, 0)), f->size());
        const bool past = vak.height() <= zicht->height();
        if (past ? !zicht->rect().adjusted(-1, -1, 1, 1).contains(vak) : !zicht->rect().intersects(vak))
            return QStringLiteral("the focus is out of its scroll area's sight (%1,%2 %3x%4 in %5x%6): ")
                       .arg(vak.x())
                       .arg(vak.y())
                       .arg(vak.width())
                       .arg(vak.height())
                       .arg(zicht->width())
                       .arg(zicht->height())
                + wie;
    }
    // Under what floats over a scroll area (a save bar over a page's foot):
    // in sight in its view, but its middle is another widget's outside it.
    for (QWidget* p = f->parentWidget(); p; p = p->parentWidget()) {
        auto* gebied = qobject_cast<QAbstractScrollArea*>(p);
        if (!gebied || !gebied->viewport()->isAncestorOf(f))
            continue;
        QWidget* daar = venster->childAt(f->mapTo(venster, f->rect().center()));
        if (daar && daar != gebied->viewport() && !gebied->viewport()->isAncestorOf(daar) && !daar->isAncestorOf(f)
            && !Laagstapel::isOp(daar))
            return QStringLiteral("the focus is covered by %1: ").arg(QString::fromLatin1(typeid(*daar).name())) + wie;
        break;
    }
    if (Focushouder::isKaal(f))
        return QStringLiteral("the focus is on a bare container: ") + wie;
    if (naam.isEmpty())
        return QStringLiteral("the focus is on a control without a name: ") + wie;
    return {};
}

// Fails the test with what it saw when the keyboard is not where it belongs.
#define QN_FOCUS_GOED(venster)                                                                                         \
    do {                                                                                                               \
        const QString qnFocusFout = focusFout(venster);                                                                \
        QVERIFY2(qnFocusFout.isEmpty(), qPrintable(qnFocusFout));                                                      \
    } while (false)

// The same, once the keeper has had its turn: after a step that takes the
// focus away, it places the keyboard on a later turn.
#define QN_FOCUS_WORDT_GOED(venster)                                                                                   \
    do {                                                                                                               \
        QTRY_VERIFY2(focusFout(venster).isEmpty(), qPrintable(focusFout(venster)));                                    \
    } while (false)
