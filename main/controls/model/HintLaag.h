#pragma once

#include "observation/Waarneming.h"

#include <QRectF>
#include <QString>

#include <optional>

// A hint as a label published it: heading, text (paragraphs split by an empty
// line) and the label's frame in window coordinates at that moment.
struct HintInfo {
    QString titel;
    QString tekst;
    QRectF anker;

    bool operator==(const HintInfo&) const = default;
};

// The one layer that shows the hint balloon of the label under the pointer.
// A store of an equal hint tells nobody, so the balloon does not start over.
class HintLaag {
public:
    static HintLaag& gedeeld();

    Waarneming::EigenVeld<HintLaag, std::optional<HintInfo>> huidig;

    // Shows the balloon of this label.
    void toon(HintInfo hint) { huidig = std::move(hint); }

    // Hides the balloon.
    void wis() { huidig = std::nullopt; }
};
