/*
 * Tells whether windows can be see-through on the current display. The QN_DOORZICHT variable
 * decides first; otherwise the Qt platform name does, and on xcb the X server is asked whether a
 * compositing manager is running. Builds without the X11 query answer no on xcb.
 */
#include "platform/Platform.h"

#include <QByteArray>
#include <QGuiApplication>

#if defined(QN_MET_XCB) && QT_CONFIG(xcb)
#define QN_X11_VRAAG
#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>
#endif

namespace {

#ifdef QN_X11_VRAAG
// The screen the display names (":0.1" is screen 1), as the X server numbers them.
int schermNummer()
{
    const QByteArray display = qgetenv("DISPLAY");
    const qsizetype dubbel = display.lastIndexOf(':');
    // The search starts after the last colon, so dots in a host name do not count: for ":0.1"
    // dubbel is 0, punt is 2 and the text after it gives 1.
    const qsizetype punt = display.indexOf('.', dubbel + 1);
    if (dubbel < 0 || punt < 0)
        return 0;
    bool ok = false;
    const int n = display.mid(punt + 1).toInt(&ok);
    return ok && n >= 0 ? n : 0;
}

// A compositing manager owns the selection _NET_WM_CM_Sn of the screen it composites.
bool x11Samensteller()
{
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t* verbinding = x11 ? x11->connection() : nullptr;
    if (!verbinding)
        return false;
    const QByteArray naam = "_NET_WM_CM_S" + QByteArray::number(schermNummer());
    // xcb allocates replies with malloc and leaves them to the caller, hence free as the deleter;
    // a failed request gives a null reply.
    const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> atoom(
        xcb_intern_atom_reply(verbinding, xcb_intern_atom(verbinding, 1, uint16_t(naam.size()), naam.constData()),
                              nullptr),
        &std::free);
    // Only if it exists: no atom means no manager ever took it.
    if (!atoom || atoom->atom == XCB_ATOM_NONE)
        return false;
    const std::unique_ptr<xcb_get_selection_owner_reply_t, decltype(&std::free)> eigenaar(
        xcb_get_selection_owner_reply(verbinding, xcb_get_selection_owner(verbinding, atoom->atom), nullptr),
        &std::free);
    return eigenaar && eigenaar->owner != XCB_NONE;
}
#endif

} // namespace

namespace Platform {

bool doorzichtigeVensters()
{
    const QByteArray w = qgetenv("QN_DOORZICHT").trimmed().toLower();
    // Set to anything else, such as 0, it means no; unset or blank falls through to detection.
    if (!w.isEmpty())
        return w == "1" || w == "true" || w == "yes";
    const QString platform = QGuiApplication::platformName();
    if (platform == QLatin1String("xcb")) {
#ifdef QN_X11_VRAAG
        return x11Samensteller();
#else
        return false;
#endif
    }
    return platform.startsWith(QLatin1String("wayland")) || platform == QLatin1String("offscreen")
           || platform == QLatin1String("minimal");
}

} // namespace Platform
