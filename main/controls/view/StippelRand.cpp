/*
 * Draws a dashed outline with rounded corners just inside a widget's edge. Each paint asks the
 * colour source anew, fits the dash gap to the outline's length, then strokes the path. Size and
 * radius are passed in, so the drawing also works on another painter.
 */
#include "controls/view/StippelRand.h"

#include "look/TekstLijn.h"

#include <QPainter>
#include <QPen>

#include <algorithm>
#include <cmath>
#include <numbers>

StippelRand::StippelRand(qreal straal, Icoon::KleurBron kleur, QWidget* ouder)
    : QWidget(ouder)
    , m_straal(straal)
    , m_kleur(std::move(kleur))
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_TranslucentBackground);
    volgThema(this);
}

void StippelRand::zetKleur(Icoon::KleurBron kleur)
{
    m_kleur = std::move(kleur);
    update();
}

StippelRand::Streep StippelRand::streep(QSizeF maat, qreal straal)
{
    const qreal w = maat.width();
    const qreal h = maat.height();
    Streep s;
    // Limits the radius to half the shorter side, so no straight part gets a negative length: 100
    // by 40 with radius 30 gives 20.
    s.straal = std::max<qreal>(0, std::min({straal, w * 0.5, h * 0.5}));
    s.omtrek = 2 * std::numbers::pi * s.straal + 2 * (w - 2 * s.straal) + 2 * (h - 2 * s.straal);
    const qreal n = s.omtrek / streepLengte;
    // Under four dash lengths the gap stays unset, and teken draws a solid line.
    if (n < 4)
        return s;
    const qreal heel = std::floor(n);
    const bool oneven = std::fmod(heel, 2) != 0;
    // Only a fractional count with an odd whole part widens the gap: 41.5 gives about 1.048 dash
    // lengths, 40.5 or exactly 41 gives one.
    s.gat = (n != heel && oneven) ? streepLengte + streepLengte / (n * 0.5) : streepLengte;
    return s;
}

QPainterPath StippelRand::omtrek(QSizeF maat, qreal straal)
{
    const qreal w = maat.width();
    const qreal h = maat.height();
    const qreal r = std::max<qreal>(0, std::min({straal, w * 0.5, h * 0.5}));
    const qreal d = 2 * r;
    QPainterPath pad;
    // Runs clockwise from the end of the top left corner, where the first dash starts.
    pad.setFillRule(Qt::WindingFill);
    pad.moveTo(r, 0);
    pad.lineTo(w - r, 0);
    pad.arcTo(QRectF(w - d, 0, d, d), 90, -90);
    pad.lineTo(w, h - r);
    pad.arcTo(QRectF(w - d, h - d, d, d), 0, -90);
    pad.lineTo(r, h);
    pad.arcTo(QRectF(0, h - d, d, d), 270, -90);
    pad.lineTo(0, r);
    pad.arcTo(QRectF(0, 0, d, d), 180, -90);
    pad.closeSubpath();
    return pad;
}

void StippelRand::teken(QPainter& p, QSizeF maat, qreal straal, const QColor& kleur)
{
    const Streep s = streep(maat, straal);
    const QPainterPath pad = omtrek(maat, s.straal);
    QPen pen(kleur, lijnDikte, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
    pen.setMiterLimit(10);
    if (s.gat) {
        // A pen counts its dashes in line widths.
        pen.setDashPattern({streepLengte / lijnDikte, *s.gat / lijnDikte});
        pen.setDashOffset(0);
    }
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    // The stroke is centred on the path, so the clip leaves only its inner half.
    p.setClipPath(pad);
    p.setBrush(Qt::NoBrush);
    p.setPen(pen);
    p.drawPath(pad);
    p.restore();
}

void StippelRand::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    teken(p, QSizeF(size()), m_straal, m_kleur ? m_kleur() : QColor());
}
