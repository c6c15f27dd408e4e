#pragma once

#include "look/Animatieklok.h"

#include <functional>
#include <memory>

class QTimer;

// An animation clock the test moves: frames come only in verstrijk(), one per
// 1/60 s of the time it moves on, and everything that moves steps in each of
// them. It is the current clock for its lifetime (the one before it is back
// after), so declare it before the views that animate on it.
//
// With vanzelf the frames come on their own as well, on a real timer, while
// the time stands where the test put it: a view gets its frames as on the
// screen, and what moves with the time moves only when the test says.
class HandKlok : public Animatieklok {
public:
    static constexpr double frameMs = 1000.0 / 60;
    enum class Beelden { opVerstrijk, vanzelf };

    explicit HandKlok(double beginMs = 1'000'000'000.0, Beelden beelden = Beelden::opVerstrijk);
    ~HandKlok() override;

    // Moves the clock on by ms, a frame at a time (the last one shorter).
    void verstrijk(double ms);
    // Puts the clock at ms without a frame: what is read now is drawn as at that
    // moment (a picture of one moment, as the gallery takes).
    void zetNu(double ms) { m_nu = ms; }
    // One frame now, at the time it stands at.
    void beeld();
    // Takes its time from the test's own (a planner moved by hand) from now on.
    void volg(std::function<double()> tijd) { m_bron = std::move(tijd); }
    // Moves on until nothing moves any more, or at most ms; the time it took.
    double totStilstand(double ms = 60'000);
    int aantalFrames() const { return m_frames; }

protected:
    double tijd() const override { return m_bron ? m_bron() : m_nu; }
    void begin() override;
    void einde() override;

private:
    double m_nu;
    int m_frames = 0;
    Animatieklok* m_vorige;
    std::unique_ptr<QTimer> m_timer;
    std::function<double()> m_bron;
};
