/*
 * Keeps the table of layers that lie over a view, each with its rules, and answers which are up,
 * which is on top and what they let through. leg enters a layer, and a shared event filter then
 * reports its showing and hiding to the followers. The questions are worked out afresh from
 * visibility, the rules and the widget tree, so no stacking order is stored. The rules' callbacks
 * op and open run while the table is being walked, so they must not add or remove layers.
 */
#include "controls/view/Laagstapel.h"

#include "controls/view/Focushouder.h"
#include "controls/view/Toegang.h"

#include <QEvent>
#include <QHash>
#include <QPointer>
#include <QRect>
#include <QWidget>

#include <algorithm>

namespace Laagstapel {

namespace {

QHash<const QObject*, Regels>& lagen()
{
    static QHash<const QObject*, Regels> h;
    return h;
}


struct Volger {
    QPointer<QObject> ontvanger;
    std::function<void()> bijWissel;
};

QList<Volger>& volgers()
{
    static QList<Volger> l;
    return l;
}

// Sees each layer come and go: one filter on the layers themselves.
class Wachter : public QObject {
public:
    static Wachter& gedeeld()
    {
        // Made once and never deleted, so it outlasts the widgets it filters.
        static Wachter* w = new Wachter;
        return *w;
    }

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Show || e->type() == QEvent::Hide)
            gewijzigd();
        // Only watches: the event goes on to the layer.
        return false;
    }
};

// a lies over b: inside it, or after it among the children where their lines part.
bool stapelBoven(const QWidget* a, const QWidget* b)
{
    if (b->isAncestorOf(a))
        return true;
    if (a->isAncestorOf(b))
        return false;
    QList<const QWidget*> lijnA;
    QList<const QWidget*> lijnB;
    for (const QWidget* w = a; w; w = w->parentWidget())
        lijnA.prepend(w);
    for (const QWidget* w = b; w; w = w->parentWidget())
        lijnB.prepend(w);
    // Finds the last shared ancestor and compares the two branches below it. Qt paints later
    // children over earlier ones, so with children [A, B] anything in B lies over anything in A.
    qsizetype i = 0;
    while (i < lijnA.size() && i < lijnB.size() && lijnA.at(i) == lijnB.at(i))
        ++i;
    // No order exists without a shared root, for a widget against itself, or where one line runs
    // out, as with an ancestor across a window boundary.
    if (i == 0 || i >= lijnA.size() || i >= lijnB.size())
        return false;
    const QObjectList& kinderen = lijnA.at(i - 1)->children();
    return kinderen.indexOf(const_cast<QWidget*>(lijnA.at(i))) > kinderen.indexOf(const_cast<QWidget*>(lijnB.at(i)));
}

QList<QWidget*> opBinnen(const QWidget* binnen)
{
    QList<QWidget*> uit;
    if (!binnen)
        return uit;
    for (auto it = lagen().cbegin(); it != lagen().cend(); ++it) {
        auto* laag = static_cast<QWidget*>(const_cast<QObject*>(it.key()));
        if (binnen->isAncestorOf(laag) && isOp(laag))
            uit.append(laag);
    }
    return uit;
}

} // namespace

void leg(QWidget* laag, Regels regels)
{
    // Laying a known layer again only replaces its rules, without a second connection. When
    // destroyed fires the widget part is already gone, so the pointer serves only as a key.
    if (!lagen().contains(laag)) {
        QObject::connect(laag, &QObject::destroyed, [laag] {
            lagen().remove(laag);
            gewijzigd();
        });
        laag->installEventFilter(&Wachter::gedeeld());
    }
    Focushouder::laag(laag);
    const bool dekt = regels.dekt;
    lagen().insert(laag, std::move(regels));
    if (dekt)
        Toegang::modaal(laag);
}

void laatLos(QWidget* laag)
{
    // Followers are not told here; the event filter also stays on the layer.
    lagen().remove(laag);
}

void volg(QObject* ontvanger, std::function<void()> bijWissel)
{
    volgers().append({ontvanger, std::move(bijWissel)});
}

void gewijzigd()
{
    volgers().removeIf([](const Volger& v) { return !v.ontvanger; });
    // A copy: a listener may add another.
    const QList<Volger> nu = volgers();
    // Checked again for each one, as an earlier listener may have deleted a later receiver.
    for (const Volger& v : nu)
        if (v.ontvanger)
            v.bijWissel();
}

bool dekt(const QObject* laag)
{
    const auto it = lagen().constFind(laag);
    return it != lagen().cend() && it->dekt;
}

QList<QWidget*> alle()
{
    QList<QWidget*> uit;
    for (auto it = lagen().cbegin(); it != lagen().cend(); ++it)
        uit.append(static_cast<QWidget*>(const_cast<QObject*>(it.key())));
    return uit;
}

bool isOp(const QWidget* laag)
{
    const auto it = lagen().constFind(laag);
    if (it == lagen().cend() || !laag->isVisible())
        return false;
    // Without an op rule, being visible is enough.
    return !it->op || it->op();
}

QWidget* boven(const QWidget* binnen, bool alleenDekkend)
{
    QWidget* top = nullptr;
    // A single pass that keeps the highest so far; null when no layer qualifies.
    for (QWidget* laag : opBinnen(binnen))
        if ((!alleenDekkend || dekt(laag)) && (!top || stapelBoven(laag, top)))
            top = laag;
    return top;
}

bool ligtBoven(const QWidget* a, const QWidget* b)
{
    return stapelBoven(a, b);
}

bool laatDoor(const QWidget* binnen, QStringView opdracht)
{
    const QList<QWidget*> op = opBinnen(binnen);
    // With no layer up this is true and the command passes. Otherwise each layer must let commands
    // through, and a named command must not be held by any of them; an empty one skips that check.
    return std::all_of(op.cbegin(), op.cend(), [opdracht](const QWidget* l) {
        const Regels& r = *lagen().constFind(l);
        return r.doorlaat == Doorlaat::opdrachten && !(r.houdtVast && !opdracht.isEmpty() && r.houdtVast(opdracht));
    });
}

bool bereikbaar(const QWidget* w)
{
    if (!w)
        return false;
    for (auto it = lagen().cbegin(); it != lagen().cend(); ++it) {
        // A layer never blocks itself or its own contents, nor a widget in another window.
        const auto* laag = static_cast<const QWidget*>(it.key());
        if (it->doorlaat == Doorlaat::niets && laag != w && !laag->isAncestorOf(w) && laag->window() == w->window()
            && isOp(laag) && stapelBoven(laag, w))
            return false;
    }
    return true;
}

bool gesluierd(const QWidget* w)
{
    if (!w)
        return false;
    for (auto it = lagen().cbegin(); it != lagen().cend(); ++it) {
        const auto* laag = static_cast<const QWidget*>(it.key());
        if (!it->open || laag == w || laag->isAncestorOf(w) || laag->window() != w->window() || !isOp(laag)
            || !stapelBoven(laag, w))
            continue;
        // Through the window: the layer holds no part of what lies under it.
        const QWidget* venster = w->window();
        // The widget's place in the layer's coordinates: at (120, 80) in the window, under a layer
        // at (100, 50), it is (20, 30). The open rule then says whether that rectangle shows
        // through.
        const QPoint plek = w->mapTo(venster, QPoint(0, 0)) - laag->mapTo(venster, QPoint(0, 0));
        if (!it->open(QRect(plek, w->size())))
            return true;
    }
    return false;
}

bool escape(QWidget* laag)
{
    const auto it = lagen().constFind(laag);
    // False tells the caller that the layer did not take the key.
    if (it == lagen().cend() || !it->escape)
        return false;
    // A copy: the escape may close the layer and let it go.
    const std::function<bool()> esc = it->escape;
    return esc();
}

bool toets(QWidget* laag, QKeyCombination toets)
{
    const auto it = lagen().constFind(laag);
    if (it == lagen().cend() || !it->toets)
        return false;
    // A copy: the key may close the layer and let it go.
    const std::function<bool(QKeyCombination)> neem = it->toets;
    return neem(toets);
}

} // namespace Laagstapel
