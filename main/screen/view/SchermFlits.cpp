#include "screen/view/SchermFlits.h"

#include "look/ApparaatSchaal.h"
#include "look/Kleur.h"
#include "observation/Waarneming.h"
#include "platform/Platform.h"
#include "settings/model/LadeStaat.h"
#include "transcript/model/TrefwoordStaat.h"

#include <QEvent>
#include <QPainter>
#include <QRegion>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

double glad(double x)
{
    x = std::clamp(x, 0.0, 1.0);
    return x * x * (3 - 2 * x);
}

double phi(double z)
{
    return 0.5 * std::erfc(-z / std::sqrt(2.0));
}

// How much of a band [a, b] a Gaussian of sigma puts at x.
double inBand(double x, double a, double b, double sigma)
{
    if (!(b > a))
        return 0;
    return phi((b - x) / sigma) - phi((a - x) / sigma);
}

// Beyond this from the edge the glow is below half a step of 8-bit alpha.
constexpr int gloedBereik = 113;

} // namespace

SchermFlits::SchermFlits(const TrefwoordStaat& trefwoorden, const LadeStaat& lade, QWidget* ouder)
    : QWidget(ouder)
    , m_trefwoorden(trefwoorden)
    , m_lade(lade)
    , m_rustig(Platform::minderBeweging())
    , m_frame([this] { tik(); })
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    hide();
    if (ouder) {
        setGeometry(ouder->rect());
        ouder->installEventFilter(this);
    }
    new Waarneming::Volger(this, [this] { werkBij(); });
    // A flash on screen goes at once when the desktop asks for less motion.
    new Waarneming::Volger(this, [this] {
        const bool rustig = Platform::minderBeweging();
        Waarneming::ZonderVolgen stil;
        if (rustig != m_rustig)
            zetRustig(rustig);
    });
}

qint64 SchermFlits::nu()
{
    return qint64(std::floor(Animatieklok::huidige().nu()));
}

void SchermFlits::zetRustig(bool rustig)
{
    m_rustig = rustig;
    if (rustig) {
        m_frame.zet(false);
        hide();
    }
}

qint64 SchermFlits::pulsMs(int aantal)
{
    return aantal < 2 ? 640 : 380;
}

double SchermFlits::omhulling(double t, int aantal)
{
    aantal = std::clamp(aantal, 1, 10);
    const double puls = double(pulsMs(aantal)) / 1000.0;
    if (!(t >= 0) || t >= aantal * puls)
        return 0;
    const double p = std::fmod(t, puls) / puls;
    if (p < 0.45)
        return glad(p / 0.45);
    return 1 - glad((p - 0.45) / 0.55);
}

void SchermFlits::werkBij()
{
    const TrefwoordStaat& t = m_trefwoorden;
    const qint64 sleutel = t.schermFlitsSleutel();
    const std::optional<QString> kleur = t.schermFlits();
    const bool nieuw = m_sleutel != sleutel;
    m_sleutel = sleutel;
    // The clearing of a flash ends nothing here: the pulse runs out on its own.
    if (nieuw && kleur)
        nieuweFlits(*kleur);
}

void SchermFlits::nieuweFlits(const QString& kleur)
{
    if (m_rustig)
        return;
    const qint64 nu = SchermFlits::nu();
    const int aantal = m_lade.weergave.ongevolgd().flitsAantal();
    bij(nu);
    qint64 begin = nu;
    if (m_huidige) {
        // Not before the running pulse has faded out.
        const qint64 puls = pulsMs(m_huidige->aantal);
        const qint64 t = nu - m_huidige->begin;
        if (t < puls * m_huidige->aantal && t % puls != 0)
            begin = m_huidige->begin + (t / puls + 1) * puls;
    }
    if (begin == nu) {
        m_huidige = Flits{begin, kleur, aantal};
        m_volgende.reset();
    } else {
        // One waits at most: the newest colour is the one that shows.
        m_volgende = Flits{begin, kleur, aantal};
    }
    if (parentWidget())
        setGeometry(parentWidget()->rect());
    show();
    m_frame.zet(true);
    update();
}

bool SchermFlits::bij(qint64 nu)
{
    if (m_volgende && nu >= m_volgende->begin) {
        m_huidige = m_volgende;
        m_volgende.reset();
    }
    if (m_huidige && nu - m_huidige->begin >= pulsMs(m_huidige->aantal) * m_huidige->aantal)
        m_huidige.reset();
    return m_huidige || m_volgende;
}

double SchermFlits::omhullingNu()
{
    const qint64 nu = SchermFlits::nu();
    if (!bij(nu) || !m_huidige || m_rustig)
        return 0;
    return omhulling(double(nu - m_huidige->begin) / 1000.0, m_huidige->aantal);
}

void SchermFlits::tik()
{
    if (!bij(nu())) {
        m_frame.zet(false);
        hide();
        // The picture is as large as the window: keep it only while flashing.
        m_beeld = QImage();
        return;
    }
    update();
}

QColor SchermFlits::flitsKleur() const
{
    if (!m_huidige)
        return {};
    const int procent = m_lade.weergave.ongevolgd().flitsProcent();
    return Kleur::hex(m_huidige->kleur, procent / 100.0);
}

const QImage& SchermFlits::beeld(const QColor& kleur, qreal dpr)
{
    const QSize px(int(std::ceil(width() * dpr)), int(std::ceil(height() * dpr)));
    if (m_beeld.size() == px && m_beeld.devicePixelRatio() == dpr && m_beeldKleur == kleur)
        return m_beeld;
    m_beeldKleur = kleur;
    m_beeld = QImage(px, QImage::Format_ARGB32_Premultiplied);
    m_beeld.setDevicePixelRatio(dpr);

    // Fill, border and glow share one colour, so together they are that colour
    // at 1 - (1 - a)(1 - a·glow)(1 - a·border): one picture that the envelope
    // fades as a whole. The blurred band is separable: the outer rectangle's
    // blur minus the inner one's.
    const double w = width();
    const double h = height();
    const double half = gloedBand / 2;
    const double sigma = gloedBlur / 2;
    auto profiel = [&](int n, double lengte, std::vector<double>& buiten, std::vector<double>& binnen, std::vector<char>& rand) {
        buiten.resize(size_t(n));
        binnen.resize(size_t(n));
        rand.resize(size_t(n));
        for (int i = 0; i < n; ++i) {
            const double x = (i + 0.5) / dpr;
            buiten[size_t(i)] = inBand(x, -half, lengte + half, sigma);
            binnen[size_t(i)] = inBand(x, half, lengte - half, sigma);
            rand[size_t(i)] = x < randDikte || x > lengte - randDikte;
        }
    };
    std::vector<double> bx, ix, by, iy;
    std::vector<char> rx, ry;
    profiel(px.width(), w, bx, ix, rx);
    profiel(px.height(), h, by, iy, ry);

    const double a = kleur.alphaF();
    const double r = kleur.redF();
    const double g = kleur.greenF();
    const double b = kleur.blueF();
    // The middle is painted as a plain fill and clipped out of the picture: only the edge band is worked out.
    const QRect binnen = binnenVak();
    const int x0 = binnen.isValid() ? int(std::floor(binnen.left() * dpr)) : px.width();
    const int x1 = binnen.isValid() ? int(std::ceil((binnen.right() + 1) * dpr)) : px.width();
    const int y0 = binnen.isValid() ? int(std::floor(binnen.top() * dpr)) : px.height();
    const int y1 = binnen.isValid() ? int(std::ceil((binnen.bottom() + 1) * dpr)) : px.height();
    for (int y = 0; y < px.height(); ++y) {
        auto* rij = reinterpret_cast<QRgb*>(m_beeld.scanLine(y));
        const bool midden = y > y0 && y + 1 < y1;
        for (int x = 0; x < px.width(); ++x) {
            if (midden && x == x0 + 1 && x1 - 1 > x) {
                std::fill(rij + x, rij + x1 - 1, 0u);
                x = x1 - 2;
                continue;
            }
            const double gloed = std::clamp(bx[size_t(x)] * by[size_t(y)] - ix[size_t(x)] * iy[size_t(y)], 0.0, 1.0);
            const bool opRand = rx[size_t(x)] || ry[size_t(y)];
            const double dekking = 1 - (1 - a) * (1 - a * gloed) * (opRand ? 1 - a : 1.0);
            rij[x] = qRgba(int(std::lround(r * dekking * 255)), int(std::lround(g * dekking * 255)),
                           int(std::lround(b * dekking * 255)), int(std::lround(dekking * 255)));
        }
    }
    return m_beeld;
}

QRect SchermFlits::binnenVak() const
{
    return rect().adjusted(gloedBereik, gloedBereik, -gloedBereik, -gloedBereik);
}

bool SchermFlits::eventFilter(QObject* o, QEvent* e)
{
    if (o == parentWidget() && e->type() == QEvent::Resize)
        setGeometry(parentWidget()->rect());
    return QWidget::eventFilter(o, e);
}

void SchermFlits::paintEvent(QPaintEvent*)
{
    const double e = omhullingNu();
    if (e <= 0)
        return;
    const QColor kleur = flitsKleur();
    if (kleur.alpha() == 0)
        return;
    QPainter p(this);
    p.setOpacity(e);
    const QRect binnen = binnenVak();
    // The middle is the plain fill: a solid rectangle, not a blend of the picture.
    if (binnen.isValid()) {
        p.fillRect(binnen, kleur);
        p.setClipRegion(QRegion(rect()).subtracted(binnen));
    }
    p.drawImage(QPointF(0, 0), beeld(kleur, apparaatSchaal(p)));
}
