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

// Far above any show's channel groups, and the members of one: a file or store
// from elsewhere with thousands of groups is cut here, so the sidebar never
// lays out thousands of sections.
inline constexpr qsizetype maxGroepen = 256;
inline constexpr qsizetype maxGroepLeden = 1024;
