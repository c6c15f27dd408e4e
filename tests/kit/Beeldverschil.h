#pragma once

#include <QImage>
#include <QRegion>

#include <algorithm>
#include <cstdlib>

// How far two pixels lie apart in their most different colour channel.
inline int kanaalVerschil(QRgb a, QRgb b)
{
    return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
}

// The largest channel difference between two images of one size, over waar
// (in device pixels) or everywhere.
inline int grootsteVerschil(const QImage& a, const QImage& b, const QRegion& waar = {})
{
    const QRegion gebied = waar.isEmpty() ? QRegion(a.rect()) : waar & a.rect();
    int verschil = 0;
    for (const QRect& r : gebied)
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                verschil = std::max(verschil, kanaalVerschil(a.pixel(x, y), b.pixel(x, y)));
    return verschil;
}
