#pragma once

#include <optional>

// The clock of the boot screen's recording: how far the take has come. Advanced
// once per drawn frame with that frame's time, so a slow or stalled frame makes
// it fall behind instead of jump.
class OpnameKlok {
public:
    static constexpr double begin = 0.015;
    static constexpr double houdpunt = 0.92;
    static constexpr double einde = 1.0;
    static constexpr double snelheid = 0.92 / 3.6; // per second
    static constexpr double langsteStap = 0.05;    // seconds

    explicit OpnameKlok(double rec = begin);

    // nu: the frame's time in seconds on a steady clock. klaar: the exit runs
    // (the take then runs to its end, paused or not).
    double stap(double nu, bool klaar, bool gepauzeerd);

    double rec() const { return m_rec; }
    std::optional<double> laatst() const { return m_laatst; }

private:
    double m_rec;
    std::optional<double> m_laatst;
};
