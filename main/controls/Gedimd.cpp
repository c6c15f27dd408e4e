/*
 * Fades a widget through an opacity effect that carries a marker property, by which later calls
 * find it again to adjust, remove or read it.
 */
#include "controls/Gedimd.h"

#include <QGraphicsOpacityEffect>
#include <QWidget>

namespace {

QGraphicsOpacityEffect* vervaging(const QWidget* widget)
{
    auto* effect = qobject_cast<QGraphicsOpacityEffect*>(widget->graphicsEffect());
    return effect && effect->property("qnGedimd").toBool() ? effect : nullptr;
}

} // namespace

void gedimd(QWidget* widget, bool aan, double dekking)
{
    QGraphicsOpacityEffect* effect = vervaging(widget);
    if (!aan) {
        // An effect without the marker stays in place; setGraphicsEffect(nullptr) also deletes the
        // effect it takes off.
        if (effect)
            widget->setGraphicsEffect(nullptr);
        return;
    }
    if (!effect) {
        effect = new QGraphicsOpacityEffect(widget);
        effect->setProperty("qnGedimd", true);
        widget->setGraphicsEffect(effect);
    }
    effect->setOpacity(dekking);
}

double gedimdDekking(const QWidget* widget)
{
    const QGraphicsOpacityEffect* effect = vervaging(widget);
    return effect ? effect->opacity() : 1.0;
}
