/*
 * Paints a four-bar level meter whose heights come from one of three modes, worked out afresh from
 * two flags each time modus() is asked. New state enters through zet() and zetDekking(); both pass
 * through houdBij(), which switches the simulation's frames on or off and ends bar animations that
 * no longer show. Show and hide events run the same bookkeeping, because visibility counts in it.
 */
#include "sidebar/view/SignaalMeter.h"

#include "look/Bezier.h"
#include "sidebar/view/SignaalPunt.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <utility>

SignaalMeter::SignaalMeter(QWidget* ouder)
    : QWidget(ouder)
    , m_slag([this] { update(); })
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFixedSize(sizeHint());
    for (int i = 0; i < 4; ++i) {
        // Every bar starts on the 14 % floor, since at level 0 no bar's t rises above 0.
        m_balken[i].meteen(liveFractie(0, i));
        m_balken[i].zetStap([this](double) { update(); });
    }
}

SignaalMeter::Modus SignaalMeter::modus() const
{
    if (!m_geanimeerd)
        return Modus::live;
    return m_open ? Modus::gesimuleerd : Modus::wachtend;
}

double SignaalMeter::liveFractie(double niveau, int i)
{
    // Example at level 0.6: bars 0 and 1 are full, bar 2 has t = (0.6 - 0.5) * 4 = 0.4 and so
    // 0.484, and bar 3 falls below 0 and stays at 0.14.
    const double t = (niveau - 0.25 * i) * 4;
    if (t >= 1)
        return 1.0;
    return (std::max(t, 0.0) * 86 + 14) / 100;
}

double SignaalMeter::simulatieFractie(double s, int i)
{
    const double vertraging = 0.07 * i;
    const double periode = 0.9 + 0.24 * i;
    // x climbs from 0 to 2 over one period and is folded back at 1, giving an up and down stroke.
    // Bar 0 at s = 0.675 gets 0.675 / 0.45 = 1.5, folded to 0.5. The periods differ per bar, so
    // the bars drift apart.
    double x = std::fmod(std::max(s - vertraging, 0.0), periode) / (periode / 2);
    if (x > 1)
        x = 2 - x;
    return 0.18 + 0.82 * Bezier::waarde(x, 0.22, 0.61, 0.36, 1.0);
}

void SignaalMeter::zet(bool open, double niveau, bool geanimeerd, const QColor& kleur)
{
    if (m_gezet && open == m_open && niveau == m_niveau && geanimeerd == m_geanimeerd && kleur == m_kleur)
        return;
    // A new meter shows its first level at once; later steps move.
    const bool eerste = !std::exchange(m_gezet, true);
    // Read before the members change, because modus() is derived from them.
    const Modus oud = modus();
    const bool niveauAnders = niveau != m_niveau;
    m_open = open;
    m_niveau = niveau;
    m_geanimeerd = geanimeerd;
    m_kleur = kleur;
    if (modus() == Modus::live) {
        // Only a level change moves the bars; a mode switch puts them in place.
        for (int i = 0; i < 4; ++i) {
            const double doel = liveFractie(niveau, i);
            if (!eerste && oud == Modus::live && niveauAnders && isVisible() && m_dekking > 0)
                m_balken[i].naar(doel, liveDuurMs, Verloop::lineair());
            else
                m_balken[i].meteen(doel);
        }
    }
    houdBij();
    update();
}

void SignaalMeter::zetDekking(double dekking)
{
    if (dekking == m_dekking)
        return;
    m_dekking = dekking;
    houdBij();
    update();
}

double SignaalMeter::fractie(int i) const
{
    switch (modus()) {
    case Modus::live:
        return m_balken[i].waarde();
    case Modus::gesimuleerd:
        return simulatieFractie(signaalSeconden(Animatieklok::huidige().nu()), i);
    case Modus::wachtend:
        return wachtFracties[i];
    }
    return 0;
}

double SignaalMeter::balkDekking() const
{
    switch (modus()) {
    case Modus::live:
        return m_open ? 1.0 : 0.35;
    case Modus::gesimuleerd:
        return 1.0;
    case Modus::wachtend:
        return 0.45;
    }
    return 1.0;
}

bool SignaalMeter::beweegt() const
{
    if (m_slag.aan())
        return true;
    return std::any_of(m_balken.begin(), m_balken.end(), [](const Animatie& b) { return b.loopt(); });
}

void SignaalMeter::houdBij()
{
    // The simulation runs its frames only while it shows; a live step asks for its own.
    const bool zichtbaar = m_dekking > 0 && isVisible();
    // Outside a visible live meter a running bar jumps to its target, so it asks for no more
    // frames and stands right when shown again.
    m_slag.zet(modus() == Modus::gesimuleerd && zichtbaar);
    if (modus() != Modus::live || !zichtbaar)
        for (Animatie& b : m_balken)
            if (b.loopt())
                b.meteen(b.doel());
}

void SignaalMeter::showEvent(QShowEvent*)
{
    houdBij();
}

void SignaalMeter::hideEvent(QHideEvent*)
{
    houdBij();
}

void SignaalMeter::paintEvent(QPaintEvent*)
{
    const double dekking = m_dekking * balkDekking();
    if (dekking <= 0)
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(m_kleur);
    p.setOpacity(dekking);
    const qreal balk = (breedte - 3 * tussenruimte) / 4;
    for (int i = 0; i < 4; ++i) {
        // Heights are measured from the bottom: a fraction of 0.5 gives h = 8 and a top at y = 8.
        // Each bar is 4.5 wide, so they start at 0, 6.5, 13 and 19.5.
        const qreal h = fractie(i) * hoogte;
        p.drawRoundedRect(QRectF(i * (balk + tussenruimte), hoogte - h, balk, h), 1, 1);
    }
}
