#pragma once

#include "observation/Waarneming.h"

#include <QMap>
#include <QString>

// Live level per channel from the engine's level stream.
class Niveaus {
public:
    struct Niveau {
        double rms = 0;
        bool gateOpen = false;
        std::optional<double> drempelDb;
        bool operator==(const Niveau&) const = default;
    };

    // Level per channel id; empty while no stream runs.
    Waarneming::Veld<QMap<QString, Niveau>> per;

    void start();
    void stop();
    bool loopt() const { return m_loopt; }

private:
    bool m_loopt = false;
};
