#pragma once

#include <QColor>
#include <QString>

#include <functional>
#include <optional>

// The confirmation dialog's model: what to ask and its buttons.
namespace BevestigDialoog {

struct Knop {
    QString tekst;
    QColor kleur;
    std::function<void()> actie;
};

} // namespace BevestigDialoog

// A dialog to show while it is stored in the screen state; its buttons clear it.
struct DialoogVraag {
    QString titel;
    QString tekst;
    std::optional<BevestigDialoog::Knop> alt;
    BevestigDialoog::Knop ok;
};
