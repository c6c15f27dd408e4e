#pragma once

#include "controls/view/Knop.h"

// The drawer's buttons that paint themselves: the whole rectangle takes the
// pointer, Tab reaches them and a ring shows where the keyboard stands (see
// Knop); hover eases over zweefDuurMs (none: at once).
class LadeKnop : public Knop {
protected:
    LadeKnop(std::function<void()> actie, int zweefDuurMs, QWidget* ouder = nullptr);
};
