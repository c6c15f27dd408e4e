#include "controls/view/VensterRijen.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPointer>

#include <algorithm>

namespace {

const char* const drukEigenschap = "qnMuisNeer";

// Marks a row pressed from its press to its release. A release that never
// reaches it (lost on its way) leaves the mark, but houdtMuis also asks
// whether a button is still down.
class DrukWacht : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::MouseButtonPress)
            o->setProperty(drukEigenschap, true);
        else if (e->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(e)->buttons() == Qt::NoButton)
            o->setProperty(drukEigenschap, QVariant());
        return false;
    }
};

} // namespace

void VensterRijenDetail::volgMuis(QWidget* rij)
{
    static QPointer<DrukWacht> wacht;
    if (!wacht)
        wacht = new DrukWacht(QCoreApplication::instance());
    rij->installEventFilter(wacht);
}

bool houdtMuis(const QWidget* rij)
{
    if (!rij)
        return false;
    const QWidget* grijper = QWidget::mouseGrabber();
    if (grijper && (grijper == rij || rij->isAncestorOf(grijper)))
        return true;
    if (QGuiApplication::mouseButtons() == Qt::NoButton)
        return false;
    if (rij->property(drukEigenschap).toBool())
        return true;
    const QList<QAbstractButton*> knoppen = rij->findChildren<QAbstractButton*>();
    return std::any_of(knoppen.cbegin(), knoppen.cend(), [](const QAbstractButton* k) { return k->isDown(); });
}
