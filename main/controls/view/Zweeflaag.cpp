/*
 * Marks a widget as host with a dynamic property and finds it again by walking up the parents;
 * voor starts above w, so a mark on w itself does not count.
 */
#include "controls/view/Zweeflaag.h"

#include <QVariant>
#include <QWidget>

namespace {

constexpr const char* kenmerk = "qnZweeflaag";

} // namespace

namespace Zweeflaag {

void markeer(QWidget* gastheer)
{
    gastheer->setProperty(kenmerk, true);
}

bool isGastheer(const QWidget* w)
{
    return w && w->property(kenmerk).toBool();
}

QWidget* voor(QWidget* w)
{
    for (QWidget* boven = w->parentWidget(); boven; boven = boven->parentWidget()) {
        if (isGastheer(boven))
            return boven;
        if (boven->isWindow())
            return boven;
    }
    return w->window();
}

} // namespace Zweeflaag
