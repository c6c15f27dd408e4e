#pragma once

#include "onboarding/model/OpstartVragen.h"

class SchermStaat;

// The start-up cards' questions, answered by the screen's state.
class OpstartVragenAdapter final : public Opstartkeuzes {
public:
    explicit OpstartVragenAdapter(SchermStaat& staat)
        : m_staat(staat)
    {
    }

    bool toonInstelscherm() const override;
    void kiesShowfileLaden() override;
    void kiesLegeSessie() override;

private:
    SchermStaat& m_staat;
};
