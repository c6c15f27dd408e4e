/*
 * Converts between the layout's narrower place and the widget's real width: size hints lose voor
 * and na, while height queries and the final rectangle get them back.
 */
#include "controls/view/UitstekItem.h"

#include <QWidget>

#include <algorithm>

UitstekItem::UitstekItem(QWidget* widget, int voor, int na)
    : QWidgetItem(widget)
    , m_voor(voor)
    , m_na(na)
{
}

QSize UitstekItem::minder(QSize s) const
{
    s.setWidth(std::max(0, s.width() - m_voor - m_na));
    return s;
}

QSize UitstekItem::sizeHint() const
{
    return minder(QWidgetItem::sizeHint());
}

QSize UitstekItem::minimumSize() const
{
    return minder(QWidgetItem::minimumSize());
}

int UitstekItem::heightForWidth(int breedte) const
{
    return QWidgetItem::heightForWidth(breedte + m_voor + m_na);
}

int UitstekItem::minimumHeightForWidth(int breedte) const
{
    return QWidgetItem::minimumHeightForWidth(breedte + m_voor + m_na);
}

void UitstekItem::setGeometry(const QRect& vak)
{
    // Kept unwidened for geometry(). With voor 8 and na 4, left to right, x 20 and width 100
    // become x 12 and width 112.
    m_vak = vak;
    const bool rechtsNaarLinks = widget()->layoutDirection() == Qt::RightToLeft;
    const int links = rechtsNaarLinks ? m_na : m_voor;
    const int rechts = rechtsNaarLinks ? m_voor : m_na;
    QWidgetItem::setGeometry(vak.adjusted(-links, 0, rechts, 0));
}
