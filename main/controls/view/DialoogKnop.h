#pragma once

#include "controls/view/Knop.h"

// A dialog button by its old name, for views that still use it.
class DialoogKnop : public Knop {
public:
    DialoogKnop(QString tekst, Icoon::KleurBron kleur, std::function<void()> actie, QWidget* ouder = nullptr)
        : Knop(std::move(tekst), Knoppen::dialoog(), {.kleur = std::move(kleur)}, std::move(actie), ouder)
    {
    }
};
