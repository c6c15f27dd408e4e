/*
 * Paints a thin line as a gradient that is clear at both ends, either as a widget of its own or
 * into another view's painter.
 */
#include "screen/view/VervagendeLijn.h"

#include "look/Kleur.h"
#include "look/TekstLijn.h"

#include <QLinearGradient>
#include <QPainter>

#include <algorithm>

VervagendeLijn::VervagendeLijn(bool horizontaal, qreal tot, QWidget* ouder)
    : QWidget(ouder)
    , m_horizontaal(horizontaal)
    // Past the middle the stops would cross.
    , m_tot(std::clamp(tot, 0.0, 0.5))
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_TranslucentBackground);
    if (horizontaal) {
        setFixedHeight(1);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    } else {
        setFixedWidth(1);
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    }
    volgThema(this);
}

void VervagendeLijn::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    teken(p, QRectF(rect()), m_horizontaal, m_tot);
}

// Expects tot to be at most 0.5, as the constructor ensures for the widget. With 0.2 on a line of
// 200, the colour is full from 40 to 160.
void VervagendeLijn::teken(QPainter& p, const QRectF& r, bool horizontaal, qreal tot)
{
    QLinearGradient verloop = horizontaal ? QLinearGradient(r.topLeft(), r.topRight())
                                          : QLinearGradient(r.topLeft(), r.bottomLeft());
    const QColor vol = Kleur::randSterk();
    // The clear ends keep the line's own colour and lose only their alpha, so the fade does not
    // shift towards another tint.
    QColor leeg = vol;
    leeg.setAlpha(0);
    // A stop on the same place replaces the one before: keep the ends' own stops apart.
    tot = std::max(tot, 0.0001);
    verloop.setColorAt(0, leeg);
    verloop.setColorAt(tot, vol);
    verloop.setColorAt(1 - tot, vol);
    verloop.setColorAt(1, leeg);
    p.fillRect(r, verloop);
}
