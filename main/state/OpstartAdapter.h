#pragma once

#include "onboarding/model/OpstartStaat.h"

class MotorStaat;
class ZijbalkStaat;

// What the boot screen reads of the engine and the channels.
class OpstartAdapter : public OpstartOmgeving {
public:
    OpstartAdapter(const MotorStaat& motor, const ZijbalkStaat& zijbalk)
        : m_motor(motor)
        , m_zijbalk(zijbalk)
    {
    }

    bool motorVerbonden() const override;
    QString motorToestand() const override;
    bool configZonderKanalen() const override;

private:
    const MotorStaat& m_motor;
    const ZijbalkStaat& m_zijbalk;
};
