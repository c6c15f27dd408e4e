/*
 * Keeps a list of the living areas, which the constructor and destructor update, and tests whether
 * a global point falls on one of them.
 */
#include "controls/view/KlikGebied.h"

#include <QEvent>
#include <QWindow>

namespace {

QList<KlikGebied*>& register_()
{
    static QList<KlikGebied*> gebieden;
    return gebieden;
}

} // namespace

QList<KlikGebied*> klikGebieden()
{
    // Hands out a copy, so areas may come and go while a caller loops; a pointer in it can still
    // outlive its area.
    return register_();
}

KlikGebied* KlikGebied::markeer(QWidget* vlak, const QString& naam)
{
    auto* gebied = new KlikGebied(naam, vlak);
    vlak->installEventFilter(gebied);
    gebied->setGeometry(vlak->rect());
    // Puts the area behind its sibling widgets.
    gebied->lower();
    gebied->show();
    return gebied;
}

KlikGebied::KlikGebied(QString naam, QWidget* ouder)
    : QWidget(ouder)
    , m_naam(std::move(naam))
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    register_().append(this);
}

KlikGebied::~KlikGebied()
{
    register_().removeOne(this);
}

bool KlikGebied::bevat(const QWindow* venster, QPointF globaal) const
{
    if (!isVisible() || window()->windowHandle() != venster)
        return false;
    return QRectF(rect()).contains(mapFromGlobal(globaal));
}

bool KlikGebied::eventFilter(QObject* object, QEvent* e)
{
    // The parent already has its new size when this event arrives, so its rect can be taken over
    // directly.
    if (object == parent() && e->type() == QEvent::Resize)
        setGeometry(parentWidget()->rect());
    return false;
}
