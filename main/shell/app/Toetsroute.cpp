#include "shell/app/Toetsroute.h"

#include "shell/app/Venster.h"
#include "state/SchermStaat.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTextEdit>

Toetsroute::Toetsroute(Venster* venster)
    : QObject(venster)
    , m_venster(venster)
{
    qApp->installEventFilter(this);
}

QString Toetsroute::tekens(const QKeyEvent& e)
{
    const int toets = e.key();
    const bool shift = e.modifiers().testFlag(Qt::ShiftModifier);
    // Escape's own procedure asks after Alt itself.
    if (toets == Qt::Key_Escape)
        return QString(QChar(27));
    // No row of the command table lists another modifier: with Alt held a key is
    // none of the screen's (Ctrl+Alt+N is the menu's, not Ctrl+N).
    constexpr Qt::KeyboardModifiers tabel = Qt::ControlModifier | Qt::MetaModifier | Qt::ShiftModifier | Qt::KeypadModifier;
    if (e.modifiers() & ~tabel)
        return {};
    // With Control held the text is a control character; the key code still names the letter.
    if (toets >= Qt::Key_A && toets <= Qt::Key_Z) {
        const QChar letter(toets);
        return QString(shift ? letter : letter.toLower());
    }
    const QString tekst = e.text();
    const bool leesbaar = tekst.size() == 1 && tekst.at(0).isPrint();
    if (leesbaar && !(e.modifiers() & (Qt::ControlModifier | Qt::MetaModifier)))
        return tekst;
    if (toets >= 0x20 && toets <= 0xff) {
        const QChar teken(toets);
        return QString(shift ? teken : teken.toLower());
    }
    return leesbaar ? tekst : QString();
}

bool Toetsroute::isTekstveld(const QWidget* w)
{
    return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QTextEdit*>(w)
        || qobject_cast<const QPlainTextEdit*>(w);
}

bool Toetsroute::isVensterToets(const QKeyEvent& e) const
{
    const QMenuBar* balk = m_venster->menuWidget() ? qobject_cast<QMenuBar*>(m_venster->menuWidget()) : nullptr;
    if (!balk)
        return false;
    const QKeySequence toets(e.keyCombination());
    for (const QAction* actie : balk->findChildren<QAction*>())
        if (actie->property(vensterToets).toBool() && actie->shortcut() == toets)
            return true;
    return false;
}

bool Toetsroute::eventFilter(QObject* doel, QEvent* e)
{
    if (e->type() == QEvent::KeyPress && m_slik) {
        const bool zelfde = static_cast<QKeyEvent*>(e)->keyCombination() == *std::exchange(m_slik, std::nullopt);
        return zelfde;
    }
    // Every widget from the focus up let the key go, so it climbed to the window.
    if (e->type() == QEvent::KeyPress && m_daarna && doel == m_venster) {
        auto* k = static_cast<QKeyEvent*>(e);
        if (k->keyCombination() != *std::exchange(m_daarna, std::nullopt))
            return false;
        SchermStaat* staat = m_venster->natieveStaat();
        if (!m_venster->toontNatief() || !staat
            || !staat->verwerkToets(tekens(*k), false, k->modifiers().testFlag(Qt::ShiftModifier),
                                    isTekstveld(m_venster->focusWidget())))
            return false;
        k->accept();
        return true;
    }
    if (e->type() != QEvent::ShortcutOverride)
        return false;
    auto* k = static_cast<QKeyEvent*>(e);
    // The platform window has the key before the focused widget does. Judged there,
    // it would never reach the filters that go first on the widget (the tour's Escape).
    if (doel->isWindowType())
        return false;
    // The web view's focus object may be no widget at all (its page's own item).
    QWidget* w = qobject_cast<QWidget*>(doel);
    QWidget* ontvanger = w ? w : QApplication::focusWidget();
    if (!ontvanger || ontvanger->window() != m_venster)
        return false;
    // Judged once, where the key arrives: it also climbs past the parents.
    QWidget* eerste = m_venster->focusWidget() ? m_venster->focusWidget() : m_venster;
    if (w && w != eerste)
        return false;

    if (m_venster->webHeeftFocus()) {
        if (isVensterToets(*k))
            return false;
        e->accept();
        return true;
    }

    SchermStaat* staat = m_venster->natieveStaat();
    if (!m_venster->toontNatief() || !staat)
        return false;
    const bool cmd = k->modifiers() & (Qt::ControlModifier | Qt::MetaModifier);
    const bool shift = k->modifiers().testFlag(Qt::ShiftModifier);
    m_daarna.reset();
    // In the drawer, and for Space anywhere (it presses the focused control), the
    // focused widget has the key first; only a key nothing took reaches the screen.
    if (!cmd && k->key() != Qt::Key_Escape
        && (staat->lade().instellingenOpen.ongevolgd() || k->key() == Qt::Key_Space)) {
        m_daarna = k->keyCombination();
        return false;
    }
    if (!staat->verwerkToets(tekens(*k), cmd, shift, isTekstveld(m_venster->focusWidget())))
        return false;
    m_slik = k->keyCombination();
    e->accept();
    return true;
}
