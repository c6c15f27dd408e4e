/*
 * Keeps a set of buttons as a single Tab stop by giving one member Qt::TabFocus and the others
 * Qt::NoFocus. An event filter on the members sees their focus, enabled and visibility changes,
 * and each of these picks the stop anew through werkBij. The same filter turns arrow keys, Home
 * and End into focus moves and Return into a click.
 */
#include "controls/view/PijlGroep.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QWidget>

bool toetsFocus(Qt::FocusReason reden)
{
    return reden == Qt::TabFocusReason || reden == Qt::BacktabFocusReason;
}

PijlGroep::PijlGroep(QWidget* houder)
    : QObject(houder)
{
}

void PijlGroep::zet(const QList<QAbstractButton*>& leden)
{
    // Members deleted since the last call read as null here and are skipped.
    for (const QPointer<QAbstractButton>& k : std::as_const(m_leden))
        if (k)
            k->removeEventFilter(this);
    m_leden.clear();
    for (QAbstractButton* k : leden) {
        m_leden.append(k);
        k->installEventFilter(this);
        // Only one member is a Tab stop, yet each is a control: a press on any
        // of them is a press on that control (what the focus keeper returns to).
        k->setProperty("qnPijlLid", true);
    }
    werkBij();
}

QList<QAbstractButton*> PijlGroep::bereikbaar() const
{
    QList<QAbstractButton*> uit;
    for (const QPointer<QAbstractButton>& k : m_leden)
        if (k && k->isEnabled() && !k->isHidden())
            uit.append(k);
    return uit;
}

// The focused member comes first, then the first checked one, then the first reachable one. With
// three members of which the second is checked and none has the focus, the second becomes the
// stop; with none reachable, all get Qt::NoFocus.
void PijlGroep::werkBij()
{
    const QList<QAbstractButton*> b = bereikbaar();
    QAbstractButton* stop = nullptr;
    for (QAbstractButton* k : b)
        if (k->hasFocus())
            stop = k;
    for (QAbstractButton* k : b)
        if (!stop && k->isChecked())
            stop = k;
    if (!stop && !b.isEmpty())
        stop = b.first();
    for (const QPointer<QAbstractButton>& k : std::as_const(m_leden))
        if (k)
            k->setFocusPolicy(k == stop ? Qt::TabFocus : Qt::NoFocus);
}

bool PijlGroep::eventFilter(QObject* object, QEvent* e)
{
    if (e->type() == QEvent::FocusIn || e->type() == QEvent::EnabledChange || e->type() == QEvent::ShowToParent
        || e->type() == QEvent::HideToParent) {
        werkBij();
        return false;
    }
    if (e->type() != QEvent::KeyPress)
        return false;
    auto* k = static_cast<QKeyEvent*>(e);
    // Shift is not in this mask, so Shift with an arrow still moves the focus.
    if (k->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    auto* knop = static_cast<QAbstractButton*>(object);
    const QList<QAbstractButton*> b = bereikbaar();
    const qsizetype i = b.indexOf(knop);
    if (i < 0)
        return false;
    qsizetype doel = -1;
    switch (k->key()) {
    case Qt::Key_Left:
    case Qt::Key_Up:
        // Adding the size keeps the index from going negative: from 0 among 4 members it gives (0
        // - 1 + 4) % 4 = 3. The size is at least 1, as the button itself was found in the list.
        doel = (i - 1 + b.size()) % b.size();
        break;
    case Qt::Key_Right:
    case Qt::Key_Down:
        doel = (i + 1) % b.size();
        break;
    case Qt::Key_Home:
        doel = 0;
        break;
    case Qt::Key_End:
        doel = b.size() - 1;
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        knop->click();
        return true;
    default:
        return false;
    }
    // setFocus also reaches a member whose policy is Qt::NoFocus, and the Tab reason makes
    // toetsFocus true for it.
    b.at(doel)->setFocus(Qt::TabFocusReason);
    werkBij();
    return true;
}
