#pragma once

#include <QKeyCombination>
#include <QStringView>

#include <functional>

class QObject;
class QRect;
class QWidget;

// A layer over the whole of a screen that exists only while a condition holds:
// made when toon turns true, let go when it turns false or bron goes. One over
// the whole screen is modal and keeps the screen's keys (see Laagstapel); one
// that is not leaves the screen in use under it.
namespace SchermLaag {

struct Regels {
    std::function<bool()> toon {}; // read under observation
    std::function<QWidget*(QWidget* scherm)> maak {};
    std::function<void()> naWeg {}; // after the layer was let go; may be empty
    const QObject* bron = nullptr; // what toon reads: once it is gone, the layer goes and stays gone
    // Where the layer lies in the screen's rectangle; the whole of it when empty.
    std::function<QRect(const QRect& scherm, const QWidget* laag)> plaats {};
    // Over the whole screen it is modal, unless the screen's keys stay in use under it.
    bool modaal = true;
    // Of the screen's commands it lets through, those it keeps (see Laagstapel).
    std::function<bool(QStringView opdracht)> houdtVast {};
    // Escape that no control of the layer took (see Laagstapel).
    std::function<bool()> escape {};
    // Keys the layer made takes before the focused widget (see Laagstapel).
    std::function<bool(QWidget* laag, QKeyCombination toets)> toets {};
    // Where a layer that does not cover lets Tab reach what lies under it (see Laagstapel).
    std::function<bool(QWidget* laag, const QRect& vak)> open {};
};

// Returns what shows the layer now (none while it is not there).
std::function<QWidget*()> leg(QWidget* scherm, Regels regels);

} // namespace SchermLaag
