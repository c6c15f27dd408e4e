#pragma once

#include "observation/Waarneming.h"

#include <QString>

#include <optional>

// The one layer that shows the hint balloon of the control under the pointer.
class HintLaag {
public:
    static HintLaag& gedeeld();

    Waarneming::Veld<std::optional<QString>> huidig;

    // Hides the balloon.
    void wis() { huidig = std::nullopt; }
};
