#include "controls/view/KlikBuitenWacht.h"

#include "controls/view/KlikGebied.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QWindow>

KlikBuitenWacht* bijKlikBuiten(QWidget* vlak, const QString& naam, std::function<void()> sluit)
{
    auto* wacht = new KlikBuitenWacht(naam, std::move(sluit), vlak);
    wacht->lower();
    if (vlak->isVisible())
        wacht->show();
    return wacht;
}

KlikBuitenWacht::KlikBuitenWacht(QString naam, std::function<void()> sluit, QWidget* ouder)
    : QWidget(ouder)
    , m_naam(std::move(naam))
    , m_sluit(std::move(sluit))
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    resize(0, 0);
}

void KlikBuitenWacht::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    if (!m_kijkt) {
        qApp->installEventFilter(this); // app-filter: presses only, no keys
        m_kijkt = true;
    }
}

void KlikBuitenWacht::hideEvent(QHideEvent* e)
{
    QWidget::hideEvent(e);
    if (m_kijkt) {
        qApp->removeEventFilter(this);
        m_kijkt = false;
    }
}

bool KlikBuitenWacht::eventFilter(QObject* object, QEvent* e)
{
    if (e->type() != QEvent::MouseButtonPress && e->type() != QEvent::MouseButtonDblClick)
        return false;
    // The application filter sees a press once for the window and again for
    // each widget it is handed to: the window's turn comes first and once.
    if (!object->isWindowType())
        return false;
    auto* venster = static_cast<QWindow*>(object);
    if (!isVisible() || window()->windowHandle() != venster)
        return false;
    const auto* muis = static_cast<QMouseEvent*>(e);
    if (!QRectF(QPointF(), QSizeF(venster->size())).contains(muis->position()))
        return false;
    const QPointF globaal = muis->globalPosition();
    for (const KlikGebied* gebied : klikGebieden())
        if (gebied->naam() == m_naam && gebied->bevat(venster, globaal))
            return false;
    // sluit may take this watcher down with the form it closes.
    const auto sluit = m_sluit;
    if (sluit)
        sluit();
    return false;
}
