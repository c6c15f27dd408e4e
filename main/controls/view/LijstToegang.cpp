#include "controls/view/LijstToegang.h"

LijstToegang::LijstToegang(QWidget* lijst, Aantal aantal, Maak maak)
    : QAccessibleWidget(lijst, QAccessible::List)
    , m_aantal(std::move(aantal))
    , m_maak(std::move(maak))
{
}

LijstToegang::~LijstToegang()
{
    for (QAccessibleInterface* r : std::as_const(m_rijen))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(r));
}

int LijstToegang::childCount() const
{
    return m_aantal();
}

QAccessibleInterface* LijstToegang::child(int i) const
{
    if (i < 0 || i >= childCount())
        return nullptr;
    while (m_rijen.size() <= i) {
        QAccessibleInterface* r = m_maak(int(m_rijen.size()));
        QAccessible::registerAccessibleInterface(r);
        m_rijen.append(r);
    }
    return m_rijen.at(i);
}

int LijstToegang::indexOfChild(const QAccessibleInterface* kind) const
{
    return int(m_rijen.indexOf(const_cast<QAccessibleInterface*>(kind)));
}

QAccessibleInterface* LijstToegang::childAt(int x, int y) const
{
    for (int i = 0; i < childCount(); ++i)
        if (child(i)->rect().contains(x, y))
            return child(i);
    return nullptr;
}
