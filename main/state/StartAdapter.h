#pragma once

#include "showfiles/model/StartModus.h"

class MotorStaat;
class OpstartStaat;
class SchermDiensten;

// What the start's choice reads of the engine and asks of the start-up cards and the showfile work.
class StartAdapter : public StartOmgeving {
public:
    // diensten is read at each load: the state sets it once its models stand.
    StartAdapter(const MotorStaat& motor, OpstartStaat& opstart, SchermDiensten* const& diensten)
        : m_motor(motor)
        , m_opstart(opstart)
        , m_diensten(diensten)
    {
    }

    QJsonObject config() const override;
    void laadShowfile(const Showfile& showfile, const QStringList& delen) override;
    void vraagSessieKeuze() override;
    void sluitSessieKeuze() override;

private:
    const MotorStaat& m_motor;
    OpstartStaat& m_opstart;
    SchermDiensten* const& m_diensten;
};
