/*
 * Supplies the look of the restart pill and draws the loading ring. The ring keeps no angle of its
 * own: each paint derives it from the shared clock, while showing and hiding the widget switch its
 * frame requests on and off.
 */
#include "settings/view/HerstartKnop.h"

#include "look/Kleur.h"
#include "look/TekstStijl.h"

#include <QPainter>

#include <cmath>

HerstartKnop::HerstartKnop(QString tekst, std::function<void()> actie, QWidget* ouder)
    : Knop(std::move(tekst), stijl(), {}, std::move(actie), ouder)
{
}

const KnopStijl& HerstartKnop::stijl()
{
    // Built once and shared by the pills; the colours are stored as functions, so the style holds
    // no fixed colour.
    static const KnopStijl s = [] {
        KnopStijl k;
        k.tekst = Stijlen::herstartKnop;
        k.kleur = Kleur::fg1;
        k.icoon = QStringLiteral("herstart");
        k.icoonMaat = 13;
        k.tussenruimte = 7;
        k.hoogte = 0;
        k.opvullingBoven = 8;
        k.opvulling = 14;
        k.straal = 7;
        // The whole padded plate takes the click, not only its rounded shape.
        k.vormKlikt = false;
        k.vlak = [] { return Kleur::metDekking(Kleur::accent(), 0.22); };
        k.rand = [] { return Kleur::metDekking(Kleur::accent(), 0.5); };
        return k;
    }();
    return s;
}

LaadRondje::LaadRondje(QWidget* ouder)
    : QWidget(ouder)
    , m_slag([this] { update(); })
{
    setAttribute(Qt::WA_TranslucentBackground);
    setFixedSize(maat, maat);
}

double LaadRondje::hoek(double msSinds1970)
{
    // Seconds since 1 January 2001, the reference the turn is counted from.
    const double t = msSinds1970 / 1000.0 - 978307200.0;
    // fmod keeps the sign of its input, so a moment before 2001 needs one turn added: -0.2 s
    // becomes 0.6 s, or 270 degrees.
    double rest = std::fmod(t, omloopSeconden);
    if (rest < 0)
        rest += omloopSeconden;
    return rest / omloopSeconden * 360.0;
}

void LaadRondje::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.translate(width() / 2.0, height() / 2.0);
    p.rotate(hoek(Animatieklok::huidige().nu()));
    // Radius 5 plus half the pen's width of 2 reaches 6, exactly half the widget's 12.
    const QRectF ring(-5, -5, 10, 10);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(Kleur::rand(), 2));
    p.drawEllipse(ring);
    // From 0.875 to 1.125 of the outline, which starts at three o'clock: a quarter around it.
    p.setPen(QPen(Kleur::accent(), 2, Qt::SolidLine, Qt::FlatCap));
    // drawArc counts in sixteenths of a degree.
    p.drawArc(ring, -45 * 16, 90 * 16);
}

void LaadRondje::showEvent(QShowEvent*)
{
    m_slag.zet(true);
}

void LaadRondje::hideEvent(QHideEvent*)
{
    m_slag.zet(false);
}
