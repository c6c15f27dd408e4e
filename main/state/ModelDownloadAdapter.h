#pragma once

#include "models/model/ModelDownload.h"

class MotorStaat;

// What the model download screen reads of the engine and the disk, and how it ends.
class ModelDownloadAdapter : public ModelDownloadOmgeving {
public:
    explicit ModelDownloadAdapter(MotorStaat& motor)
        : m_motor(motor)
    {
    }

    std::optional<QJsonObject> modelStatus() const override;
    QString modelTaal() const override;
    std::optional<double> vrijeRuimteMB() const override;
    void modelDownloadAfgerond() override;
    InstelSchrijver& schrijver() override;

private:
    MotorStaat& m_motor;
};
