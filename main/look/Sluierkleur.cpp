#include "look/Sluierkleur.h"

namespace {

// Per thread: text may be laid out and drawn off the main thread too.
QColor& gelegd()
{
    thread_local QColor kleur;
    return kleur;
}

// x × a ÷ 255, rounded as the painter rounds a blend.
int maal(int x, int a)
{
    const int t = x * a + 128;
    return (t + (t >> 8)) >> 8;
}

} // namespace

namespace Sluierkleur {

Onder::Onder(const QColor& sluier)
    : m_vorige(gelegd())
{
    gelegd() = sluier;
}

Onder::~Onder()
{
    gelegd() = m_vorige;
}

QColor huidige()
{
    return gelegd();
}

QColor van(const QColor& c)
{
    const QColor& s = gelegd();
    if (!s.isValid() || !c.isValid())
        return c;
    // The cover over the solid colour, as the painter blends it: the cover
    // premultiplied, plus what it lets through.
    const QRgb over = qPremultiply(s.rgba());
    const QRgb onder = c.rgb();
    const int door = 255 - qAlpha(over);
    QRgba64 uit = QColor(qRed(over) + maal(qRed(onder), door), qGreen(over) + maal(qGreen(onder), door),
                         qBlue(over) + maal(qBlue(onder), door))
                      .rgba64();
    uit.setAlpha(c.rgba64().alpha());
    return QColor::fromRgba64(uit);
}

} // namespace Sluierkleur
