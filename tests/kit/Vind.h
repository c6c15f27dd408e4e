#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QWidget>

// Objects under binnen by their real class (and object name, when given). Most
// views carry no meta-object of their own, and for those Qt's findChildren<T*>
// hands out any object of their nearest Qt base class, cast to T.
template<typename T>
QList<T*> alle(const QObject* binnen, const QString& naam = {})
{
    QList<T*> uit;
    for (QObject* o : binnen->findChildren<QObject*>(naam))
        if (auto* t = dynamic_cast<T*>(o))
            uit.append(t);
    return uit;
}

template<typename T>
T* eerste(const QObject* binnen, const QString& naam = {})
{
    const QList<T*> gevonden = alle<T>(binnen, naam);
    return gevonden.isEmpty() ? nullptr : gevonden.first();
}

// The first of them that shows.
template<typename T>
T* getoond(const QWidget* in)
{
    for (QWidget* w : in->findChildren<QWidget*>())
        if (auto* t = dynamic_cast<T*>(w); t && t->isVisible())
            return t;
    return nullptr;
}
