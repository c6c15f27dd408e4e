#pragma once

#include "onboarding/model/OpstartVragen.h"

class SchermStaat;

// The tour's and the start-up cards' questions, answered by the screen's state.
class OpstartVragenAdapter final : public Rondleiding, public Opstartkeuzes {
public:
    explicit OpstartVragenAdapter(SchermStaat& staat)
        : m_staat(staat)
    {
    }

    bool actief() const override;
    std::shared_ptr<Werkitem> toepassen(const TourToestand& t, QObject* context,
                                        std::function<void()> klaar) override;
    void afsluiten() override;
    void opruimen() override;

    bool toonInstelscherm() const override;
    void kiesShowfileLaden() override;
    void kiesLegeSessie() override;

private:
    SchermStaat& m_staat;
};
