#include "controls/view/Leesvolgorde.h"

#include <QWidget>

#include <algorithm>
#include <numeric>

namespace Leesvolgorde {

namespace {

// A widget, where it stands in the parent being read, and what lies over it
// from elsewhere, where that stands in it.
struct Stuk {
    QWidget* w;
    QRect vak;
    QList<Stuk> erover {};
};

qint64 maat(const QRect& r)
{
    return qint64(r.width()) * r.height();
}

// Cuts k where nothing spans the cut: first into bands, top to bottom; a single
// band into side-by-side parts, left to right; each part cut again. What
// cannot be cut (parts that overlap) goes left to right, top to bottom.
QList<Stuk> geordend(QList<Stuk> k)
{
    if (k.size() < 2)
        return k;
    // Stable: children that stand in the same place keep their stacking order.
    std::stable_sort(k.begin(), k.end(), [](const Stuk& a, const Stuk& b) { return a.vak.top() < b.vak.top(); });
    QList<QList<Stuk>> delen;
    int eind = 0;
    for (const Stuk& s : k) {
        // One that begins below all of the band so far starts the next one.
        if (delen.isEmpty() || s.vak.top() >= eind)
            delen.append(QList<Stuk>{});
        delen.last().append(s);
        eind = std::max(eind, s.vak.top() + s.vak.height());
    }
    if (delen.size() == 1) {
        std::stable_sort(k.begin(), k.end(), [](const Stuk& a, const Stuk& b) { return a.vak.left() < b.vak.left(); });
        delen.clear();
        for (const Stuk& s : k) {
            if (delen.isEmpty() || s.vak.left() >= eind)
                delen.append(QList<Stuk>{});
            delen.last().append(s);
            eind = std::max(eind, s.vak.left() + s.vak.width());
        }
        if (delen.size() == 1)
            return k;
    }
    QList<Stuk> uit;
    uit.reserve(k.size());
    for (const QList<Stuk>& deel : std::as_const(delen))
        uit.append(geordend(deel));
    return uit;
}

// The children of ouder that show, and what lies over it from elsewhere (buttons
// over a column's top): each is read inside the smallest larger sibling it lies
// wholly in, where it stands there. What straddles two (a strip between two
// columns) is read between them.
void lees(const QWidget* ouder, const QList<Stuk>& erover, const std::function<bool(QWidget*)>& isStop,
          QList<QWidget*>& uit)
{
    QList<Stuk> k = erover;
    for (QObject* o : ouder->children())
        if (auto* w = qobject_cast<QWidget*>(o); w && !w->isWindow() && !w->isHidden())
            k.append({w, w->geometry()});
    const qsizetype n = k.size();
    // Where each lies wholly in, by a sweep from the top: only what began above
    // and still reaches down can hold it, few among a list's rows.
    QList<qsizetype> volgorde(n);
    std::iota(volgorde.begin(), volgorde.end(), 0);
    std::stable_sort(volgorde.begin(), volgorde.end(), [&k](qsizetype a, qsizetype b) {
        const QRect& ra = k.at(a).vak;
        const QRect& rb = k.at(b).vak;
        return ra.top() != rb.top() ? ra.top() < rb.top() : maat(ra) > maat(rb);
    });
    QList<qsizetype> in(n, -1);
    QList<qsizetype> open;
    for (qsizetype i : std::as_const(volgorde)) {
        const QRect& r = k.at(i).vak;
        open.removeIf([&k, &r](qsizetype j) { return k.at(j).vak.bottom() < r.top(); });
        for (qsizetype j : std::as_const(open))
            if (maat(k.at(j).vak) > maat(r) && k.at(j).vak.contains(r)
                && (in.at(i) < 0 || maat(k.at(j).vak) < maat(k.at(in.at(i)).vak)))
                in[i] = j;
        open.append(i);
    }
    // Smallest first: what goes into a sibling is carried along where that one goes.
    std::stable_sort(volgorde.begin(), volgorde.end(),
                     [&k](qsizetype a, qsizetype b) { return maat(k.at(a).vak) < maat(k.at(b).vak); });
    for (qsizetype i : std::as_const(volgorde)) {
        if (in.at(i) < 0)
            continue;
        Stuk s = k.at(i);
        s.vak.translate(-k.at(in.at(i)).vak.topLeft());
        k[in.at(i)].erover.append(std::move(s));
    }
    // In stacking order: children that stand in the same place keep it.
    QList<Stuk> blijft;
    for (qsizetype i = 0; i < n; ++i)
        if (in.at(i) < 0)
            blijft.append(k.at(i));
    for (const Stuk& s : geordend(blijft)) {
        if (isStop(s.w))
            uit.append(s.w);
        lees(s.w, s.erover, isStop, uit);
    }
}

} // namespace

QList<QWidget*> stops(QWidget* binnen, const std::function<bool(QWidget*)>& isStop)
{
    QList<QWidget*> uit;
    lees(binnen, {}, isStop, uit);
    return uit;
}

} // namespace Leesvolgorde
