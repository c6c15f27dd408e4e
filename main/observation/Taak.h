#pragma once

#include <QObject>
#include <QPointer>
#include <QTimer>

#include "observation/Waarneming.h"

#include <chrono>
#include <functional>
#include <memory>

// A long-running piece of work owned by a model (a stream, a sweep); cancelled when the model stops.
class Taak {
public:
    virtual ~Taak() = default;
    virtual void annuleer() = 0;
};

// Work scheduled once on the main loop after a delay; it can be cancelled until it ran.
// It lives as long as its context object: a work item never keeps its owner alive.
class Werkitem {
public:
    virtual ~Werkitem() = default;

    // Through the current planner (Planner::huidige()).
    static std::shared_ptr<Werkitem> plan(QObject* context, std::chrono::milliseconds na, std::function<void()> werk);

    virtual void annuleer() = 0;
    virtual bool isGepland() const = 0;
};

// Decides when work items run. The real one uses the main loop's timers; a test
// installs one whose clock it moves by hand, so nothing waits on real time.
class Planner {
public:
    virtual ~Planner() = default;
    virtual std::shared_ptr<Werkitem> plan(QObject* context, std::chrono::milliseconds na, std::function<void()> werk) = 0;

    static Planner& huidige();
    // nullptr puts the real one back. The planner must outlive the items it planned.
    static void zet(Planner* planner);
};

// The real planner: all items of a thread share one timer over queues per delay (a
// delay's items fall due in the order they were planned), so planning and cancelling
// cost the same with ten thousand items waiting as with none. An item runs only while
// its context object lives.
class TimerPlanner : public Planner {
public:
    std::shared_ptr<Werkitem> plan(QObject* context, std::chrono::milliseconds na, std::function<void()> werk) override;
};

// A panel stays in the view tree while it animates away: `gemonteerd` follows
// `open` at once when it opens, and `na` later when it closes (a reopening in
// between cancels that).
void volgMetUitstel(QObject* context, bool open, bool oud, std::shared_ptr<Werkitem>& taak,
                    Waarneming::Veld<bool>& gemonteerd, std::chrono::milliseconds na);
