#pragma once

#include "showfiles/model/Showfile.h"

#include <QJsonObject>
#include <QList>
#include <QStringList>

#include <optional>

// What the start does with the showfiles, by the engine's startup_mode: with
// "none" nothing, with "auto" the newest showfile's vocabulary, keywords, look
// and display are loaded, with "ask" the session choice shows. Both need at
// least one showfile; another mode lists the showfiles and does nothing more.
namespace StartModus {

enum class Modus { geen, automatisch, vragen, anders };

// The mode the configuration names; "ask" when it names none as text.
Modus uit(const QJsonObject& config);

struct Keuze {
    std::optional<Showfile> laden;
    QStringList delen; // what of `laden` is loaded
    bool vragen = false;
};
Keuze kies(Modus modus, const QList<Showfile>& showfiles);

} // namespace StartModus
