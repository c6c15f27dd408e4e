/*
 * Keeps a time of its own for the animation clock and steps frames along it through tik(). The
 * optional timer gives frames without moving that time. Clocks have to end in the reverse order of
 * their making, since each puts back the one it found.
 */
#include "kit/HandKlok.h"

#include <QTimer>

#include <algorithm>

HandKlok::HandKlok(double beginMs, Beelden beelden)
    : m_nu(beginMs)
    , m_vorige(Animatieklok::gezet())
{
    if (beelden == Beelden::vanzelf) {
        m_timer = std::make_unique<QTimer>();
        m_timer->setInterval(int(frameMs));
        QObject::connect(m_timer.get(), &QTimer::timeout, m_timer.get(), [this] { beeld(); });
    }
    Animatieklok::zet(this);
}

HandKlok::~HandKlok()
{
    Animatieklok::zet(m_vorige);
}

void HandKlok::begin()
{
    if (m_timer)
        m_timer->start();
}

void HandKlok::einde()
{
    if (m_timer)
        m_timer->stop();
}

void HandKlok::beeld()
{
    ++m_frames;
    tik();
}

void HandKlok::verstrijk(double ms)
{
    const double doel = m_nu + ms;
    // A hair short of the target after a run of frames is the target.
    while (doel - m_nu > 1e-3) {
        // From 0, verstrijk(40) gives frames at 16.67, 33.33 and 40.
        m_nu = doel - m_nu < frameMs + 1e-3 ? doel : m_nu + frameMs;
        beeld();
    }
}

double HandKlok::totStilstand(double ms)
{
    const double begin = m_nu;
    while (aantalLopend() > 0 && m_nu - begin < ms)
        verstrijk(frameMs);
    return m_nu - begin;
}
