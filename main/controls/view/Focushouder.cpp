#include "controls/view/Focushouder.h"

#include "controls/view/Laagstapel.h"
#include "controls/view/Toegang.h"
#include "controls/view/Toetsfilter.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAccessible>
#include <QApplication>
#include <QFocusEvent>
#include <QMouseEvent>
#include <QEvent>
#include <QHash>
#include <QPointer>
#include <QVariant>
#include <QWidget>

#include <algorithm>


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

const char* const rijLijstNaam = "qnRijLijst";
const char* const rijPlekNaam = "qnRijPlek";

// The innermost row of a keyed list that holds w, w itself included.
QWidget* lijstRijVan(QWidget* w, const QWidget* venster)
{
    for (QWidget* a = w; a && a != venster; a = a->parentWidget())
        if (a->property(rijLijstNaam).isValid())
            return a;
    return nullptr;
}

// Whether w may hold the keyboard though no Tab stop: named on the bus, and
// no bare container (a row of a list, read as its item).
bool draagtNaam(QWidget* w)
{
    QAccessibleInterface* i = QAccessible::queryAccessibleInterface(w);
    return i && !i->text(QAccessible::Name).trimmed().isEmpty() && !isKaal(w);
}

// Where a control stood in the structure: its row of a keyed list (the list,
// the row's parent and its place there), what held it, and the stops round it
// in the focus chain, those after it and those before it, nearest first.
struct Plek {
    QPointer<QWidget> focus;
    QList<QPointer<QWidget>> keten;
    QPointer<QWidget> rij;
    QPointer<QWidget> rijOuder;
    QVariant lijst;
    qlonglong rijPlek = 0;
    QList<QPointer<QWidget>> na;
    QList<QPointer<QWidget>> voor;
};

Plek noteerPlek(QWidget* focus, QWidget* weg)
{
    Plek p;
    QWidget* venster = focus->window();
    p.focus = focus;
    for (QWidget* a = weg; a && a != venster; a = a->parentWidget())
        p.keten.append(a);
    if (QWidget* rij = lijstRijVan(focus, venster)) {
        p.rij = rij;
        p.rijOuder = rij->parentWidget();
        p.lijst = rij->property(rijLijstNaam);
        p.rijPlek = rij->property(rijPlekNaam).toLongLong();
    }
    bool voorbij = false;
    QWidget* w = venster;
    do {
        if (w == focus)
            voorbij = true;
        else if (isStop(w, venster))
            (voorbij ? p.na : p.voor).append(w);
        w = w->nextInFocusChain();
    } while (w && w != venster);
    std::reverse(p.voor.begin(), p.voor.end());
    return p;
}

// The row of the list that now stands in the place of p's row: the first at
// or after its place, else the last before it.
QWidget* rijOpPlek(const Plek& p)
{
    QWidget* na = nullptr;
    QWidget* voor = nullptr;
    qlonglong naPlek = 0;
    qlonglong voorPlek = 0;
    for (QObject* o : p.rijOuder->children()) {
        auto* rij = qobject_cast<QWidget*>(o);
        if (!rij || rij == p.rij || !rij->isVisible() || Toegang::modaalOver(rij)
            || rij->property(rijLijstNaam) != p.lijst)
            continue;
        const qlonglong plek = rij->property(rijPlekNaam).toLongLong();
        if (plek >= p.rijPlek && (!na || plek < naPlek)) {
            na = rij;
            naPlek = plek;
        } else if (plek < p.rijPlek && (!voor || plek > voorPlek)) {
            voor = rij;
            voorPlek = plek;
        }
    }
    return na ? na : voor;
}

// Where the keyboard goes in a row that came to stand in another's place: the
// row itself where it can hold it, so a second press acts on nothing of
// another row; else its first control.
QWidget* inRij(QWidget* rij)
{
    QWidget* venster = rij->window();
    if (isStop(rij, venster) || draagtNaam(rij))
        return rij;
    for (QWidget* w = rij->nextInFocusChain(); w && w != rij; w = w->nextInFocusChain())
        if (rij->isAncestorOf(w) && isStop(w, venster))
            return w;
    return nullptr;
}

// The control that stands in the place p describes, found by structure, never
// by where things stand on screen: one shown in its stead; in the same row the
// next control, else the one before, else the row itself; after the row went,
// the row now in its place in its list (the next, else the one before), else
// the list; else the next stop round it in the chain, else the one before.
// Nothing inside dicht (a layer that closed), and nothing beyond binnen (the
// layer it lay in while that is up).
QWidget* opStructuur(const Plek& p, QWidget* venster, const QList<QPointer<QWidget>>& getoond, const QWidget* dicht,
                     const QWidget* binnen)
{
    const auto open = [&](const QWidget* a) {
        return a && a->isVisible() && a->window() == venster && !Toegang::modaalOver(a)
            && !(dicht && (a == dicht || dicht->isAncestorOf(a)));
    };
    const auto stopIn = [&](const QList<QPointer<QWidget>>& stops, const QWidget* in) -> QWidget* {
        for (const QPointer<QWidget>& w : stops)
            if (w && in->isAncestorOf(w) && isStop(w, venster) && open(w))
                return w;
        return nullptr;
    };
    // A control shown in its stead (Resume for Pause, the name button for its field).
    // After its row went, only a row of the same list stands in for it: what the
    // list's change showed round it (a rail's fixed item) is no part of the row.
    const bool rijWeg = p.lijst.isValid() && !open(p.rij);
    const auto vanLijst = [&](QWidget* n) {
        const QWidget* r = lijstRijVan(n, venster);
        return r && r->property(rijLijstNaam) == p.lijst;
    };
    for (const QPointer<QWidget>& a : p.keten) {
        if (!open(a))
            continue;
        for (const QPointer<QWidget>& n : getoond)
            if (n && n != p.focus && a->isAncestorOf(n) && isStop(n, venster) && open(n) && (!rijWeg || vanLijst(n)))
                return n;
        break;
    }
    if (p.rij && open(p.rij) && p.rij != p.focus) {
        if (QWidget* w = stopIn(p.na, p.rij))
            return w;
        if (QWidget* w = stopIn(p.voor, p.rij))
            return w;
        if (draagtNaam(p.rij))
            return p.rij;
    } else if (p.lijst.isValid() && open(p.rijOuder)) {
        // The row went (and may be deleted by now).
        if (QWidget* rij = rijOpPlek(p); rij && open(rij))
            if (QWidget* doel = inRij(rij))
                return doel;
        for (QWidget* a = p.rijOuder; a && a != venster && a != binnen; a = a->parentWidget())
            if (open(a) && (isStop(a, venster) || draagtNaam(a)))
                return a;
    }
    for (const QPointer<QWidget>& a : p.keten) {
        if (!open(a))
            continue;
        if (QWidget* w = stopIn(p.na, a))
            return w;
        if (QWidget* w = stopIn(p.voor, a))
            return w;
        if (a == binnen)
            break;
    }
    return nullptr;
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
        connect(laag, &QObject::destroyed, this, [this, laag] {
            m_lagen.remove(laag);
            m_openerPlekken.remove(laag);
        });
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
            // A click Qt handed to a bare panel left the keyboard where it was
            // (the keeper puts it back once the press has had its turn).
            if (f == m_klik.houder && m_klik.terug() && buiten(m_klik.was))
                return m_klik.was;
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
                // The press goes on to the parents of what ignores it: the widget clicked is the first.
                if (m_klik.wacht) {
                    m_klik.geklikt = static_cast<QWidget*>(o);
                    m_klik.wacht = false;
                }
                bediend(bedienbaar(static_cast<QWidget*>(o)));
                m_getoond.clear();
                if (e->spontaneous()) {
                    gedrukt(static_cast<QWidget*>(o), static_cast<QMouseEvent*>(e)->timestamp());
                    klikGeweest(static_cast<QWidget*>(o));
                }
            }
            break;
        case QEvent::MouseButtonRelease:
            if (o->isWidgetType() && e->spontaneous())
                klikBeurt();
            break;
        case QEvent::Polish:
            if (o->isWidgetType())
                alleenDoorTab(static_cast<QWidget*>(o));
            break;
        case QEvent::FocusIn:
            if (o->isWidgetType() && static_cast<QFocusEvent*>(e)->reason() == Qt::ActiveWindowFocusReason)
                geactiveerd(static_cast<QWidget*>(o));
            else if (o->isWidgetType() && static_cast<QFocusEvent*>(e)->reason() == Qt::MouseFocusReason)
                opHouder(static_cast<QWidget*>(o));
            break;
        case QEvent::Show:
            if (const auto it = m_lagen.find(o); it != m_lagen.end()) {
                *it = opener(static_cast<QWidget*>(o));
                onthoudTerug(o, terugKeten(static_cast<QWidget*>(o)));
                // Where it stood, for when the layer's answer takes it away (a row deleted).
                m_openerPlekken.insert(o, *it ? noteerPlek(*it, *it) : Plek{});
            }
            if (o == m_uitgezet)
                weerAan();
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
        case QEvent::EnabledChange:
            if (o == m_uitgezet)
                weerAan();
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
    // A click whose keyboard Qt handed to a widget round what was pressed: that
    // widget, where the keyboard was, and the widget the press went to first,
    // which comes just after the hand-over, in the same turn.
    struct Klik {
        QPointer<QWidget> houder;
        QPointer<QWidget> was;
        // A bare panel or a layer; else a named list that takes clicks.
        bool kaal = false;
        QPointer<QWidget> geklikt;
        bool wacht = false;

        // Whether the keyboard goes back to where it was: from a bare panel, and
        // from a named list only where a button in one of its rows was pressed.
        bool terug() const
        {
            return kaal || (geklikt && houder && geklikt != houder && houder->isAncestorOf(geklikt) && alleenTab(geklikt));
        }
    };

    struct Verlies {
        QPointer<QWidget> venster;
        QPointer<QWidget> focus;
        // Where it stood: what held it, innermost first, its row and the stops round it.
        Plek plek;
        // The layer it lay in, who opened that layer, and where the keyboard goes back to when it went.
        QPointer<QWidget> laag;
        QPointer<QWidget> opener;
        QList<QPointer<QWidget>> terug;
        bool inLaag = false;
        // Let go without hiding: a deleted widget, or one the program took the keyboard from on purpose.
        bool losgelaten = false;
        // A widget that takes no focus, handed it by accident: no place for the keyboard.
        QPointer<QWidget> toevallig;
        // Disabled while it had the keyboard, which Qt handed on to the next stop.
        QPointer<QWidget> uitgezet;
        // Where the layer's opener stood as the layer came up.
        Plek openerPlek;
        // Lost in a click's own turn (a field the button pressed folds away): what was pressed.
        QPointer<QWidget> gedrukt;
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
        m_laatste = nieuw;
        if (m_bezig)
            return;
        // Handed from nothing to a widget that takes none (a stacked layout
        // gives it to the page it shows): placed from there, as if lost.
        if (!oud && nieuw && nieuw->focusPolicy() == Qt::NoFocus && !nieuw->isWindow() && !m_lagen.contains(nieuw)) {
            verloren(nieuw, nieuw);
            m_verlies.toevallig = nieuw;
            return;
        }
        // Qt hands the keyboard of a control turned disabled to the next stop (a
        // layer's Close): it is placed by structure instead, and given back as
        // soon as the control can be pressed again.
        if (oud && nieuw && !oud->isWindow() && !oud->isEnabled() && oud->isVisible()
            && oud->window() == nieuw->window()) {
            m_uitgezet = oud;
            m_uitgezetNaar = nieuw;
            verloren(oud, oud);
            m_verlies.uitgezet = oud;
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
        v.plek = noteerPlek(focus, weg);
        if (m_klikBeurt)
            v.gedrukt = m_gedrukt;
        for (const QPointer<QWidget>& a : std::as_const(v.plek.keten))
            if (m_lagen.contains(a)) {
                v.inLaag = true;
                v.laag = a;
                v.opener = m_lagen.value(a);
                v.openerPlek = m_openerPlekken.value(a);
                v.terug = m_terug.value(a);
                break;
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
        // The lists as they now stand.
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
        const bool goed = nu && nu->isVisible() && !Toegang::modaalOver(nu) && nu != v.toevallig
            && !(v.uitgezet && nu == m_uitgezetNaar);
        // A layer that closed gives the keyboard back to its opener (the layer's
        // own return tried that first, and what a command placed since stands);
        // an opener that went with a layer of its own (a question's button)
        // hands on to that layer's opener.
        if (laagWeg && !goed && geefAanOpener(v, venster))
            return;
        if (goed)
            return;
        if (QWidget* doel = opStructuur(v.plek, venster, getoond, laagWeg ? v.laag.data() : nullptr,
                                        laagWeg ? nullptr : v.laag.data())) {
            // A click never puts the keyboard on a button: what it took away is
            // placed as the click itself places it, whether press and release came
            // in one turn (the keeper placed it after the press) or the release later.
            if (QWidget* houder = v.gedrukt && alleenTab(doel) ? klikHouder(v.gedrukt) : nullptr;
                houder && !houder->isWindow() && houder->isVisible() && laagVan(houder) == v.laag.data())
                if (QWidget* d = naKlik(houder, v.gedrukt); d && !alleenTab(d))
                    doel = d;
            geef(doel);
            // A control hidden or disabled while it works (Invite while its
            // invitation goes) gets the keyboard back when it can be pressed again.
            if (v.focus && v.focus != v.toevallig && !v.losgelaten) {
                m_uitgezet = v.focus;
                m_uitgezetNaar = doel;
            }
            return;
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
        // An opener the layer's answer took away (its row deleted): what now stands in its place.
        if ((!v.opener || !v.opener->isVisible()) && !v.openerPlek.keten.isEmpty())
            if (QWidget* doel = opStructuur(v.openerPlek, venster, {}, v.laag, nullptr)) {
                geef(doel);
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

    // Qt gives a click's keyboard to the nearest widget round it that takes
    // clicks, so a click on a button, a pick list or blank space in a panel that
    // does (the drawer, a list, a window of its own) would leave it on that
    // panel, where the next Tab starts from the panel's first control and typed
    // text reaches no field. A click never moves it to a container or a layer:
    // it goes back to where it was, once the press has had its turn.
    void opHouder(QWidget* w)
    {
        // A named list that takes clicks keeps one on its rows' ground; a
        // button in a row is still no place a click moves the keyboard to.
        const bool kaal = isKaal(w) || m_lagen.contains(w);
        if (!kaal && isRustplek(w))
            return;
        QPointer<QWidget> houder(w);
        QPointer<QWidget> was(m_laatste);
        // Never into another layer (the tour's card reads the keys where it holds them).
        // Nor back to what took it by accident (a row the keeper gave it to takes none of its own).
        if (was && (was == w || laagVan(was) != laagVan(w) || (was->focusPolicy() == Qt::NoFocus && !draagtNaam(was))
                    || isKaal(was)))
            was = nullptr;
        // Qt hands the keyboard over before the press reaches what was pressed.
        m_klik = {.houder = houder, .was = was, .kaal = kaal, .geklikt = nullptr, .wacht = true};
        QMetaObject::invokeMethod(
            this,
            [this] {
                m_klik.wacht = false;
                const Klik k = m_klik;
                if (!k.houder || k.houder->window()->focusWidget() != k.houder || Toegang::modaalOver(k.houder)
                    || !k.terug())
                    return;
                if (k.was && kanTerug(k.was, k.houder->window())) {
                    geef(k.was);
                    return;
                }
                // Where it was is gone, hidden by a page switch or in another
                // layer. Never onto a button a click did not reach: the tour's
                // card, all buttons, reads the arrows where it holds them.
                // A field whose edit the click ended: what held it, going outwards, before what was clicked.
                QWidget* doel = k.was && k.houder->isAncestorOf(k.was) ? naKlik(k.houder, k.was) : nullptr;
                if (!doel || alleenTab(doel))
                    doel = naKlik(k.houder, k.geklikt);
                if (doel && !alleenTab(doel))
                    geef(doel);
            },
            Qt::QueuedConnection);
    }

    // A press: the widget it went to first (it goes on to the parents of what
    // ignores it), and the press's turn begun.
    void gedrukt(QWidget* w, quint64 tijd)
    {
        if (!(tijd == m_gedruktTijd && m_gedrukt && w->isAncestorOf(m_gedrukt))) {
            m_gedrukt = w;
            m_gedruktTijd = tijd;
        }
        klikBeurt();
    }

    // A press or release is being handled: until the turn ends, what loses the keyboard lost it to the click.
    void klikBeurt()
    {
        if (m_klikBeurt)
            return;
        m_klikBeurt = true;
        QMetaObject::invokeMethod(this, [this] { m_klikBeurt = false; }, Qt::QueuedConnection);
    }

    // What Qt hands a click on w the keyboard to: w or the first round it that takes clicks, else its window.
    static QWidget* klikHouder(QWidget* w)
    {
        QWidget* a = w;
        while (!a->isWindow() && !(a->isEnabled() && (a->focusPolicy() & Qt::ClickFocus)))
            a = a->parentWidget();
        return a;
    }

    // Where a click in houder puts the keyboard when it cannot stay where it
    // was, by structure: the clicked control's row where it reads as one, the
    // first field or list round it, going outwards (its list, its page), else
    // the first control of houder. No button where anything else will do.
    static QWidget* naKlik(QWidget* houder, QWidget* geklikt)
    {
        QWidget* venster = houder->window();
        const auto neemt = [venster](QWidget* a) {
            return (isStop(a, venster) && !alleenTab(a)) || (a->focusPolicy() == Qt::NoFocus && draagtNaam(a));
        };
        if (geklikt && houder->isAncestorOf(geklikt))
            for (QWidget* a = geklikt; a && a != houder; a = a->parentWidget()) {
                if (a->isVisible() && neemt(a) && !Toegang::modaalOver(a))
                    return a;
                if (a == geklikt)
                    continue;
                for (QWidget* s : stopsIn(a))
                    if (!alleenTab(s))
                        return s;
            }
        const QList<QWidget*> stops = stopsIn(houder);
        for (QWidget* s : stops)
            if (!alleenTab(s))
                return s;
        return stops.isEmpty() ? nullptr : stops.first();
    }

    // The window coming to the front hands the keyboard to no control only Tab gives it to.
    void geactiveerd(QWidget* w)
    {
        // Qt hands it back to what last had it, a bare panel too (the drawer a
        // click left it on as the window lost the front): placed inside it by structure.
        if (isKaal(w) && !w->isWindow()) {
            QPointer<QWidget> houder(w);
            QMetaObject::invokeMethod(
                this,
                [this, houder] {
                    if (!houder || houder->window()->focusWidget() != houder || !isKaal(houder)
                        || Toegang::modaalOver(houder))
                        return;
                    if (QWidget* doel = naKlik(houder, nullptr))
                        geef(doel);
                    else if (!laagVan(houder))
                        naarRust(houder->window());
                },
                Qt::QueuedConnection);
            return;
        }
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

    // The control that went under the keyboard can be pressed again: it gets
    // the keyboard back, unless the operator moved it since.
    void weerAan()
    {
        QWidget* w = m_uitgezet;
        if (!w->isEnabled() || !w->isVisible() || !isStop(w, w->window()))
            return;
        QWidget* nu = w->window()->focusWidget();
        m_uitgezet = nullptr;
        if (nu && nu == m_uitgezetNaar)
            geef(w);
    }

    void geef(QWidget* doel)
    {
        // A stop only the keys reach shows its ring. A row given the keyboard
        // here takes no focus of its own, and is no accident.
        m_bezig = true;
        doel->setFocus((doel->focusPolicy() & Qt::ClickFocus) ? Qt::OtherFocusReason : Qt::TabFocusReason);
        m_bezig = false;
    }

    QHash<const QObject*, QPointer<QWidget>> m_lagen;
    QHash<const QObject*, Plek> m_openerPlekken;
    // Per layer (and part that returns the keyboard) as it last came up: where the keyboard goes back to.
    QHash<const QObject*, QList<QPointer<QWidget>>> m_terug;
    QList<const QObject*> m_terugVolgorde;
    QList<QPointer<QWidget>> m_rust;
    // What had the keyboard last, as Qt said.
    QPointer<QWidget> m_laatste;
    // The last click Qt handed to a widget round what was pressed.
    Klik m_klik;
    // What the last press went to first, and whether a press or release is being handled this turn.
    QPointer<QWidget> m_gedrukt;
    quint64 m_gedruktTijd = 0;
    bool m_klikBeurt = false;
    // Who opened the layer the control last operated lies in, as it was pressed.
    QPointer<QWidget> m_bediendOpener;
    Verlies m_verlies;
    QList<QPointer<QWidget>> m_getoond;
    bool m_gepland = false;
    bool m_bezig = false;
    // A control disabled while it had the keyboard, and where Qt sent it then.
    QPointer<QWidget> m_uitgezet;
    QPointer<QWidget> m_uitgezetNaar;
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

void rij(QWidget* rij, const void* lijst, qsizetype plek)
{
    // Set only when it changed: a list's pass marks every row it shows.
    const QVariant l = QVariant::fromValue(quintptr(lijst));
    if (rij->property(rijLijstNaam) != l)
        rij->setProperty(rijLijstNaam, l);
    const QVariant p = QVariant::fromValue(qlonglong(plek));
    if (rij->property(rijPlekNaam) != p)
        rij->setProperty(rijPlekNaam, p);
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

bool isKaal(const QWidget* w)
{
    if (isRustplek(w))
        return false;
    if (qobject_cast<const QAbstractScrollArea*>(w))
        return true;
    QAccessibleInterface* i = QAccessible::queryAccessibleInterface(const_cast<QWidget*>(w));
    if (!i)
        return true;
    switch (i->role()) {
    case QAccessible::Client:
    case QAccessible::Pane:
    case QAccessible::Grouping:
    case QAccessible::Window:
    case QAccessible::Border:
    case QAccessible::Whitespace:
    case QAccessible::Separator:
    case QAccessible::LayeredPane:
    case QAccessible::ScrollBar:
        // A layer may hold the keys itself (a question: Return answers it), named by its title.
        return !(Laagstapel::isOp(w) && !i->text(QAccessible::Name).trimmed().isEmpty());
    default:
        return false;
    }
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
