#pragma once

#include "onboarding/model/RondleidingStaat.h"

class SchermStaat;

// What the tour reads and sets of the panels, the drawer and the cards over the screen.
class RondleidingAdapter : public RondleidingOmgeving {
public:
    explicit RondleidingAdapter(SchermStaat& staat)
        : m_s(staat)
    {
    }

    bool houdtTegen() const override;
    TourStand::Scherm scherm() const override;
    void zetPanelen(const TourStand::Scherm& na) override;
    void zetLade(const TourStand::Scherm& na) override;
    void klapKolommen(const TourStand::Panelen& was) override;
    void sluitLade() override;

private:
    SchermStaat& m_s;
};
