#pragma once

#include <QAccessible>
#include <QString>

#include <functional>

class QAbstractButton;
class QKeyEvent;
class QObject;
class QWidget;
class Regel;

// What assistive technology reads of a painted control that Qt cannot see
// into: its role, its name and its state, asked afresh on every read, and
// what its actions do.
namespace Toegang {

struct Beschrijving {
    QAccessible::Role rol = QAccessible::Client;
    std::function<QString()> naam {};
    std::function<QAccessible::State()> staat {}; // on top of what the widget itself says
    std::function<QString()> beschrijving {};
    // A value, for a role that has one (a progress bar, a meter), within its range.
    std::function<double()> waarde {};
    double minimum = 0;
    double maximum = 100;
    // The text a pick list shows as chosen.
    std::function<QString()> tekstWaarde {};
    // What the press action does. Without it a button is clicked, as the
    // pointer clicks it, and anything else has no press.
    std::function<void()> druk {};
};

// Lives as long as the widget; a later call replaces the earlier one.
void zet(QWidget* widget, Beschrijving beschrijving);

// A kit button as the role it plays: a button, a check box (a switch), a radio
// button (a segment choice), a page tab (a page entry). Its press, and a
// check box's toggle, click it; a checkable one says whether it is checked.
void knop(QAbstractButton* knop, QAccessible::Role rol);
// A button's label for Qt, which its name reads, kept as drawn: Qt would take
// an "&" in it for a mnemonic and give the button Alt and the next character
// as a shortcut, so an operator's "Sound &Light" would grab Alt+L.
void label(QAbstractButton* knop, const QString& tekst);

// A title or heading, named by its text in the interface language.
void kop(QWidget* widget, std::function<QString()> naam);
// A title line, named by the text it shows.
void kop(Regel* regel);

// A covering layer of the stack (Laagstapel::leg calls it; whether it is up is
// the stack's to say): while it is up, what lies before it in its parent leaves
// the accessibility tree, the keyboard focus cannot go there, and a layer that
// comes up takes the focus.
void modaal(QWidget* laag);
// The layer up over widget, if any.
QWidget* modaalOver(const QWidget* widget);
// A widget that walks Tab through its own rows (a long list that makes its rows
// as they come into sight): inside it, Tab reaches its handler, not the layer's round.
void eigenTab(QWidget* widget);
// A key press on its way to doel: Tab and Shift+Tab go round what the layer on
// top leaves reachable; true where it moved the keyboard. The key filter calls it.
bool tab(QObject* doel, QKeyEvent* e);
// A layer went: the keyboard goes to the one now on top, when it is nowhere or under a layer.
void naarBoven(QWidget* venster);

// Tells assistive technology that the widget's value changed (when it listens).
void meldWaarde(QWidget* widget, double waarde);
// Tells assistive technology the text a pick list shows as chosen, when it is
// another than it was told last; call whenever it may have changed.
void meldTekstWaarde(QWidget* widget);

// Hears every change the kit tells assistive technology, also when no desktop
// bridge listens (a check in-process); empty stops it.
void zetLuisteraar(std::function<void(QAccessibleEvent*)> luisteraar);

} // namespace Toegang
