/*
 * Offers key presses, shortcut overrides and focus arrivals of the whole application to a fixed
 * chain of handlers through one shared object; the first handler that returns true ends the event.
 * installeer and zetRoute both reach that object through gedeeld, which makes it on first use, so
 * the application object must exist by then.
 */
#include "controls/view/Toetsfilter.h"

#include "controls/view/Focushouder.h"
#include "controls/view/PopupPaneel.h"
#include "controls/view/Toegang.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QList>
#include <QPointer>

namespace {

struct RouteVan {
    QPointer<QObject> eigenaar;
    Toetsfilter::Route route;
};

class Filter : public QObject {
public:
    static Filter& gedeeld()
    {
        static Filter* f = [] {
            auto* filter = new Filter;
            // app-filter: the one that sees keys; its stages are called in a fixed order
            qApp->installEventFilter(filter);
            return filter;
        }();
        return *f;
    }

    void zet(QObject* eigenaar, Toetsfilter::Route route)
    {
        // An owner that registers again keeps its place in the order, and no second destroyed
        // connection is made for it.
        for (RouteVan& r : m_routes)
            if (r.eigenaar == eigenaar) {
                r.route = std::move(route);
                return;
            }
        m_routes.append({eigenaar, std::move(route)});
        // QPointers to an object are already null when it emits destroyed, so the entry is found
        // by its empty owner; comparing the address alone would miss it.
        connect(eigenaar, &QObject::destroyed, this, [this, eigenaar] {
            m_routes.removeIf([eigenaar](const RouteVan& r) { return !r.eigenaar || r.eigenaar == eigenaar; });
        });
    }

protected:
    bool eventFilter(QObject* doel, QEvent* e) override
    {
        switch (e->type()) {
        case QEvent::KeyPress: {
            auto* k = static_cast<QKeyEvent*>(e);
            if (PopupPaneel::toetsVoorHuidig(doel, k, PopupPaneel::Toetsmoment::druk) || Toegang::tab(doel, k)
                || route(doel, e))
                return true;
            // Only a key that goes on to the widgets operates what has the keyboard.
            Focushouder::toetsGedrukt();
            return false;
        }
        case QEvent::ShortcutOverride:
            if (PopupPaneel::toetsVoorHuidig(doel, static_cast<QKeyEvent*>(e), PopupPaneel::Toetsmoment::sneltoets))
                return true;
            return route(doel, e);
        case QEvent::FocusIn:
            return route(doel, e);
        default:
            return false;
        }
    }

private:
    bool route(QObject* doel, QEvent* e)
    {
        // A route may end its own window, and so its entry, while it runs.
        const QList<RouteVan> routes = m_routes;
        // The copied entries still track their owners, so a route whose owner was destroyed by an
        // earlier route in this same pass is skipped.
        for (const RouteVan& r : routes)
            if (r.eigenaar && r.route(doel, e))
                return true;
        return false;
    }

    QList<RouteVan> m_routes;
};

} // namespace

void Toetsfilter::installeer()
{
    Filter::gedeeld();
}

void Toetsfilter::zetRoute(QObject* eigenaar, Route route)
{
    Filter::gedeeld().zet(eigenaar, std::move(route));
}
