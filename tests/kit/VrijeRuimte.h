#pragma once

#include "state/ModelDownloadAdapter.h"

#include <optional>

// The root's model download adapter on a disk with the given free space;
// none: unknown, so every download fits.
class VrijeRuimte : public ModelDownloadAdapter {
public:
    VrijeRuimte(MotorStaat& motor, std::optional<double> vrij)
        : ModelDownloadAdapter(motor)
        , m_vrij(vrij)
    {
    }
    std::optional<double> vrijeRuimteMB() const override { return m_vrij; }

private:
    std::optional<double> m_vrij;
};
