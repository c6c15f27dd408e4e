#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

// The desktop's sound settings: there is no per-program microphone switch here,
// so the microphone banner sends the operator to where inputs are chosen,
// unmuted and freed. Only known programs with fixed arguments are started.
namespace Geluidsinstellingen {

struct Opdracht {
    QString programma; // absolute path, found on PATH
    QStringList argumenten;
    bool operator==(const Opdracht&) const = default;
};

// The first known settings program on the search path: the desktop's own
// (XDG_CURRENT_DESKTOP, colon separated) first, then one that works on any
// desktop, then those of other desktops. Relative entries of the path count
// for nothing: a working folder is no place to find programs in.
std::optional<Opdracht> kies(const QString& zoekpad, const QString& bureaublad);

// The same from this process's PATH and XDG_CURRENT_DESKTOP, read at each call.
std::optional<Opdracht> kies();

// Starts the program on its own, without a shell; false when it did not start.
bool open(const Opdracht& opdracht);

// What a button does: opens the program kies() finds now and tells whether it
// started, or nothing to do (an empty function) when there is none, so the
// button can stay away.
std::function<bool()> actie();

} // namespace Geluidsinstellingen
