#include "controls/view/Leesvolgorde.h"

#include <QWidget>

#include <algorithm>

namespace Leesvolgorde {

QList<QWidget*> kinderen(const QWidget* ouder)
{
    struct Kind {
        QWidget* w;
        QRect vak;
        qsizetype band;
    };
    QList<Kind> k;
    for (QObject* o : ouder->children())
        if (auto* w = qobject_cast<QWidget*>(o); w && !w->isWindow() && !w->isHidden())
            k.append({w, w->geometry(), 0});
    // Stable: children that stand in the same place keep their stacking order.
    std::stable_sort(k.begin(), k.end(), [](const Kind& a, const Kind& b) { return a.vak.top() < b.vak.top(); });
    qsizetype band = 0;
    int onder = 0;
    for (qsizetype i = 0; i < k.size(); ++i) {
        // A child that begins below all of the band so far starts the next one.
        if (i > 0 && k[i].vak.top() >= onder)
            ++band;
        k[i].band = band;
        onder = std::max(onder, k[i].vak.top() + k[i].vak.height());
    }
    // Stable again: in a band, children at the same left stay top to bottom.
    std::stable_sort(k.begin(), k.end(), [](const Kind& a, const Kind& b) {
        return a.band != b.band ? a.band < b.band : a.vak.left() < b.vak.left();
    });
    QList<QWidget*> uit;
    uit.reserve(k.size());
    for (const Kind& kind : k)
        uit.append(kind.w);
    return uit;
}

namespace {

void loop(const QWidget* ouder, const std::function<bool(QWidget*)>& isStop, QList<QWidget*>& uit)
{
    for (QWidget* w : kinderen(ouder)) {
        if (isStop(w))
            uit.append(w);
        loop(w, isStop, uit);
    }
}

} // namespace

QList<QWidget*> stops(QWidget* binnen, const std::function<bool(QWidget*)>& isStop)
{
    QList<QWidget*> uit;
    loop(binnen, isStop, uit);
    return uit;
}

} // namespace Leesvolgorde
