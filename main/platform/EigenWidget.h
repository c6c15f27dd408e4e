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
