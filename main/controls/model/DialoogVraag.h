#pragma once

#include <QColor>
#include <QString>

#include <functional>
#include <optional>

// A question to show in the confirmation dialog while it is stored in the screen state.
struct DialoogVraag {
    // One button: its label, label colour and what it does. A button never closes the
    // dialog by itself; an action first clears the stored question, then does its work.
    struct Knop {
        QString tekst;
        QColor kleur;
        std::function<void()> actie;
    };

    QString titel;
    QString tekst;
    std::optional<Knop> alt;
    Knop ok;
    // The texts above are text-table keys: a model asks, the dialog that shows
    // the question looks them up in the interface language.
    bool sleutels = false;
    // A message to take note of, not a question: ok alone, no cancel beside it.
    bool melding = false;
};
