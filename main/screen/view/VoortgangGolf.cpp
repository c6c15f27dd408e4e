/*
 * Paints progress as a row of bars, where the percentage decides how many are lit and lit bars
 * swell and shrink in a wave. Bar heights follow from index and elapsed time alone, so no state is
 * kept per bar. A frame source asks for repaints while the wave moves; it is switched again
 * whenever the progress changes or the widget is shown or hidden.
 */
#include "screen/view/VoortgangGolf.h"

#include "look/Bezier.h"
#include "look/Kleur.h"
#include "look/TekstLijn.h"
#include "look/ThemaTokens.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace {

constexpr double golfPeriode = 1.5;
constexpr double golfVertraging = 0.045;
constexpr qreal golfPlat = 8.8;

double golfSeconden()
{
    // Divided by 1000 to match the unit of golfPeriode and golfVertraging.
    return Animatieklok::huidige().nu() / 1000;
}

// The glow around a lit bar: a few widening rings, fainter outward, instead of
// a blur per bar and frame.
void golfGloed(QPainter& p, const QRectF& balk, qreal straal, QColor kleur, qreal radius)
{
    constexpr int ringen = 3;
    const float dekking = kleur.alphaF();
    p.setPen(Qt::NoPen);
    // The widest ring goes first and the smaller ones are laid over it, so the glow builds up
    // towards the bar. For a radius of 3 the rings reach 3, 2 and 1 outside it, with 0.05, 0.10
    // and 0.15 of the colour's alpha.
    for (int k = ringen; k >= 1; --k) {
        const qreal uit = radius * k / ringen;
        kleur.setAlphaF(dekking * float(0.45 / ringen) * float(ringen - k + 1) / float(ringen));
        p.setBrush(kleur);
        p.drawRoundedRect(balk.adjusted(-uit, -uit, uit, uit), straal + uit, straal + uit);
    }
}

} // namespace

VoortgangGolf::VoortgangGolf(std::optional<double> pct, bool klaar, int balken, QWidget* ouder)
    : QWidget(ouder)
    , m_pct(pct)
    , m_klaar(klaar)
    , m_balken(std::max(0, balken))
    , m_begin(golfSeconden())
    , m_frames([this] { update(); })
{
    setAttribute(Qt::WA_TranslucentBackground);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    volgThema(this);
}

void VoortgangGolf::zet(std::optional<double> pct, bool klaar)
{
    if (pct == m_pct && klaar == m_klaar)
        return;
    m_pct = pct;
    m_klaar = klaar;
    volgFrames();
    update();
}

double VoortgangGolf::tijd() const
{
    return golfSeconden() - m_begin;
}

// No percentage lights all bars, so the whole row moves while progress is unknown; a value that is
// not finite lights none. Halves round up: 50 percent of 25 bars is 12.5 and lights 13.
int VoortgangGolf::verlicht(std::optional<double> pct, int balken)
{
    if (!pct)
        return balken;
    if (!std::isfinite(*pct))
        return 0;
    const double p = std::clamp(*pct, 0.0, 100.0);
    return int(std::llround(p * balken / 100));
}

// A fixed, uneven pattern from 0 to 60 that looks random but is the same on each paint. Bar 0
// gives 29.
int VoortgangGolf::basis(int i)
{
    return int(std::llround(std::fabs(std::sin(0.7 * i + 0.5)) * 60));
}

VoortgangGolf::Maat VoortgangGolf::maat(qreal vlakBreedte, int balken)
{
    if (balken <= 0)
        return {};
    Maat m;
    // Bars share the width left after the gaps but grow no wider than 9; what then remains is
    // split over both sides by x0.
    m.breedte = std::min((vlakBreedte - tussen * (balken - 1)) / balken, qreal(9));
    m.x0 = (vlakBreedte - (tussen * (balken - 1) + m.breedte * balken)) / 2;
    m.straal = std::min(m.breedte / 2, qreal(3));
    return m;
}

qreal VoortgangGolf::balkHoogte(int i, int verlicht, double t, bool klaar)
{
    if (i >= verlicht)
        return golfPlat;
    qreal h = (basis(i) + 34) / 100.0 * hoogte;
    const double start = golfVertraging * i;
    // Each bar joins 0.045 later than the one before, so bar 10 stands still at full height until
    // 0.45. From then on its height runs from 0.6 of full up to full, halfway through the period,
    // and back.
    if (!klaar && t >= start) {
        const double fase = std::fmod(t - start, golfPeriode) / golfPeriode;
        const double e = fase < 0.5 ? Bezier::waarde(2 * fase, 0.42, 0, 0.58, 1)
                                    : 1 - Bezier::waarde(2 * fase - 1, 0.42, 0, 0.58, 1);
        h *= 0.6 + 0.4 * e;
    }
    return h;
}

QSize VoortgangGolf::sizeHint() const
{
    return QSize(int(maxBreedte), int(hoogte + onderRuimte));
}

int VoortgangGolf::heightForWidth(int) const
{
    return int(hoogte + onderRuimte);
}

// Call this after m_pct or m_klaar has changed, since it decides from the stored values.
void VoortgangGolf::volgFrames()
{
    // Nothing moves while done or with no bar lit: no frames then.
    m_frames.zet(isVisible() && !m_klaar && verlicht(m_pct, m_balken) > 0);
}

void VoortgangGolf::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    volgFrames();
}

void VoortgangGolf::hideEvent(QHideEvent* e)
{
    m_frames.zet(false);
    QWidget::hideEvent(e);
}

void VoortgangGolf::paintEvent(QPaintEvent*)
{
    const int n = m_balken;
    if (n == 0)
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal vlakBreedte = std::min<qreal>(width(), maxBreedte);
    p.translate((width() - vlakBreedte) / 2, 0);
    const Maat m = maat(vlakBreedte, n);
    const int lit = verlicht(m_pct, n);
    const double t = tijd();
    const ThemaTokens& donker = ThemaTokens::donker();
    const QColor boven = m_klaar ? Kleur::signaal() : donker.accent;
    const QColor onder = m_klaar ? Kleur::rgb(0x1E8C5E) : donker.accentSterk;
    const QColor gloed = Kleur::metDekking(m_klaar ? Kleur::signaal() : donker.accent, m_klaar ? 0.5 : 0.42);
    const qreal gloedRadius = m_klaar ? 4 : 3.5;
    const QColor dof = Kleur::metDekking(Kleur::fg3(), 0.24);
    for (int i = 0; i < n; ++i) {
        const qreal h = balkHoogte(i, lit, t, m_klaar);
        // Bars share a floor at hoogte and grow upward from it.
        const QRectF balk(m.x0 + i * (m.breedte + tussen), hoogte - h, m.breedte, h);
        if (i < lit) {
            golfGloed(p, balk, m.straal, gloed, gloedRadius);
            QLinearGradient verloop(balk.center().x(), balk.top(), balk.center().x(), balk.bottom());
            verloop.setColorAt(0, boven);
            verloop.setColorAt(1, onder);
            p.setBrush(verloop);
        } else {
            p.setBrush(dof);
        }
        p.setPen(Qt::NoPen);
        p.drawRoundedRect(balk, m.straal, m.straal);
    }
}
