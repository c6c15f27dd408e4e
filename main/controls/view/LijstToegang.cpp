/*
 * Presents painted items to assistive technology as accessible children, numbered before the
 * widget's real child widgets when those are included. Count, lookup and hit test share that
 * numbering, and items come from a callback and stay cached by index. An item reads its name and
 * frame from its source on each call, checking first that it is still valid.
 */
#include "controls/view/LijstToegang.h"

LijstToegang::LijstToegang(QWidget* lijst, Aantal aantal, Maak maak, QAccessible::Role rol, bool metKinderen)
    : QAccessibleWidget(lijst, rol)
    , m_aantal(std::move(aantal))
    , m_maak(std::move(maak))
    , m_metKinderen(metKinderen)
{
}

LijstToegang::~LijstToegang()
{
    // The list registered these items itself, so it also deletes them, through their ids.
    for (QAccessibleInterface* r : std::as_const(m_rijen))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(r));
}

int LijstToegang::childCount() const
{
    return m_aantal() + (m_metKinderen ? QAccessibleWidget::childCount() : 0);
}

QAccessibleInterface* LijstToegang::child(int i) const
{
    const int n = m_aantal();
    if (i < 0 || i >= childCount())
        return nullptr;
    if (i >= n)
        return QAccessibleWidget::child(i - n);
    // Fills the cache in order, so position equals item number: asking first for item 4 makes 0 to
    // 4.
    while (m_rijen.size() <= i) {
        QAccessibleInterface* r = m_maak(int(m_rijen.size()));
        QAccessible::registerAccessibleInterface(r);
        m_rijen.append(r);
    }
    return m_rijen.at(i);
}

int LijstToegang::indexOfChild(const QAccessibleInterface* kind) const
{
    const int eigen = int(m_rijen.indexOf(const_cast<QAccessibleInterface*>(kind)));
    if (eigen >= 0 || !m_metKinderen)
        return eigen;
    const int widget = QAccessibleWidget::indexOfChild(kind);
    // Child widgets follow the painted items: with 3 items, the first widget is number 3.
    return widget < 0 ? -1 : m_aantal() + widget;
}

QAccessibleInterface* LijstToegang::childAt(int x, int y) const
{
    for (int i = 0; i < m_aantal(); ++i)
        if (child(i)->rect().contains(x, y))
            return child(i);
    return m_metKinderen ? QAccessibleWidget::childAt(x, y) : nullptr;
}

QWindow* ItemToegang::window() const
{
    return m_lijst ? m_lijst->window()->windowHandle() : nullptr;
}

QAccessibleInterface* ItemToegang::parent() const
{
    return QAccessible::queryAccessibleInterface(m_lijst.data());
}

QString ItemToegang::text(QAccessible::Text t) const
{
    return t == QAccessible::Name && isValid() ? naam() : QString();
}

QRect ItemToegang::rect() const
{
    if (!isValid())
        return {};
    const QRect r = vak();
    return r.isEmpty() ? QRect() : QRect(m_lijst->mapToGlobal(r.topLeft()), r.size());
}

QAccessible::State TekstItemToegang::state() const
{
    QAccessible::State s;
    s.invalid = !isValid();
    return s;
}

QAccessibleInterface* TekstItemToegang::lijst(QWidget* widget, Bron bron, QAccessible::Role rol)
{
    // Copied before the lambda's capture moves bron, since the order in which arguments are
    // evaluated is not fixed.
    const std::function<int()> aantal = bron.aantal;
    return new LijstToegang(
        widget, aantal, [widget, bron = std::move(bron)](int i) { return new TekstItemToegang(widget, i, bron); }, rol,
        true);
}
