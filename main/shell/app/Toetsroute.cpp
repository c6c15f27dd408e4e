#include "shell/app/Toetsroute.h"

#include "controls/view/Laagstapel.h"
#include "controls/view/Tekstveld.h"
#include "controls/view/Toetsfilter.h"
#include "screen/model/OpdrachtTabel.h"
#include "screen/view/Hoofdscherm.h"
#include "shell/app/Venster.h"
#include "state/SchermStaat.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenuBar>

Toetsroute::Toetsroute(Venster* venster)
    : QObject(venster)
    , m_venster(venster)
{
    Toetsfilter::zetRoute(this, [this](QObject* doel, QEvent* e) { return route(doel, e); });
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

bool Toetsroute::route(QObject* doel, QEvent* e)
{
    // The text a field had as the keyboard came to it: what Escape puts back.
    if (e->type() == QEvent::FocusIn) {
        m_geeindigd = nullptr;
        if (auto* veld = qobject_cast<QLineEdit*>(doel); veld && veld->window() == m_venster) {
            m_veld = veld;
            m_veldBegin = veld->text();
        }
        return false;
    }
    if (e->type() == QEvent::KeyPress && m_slik) {
        const bool zelfde = static_cast<QKeyEvent*>(e)->keyCombination() == *std::exchange(m_slik, std::nullopt);
        return zelfde;
    }
    if (e->type() == QEvent::KeyPress && m_onderweg) {
        auto* k = static_cast<QKeyEvent*>(e);
        auto* w = qobject_cast<QWidget*>(doel);
        if (!w || w->window() != m_venster)
            return false;
        if (k->keyCombination() != m_onderweg->toets) {
            m_onderweg.reset();
            return false;
        }
        return naWidgets(w, k);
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
    QWidget* focus = m_venster->focusWidget();
    QWidget* eerste = focus ? focus : m_venster;
    if (w && w != eerste)
        return false;

    if (m_venster->webHeeftFocus()) {
        if (isVensterToets(*k))
            return false;
        e->accept();
        return true;
    }

    SchermStaat* staat = m_venster->natieveStaat();
    QWidget* scherm = m_venster->hoofdscherm();
    if (!m_venster->toontNatief() || !staat || !scherm)
        return false;
    const bool cmd = k->modifiers() & (Qt::ControlModifier | Qt::MetaModifier);
    m_onderweg.reset();
    // The top layer's own keys come first, wherever the keyboard is (the tour's steps).
    if (QWidget* boven = Laagstapel::boven(scherm); boven && Laagstapel::toets(boven, k->keyCombination())) {
        m_slik = k->keyCombination();
        e->accept();
        return true;
    }
    // A Command key of the table is the screen's before the focused widget's, or
    // the menu's shortcut would take it; a layer that keeps it keeps it from both.
    if (cmd && k->key() != Qt::Key_Escape) {
        const OpdrachtRij* rij = OpdrachtTabel::bijToets(k->keyCombination());
        if (!rij)
            return false;
        if (Laagstapel::laatDoor(scherm, QString::fromLatin1(rij->id))
            && !staat->verwerkToets(k->keyCombination(), isTekstveld(focus)))
            return false;
        m_slik = k->keyCombination();
        e->accept();
        return true;
    }
    // Every other key goes to the focused widget first, and on up through its layer.
    QWidget* laag = Laagstapel::boven(scherm);
    // A field whose edit Escape ended keeps the keyboard; the next Escape is its layer's.
    const bool escape = k->key() == Qt::Key_Escape;
    const bool geeindigd = escape && focus && focus == m_geeindigd;
    if (!escape || focus != m_geeindigd)
        m_geeindigd = nullptr;
    m_onderweg = Onderweg{k->keyCombination(), laag, isTekstveld(focus) && !geeindigd ? focus : nullptr,
                          laag && focus && (focus == laag || laag->isAncestorOf(focus))};
    return false;
}

bool Toetsroute::naWidgets(QWidget* doel, QKeyEvent* k)
{
    const Onderweg& o = *m_onderweg;
    const bool escape = k->key() == Qt::Key_Escape;
    // Escape a text field of a layer left ends its edit: only the next one reaches the layer.
    if (escape && o.veld && doel != o.veld && o.laag) {
        const Onderweg weg = *std::exchange(m_onderweg, std::nullopt);
        eindigBewerking(weg.veld, weg.laag);
        k->accept();
        return true;
    }
    // The widgets from the focus up to the layer, the layer too, have it first.
    if (o.laag ? doel == o.laag || o.laag->isAncestorOf(doel) : doel != m_venster)
        return false;
    const Onderweg weg = *std::exchange(m_onderweg, std::nullopt);
    if (weg.laag) {
        // No widget of the layer had the focus: the layer gets the key itself.
        if (!weg.inLaag) {
            QKeyEvent kopie(k->type(), k->key(), k->modifiers(), k->text(), k->isAutoRepeat(), ushort(k->count()));
            kopie.ignore();
            static_cast<QObject*>(weg.laag.data())->event(&kopie);
            if (kopie.isAccepted()) {
                k->accept();
                return true;
            }
        }
        // Nothing under the top layer gets Escape: it closes that one layer, or nothing.
        if (escape) {
            Laagstapel::escape(weg.laag);
            k->accept();
            return true;
        }
        // A layer that keeps the screen's keys, or this command, keeps this one.
        const OpdrachtRij* rij = OpdrachtTabel::bijToets(k->keyCombination());
        if (!Laagstapel::laatDoor(m_venster->hoofdscherm(), rij ? QString::fromLatin1(rij->id) : QString())) {
            k->accept();
            return true;
        }
    }
    if (!naarScherm(*k))
        return false;
    k->accept();
    return true;
}

bool Toetsroute::naarScherm(const QKeyEvent& k)
{
    SchermStaat* staat = m_venster->natieveStaat();
    if (!m_venster->toontNatief() || !staat)
        return false;
    return staat->verwerkToets(k.keyCombination(), isTekstveld(m_venster->focusWidget()));
}

void Toetsroute::eindigBewerking(QWidget* veld, QWidget* laag)
{
    // Put back as if typed, so that whoever holds the field's text hears it.
    if (auto* regel = qobject_cast<QLineEdit*>(veld); regel && regel == m_veld && regel->text() != m_veldBegin) {
        regel->setText(m_veldBegin);
        Q_EMIT regel->textEdited(m_veldBegin);
    }
    // A field of the layer keeps the keyboard (a bare layer would send the next
    // Tab to its Close); one the layer covers loses it to the layer, or to none.
    if (laag->isAncestorOf(veld))
        m_geeindigd = veld;
    else if (laag->focusPolicy() != Qt::NoFocus)
        laag->setFocus(Qt::OtherFocusReason);
    else
        veld->clearFocus();
}
