#pragma once

#include "look/Animatieklok.h"

// An animation clock the test moves: frames come only in verstrijk(), one per
// 1/60 s of the time it moves on, and everything that moves steps in each of
// them. It is the current clock for its lifetime (the one before it is back
// after), so declare it before the views that animate on it.
class HandKlok : public Animatieklok {
public:
    static constexpr double frameMs = 1000.0 / 60;

    explicit HandKlok(double beginMs = 1'000'000'000.0);
    ~HandKlok() override;

    // Moves the clock on by ms, a frame at a time (the last one shorter).
    void verstrijk(double ms);
    // Puts the clock at ms without a frame: what is read now is drawn as at that
    // moment (a picture of one moment, as the gallery takes).
    void zetNu(double ms) { m_nu = ms; }
    // Moves on until nothing moves any more, or at most ms; the time it took.
    double totStilstand(double ms = 60'000);
    int aantalFrames() const { return m_frames; }

protected:
    double tijd() const override { return m_nu; }
    void begin() override {}
    void einde() override {}

private:
    double m_nu;
    int m_frames = 0;
    Animatieklok* m_vorige;
};
