#pragma once

#include <QObject>
#include <QTimer>

#include <functional>

class QSocketNotifier;

// A one-shot wake-up timed to a fraction of a millisecond. The frame clock
// ticks on a grid of 16.7 ms slots; a millisecond timer comes up to a
// millisecond early or late, and a word that came just after a paint then
// waits more than a frame. Where the kernel timer is missing, a millisecond
// timer stands in.
class Wekker : public QObject {
public:
    explicit Wekker(std::function<void()> wek, QObject* ouder = nullptr);
    ~Wekker() override;

    // Wakes once, ms milliseconds from now (at once for 0 or less); a wake still
    // pending is moved.
    void over(double ms);
    void stop();
    bool actief() const { return m_actief; }

private:
    void gaf();

    std::function<void()> m_wek;
    int m_fd = -1;
    QSocketNotifier* m_melder = nullptr;
    QTimer m_reserve;
    bool m_actief = false;
};
