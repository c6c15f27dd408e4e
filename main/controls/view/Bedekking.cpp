/*
 * Keeps a list of widgets that cover others with opaque areas, and cuts those areas out of repaint
 * requests. zet maintains the list, van turns it into a region in the asking widget's coordinates,
 * and werkBij subtracts that region before updating. erOver does not use the list: it walks the
 * widget tree to find whatever lies on top.
 */
#include "controls/view/Bedekking.h"

#include <QGraphicsEffect>
#include <QPointer>
#include <QRegion>
#include <QWidget>

#include <vector>

namespace {

struct Dekker {
    QPointer<QWidget> w;
    std::function<QRegion()> vast;
};

std::vector<Dekker>& dekkers()
{
    static std::vector<Dekker> lijst;
    return lijst;
}

} // namespace

namespace Bedekking {

void zet(QWidget* w, std::function<QRegion()> vast)
{
    // Drops entries of deleted widgets as well as the former one of w, so a widget is listed once
    // at most. An empty function thus only takes w off the list.
    std::erase_if(dekkers(), [w](const Dekker& d) { return !d.w || d.w == w; });
    if (vast)
        dekkers().push_back({w, std::move(vast)});
}

QRegion van(const QWidget* onder)
{
    QRegion uit;
    if (!onder)
        return uit;
    const QWidget* venster = onder->window();
    for (const Dekker& d : dekkers()) {
        if (!d.w || !d.w->isVisible() || d.w->window() != venster || d.w == onder || d.w->isAncestorOf(onder))
            continue;
        const QRegion vast = d.vast();
        // Shifts from cover to onder by way of the window: a cover at (100, 50) over a widget at
        // (20, 10) moves its region by (80, 40).
        if (!vast.isEmpty())
            uit += vast.translated(d.w->mapTo(venster, QPoint()) - onder->mapTo(venster, QPoint()));
    }
    return uit;
}

QList<QRect> erOver(const QWidget* onder, const std::function<bool(const QWidget*)>& behalve)
{
    QList<QRect> over;
    for (const QWidget* w = onder; w && !w->isWindow() && w->parentWidget(); w = w->parentWidget()) {
        const QWidget* ouder = w->parentWidget();
        // The corner of onder in this parent's coordinates; taking it from a sibling's position
        // gives that position as onder sees it.
        const QPoint hoek = onder->mapTo(ouder, QPoint());
        bool boven = false;
        for (const QObject* o : ouder->children()) {
            const auto* broer = qobject_cast<const QWidget*>(o);
            // Qt keeps children in stacking order, so only siblings after w in the list lie above
            // it.
            if (broer == w)
                boven = true;
            else if (boven && broer && broer->isVisible() && !broer->isWindow() && !(behalve && behalve(broer))) {
                const QPoint plek = broer->pos() - hoek;
                // Qt ignores a mask under an effect.
                if (QGraphicsEffect* effect = broer->graphicsEffect())
                    over.append(effect->boundingRectFor(QRectF(broer->rect())).toAlignedRect().translated(plek));
                else if (const QRegion masker = broer->mask(); !masker.isEmpty())
                    for (const QRect& r : masker)
                        over.append(r.translated(plek));
                else
                    over.append(broer->rect().translated(plek));
            }
        }
    }
    return over;
}

void werkBij(QWidget* onder, const QRegion& regio)
{
    const QRegion rest = regio - van(onder);
    if (!rest.isEmpty())
        onder->update(rest);
}

void werkBij(QWidget* onder)
{
    werkBij(onder, QRegion(onder->rect()));
}

} // namespace Bedekking
