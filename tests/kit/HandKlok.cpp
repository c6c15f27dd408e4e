#include "kit/HandKlok.h"

#include <algorithm>

HandKlok::HandKlok(double beginMs)
    : m_nu(beginMs)
    , m_vorige(Animatieklok::gezet())
{
    Animatieklok::zet(this);
}

HandKlok::~HandKlok()
{
    Animatieklok::zet(m_vorige);
}

void HandKlok::verstrijk(double ms)
{
    const double doel = m_nu + ms;
    // A hair short of the target after a run of frames is the target.
    while (doel - m_nu > 1e-3) {
        m_nu = doel - m_nu < frameMs + 1e-3 ? doel : m_nu + frameMs;
        ++m_frames;
        tik();
    }
}

double HandKlok::totStilstand(double ms)
{
    const double begin = m_nu;
    while (aantalLopend() > 0 && m_nu - begin < ms)
        verstrijk(frameMs);
    return m_nu - begin;
}
