#pragma once

#include <QEasingCurve>

#include <array>
#include <functional>
#include <vector>

class Beeldslag;

// The clock every animation of the views runs on. It ticks once per screen
// frame and only while something moves: a view that moves asks for frames (a
// Beeldslag, or an Animatie while it runs), and when the last one stops the
// clock stops too, so nothing ticks at rest. All that moves steps in the same
// tick, at one moment. Ticks keep to a grid of frames, but what asks for a frame
// between two ticks is painted within a frame of asking: the next tick comes
// earlier where the grid's would end later than that. A test sets a clock whose
// time it moves by hand (tests/kit/HandKlok), as HandPlanner does for work items.
class Animatieklok {
public:
    virtual ~Animatieklok();
    Animatieklok(const Animatieklok&) = delete;
    Animatieklok& operator=(const Animatieklok&) = delete;

    // Milliseconds since 1970 UTC that never jump back: durations are its
    // differences, and a breath that keeps time with the date takes its phase
    // from it. Within a tick it stands still.
    double nu() const { return m_inTik ? m_tikMoment : tijd(); }

    // The clock in use: the real one unless a test set its own.
    static Animatieklok& huidige();
    // nullptr puts the real one back. A clock outlives what runs on it: a test
    // declares it before the views.
    static void zet(Animatieklok* klok);
    // The clock a test set, if any.
    static Animatieklok* gezet();

    // The desktop's "reduce motion" (Platform::minderBeweging).
    static bool minderBeweging();

    // How many ask for frames now.
    int aantalLopend() const { return int(m_slagen.size()); }

    // When the screen's clock ticks next after a tick planned for `gepland` ran
    // from `begin` to `eind` (its own work took `werk` of that), on frames of
    // `interval` ms: the earliest moment, also for a clock that stopped meanwhile.
    static double volgendeTik(double gepland, double begin, double werk, double eind, double interval);
    // When the next tick must begin, at the latest, for what came at `nu` to be
    // painted within a frame: ticks take up to `duur` ms from their planned moment
    // to their painted end. Never before half a frame after the last tick began
    // (`laatsteBegin`); `gepland` where that is sooner.
    static double spoedTik(double nu, double gepland, double laatsteBegin, double duur, double interval);
    // A tick from its planned moment to its painted end, and how long before it
    // began the first ask for a frame came.
    struct Duur {
        double duur = 0;
        double verzameld = 0;
    };
    using Duren = std::array<Duur, 8>;
    // How long the next tick may take, from the last ones, on frames of `interval` ms.
    static double verwachteDuur(const Duren& duren, double interval);

protected:
    Animatieklok() = default;
    virtual double tijd() const = 0;
    // One frame: every view that asked steps, at tijd() taken once.
    void tik();
    // The first view asked for frames; the last one stopped asking.
    virtual void begin() = 0;
    virtual void einde() = 0;
    // Something asked for a frame between two ticks: the next one comes early
    // enough for its paint to end within a frame of now.
    virtual void spoed() {}

private:
    friend class Beeldslag;
    void meld(Beeldslag* slag);
    void afmeld(Beeldslag* slag);

    std::vector<Beeldslag*> m_slagen;
    bool m_inTik = false;
    double m_tikMoment = 0;
};

// Frames for a view that moves: while on, stap runs once in every frame of the
// clock. A view keeps it as a member, so the frames end with the view.
class Beeldslag {
public:
    explicit Beeldslag(std::function<void()> stap = {});
    ~Beeldslag();
    Beeldslag(const Beeldslag&) = delete;
    Beeldslag& operator=(const Beeldslag&) = delete;

    void zetStap(std::function<void()> stap) { m_stap = std::move(stap); }
    void zet(bool aan);
    bool aan() const { return m_klok != nullptr; }

private:
    friend class Animatieklok;
    std::function<void()> m_stap;
    Animatieklok* m_klok = nullptr;
};

// How a movement goes from 0 to 1 over its time: straight, a cubic Bezier
// timing curve (Bezier::waarde, as the screens' curves are given), or one of Qt's.
class Verloop {
public:
    Verloop() = default; // straight
    static Verloop lineair() { return Verloop(); }
    static Verloop kubisch(double x1, double y1, double x2, double y2);
    static Verloop kubisch(const std::array<double, 4>& punten);
    Verloop(const QEasingCurve& curve);

    double operator()(double x) const;

private:
    enum class Soort { lineair, kubisch, qt } m_soort = Soort::lineair;
    std::array<double, 4> m_punten{};
    QEasingCurve m_qt;
};

// A value that moves from where it stands to a target over a time, read at any
// moment of the clock. While it moves it asks for frames and hands its value
// to stap in each, the last time at the target; then it stops and says klaar.
// With motion reduced a movement takes its calm time instead: 0 puts the value
// at its target at once; left out, the movement keeps its time.
class Animatie {
public:
    using Stap = std::function<void(double waarde)>;
    static constexpr double zelfdeTijd = -1;

    explicit Animatie(Stap stap = {}, double begin = 0);

    void zetStap(Stap stap) { m_stap = std::move(stap); }
    // From where it stands now, so a reversal halfway does not jump.
    void naar(double doel, double duurMs, const Verloop& verloop = Verloop::lineair(), double rustigMs = zelfdeTijd);
    // From van, whatever it stood at.
    void van(double van, double doel, double duurMs, const Verloop& verloop = Verloop::lineair(),
             double rustigMs = zelfdeTijd);
    // At the value at once; a movement under way stops.
    void meteen(double waarde);
    // Stays where it stands now.
    void stop();

    double waarde() const;
    double doel() const { return m_naar; }
    bool loopt() const { return m_slag.aan(); }

    std::function<void()> klaar;

private:
    void frame();
    double op(double nu) const;

    Stap m_stap;
    double m_van = 0;
    double m_naar = 0;
    double m_begin = 0;
    double m_duur = 0;
    Verloop m_verloop = Verloop::lineair();
    Beeldslag m_slag;
};
