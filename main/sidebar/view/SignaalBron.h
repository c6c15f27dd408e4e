#pragma once

#include <QColor>
#include <QList>
#include <QString>

#include <optional>

// What one signal indicator shows: the channels whose levels it gathers, their
// colour, and the display settings it follows.
struct SignaalBron {
    // Channel ids (keys of the level map); absent entries are skipped.
    QList<std::optional<QString>> namen;
    QColor kleur;
    // Signal present even without an open gate: one of the channels is speaking.
    bool reserve = false;
    // "dot" or "meter"; any other text shows nothing.
    QString stijl;
    // Hidden while there is no signal.
    bool verberg = false;
    // Interface language of the tooltip: "en" English, anything else Dutch.
    QString taal;

    bool operator==(const SignaalBron&) const = default;
};
