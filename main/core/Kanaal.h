#pragma once

#include <QString>

// One of this computer's audio channels as the screen shows it.
struct Kanaal {
    QString id {};
    QString naam {};
    QString kort {};
    QString kleur {};
    bool apparaatOK = false;
    bool operator==(const Kanaal&) const = default;
};
