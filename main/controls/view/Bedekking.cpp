#include "controls/view/Bedekking.h"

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
        if (!vast.isEmpty())
            uit += vast.translated(d.w->mapTo(venster, QPoint()) - onder->mapTo(venster, QPoint()));
    }
    return uit;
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
