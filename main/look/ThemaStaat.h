#pragma once

#include "state/Waarneming.h"

class SchermStaat;

// The shared look: which palette is on. Views read these switches.
class ThemaStaat {
public:
    static ThemaStaat& gedeeld();

    Waarneming::Veld<bool> licht{false};
    Waarneming::Veld<bool> hc{false};
    Waarneming::Veld<bool> cvd{false};
    // The fixed start-up palette while the boot screen shows.
    Waarneming::Veld<bool> opstartBeeld{false};
    Waarneming::Veld<bool> downloadBeeld{false};
    Waarneming::Veld<bool> downloadKeuze{false};

    // Applies the theme keys of display settings (see SchermStaat::pasThemaToe).
    void pasWeergaveToe(const QJsonObject& weergave);
};
