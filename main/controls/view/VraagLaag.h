#pragma once

#include "controls/view/ModaalLaag.h"

class QHBoxLayout;
class QVBoxLayout;

// A question card on a scrim: texts above, buttons in a row below (those that
// step back on the left, the one that goes ahead on the right). Escape and a
// click on the scrim step back; Return does nothing, here or behind the card,
// so no button is the default (a button Tab reached takes it as a press). Tab
// stays inside the card.
class VraagLaag : public ModaalLaag {
public:
    static constexpr int kaartBreedte = 360;

protected:
    explicit VraagLaag(QWidget* ouder);

    // What Escape and the scrim do.
    virtual void stapTerug() = 0;

    void scrimGeklikt() override { stapTerug(); }
    bool escape() override
    {
        stapTerug();
        return true;
    }
    void keyPressEvent(QKeyEvent* e) override;
    bool focusNextPrevChild(bool) override { return false; }

    // The texts keep the card's 25 on the sides; the button row reaches 8 further out.
    QVBoxLayout* const m_tekstKolom;
    QHBoxLayout* const m_knoppenRij;
};
