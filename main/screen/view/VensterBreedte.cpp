/*
 * Keeps a published width in step with a root widget through an event filter, and finds the
 * publisher for a view by climbing its parents.
 */
#include "screen/view/VensterBreedte.h"

#include <QEvent>
#include <QWidget>

VensterBreedte::VensterBreedte(QWidget* wortel)
    : QObject(wortel)
    , m_wortel(wortel)
{
}

void VensterBreedte::volgBreedte()
{
    m_wortel->installEventFilter(this);
    // The filter reports later resizes only, so the present width is published at once.
    zetBreedte(qreal(m_wortel->width()));
}

bool VensterBreedte::eventFilter(QObject* object, QEvent* e)
{
    if (object == m_wortel && e->type() == QEvent::Resize)
        zetBreedte(qreal(m_wortel->width()));
    return QObject::eventFilter(object, e);
}

VensterBreedte* VensterBreedte::van(const QWidget* w)
{
    // The search starts at w itself, and the nearest publisher wins.
    for (; w; w = w->parentWidget())
        if (auto* bron = w->findChild<VensterBreedte*>(QString(), Qt::FindDirectChildrenOnly))
            return bron;
    return nullptr;
}

qreal VensterBreedte::voor(const QWidget* w)
{
    if (VensterBreedte* bron = van(w))
        return bron->breedte();
    return standaard;
}
