#include "sidebar/view/SignaalPunt.h"

#include "look/Kleur.h"
#include "look/ThemaStaat.h"
#include "platform/Platform.h"
#include "sidebar/view/Bezier.h"

#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <cmath>
#include <utility>

namespace {

void ring(QPainter& p, QPointF m, qreal buiten, qreal binnen, const QColor& kleur)
{
    QPainterPath pad;
    pad.setFillRule(Qt::OddEvenFill);
    pad.addEllipse(m, buiten / 2, buiten / 2);
    pad.addEllipse(m, binnen / 2, binnen / 2);
    p.fillPath(pad, kleur);
}

void schijf(QPainter& p, QPointF m, qreal d, const QColor& kleur)
{
    p.setPen(Qt::NoPen);
    p.setBrush(kleur);
    p.drawEllipse(m, d / 2, d / 2);
}

} // namespace

double SignaalLamp::fase(double s)
{
    double p = std::fmod(s, 1.45) / 1.45;
    if (p < 0)
        p += 1;
    const double u = p < 0.5 ? p : p - 0.5;
    const double e = Bezier::waarde(2 * u, 0.22, 0.61, 0.36, 1.0);
    return p < 0.5 ? e : 1 - e;
}

void SignaalLamp::teken(QPainter& p, QPointF m, const QColor& kleur, double fase, bool geanimeerd, bool cvd)
{
    const QColor c = Kleur::verzadigd(kleur, 1 + 0.18 * fase);
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    // The glow fades out within the room the widget has around the dot.
    QRadialGradient gloed(m, 4.5 + uitloop);
    gloed.setColorAt(4.5 / (4.5 + uitloop), Kleur::metDekking(c, cvd ? 0.5 : 0.45));
    gloed.setColorAt(1, Kleur::metDekking(c, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(gloed);
    p.drawEllipse(m, 4.5 + uitloop, 4.5 + uitloop);

    const qreal schaal = 1 + 0.08 * fase;
    p.translate(m);
    p.scale(schaal, schaal);
    const QPointF o(0, 0);
    if (cvd)
        ring(p, o, 19, 15, Kleur::metDekking(c, 0.10));
    ring(p, o, 15, 9, Kleur::metDekking(c, cvd ? 0.22 : 0.15));
    schijf(p, o, 9, c);
    ring(p, o, 7, 5, QColor::fromRgbF(1, 1, 1, cvd ? 0.22f : 0.18f));
    schijf(p, o, 3, QColor::fromRgbF(1, 1, 1, 0.2992f));
    if (geanimeerd)
        ring(p, o, 17, 15, Kleur::metDekking(c, 0.1625));
    p.restore();
}

Signaalpunt::Signaalpunt(QWidget* ouder)
    : QWidget(ouder)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFixedSize(sizeHint());
}

void Signaalpunt::zetZichtbaar(bool zichtbaar)
{
    if (zichtbaar == m_zichtbaar)
        return;
    m_zichtbaar = zichtbaar;
    update();
}

void Signaalpunt::teken(QPainter& p, const QRectF& kader, double dekking)
{
    if (dekking <= 0)
        return;
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setOpacity(p.opacity() * dekking);
    p.setPen(Qt::NoPen);
    p.setBrush(Kleur::metDekking(Kleur::fg3(), 0.34));
    p.drawEllipse(kader);
    // The ring lies inside the disc's edge.
    p.setPen(QPen(Kleur::metDekking(Kleur::fg3(), 0.36), 1));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(kader.adjusted(0.5, 0.5, -0.5, -0.5));
    p.restore();
}

void Signaalpunt::paintEvent(QPaintEvent*)
{
    if (!m_zichtbaar)
        return;
    QPainter p(this);
    teken(p, QRectF(0, 0, maat, maat), 1);
}

SignaalPuntLive::SignaalPuntLive(QWidget* ouder, SignaalKlok klok)
    : QWidget(ouder)
    , m_klok(klok ? std::move(klok) : echteSignaalKlok())
    , m_minderBeweging(Platform::minderBeweging())
{
    setFixedSize(sizeHint());
    m_slag = beeldslagVoor(this);
    m_lamp.meteen(0);
    m_zicht.meteen(1);
}

QSize SignaalPuntLive::sizeHint() const
{
    const int zijde = int(Signaalpunt::maat + 2 * SignaalLamp::uitloop);
    return QSize(zijde, zijde);
}

QRectF SignaalPuntLive::kader() const
{
    return QRectF(SignaalLamp::uitloop, SignaalLamp::uitloop, Signaalpunt::maat, Signaalpunt::maat);
}

void SignaalPuntLive::zet(bool aan, const QColor& kleur)
{
    if (!m_eerste && aan == m_aan && kleur == m_kleur)
        return;
    const double nu = m_klok();
    if (m_eerste)
        m_lamp.meteen(aan ? 1 : 0);
    else if (aan != m_aan)
        m_lamp.naarToe(aan ? 1 : 0, nu, aan ? 120 : 520, aan ? Overgang::aankomst : Overgang::zacht);
    m_eerste = false;
    m_aan = aan;
    m_kleur = kleur;
    houdBij();
    update();
}

void SignaalPuntLive::zetVerborgen(bool verborgen)
{
    if (verborgen == m_verborgen && !m_eersteZicht)
        return;
    m_verborgen = verborgen;
    if (std::exchange(m_eersteZicht, false)) {
        // A new dot starts where it belongs.
        m_zicht.meteen(verborgen ? 0 : 1);
        houdBij();
        update();
        return;
    }
    // Reappearing is quick; fading out takes its time.
    m_zicht.naarToe(verborgen ? 0 : 1, m_klok(), verborgen ? 340 : 150,
                    verborgen ? Overgang::zacht : Overgang::aankomst);
    houdBij();
    update();
}

void SignaalPuntLive::zetMinderBeweging(bool minder)
{
    if (minder == m_minderBeweging)
        return;
    m_minderBeweging = minder;
    houdBij();
    update();
}

bool SignaalPuntLive::beweegt() const
{
    return m_slag->state() == QAbstractAnimation::Running;
}

void SignaalPuntLive::houdBij()
{
    const double nu = m_klok();
    const bool ademt = !m_minderBeweging && m_lamp.waarde(nu) > 0;
    const bool beweegt = m_lamp.loopt(nu) || m_zicht.loopt(nu) || (ademt && m_zicht.waarde(nu) > 0);
    houdBeeldslag(m_slag, beweegt && isVisible());
}

void SignaalPuntLive::showEvent(QShowEvent*)
{
    houdBij();
}

void SignaalPuntLive::hideEvent(QHideEvent*)
{
    houdBeeldslag(m_slag, false);
}

void SignaalPuntLive::paintEvent(QPaintEvent*)
{
    houdBij();
    const double nu = m_klok();
    const double geheel = m_zicht.waarde(nu);
    if (geheel <= 0)
        return;
    const double lamp = m_lamp.waarde(nu);
    QPainter p(this);
    p.setOpacity(geheel);
    const QRectF k = kader();
    Signaalpunt::teken(p, k, 1 - lamp);
    if (lamp > 0) {
        p.setOpacity(geheel * lamp);
        const double fase = m_minderBeweging ? 0 : SignaalLamp::fase(signaalSeconden(nu));
        SignaalLamp::teken(p, k.center(), m_kleur, fase, !m_minderBeweging, ThemaStaat::gedeeld().cvd.ongevolgd());
    }
}
