#pragma once

#include <QAccessible>
#include <QString>

#include <functional>

class QWidget;

// What assistive technology reads of a painted control that Qt cannot see
// into: its role, its name and its state, asked afresh on every read.
namespace Toegang {

struct Beschrijving {
    QAccessible::Role rol = QAccessible::Client;
    std::function<QString()> naam {};
    std::function<QAccessible::State()> staat {}; // on top of what the widget itself says
    std::function<QString()> beschrijving {};
    // A value from 0 to 100, for a role that has one (a progress bar).
    std::function<double()> waarde {};
};

// Lives as long as the widget; a later call replaces the earlier one.
void zet(QWidget* widget, Beschrijving beschrijving);

// Tells assistive technology that the widget's value changed (when it listens).
void meldWaarde(QWidget* widget, double waarde);

} // namespace Toegang
