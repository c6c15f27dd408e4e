#pragma once

#include <QKeyCombination>
#include <QList>
#include <QStringView>

#include <functional>

class QObject;
class QRect;
class QWidget;

// The one stack of layers over a window's screen: every screen, window,
// question, card and the tour that lies over it joins when it is made. The
// stack's order is the widgets' stacking order; the topmost layer that is up
// owns the keyboard and, when it covers, the accessibility bus (Toegang): a key
// goes first to the focused widget, then to that layer, and reaches the
// screen's own keys only when every layer up lets it through. This registry is
// the only one: the key route, the focus and the bus all read it.
namespace Laagstapel {

// What a layer lets through to the screen's own keys under it.
enum class Doorlaat {
    niets,      // every key stays with the layer
    opdrachten, // the screen's commands still work under it (the drawer, the tour)
};

struct Regels {
    // Up while visible and this holds; empty: while visible.
    std::function<bool()> op {};
    // What lies behind leaves the bus and Tab's reach (Toegang::modaal). The
    // tour does not cover: the operator may still use the screen under it.
    bool dekt = true;
    Doorlaat doorlaat = Doorlaat::niets;
    // Of the commands it lets through, those it keeps all the same, by the
    // command's name (the tour: what would open under its veil). Empty: none.
    std::function<bool(QStringView opdracht)> houdtVast {};
    // Escape that no widget of the layer took; true when it did something. Empty:
    // the layer keeps Escape and does nothing with it.
    std::function<bool()> escape {};
    // Keys the layer takes before the focused widget, wherever the keyboard is
    // (the tour's steps); true when it took the key. Empty: none.
    std::function<bool(QKeyCombination toets)> toets {};
    // A layer that does not cover but veils what lies under it (the tour): where
    // on the layer Tab still reaches what lies under it (the veil's hole), by
    // the control's frame on the layer. Empty: everywhere.
    std::function<bool(const QRect& vak)> open {};
};

// Lives as long as the widget; a later call replaces the earlier one.
void leg(QWidget* laag, Regels regels);
// Drops a layer's rules as its own destructor starts: they may read what it holds,
// and its children going ask the stack what is up.
void laatLos(QWidget* laag);

// Hears every change of what is up (a layer shown, hidden, opened or closed),
// for what shows the stack's rules (the menu bar's enabled items). Lives as
// long as ontvanger.
void volg(QObject* ontvanger, std::function<void()> bijWissel);
// A layer that stays shown while its `op` changes (a drawer that slides shut)
// tells the stack so.
void gewijzigd();

// Whether the layer is up now.
bool isOp(const QWidget* laag);
// Whether it joined the stack as a layer that covers what lies behind it.
bool dekt(const QObject* laag);
// Every layer that joined, up or not.
QList<QWidget*> alle();
// The topmost layer up inside binnen (binnen itself left out), or null; of the
// layers that cover only, when asked. The one answer to which layer is on top.
QWidget* boven(const QWidget* binnen, bool alleenDekkend = false);
// Whether a lies over b: inside it, or after it where their lines of parents part.
bool ligtBoven(const QWidget* a, const QWidget* b);
// Whether every layer up inside binnen lets the screen's commands through,
// and that one among them when named.
bool laatDoor(const QWidget* binnen, QStringView opdracht = {});
// Whether a command may act on w: no layer that keeps the keys is up over it.
bool bereikbaar(const QWidget* w);
// Whether w lies under the closed part of a veil that is up (Tab passes it by).
bool gesluierd(const QWidget* w);
// The layer's own Escape, when it has one.
bool escape(QWidget* laag);
// The layer's keys before the focused widget's; true when it took this one.
bool toets(QWidget* laag, QKeyCombination toets);

} // namespace Laagstapel
