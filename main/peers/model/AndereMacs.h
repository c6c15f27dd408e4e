#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

class LanStaat;

// One other computer as the screen lists it, merged from the engine's peer and host
// lists and this program's own summary of each peer host.
struct AndereMac {
    enum class Stand { verbonden, gepauzeerd, verbinden, weg };

    QString id;
    QString naam;
    Stand stand = Stand::weg;
    std::optional<QDateTime> wegSinds; // only while weg
    bool isHost = false;

    bool operator==(const AndereMac&) const = default;
};

namespace AndereMacs {

// Peers first, then hosts that are not peers, each id once; built afresh at every call.
QList<AndereMac> lijst(const LanStaat& lan);

// The computers that dropped out more than a second before nu and whose banner was not hidden.
QList<AndereMac> weggevallen(const LanStaat& lan, const QDateTime& nu);

// Reconnects to a host by id: drops an attempt in flight and starts a new one.
// An id the host list does not hold changes nothing.
void verbindOpnieuw(LanStaat& lan, const QString& id);

} // namespace AndereMacs

// How long it has been gone, as the language writes a duration ("59 s", "1 h 05 min"),
// never a clock reading; negative counts as 0; empty without a date.
QString wegDuurTekst(const std::optional<QDateTime>& sinds, const QDateTime& nu);
