#pragma once

#include <QAbstractScrollArea>
#include <QWidget>

// The nearest scroll area whose visible part holds w, or null.
inline QAbstractScrollArea* scrollRond(const QWidget* w)
{
    for (QWidget* p = w->parentWidget(); p; p = p->parentWidget())
        if (auto* gebied = qobject_cast<QAbstractScrollArea*>(p); gebied && gebied->viewport()->isAncestorOf(w))
            return gebied;
    return nullptr;
}
