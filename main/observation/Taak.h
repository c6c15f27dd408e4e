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

class Werkplanner;

// Work scheduled once on the main loop after a delay; it can be cancelled until it ran.
// It runs only while its context object lives: a work item never keeps its owner alive.
// All items of a thread share one timer over queues per delay (a delay's items fall due
// in the order they were planned), so planning and cancelling cost the same with ten
// thousand items waiting as with none.
class Werkitem {
public:
    static std::shared_ptr<Werkitem> plan(QObject* context, std::chrono::milliseconds na, std::function<void()> werk);

    void annuleer();
    bool isGepland() const { return m_gepland && !m_context.isNull(); }

private:
    friend class Werkplanner;
    QPointer<QObject> m_context;
    QPointer<Werkplanner> m_planner;
    std::function<void()> m_werk;
    qint64 m_na = 0;
    bool m_gepland = false;
};

// A panel stays in the view tree while it animates away: `gemonteerd` follows
// `open` at once when it opens, and `na` later when it closes (a reopening in
// between cancels that).
void volgMetUitstel(QObject* context, bool open, bool oud, std::shared_ptr<Werkitem>& taak,
                    Waarneming::Veld<bool>& gemonteerd, std::chrono::milliseconds na);
