#pragma once

#include "controls/view/DSectie.h"

// The heading that opens a section of a general settings page: the kit's
// section heading with `boven` of air above it (pages give 12 for their first
// heading, 16 for the others).
class DKop : public DSectieKop {
public:
    DKop(QString tekst, int boven, QWidget* ouder = nullptr);

    int boven() const { return m_boven; }

    static constexpr int eersteBoven = 12;
    static constexpr int andereBoven = 16;

private:
    int m_boven;
};
