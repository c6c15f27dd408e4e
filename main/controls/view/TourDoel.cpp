#include "controls/view/TourDoel.h"

#include <QVariant>
#include <QWidget>

namespace TourDoel {

namespace {

const char* const eigenschap = "tourDoel";
const char* const binnenEigenschap = "tourDoelBinnen";

// Children first, so the widget itself writes over what its subtree registered;
// siblings in stacking order, so a later one writes over an earlier one.
void loop(const QWidget* w, const QWidget* ruimte, QMap<QString, QRect>& doelen)
{
    if (!w->isVisible())
        return;
    for (const QObject* kind : w->children())
        if (kind->isWidgetType())
            loop(static_cast<const QWidget*>(kind), ruimte, doelen);
    const QString id = w->property(eigenschap).toString();
    if (id.isEmpty() || w->width() <= 0 || w->height() <= 0)
        return;
    const QPoint hoek = ruimte->mapFromGlobal(w->mapToGlobal(QPoint(0, 0)));
    doelen.insert(id, QRect(hoek, w->size()).marginsRemoved(w->property(binnenEigenschap).value<QMargins>()));
}

} // namespace

void zet(QWidget* w, const std::optional<QString>& id, QMargins binnen)
{
    w->setProperty(eigenschap, id ? QVariant(*id) : QVariant());
    w->setProperty(binnenEigenschap, binnen.isNull() ? QVariant() : QVariant::fromValue(binnen));
}

QMap<QString, QRect> verzamel(const QWidget* wortel, const QWidget* ruimte)
{
    QMap<QString, QRect> doelen;
    if (wortel && ruimte)
        loop(wortel, ruimte, doelen);
    return doelen;
}

} // namespace TourDoel
