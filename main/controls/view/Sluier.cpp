#include "controls/view/Sluier.h"

#include "controls/view/Bedekking.h"

#include <QChildEvent>
#include <QCoreApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QPointer>
#include <QRegion>
#include <QScopedValueRollback>
#include <QSet>
#include <QWidget>

#include <algorithm>
#include <vector>

namespace {

struct Laag {
    QPointer<QWidget> w;
    QColor kleur;
    std::function<QRegion()> eigen;
};

struct Wortel {
    QPointer<QWidget> w;
    QPointer<QWidget> laag; // the veil over it, while there is one
    QColor kleur;
    QRegion open; // what it dims itself, in its coordinates
};

class Wachter : public QObject {
public:
    bool eventFilter(QObject* o, QEvent* e) override;
};

struct Staat {
    std::vector<Laag> lagen;
    std::vector<Wortel> wortels;
    std::vector<QPointer<QWidget>> zelfKleurend;
    std::vector<QPointer<QWidget>> leeg; // widgets that draw nothing
    // What can change a veil's shape over a view: the view's parents and their
    // children, watched while a veil is over it.
    QSet<QObject*> bewaakt;
    Wachter* wachter = new Wachter; // lives as long as the program
    bool bezig = false;
};

Staat& staat()
{
    static Staat s;
    return s;
}

bool isSluierLaag(const QWidget* w)
{
    return std::any_of(staat().lagen.cbegin(), staat().lagen.cend(), [w](const Laag& l) { return l.w == w; });
}

// The view w lies in, under a veil; null when none.
const Wortel* wortelVan(const QWidget* w)
{
    for (const Wortel& r : staat().wortels)
        if (r.w && r.laag && (r.w == w || r.w->isAncestorOf(w)))
            return &r;
    return nullptr;
}

// Whether w is a view that dims itself, or lies in one.
bool inView(const QWidget* w)
{
    return std::any_of(staat().wortels.cbegin(), staat().wortels.cend(),
                       [w](const Wortel& r) { return r.w && (r.w == w || r.w->isAncestorOf(w)); });
}

// Whether boven lies over onder: after it, or after one of its parents, under a common parent.
bool ligtOver(const QWidget* boven, const QWidget* onder)
{
    for (const QWidget* a = onder; a && !a->isWindow() && a->parentWidget(); a = a->parentWidget()) {
        const QWidget* ouder = a->parentWidget();
        if (!ouder->isAncestorOf(boven))
            continue;
        const QWidget* b = boven;
        while (b->parentWidget() != ouder)
            b = b->parentWidget();
        const QObjectList& kinderen = ouder->children();
        return kinderen.indexOf(b) > kinderen.indexOf(a);
    }
    return false;
}

// The part of wortel it dims itself under a veil: what shows of it in its
// window, but for what lies over it besides the veil. Under the veil's own part
// too: the veil draws only its own there.
QRegion openVan(const QWidget* wortel)
{
    QRect zicht = wortel->rect();
    QPoint plek;
    for (const QWidget* a = wortel; !a->isWindow() && a->parentWidget(); a = a->parentWidget()) {
        plek += a->pos();
        zicht &= a->parentWidget()->rect().translated(-plek);
    }
    QRegion open(zicht);
    for (const QRect& r : Bedekking::erOver(wortel, isSluierLaag))
        open -= r;
    return open;
}

// Watches wortel's parents and their children: what lies over it is among them.
void bewaak(QWidget* wortel, QSet<QObject*>& bewaakt)
{
    for (QWidget* a = wortel; !a->isWindow() && a->parentWidget(); a = a->parentWidget()) {
        QWidget* ouder = a->parentWidget();
        bewaakt.insert(ouder);
        // A child on its way out leaves an empty place in the list for a moment.
        for (QObject* kind : ouder->children())
            if (kind && kind->isWidgetType())
                bewaakt.insert(kind);
    }
}

void volg(QWidget* w)
{
    w->installEventFilter(staat().wachter);
    for (QWidget* kind : w->findChildren<QWidget*>())
        kind->installEventFilter(staat().wachter);
}

bool isInvoer(QEvent::Type t)
{
    switch (t) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::Enter:
    case QEvent::HoverEnter:
    case QEvent::HoverMove:
    case QEvent::ToolTip:
    case QEvent::WhatsThis:
    case QEvent::ContextMenu:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TabletPress:
    case QEvent::TabletMove:
    case QEvent::TabletRelease:
        return true;
    default:
        return false;
    }
}

bool bevat(const std::vector<QPointer<QWidget>>& lijst, const QWidget* w)
{
    return std::any_of(lijst.cbegin(), lijst.cend(), [w](const QPointer<QWidget>& z) { return z == w; });
}

// Adds w once, and drops widgets that are gone.
void neemOp(std::vector<QPointer<QWidget>>& lijst, QWidget* w)
{
    std::erase_if(lijst, [w](const QPointer<QWidget>& z) { return !z || z == w; });
    lijst.emplace_back(w);
}

// What w dims of itself under r's veil: its view's dimmed part, but for its
// children that draw, each of which dims its own, once.
QRegion dimVan(const QWidget* w, const Wortel& r)
{
    QRegion dim = r.open.translated(-w->mapTo(r.w, QPoint()));
    for (const QObject* o : w->children())
        if (const auto* kind = qobject_cast<const QWidget*>(o);
            kind && kind->isVisible() && !kind->isWindow() && !bevat(staat().leeg, kind))
            dim -= kind->geometry();
    return dim;
}

// w paints as it would; then the veil's colour goes over what it painted of its dimmed part.
bool verf(QWidget* w, QPaintEvent* e)
{
    const Wortel* r = wortelVan(w);
    if (!r || bevat(staat().zelfKleurend, w) || bevat(staat().leeg, w))
        return false;
    const QRegion dim = dimVan(w, *r) & e->region();
    if (dim.isEmpty())
        return false;
    const QColor kleur = r->kleur;
    // Through its other filters and its own handler, without this one.
    w->removeEventFilter(staat().wachter);
    QCoreApplication::sendEvent(w, e);
    w->installEventFilter(staat().wachter);
    // Qt spreads a blend of 96 rows or more over its thread pool; at a list's
    // frame rate, waking those threads costs more than the blend, so it goes in
    // bands short of that.
    const int band = std::max(1, int(64 / w->devicePixelRatioF()));
    QPainter p(w);
    for (const QRect& vak : dim)
        for (int y = vak.top(); y <= vak.bottom(); y += band)
            p.fillRect(QRect(vak.left(), y, vak.width(), std::min(band, vak.bottom() + 1 - y)), kleur);
    return true;
}

bool Wachter::eventFilter(QObject* o, QEvent* e)
{
    if (!o->isWidgetType())
        return false;
    auto* w = static_cast<QWidget*>(o);
    switch (e->type()) {
    case QEvent::Paint:
        return verf(w, static_cast<QPaintEvent*>(e));
    case QEvent::ChildAdded:
        if (QObject* kind = static_cast<QChildEvent*>(e)->child(); kind->isWidgetType() && !isSluierLaag(w)) {
            if (staat().bewaakt.contains(w) && std::any_of(staat().wortels.cbegin(), staat().wortels.cend(),
                                                           [w](const Wortel& r) { return r.w && w->isAncestorOf(r.w); })) {
                // It may come to lie over a view once it shows.
                kind->installEventFilter(this);
                staat().bewaakt.insert(kind);
            } else if (inView(w)) {
                // A widget put into the view may bring children of its own.
                volg(static_cast<QWidget*>(kind));
            }
        }
        return false;
    case QEvent::ChildRemoved:
        if (staat().bewaakt.contains(w))
            Sluier::pasAan();
        return false;
    case QEvent::Show:
    case QEvent::Hide:
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::ZOrderChange:
        if (isSluierLaag(w) || staat().bewaakt.contains(w)
            || std::any_of(staat().wortels.cbegin(), staat().wortels.cend(), [w](const Wortel& r) { return r.w == w; }))
            Sluier::pasAan();
        return false;
    default:
        return isInvoer(e->type()) && wortelVan(w);
    }
}

} // namespace

namespace Sluier {

void leg(QWidget* w, const QColor& kleur, std::function<QRegion()> eigen)
{
    Staat& s = staat();
    std::erase_if(s.lagen, [w](const Laag& l) { return !l.w || l.w == w; });
    s.lagen.push_back({w, kleur, std::move(eigen)});
    w->installEventFilter(s.wachter);
    QObject::connect(w, &QObject::destroyed, s.wachter, [] { pasAan(); }, Qt::QueuedConnection);
    pasAan();
}

void dimZelf(QWidget* wortel)
{
    Staat& s = staat();
    std::erase_if(s.wortels, [wortel](const Wortel& r) { return !r.w || r.w == wortel; });
    s.wortels.push_back({wortel, {}, {}, {}});
    volg(wortel);
    pasAan();
}

void kleurtZelf(QWidget* w)
{
    neemOp(staat().zelfKleurend, w);
}

void tekentNiets(QWidget* w)
{
    neemOp(staat().leeg, w);
}

QRegion gedimdOnder(const QWidget* laag)
{
    QRegion uit;
    for (const Wortel& r : staat().wortels)
        if (r.w && r.laag == laag)
            uit += r.open.translated(r.w->mapTo(r.w->window(), QPoint()) - laag->mapTo(laag->window(), QPoint()));
    return uit;
}

Deel dimDeel(const QWidget* w)
{
    const Wortel* r = wortelVan(w);
    if (!r)
        return {};
    return {r->kleur, dimVan(w, *r)};
}

void pasAan()
{
    Staat& s = staat();
    if (s.bezig)
        return;
    const QScopedValueRollback terug(s.bezig, true);
    std::erase_if(s.lagen, [](const Laag& l) { return !l.w; });
    std::erase_if(s.wortels, [](const Wortel& r) { return !r.w; });
    std::vector<QRegion> vormen;
    for (const Laag& l : s.lagen)
        vormen.emplace_back(l.w->rect());
    QSet<QObject*> bewaakt;
    for (Wortel& r : s.wortels) {
        QPointer<QWidget> laag;
        QColor kleur;
        QRegion open;
        for (std::size_t i = 0; r.w->isVisible() && i < s.lagen.size(); ++i) {
            const Laag& l = s.lagen[i];
            if (!l.w->isVisible() || l.w->window() != r.w->window())
                continue;
            // Watched while a veil shows in its window: what lies over the view may come or go.
            bewaak(r.w, bewaakt);
            if (!ligtOver(l.w, r.w))
                continue;
            open = openVan(r.w);
            if (open.isEmpty())
                continue;
            laag = l.w;
            kleur = l.kleur;
            QRegion vrij = open.translated(r.w->mapTo(r.w->window(), QPoint()) - l.w->mapTo(l.w->window(), QPoint()));
            if (l.eigen)
                vrij -= l.eigen();
            vormen[i] -= vrij;
            break;
        }
        // Its filter goes first again, around any a widget in it added since.
        if (laag && !r.laag)
            volg(r.w);
        if (open != r.open || laag != r.laag || kleur != r.kleur) {
            // What changes between dimmed and not is painted again.
            const QRegion anders = kleur != r.kleur ? r.open + open : r.open.xored(open);
            r.open = open;
            r.laag = laag;
            r.kleur = kleur;
            if (!anders.isEmpty())
                r.w->update(anders);
        }
    }
    // Installed again each time: a widget made where a watched one was freed
    // has the same address, and a filter installed twice runs once.
    for (QObject* o : std::as_const(bewaakt))
        o->installEventFilter(s.wachter);
    s.bewaakt = std::move(bewaakt);
    for (std::size_t i = 0; i < s.lagen.size(); ++i) {
        QWidget* w = s.lagen[i].w;
        if (vormen[i] == QRegion(w->rect()))
            w->clearMask();
        else
            w->setMask(vormen[i]);
    }
}

bool onder(const QWidget* w)
{
    return wortelVan(w) != nullptr;
}

} // namespace Sluier
