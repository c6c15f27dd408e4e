#pragma once

#include "screen/model/SchermBediening.h"

class SchermStaat;

// The screen's bars reach the root's switches through this face only.
class SchermBedieningAdapter final : public SchermBediening {
public:
    explicit SchermBedieningAdapter(SchermStaat& staat)
        : m_staat(staat)
    {
    }

    void zetTranscriptie() override;
    void zetTaalEnSpraaktaal(const QString& code) override;

private:
    SchermStaat& m_staat;
};
