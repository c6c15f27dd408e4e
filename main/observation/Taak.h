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
    static std::shared_ptr<Werkitem> plan(QObject* context, std::chrono::milliseconds na, std::function<void()> werk);

    void annuleer();
    bool isGepland() const { return !m_timer.isNull() && m_timer->isActive(); }

private:
    QPointer<QTimer> m_timer;
};

// A panel stays in the view tree while it animates away: `gemonteerd` follows
// `open` at once when it opens, and `na` later when it closes (a reopening in
// between cancels that).
void volgMetUitstel(QObject* context, bool open, bool oud, std::shared_ptr<Werkitem>& taak,
                    Waarneming::Veld<bool>& gemonteerd, std::chrono::milliseconds na);
