/*
 * Fixes the look of the drawer's buttons, leaving the hover's length to each subclass.
 */
#include "settings/view/LadeKnop.h"

namespace {

KnopStijl ladeLook(int zweefDuurMs)
{
    return {.vormKlikt = false, .zweefDuur = zweefDuurMs};
}

} // namespace

LadeKnop::LadeKnop(std::function<void()> actie, int zweefDuurMs, QWidget* ouder)
    : Knop(ladeLook(zweefDuurMs), std::move(actie), ouder)
{
}
