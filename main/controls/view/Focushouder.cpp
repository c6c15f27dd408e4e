#include "controls/view/Focushouder.h"

#include "controls/view/Laagstapel.h"
#include "controls/view/Toegang.h"
#include "controls/view/Toetsfilter.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFocusEvent>
#include <QEvent>
#include <QHash>
#include <QLineF>
#include <QPointer>
#include <QWidget>

#include <limits>

namespace Focushouder {

namespace {

// Its own event type: a placement runs after the turn's own work at normal
// priority (the field's end, the layer's own return), so it sees what they did.
const QEvent::Type plaatsType = QEvent::Type(QEvent::registerEventType());

bool isStop(const QWidget* w, const QWidget* venster)
{
    return w != venster && (w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && w->isVisible() && !w->focusProxy()
        && w->window() == venster && !Toegang::modaalOver(w);
}

// Where the keyboard can go back to: what had it, where it still shows under no layer.
bool kanTerug(const QWidget* w, const QWidget* venster)
{
    return w && w != venster && w->isEnabled() && w->isVisible() && w->window() == venster && !Toegang::modaalOver(w);
}

// A control only Tab may give the keyboard to: a button, pill, chip, switch or segment.
bool alleenTab(const QWidget* w)
{
    return (w->focusPolicy() & Qt::TabFocus) && !(w->focusPolicy() & Qt::ClickFocus);
}

// The Tab stops inside binnen, in the window's focus order.
QList<QWidget*> stopsIn(QWidget* binnen)
{
    QList<QWidget*> uit;
    QWidget* venster = binnen->window();
    QWidget* w = venster;
    do {
        if (isStop(w, venster) && (binnen == venster || binnen->isAncestorOf(w)))
            uit.append(w);
        w = w->nextInFocusChain();
    } while (w && w != venster);
    return uit;
}

qreal afstand(const QRectF& vak, const QPointF& punt)
{
    const qreal dx = std::max({vak.left() - punt.x(), 0.0, punt.x() - vak.right()});
    const qreal dy = std::max({vak.top() - punt.y(), 0.0, punt.y() - vak.bottom()});
    return dx * dx + dy * dy;
}

// Of the stops, the one that stands where the lost one stood, or the nearest to that spot.
QWidget* opPlek(const QList<QWidget*>& stops, const QRect& plek)
{
    const QPointF midden = QRectF(plek).center();
    QWidget* best = nullptr;
    qreal bestAfstand = std::numeric_limits<qreal>::max();
    for (QWidget* w : stops) {
        QWidget* venster = w->window();
        const QRectF vak(QRectF(w->mapTo(venster, QPoint(0, 0)), QSizeF(w->size())));
        const qreal a = afstand(vak, midden);
        if (a < bestAfstand) {
            best = w;
            bestAfstand = a;
        }
    }
    return best;
}

class Houder;
Houder* s_houder = nullptr;

class Houder : public QObject {
public:
    static Houder& gedeeld()
    {
        static Houder* h = [] {
            auto* houder = new Houder;
            // app-filter: it notes presses, shows and hides to know where the keyboard was; keys come through the key filter
            qApp->installEventFilter(houder);
            Toetsfilter::installeer();
            s_houder = houder;
            QObject::connect(qApp, &QApplication::focusChanged, houder,
                             [houder](QWidget* oud, QWidget* nieuw) { houder->focusVeranderd(oud, nieuw); });
            return houder;
        }();
        return *h;
    }

    // Only once a layer started the keeper.
    static Houder* bestaand() { return s_houder; }

    void toets()
    {
        bediend(QApplication::focusWidget());
        m_getoond.clear();
    }

    void laag(QWidget* laag)
    {
        if (m_lagen.contains(laag))
            return;
        m_lagen.insert(laag, {});
        connect(laag, &QObject::destroyed, this, [this, laag] { m_lagen.remove(laag); });
    }

    // Who opened the layer that comes up: where the keyboard is, outside the
    // layer; else, where it was let go of this turn (a question's button that
    // went as it was pressed), that; else the opener of the layer a control
    // pressed a moment ago lay in.
    QWidget* opener(QWidget* laag) const
    {
        const auto buiten = [laag](QWidget* w) {
            return w && w != laag && !laag->isAncestorOf(w) && w->window() == laag->window() && w->isVisible();
        };
        if (QWidget* f = laag->window()->focusWidget(); buiten(f)) {
            // A click on a control inside a panel that takes clicks (a drawer, a
            // list) left the keyboard on the panel: the control pressed stands for it.
            if (buiten(m_bediend) && f->isAncestorOf(m_bediend) && !(f->focusPolicy() & Qt::TabFocus)
                && rust(f->window()) != f)
                return m_bediend;
            return f;
        }
        if (m_gepland && m_verlies.venster == laag->window()) {
            if (buiten(m_verlies.focus))
                return m_verlies.focus;
            if (m_verlies.inLaag && buiten(m_verlies.opener))
                return m_verlies.opener;
        }
        return buiten(m_bediendOpener) ? m_bediendOpener.data() : nullptr;
    }

    // Where the keyboard goes back to when the layer goes, best first: its
    // opener, then, where that lay in a layer of its own that may go first,
    // that layer's opener, and so on.
    QList<QPointer<QWidget>> terugKeten(QWidget* laag) const
    {
        QList<QPointer<QWidget>> keten;
        for (QWidget* w = opener(laag); w && keten.size() < 8 && !keten.contains(w);) {
            keten.append(w);
            QWidget* l = laagVan(w);
            w = l ? m_lagen.value(l).data() : nullptr;
        }
        return keten;
    }

    // A layer went: the keyboard back to the first of its openers that can take
    // it; else to the layer now on top, or the resting place.
    void geefTerug(QWidget* venster, const QObject* laag)
    {
        for (const QPointer<QWidget>& w : m_terug.value(laag))
            if (kanTerug(w, venster)) {
                geef(w);
                return;
            }
        Toegang::naarBoven(venster);
    }

    // The resting place that shows in venster, under no layer.
    QWidget* rust(const QWidget* venster) const
    {
        for (const QPointer<QWidget>& w : m_rust)
            if (w && w->window() == venster && w->isVisible() && w->isEnabled() && !Toegang::modaalOver(w))
                return w;
        return nullptr;
    }

    void zetRust(QWidget* w)
    {
        m_rust.removeIf([](const QPointer<QWidget>& p) { return !p; });
        if (!m_rust.contains(w))
            m_rust.append(w);
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        // A window minimised or restored hides and shows its widgets by the
        // platform's word: nothing went, and the keyboard stays where it is.
        if (e->spontaneous() && (e->type() == QEvent::Show || e->type() == QEvent::Hide))
            return false;
        switch (e->type()) {
        case QEvent::MouseButtonPress:
            if (o->isWidgetType()) {
                bediend(bedienbaar(static_cast<QWidget*>(o)));
                m_getoond.clear();
                if (e->spontaneous())
                    klikGeweest(static_cast<QWidget*>(o));
            }
            break;
        case QEvent::Polish:
            if (o->isWidgetType())
                alleenDoorTab(static_cast<QWidget*>(o));
            break;
        case QEvent::FocusIn:
            if (o->isWidgetType() && static_cast<QFocusEvent*>(e)->reason() == Qt::ActiveWindowFocusReason)
                geactiveerd(static_cast<QWidget*>(o));
            break;
        case QEvent::Show:
            if (const auto it = m_lagen.find(o); it != m_lagen.end()) {
                *it = opener(static_cast<QWidget*>(o));
                onthoudTerug(o, terugKeten(static_cast<QWidget*>(o)));
            }
            // What the operator's last press brought up may stand in for what had the keyboard.
            if (o->isWidgetType() && (static_cast<QWidget*>(o)->focusPolicy() & Qt::TabFocus)) {
                if (m_getoond.size() >= 64)
                    m_getoond.removeFirst();
                m_getoond.append(static_cast<QWidget*>(o));
            }
            break;
        case QEvent::Hide:
            if (o->isWidgetType())
                verborgen(static_cast<QWidget*>(o));
            break;
        default:
            break;
        }
        return false;
    }

    bool event(QEvent* e) override
    {
        if (e->type() != plaatsType)
            return QObject::event(e);
        m_gepland = false;
        plaats();
        return true;
    }

private:
    struct Verlies {
        QPointer<QWidget> venster;
        QPointer<QWidget> focus;
        // What held the lost widget, innermost first: the first still shown holds its successor.
        QList<QPointer<QWidget>> keten;
        QRect plek;
        // The layer it lay in, who opened that layer, and where the keyboard goes back to when it went.
        QPointer<QWidget> laag;
        QPointer<QWidget> opener;
        QList<QPointer<QWidget>> terug;
        bool inLaag = false;
        // Let go without hiding: a deleted widget, or one the program took the keyboard from on purpose.
        bool losgelaten = false;
        // A widget that takes no focus, handed it by accident: no place for the keyboard.
        QPointer<QWidget> toevallig;
    };

    // The control a press went to: the press's widget or what holds it, where
    // it takes the keys; a member of an arrow group is one though only the
    // group's chosen member is a Tab stop (else the press would name the panel round it).
    static QWidget* bedienbaar(QWidget* w)
    {
        for (QWidget* a = w; a && !a->isWindow(); a = a->parentWidget())
            if (((a->focusPolicy() & Qt::TabFocus) || a->property("qnPijlLid").toBool()) && !a->focusProxy())
                return a;
        return nullptr;
    }

    void verborgen(QWidget* w)
    {
        if (w->isWindow() || m_bezig)
            return;
        QWidget* venster = w->window();
        QWidget* focus = venster->focusWidget();
        if (!focus || (focus != w && !w->isAncestorOf(focus)) || !venster->isVisible())
            return;
        verloren(focus, w);
        // Before Qt hands the keyboard to whatever follows in the chain (a layer's Close).
        m_bezig = true;
        focus->clearFocus();
        m_bezig = false;
    }

    void focusVeranderd(QWidget* oud, QWidget* nieuw)
    {
        if (m_bezig)
            return;
        // Handed from nothing to a widget that takes none (a stacked layout
        // gives it to the page it shows): placed from there, as if lost.
        if (!oud && nieuw && nieuw->focusPolicy() == Qt::NoFocus && !nieuw->isWindow() && !m_lagen.contains(nieuw)) {
            verloren(nieuw, nieuw);
            m_verlies.toevallig = nieuw;
            return;
        }
        if (!oud || nieuw || oud->isWindow())
            return;
        // The keyboard went nowhere: its widget is being deleted, or let go.
        QWidget* venster = oud->window();
        if (venster && venster->isVisible() && !venster->focusWidget()) {
            verloren(oud, oud);
            m_verlies.losgelaten = true;
        }
    }

    void verloren(QWidget* focus, QWidget* weg)
    {
        QWidget* venster = focus->window();
        Verlies v;
        v.venster = venster;
        v.focus = focus;
        v.plek = QRect(focus->mapTo(venster, QPoint(0, 0)), focus->size());
        for (QWidget* a = weg; a && a != venster; a = a->parentWidget()) {
            v.keten.append(a);
            if (!v.inLaag && m_lagen.contains(a)) {
                v.inLaag = true;
                v.laag = a;
                v.opener = m_lagen.value(a);
                v.terug = m_terug.value(a);
            }
        }
        // A later loss in the same turn (a row deleted after its field hid) keeps the first spot.
        if (!m_gepland || !m_verlies.venster) {
            m_verlies = v;
            m_gepland = true;
            QCoreApplication::postEvent(this, new QEvent(plaatsType), Qt::LowEventPriority);
        }
    }

    // Where the keyboard goes now; what someone else gave it meanwhile stands.
    void plaats()
    {
        const Verlies v = std::exchange(m_verlies, {});
        const QList<QPointer<QWidget>> getoond = m_getoond;
        // Spots are compared as the layouts now stand.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QWidget* venster = v.venster;
        if (!venster || !venster->isVisible())
            return;
        QWidget* nu = venster->focusWidget();
        // A layer deleted since counts as closed.
        const bool laagWeg = v.inLaag && !nogOp(v.laag);
        // A control that still shows, in a layer still up, was let go of on purpose: the keys go to the window.
        if (v.losgelaten && v.focus && v.focus->isVisible() && !laagWeg && !m_lagen.contains(v.focus.data()))
            return;
        const bool goed = nu && nu->isVisible() && !Toegang::modaalOver(nu) && nu != v.toevallig;
        // A layer that closed gives the keyboard back to its opener (the layer's
        // own return tried that first, and what a command placed since stands);
        // an opener that went with a layer of its own (a question's button)
        // hands on to that layer's opener.
        if (laagWeg && !goed && geefAanOpener(v, venster))
            return;
        if (goed)
            return;
        // What still shows of the lost widget's surroundings, within its layer while that is up.
        for (const QPointer<QWidget>& a : v.keten) {
            if (!a || !a->isVisible() || Toegang::modaalOver(a))
                continue;
            if (laagWeg && v.laag && (a == v.laag || v.laag->isAncestorOf(a)))
                continue;
            // A control shown in its stead (Resume for Pause, the name button for its field).
            QList<QWidget*> nieuw;
            for (const QPointer<QWidget>& n : getoond)
                if (n && n != v.focus && a->isAncestorOf(n) && isStop(n, venster))
                    nieuw.append(n);
            if (QWidget* doel = opPlek(nieuw.isEmpty() ? stopsIn(a) : nieuw, v.plek)) {
                geef(doel);
                return;
            }
            if (a == v.laag)
                break;
        }
        QWidget* boven = Laagstapel::boven(venster);
        if (!boven && naarRust(venster))
            return;
        const QList<QWidget*> stops = stopsIn(boven ? boven : venster);
        if (!stops.isEmpty())
            geef(stops.first());
        else if (boven && boven->focusPolicy() != Qt::NoFocus)
            geef(boven);
    }

    // A layer that went gives the keyboard back where it was when it came up.
    bool geefAanOpener(const Verlies& v, QWidget* venster)
    {
        for (const QPointer<QWidget>& w : v.terug)
            if (kanTerug(w, venster)) {
                geef(w);
                return true;
            }
        return !Laagstapel::boven(venster) && naarRust(venster);
    }

    void onthoudTerug(const QObject* laag, QList<QPointer<QWidget>> keten)
    {
        // Layers made and gone over a long show: only the latest are kept.
        if (!m_terug.contains(laag)) {
            m_terugVolgorde.append(laag);
            while (m_terugVolgorde.size() > 64)
                m_terug.remove(m_terugVolgorde.takeFirst());
        }
        m_terug.insert(laag, std::move(keten));
    }

public:
    bool naarRust(QWidget* venster)
    {
        QWidget* r = rust(venster);
        if (!r)
            return false;
        if (venster->focusWidget() != r || !r->hasFocus())
            r->setFocus(Qt::OtherFocusReason);
        return true;
    }

private:
    // Buttons, pills, chips, switches and segments take the keyboard by Tab
    // only, on the screen the stack lies over: a click leaves it where it was.
    static void alleenDoorTab(QWidget* w)
    {
        if (qobject_cast<QAbstractButton*>(w) && (w->focusPolicy() & Qt::ClickFocus))
            w->setFocusPolicy(Qt::FocusPolicy(w->focusPolicy() & ~Qt::ClickFocus));
    }

    // A click on the screen that left the keyboard on a control only Tab gives
    // it to, or on nothing, puts it on the resting place: a stray Space then
    // presses no button. In a layer the layer's own rules hold.
    void klikGeweest(QWidget* w)
    {
        QWidget* venster = w->window();
        if (laagVan(w) || !rust(venster))
            return;
        QWidget* f = venster->focusWidget();
        if (f && (!alleenTab(f) || laagVan(f)))
            return;
        naarRust(venster);
    }

    // The window coming to the front hands the keyboard to no control only Tab gives it to.
    void geactiveerd(QWidget* w)
    {
        if (!alleenTab(w) || laagVan(w) || !rust(w->window()))
            return;
        QPointer<QWidget> venster(w->window());
        QMetaObject::invokeMethod(
            this,
            [this, venster] {
                if (venster && venster->focusWidget() && alleenTab(venster->focusWidget())
                    && !laagVan(venster->focusWidget()))
                    naarRust(venster);
            },
            Qt::QueuedConnection);
    }

    void bediend(QWidget* w)
    {
        m_bediend = w;
        QWidget* laag = w ? laagVan(w) : nullptr;
        m_bediendOpener = laag ? m_lagen.value(laag) : nullptr;
    }

    // A layer of the stack while it is up; a part that returns the keyboard while it shows.
    static bool nogOp(const QWidget* laag)
    {
        return laag && laag->isVisible() && (!Laagstapel::alle().contains(const_cast<QWidget*>(laag)) || Laagstapel::isOp(laag));
    }

    QWidget* laagVan(QWidget* w) const
    {
        for (QWidget* a = w; a && !a->isWindow(); a = a->parentWidget())
            if (m_lagen.contains(a))
                return a;
        return nullptr;
    }

    void geef(QWidget* doel)
    {
        // A stop only the keys reach shows its ring.
        doel->setFocus((doel->focusPolicy() & Qt::ClickFocus) ? Qt::OtherFocusReason : Qt::TabFocusReason);
    }

    QHash<const QObject*, QPointer<QWidget>> m_lagen;
    // Per layer (and part that returns the keyboard) as it last came up: where the keyboard goes back to.
    QHash<const QObject*, QList<QPointer<QWidget>>> m_terug;
    QList<const QObject*> m_terugVolgorde;
    QList<QPointer<QWidget>> m_rust;
    QPointer<QWidget> m_bediend;
    // Who opened the layer m_bediend lies in, as it was pressed.
    QPointer<QWidget> m_bediendOpener;
    Verlies m_verlies;
    QList<QPointer<QWidget>> m_getoond;
    bool m_gepland = false;
    bool m_bezig = false;
};

} // namespace

void laag(QWidget* laag)
{
    Houder::gedeeld().laag(laag);
}

QWidget* opener(QWidget* laag)
{
    return Houder::gedeeld().opener(laag);
}

void toetsGedrukt()
{
    if (Houder* h = Houder::bestaand())
        h->toets();
}

void zetRustplek(QWidget* w)
{
    Houder::gedeeld().zetRust(w);
}

QWidget* rustplek(const QWidget* venster)
{
    Houder* h = Houder::bestaand();
    return h && venster ? h->rust(venster->window()) : nullptr;
}

bool isRustplek(const QWidget* w)
{
    return w && rustplek(w->window()) == w;
}

bool naarRust(QWidget* venster)
{
    Houder* h = Houder::bestaand();
    return h && venster && h->naarRust(venster->window());
}

void keertTerug(QWidget* w)
{
    Houder::gedeeld().laag(w);
}

void geefTerug(QWidget* venster, const QObject* laag)
{
    if (Houder* h = Houder::bestaand())
        h->geefTerug(venster, laag);
}

} // namespace Focushouder
