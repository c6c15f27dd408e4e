#include "controls/view/Focushouder.h"

#include "controls/view/Laagstapel.h"
#include "controls/view/Toegang.h"
#include "controls/view/Toetsfilter.h"

#include <QApplication>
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

    // Who opened the layer that comes up: the control last pressed, by mouse or
    // key, where it lies outside the layer; else what has the keyboard.
    QWidget* opener(QWidget* laag) const
    {
        // A control that went with a layer of its own as it was pressed (a
        // question's Save) hands on to that layer's opener.
        QWidget* bediend = m_bediend && m_bediend->isVisible() ? m_bediend.data() : m_bediendOpener.data();
        for (QWidget* w : {bediend, laag->window()->focusWidget()})
            if (w && w != laag && !laag->isAncestorOf(w) && w->window() == laag->window() && w->isVisible())
                return w;
        return nullptr;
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
            }
            break;
        case QEvent::Show:
            if (const auto it = m_lagen.find(o); it != m_lagen.end())
                *it = opener(static_cast<QWidget*>(o));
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
        // The layer it lay in, and who opened that layer.
        QPointer<QWidget> laag;
        QPointer<QWidget> opener;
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
        const bool laagWeg = v.inLaag && (!v.laag || !Laagstapel::isOp(v.laag));
        // A control that still shows, in a layer still up, was let go of on purpose: the keys go to the window.
        if (v.losgelaten && v.focus && v.focus->isVisible() && !laagWeg && !m_lagen.contains(v.focus.data()))
            return;
        const bool goed = nu && nu->isVisible() && !Toegang::modaalOver(nu) && nu != v.toevallig;
        // A layer that closed gives the keyboard back to its opener (the layer's
        // own return tried that first, and what a command placed since stands);
        // an opener that went with a layer of its own (a question's button)
        // hands on to that layer's opener.
        QWidget* opener = laagWeg && !goed ? v.opener.data() : nullptr;
        for (int i = 0; opener && !isStop(opener, venster) && i < 8; ++i)
            opener = laagVan(opener) ? m_lagen.value(laagVan(opener)).data() : nullptr;
        if (opener) {
            geef(opener);
            return;
        }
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
        const QList<QWidget*> stops = stopsIn(boven ? boven : venster);
        if (!stops.isEmpty())
            geef(stops.first());
        else if (boven && boven->focusPolicy() != Qt::NoFocus)
            geef(boven);
    }

    void bediend(QWidget* w)
    {
        m_bediend = w;
        QWidget* laag = w ? laagVan(w) : nullptr;
        m_bediendOpener = laag ? m_lagen.value(laag) : nullptr;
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

} // namespace Focushouder
