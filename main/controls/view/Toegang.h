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
};

// Lives as long as the widget; a later call replaces the earlier one.
void zet(QWidget* widget, Beschrijving beschrijving);

} // namespace Toegang
