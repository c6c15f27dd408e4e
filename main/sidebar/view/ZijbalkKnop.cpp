#include "sidebar/view/ZijbalkKnop.h"

#include <QEnterEvent>
#include <QMouseEvent>

#include <utility>

ZijbalkKnop::ZijbalkKnop(QWidget* ouder)
    : QWidget(ouder)
{
    setAttribute(Qt::WA_Hover);
    setAccessibleDescription(QStringLiteral("button"));
}

void ZijbalkKnop::zetZweeft(bool zweeft)
{
    if (zweeft == m_zweeft)
        return;
    m_zweeft = zweeft;
    zweefGewijzigd();
}

void ZijbalkKnop::enterEvent(QEnterEvent* e)
{
    QWidget::enterEvent(e);
    zetZweeft(true);
}

void ZijbalkKnop::leaveEvent(QEvent* e)
{
    QWidget::leaveEvent(e);
    zetZweeft(false);
}

void ZijbalkKnop::mousePressEvent(QMouseEvent* e)
{
    m_druk = e->button() == Qt::LeftButton;
}

void ZijbalkKnop::mouseReleaseEvent(QMouseEvent* e)
{
    if (std::exchange(m_druk, false) && kanDrukken() && rect().contains(e->position().toPoint()))
        if (const auto a = actie)
            a();
}
