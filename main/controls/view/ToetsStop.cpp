#include "controls/view/ToetsStop.h"

#include "controls/view/KitTekenen.h"
#include "controls/view/PijlGroep.h"
#include "platform/EigenWidget.h"

#include <QAbstractButton>
#include <QFocusEvent>
#include <QHash>
#include <QKeyEvent>
#include <QPainter>
#include <QWidget>

ToetsStop::ToetsStop(QAbstractButton* knop, RingBron ring, Spatie spatie)
    : ToetsStop(knop, [knop] { knop->click(); }, std::move(ring))
{
    m_spatie = spatie;
}

ToetsStop::ToetsStop(QWidget* widget, std::function<void()> druk, RingBron ring)
    : QObject(widget)
    , m_widget(widget)
    , m_druk(std::move(druk))
    , m_ring(std::move(ring))
{
    widget->setFocusPolicy(Qt::TabFocus);
    widget->installEventFilter(this);
}

void ToetsStop::zetVolgorde(const QList<QWidget*>& reeks)
{
    if (reeks.isEmpty() || !reeks.first())
        return;
    QWidget* venster = reeks.first()->window();
    // Each widget and what takes the focus inside it, in the order the chain has
    // them now. Qt leaves a widget that takes no focus, or hands it on, where it is.
    // One walk of the chain, each stop going to every listed widget it lies in: a
    // walk per widget made a long list (thousands of rows) cost its square.
    QHash<const QWidget*, QList<QWidget*>> binnen;
    binnen.reserve(reeks.size());
    for (QWidget* w : reeks)
        if (w && w->window() == venster)
            binnen.insert(w, {});
    QWidget* n = venster;
    do {
        if (n->focusPolicy() != Qt::NoFocus && !n->focusProxy())
            for (QWidget* a = n; a; a = a->isWindow() ? nullptr : a->parentWidget())
                if (const auto it = binnen.find(a); it != binnen.end())
                    it->append(n);
        n = n->nextInFocusChain();
    } while (n && n != venster);
    QList<QWidget*> keten;
    for (QWidget* w : reeks)
        if (const auto it = binnen.constFind(w); it != binnen.cend())
            keten.append(*it);
    for (qsizetype i = 1; i < keten.size(); ++i)
        if (keten.at(i - 1) != keten.at(i) && keten.at(i - 1)->nextInFocusChain() != keten.at(i))
            QWidget::setTabOrder(keten.at(i - 1), keten.at(i));
}

bool ToetsStop::toont() const
{
    return m_toets && m_widget->hasFocus();
}

bool ToetsStop::eventFilter(QObject* object, QEvent* e)
{
    // A widget being destroyed loses its focus on the way out: nothing to show.
    if (object != m_widget || wordtAfgebroken(m_widget))
        return false;
    switch (e->type()) {
    case QEvent::FocusIn:
        m_toets = toetsFocus(static_cast<QFocusEvent*>(e)->reason());
        m_widget->update();
        return false;
    case QEvent::FocusOut:
        m_toets = false;
        m_widget->update();
        return false;
    case QEvent::KeyPress: {
        const auto* k = static_cast<QKeyEvent*>(e);
        if (k->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
            return false;
        const bool spatie = k->key() == Qt::Key_Space;
        if (!spatie && k->key() != Qt::Key_Return && k->key() != Qt::Key_Enter)
            return false;
        // Keys are the keyboard's: from here on the ring shows.
        m_toets = true;
        if (spatie && m_spatie == Spatie::knop)
            return false;
        if (!k->isAutoRepeat() && m_widget->isEnabled() && m_druk)
            m_druk();
        return true;
    }
    case QEvent::Paint: {
        if (!toont())
            return false;
        // The control paints first; the ring goes over it.
        static_cast<QObject*>(m_widget)->event(e);
        const std::optional<Ring> ring = m_ring ? m_ring() : Ring{QRectF(m_widget->rect()), 6};
        if (!ring)
            return true;
        const Ring& r = *ring;
        QPainter p(m_widget);
        if (r.kleur.isValid())
            KitTekenen::focusRing(p, r.vak, r.straal, r.kleur);
        else
            KitTekenen::focusRing(p, r.vak, r.straal);
        return true;
    }
    default:
        return false;
    }
}
