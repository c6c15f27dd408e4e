#pragma once

#include <QObject>
#include <QWidget>

// Accessibility factories are asked about every object, the web engine's
// internal items too. Those come from a library built without run-time type
// information, where a dynamic_cast crashes: narrow to a widget through Qt's
// own type data first.
template<typename T>
T* alsEigenWidget(QObject* object)
{
    auto* widget = qobject_cast<QWidget*>(object);
    return widget ? dynamic_cast<T*>(widget) : nullptr;
}

// Whether the widget's destructor has begun. QWidget's own part still sends
// events (a leave, an enter, a hide) after the class above it has gone: an
// event filter that reads the widget or the class's members then drops it.
inline bool wordtAfgebroken(const QObject* object)
{
    if (!object || !object->isWidgetType())
        return false;
    // Qt's accessor of the widget's flags, declared as a friend of QWidget.
    return qt_qwidget_data(const_cast<QWidget*>(static_cast<const QWidget*>(object)))->in_destructor;
}
