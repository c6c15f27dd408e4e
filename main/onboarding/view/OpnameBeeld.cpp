/*
 * Paints the boot screen frame by frame from plain numbers: a recording row, a waveform with its
 * playhead, the name that takes their place during the exit, and a vignette. tekenBeeldInkomend
 * wraps tekenBeeld in a fade-in; tekenBeeld draws the row and the wave and, once ta has a value,
 * calls tekenWoordmerk on top. Parts that are blurred or faded as a whole go through Laag, which
 * is painted first, then filtered, then drawn back. The take, the playhead and the vignette are
 * kept in static images that are redrawn when their key changes, so the drawing holds state
 * between frames and needs to stay on one thread.
 */
#include "onboarding/view/OpnameBeeld.h"

#include "look/ApparaatSchaal.h"
#include "look/Bezier.h"
#include "look/Kleur.h"
#include "look/Letter.h"
#include "look/Schaduw.h"
#include "look/TekstLijn.h"
#include "look/TekstStijl.h"
#include "look/ThemaTokens.h"
#include "texts/Maten.h"

#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <vector>

namespace Opname {

namespace {

double klem(double v)
{
    return std::clamp(v, 0.0, 1.0);
}

// The dark palette's accents, whatever the theme: the boot screen's own colours.
QColor accentDonker(double dekking = 1)
{
    QColor c = ThemaTokens::donker().accent;
    // dekking scales the token's own alpha and does not replace it: 0.5 on a colour that is
    // already half transparent gives a quarter.
    c.setAlphaF(float(c.alphaF() * dekking));
    return c;
}

QColor accentSterkDonker(double dekking = 1)
{
    QColor c = ThemaTokens::donker().accentSterk;
    c.setAlphaF(float(c.alphaF() * dekking));
    return c;
}

QColor wit(double dekking = 1)
{
    return QColor::fromRgbF(1, 1, 1, float(dekking));
}

// Black of which only the alpha counts: 0 is the clear end of a glow, 1 keeps a pixel whole in the
// DestinationIn mask of tekenGolf.
QColor helder(double dekking = 0)
{
    return QColor::fromRgbF(0, 0, 0, float(dekking));
}

// Rounded rectangles with the small corners of the picture.
void rondVlak(QPainter& p, const QRectF& r, qreal hoek, const QBrush& vulling)
{
    QPainterPath pad;
    // The corner is capped at half of each side, so a thin bar stays a pill: 2 wide with hoek 1.5
    // gets a horizontal radius of 1.
    pad.addRoundedRect(r, std::min(hoek, r.width() / 2), std::min(hoek, r.height() / 2));
    p.fillPath(pad, vulling);
}

// Gaussian blur of a premultiplied image, each direction on its own.
void vervaagVol(QImage& beeld, float sigma)
{
    // The kernel is read as 2r + 1 weights with the middle one at index r. An empty one means
    // there is nothing to blur, and the image stays as it is.
    const std::vector<float> k = SchaduwBeeld::kern(sigma);
    if (k.empty())
        return;
    const int r = int(k.size() / 2);
    const int w = beeld.width();
    const int h = beeld.height();
    std::vector<std::array<float, 4>> lijn;
    std::vector<std::array<float, 4>> uit;
    const auto loop = [&](int lengte, int aantal, auto pixel) {
        lijn.resize(size_t(lengte));
        uit.resize(size_t(lengte));
        for (int n = 0; n < aantal; ++n) {
            for (int i = 0; i < lengte; ++i) {
                const QRgb v = *pixel(n, i);
                lijn[size_t(i)] = {float(qAlpha(v)), float(qRed(v)), float(qGreen(v)), float(qBlue(v))};
            }
            // Sums go to uit while lijn keeps the unblurred values; writing straight into the line
            // would feed blurred pixels into the next sums.
            for (int i = 0; i < lengte; ++i) {
                std::array<float, 4> som{0, 0, 0, 0};
                // Weights that fall outside the line are dropped and not made up for, as if the
                // image were surrounded by transparency. Shapes close to the edge therefore thin
                // out, which is why blurred layers need room around them.
                const int van = std::max(0, i - r);
                const int tot = std::min(lengte - 1, i + r);
                for (int j = van; j <= tot; ++j) {
                    const float g = k[size_t(j - i + r)];
                    const auto& b = lijn[size_t(j)];
                    som[0] += b[0] * g;
                    som[1] += b[1] * g;
                    som[2] += b[2] * g;
                    som[3] += b[3] * g;
                }
                uit[size_t(i)] = som;
            }
            for (int i = 0; i < lengte; ++i) {
                const auto& s = uit[size_t(i)];
                const auto byte = [](float f) { return std::clamp(int(std::lround(f)), 0, 255); };
                // In a premultiplied pixel no colour channel may exceed the alpha; the cap keeps
                // that true after each channel was summed and rounded on its own.
                const int a = byte(s[0]);
                *pixel(n, i) = qRgba(std::min(byte(s[1]), a), std::min(byte(s[2]), a), std::min(byte(s[3]), a), a);
            }
        }
    };
    // Rows are stepped by the stride and not by the width, as a row may be padded. The division by
    // 4 and the QRgb cast require a 32-bit format.
    const qsizetype regel = beeld.bytesPerLine() / 4;
    QRgb* basis = reinterpret_cast<QRgb*>(beeld.bits());
    loop(w, h, [&](int y, int x) { return basis + y * regel + x; });
    // The columns run over the result of the rows. Two passes cost 2 × (2r + 1) weights a pixel
    // where a square kernel would need (2r + 1)².
    loop(h, w, [&](int x, int y) { return basis + y * regel + x; });
}

// A wide blur is worked out on a smaller copy: the result is as smooth, at a
// fraction of the work.
void vervaagBeeld(QImage& beeld, float sigma)
{
    constexpr float fijn = 1.5f;
    if (sigma <= fijn || beeld.width() < 8 || beeld.height() < 8) {
        vervaagVol(beeld, sigma);
        return;
    }
    // The factor brings the blur on the small copy down to at most 1.5, unless the size limits it.
    // Sigma 11 gives ceil(7.33) = 8 and a remaining sigma of 11 / 8 = 1.375. The second bound
    // keeps at least 4 pixels on the short side.
    const int f = std::min(int(std::ceil(sigma / fijn)), std::min(beeld.width(), beeld.height()) / 4);
    if (f < 2) {
        vervaagVol(beeld, sigma);
        return;
    }
    // The conversion matters, since scaling may hand back another format and vervaagVol reads the
    // raw 32-bit pixels.
    QImage klein = beeld.scaled(beeld.width() / f, beeld.height() / f, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                       .convertToFormat(QImage::Format_ARGB32_Premultiplied);
    vervaagVol(klein, sigma / float(f));
    beeld = klein.scaled(beeld.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                .convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

} // namespace

double E(double x)
{
    // The curve itself leaves x unclamped; the boot screen's phases start
    // before 0 and run past 1, and must hold still there.
    return Bezier::waarde(std::clamp(x, 0.0, 1.0), 0.16, 1.0, 0.3, 1.0);
}

const QList<Balk>& golfBalken()
{
    // Built on the first call; every later call gets the same list, so the reference may be kept.
    static const QList<Balk> balken = [] {
        // First and last bar of each word, both included. An index in none of the pairs, such as
        // 22 to 24, is a silence.
        constexpr std::array<std::pair<int, int>, 6> woorden{
            {{3, 21}, {25, 47}, {52, 63}, {67, 90}, {95, 113}, {117, 126}}};
        QList<Balk> lijst;
        for (int i = 0; i < 127; ++i) {
            const auto woord = std::find_if(woorden.begin(), woorden.end(),
                                            [i](const auto& w) { return i >= w.first && i <= w.second; });
            if (woord == woorden.end()) {
                lijst.append({0.05, true});
                continue;
            }
            const double s = woord->first;
            const double e = woord->second;
            const double d = i;
            // An arc over the word, 0 at its first bar and 1 in the middle; the power below 1
            // fills out its shoulders. In the first word bar 12 has (12 - 3) / 18 = 0.5 and so an
            // envelope of 1, while bar 3 has 0 and keeps just the 0.14 added at the end.
            const double env = std::pow(std::sin(std::numbers::pi * (d - s) / (e - s)), 0.55);
            const double v = ((std::sin(1.7 * d) * 0.45 * std::sin(0.53 * d + 2.1) + 0.55) * env
                              * (0.72 + 0.28 * std::sin(3.1 * d)))
                    * 0.9
                + 0.14;
            // The sines can add up to (0.45 + 0.55) × 1 × 0.9 + 0.14 = 1.04, so the cap at 1 is
            // needed to keep hoogte a share.
            lijst.append({v >= 1 ? 1.0 : std::max(v, 0.1), false});
        }
        // The loop makes 127 bars; this closing silence is the 128th, the number takeBeeld divides
        // its width by.
        lijst.append({0.05, true});
        return lijst;
    }();
    return balken;
}

QString klokTekst(double rec)
{
    // A hair added so that the hold point reads 3.6 and not 3.5 after rounding errors.
    const double s = std::max(rec, 0.0) * 3.6 / 0.92 + 1e-9;
    // Cut to the tenth below, as a running clock shows it; the language's decimal sign.
    const double tienden = std::min(std::floor(s * 10), 99.0);
    // The fixed prefix leaves one digit for the seconds, and the cap at 99 tenths keeps it to
    // that. A rec of 0.92 gives 36 tenths and so 3.6; a rec of 1 gives 3.913, cut to 3.9.
    return QStringLiteral("00:00:0") + Maten::getal(tienden / 10, 1);
}

Laag::Laag(const QPainter& doel, const QRectF& vak, qreal rand)
    : m_buiten(vak.adjusted(-rand, -rand, rand, rand))
    , m_schaal(apparaatSchaal(doel))
{
    // Rounded up so that no edge is lost, and at least one pixel, so the painter has an image to
    // begin on even for an empty area.
    const QSize maat(std::max(1, int(std::ceil(m_buiten.width() * m_schaal))),
                     std::max(1, int(std::ceil(m_buiten.height() * m_schaal))));
    m_beeld = QImage(maat, QImage::Format_ARGB32_Premultiplied);
    m_beeld.fill(Qt::transparent);
    // The painter stays open until the first call of vervaag, schaduw, teken or beeld. Each of
    // these closes it for good, so all painting through p() has to come before them.
    m_p.begin(&m_beeld);
    m_p.setRenderHint(QPainter::Antialiasing);
    m_p.setRenderHint(QPainter::TextAntialiasing);
    m_p.scale(m_schaal, m_schaal);
    // Moves the outer top left to pixel 0, after which callers go on using the coordinates of the
    // target painter.
    m_p.translate(-m_buiten.topLeft());
}

// Members are destroyed in reverse order of declaration, so m_p goes before m_beeld, the image it
// may still be painting on. Keep that order in the class.
Laag::~Laag() = default;

void Laag::vervaag(qreal straal)
{
    if (m_p.isActive())
        m_p.end();
    // Here straal is the sigma itself, in the target's units, as with a CSS blur filter; schaduw
    // takes half of it, as a CSS shadow does.
    vervaagBeeld(m_beeld, float(straal * m_schaal));
}

void Laag::schaduw(const QColor& kleur, qreal straal)
{
    if (m_p.isActive())
        m_p.end();
    QImage schaduw(m_beeld.size(), QImage::Format_ARGB32_Premultiplied);
    schaduw.fill(Qt::transparent);
    {
        QPainter sp(&schaduw);
        sp.drawImage(0, 0, m_beeld);
        // SourceIn keeps the alpha of the copied shapes and replaces their colour with kleur,
        // which turns the copy into a silhouette.
        sp.setCompositionMode(QPainter::CompositionMode_SourceIn);
        sp.fillRect(schaduw.rect(), kleur);
    }
    vervaagBeeld(schaduw, float(straal * 0.5 * m_schaal));
    QPainter sp(&schaduw);
    // The shapes go back over their blurred silhouette. The layer does not grow, so a shadow wider
    // than rand is cut off at the edge, and a second call would cast a shadow of the first shadow
    // as well.
    sp.drawImage(0, 0, m_beeld);
    sp.end();
    m_beeld = std::move(schaduw);
}

const QImage& Laag::beeld()
{
    if (m_p.isActive())
        m_p.end();
    return m_beeld;
}

void Laag::teken(QPainter& doel, qreal dekking)
{
    if (m_p.isActive())
        m_p.end();
    if (dekking <= 0)
        return;
    doel.save();
    doel.setOpacity(doel.opacity() * dekking);
    doel.setRenderHint(QPainter::SmoothPixmapTransform);
    // The size comes from the pixels and not from m_buiten, because the pixel count was rounded
    // up. A width of 10.3 at scale 1.5 became 16 pixels, which are drawn 10.67 wide; fitting them
    // into 10.3 would squeeze and soften the picture.
    doel.drawImage(QRectF(m_buiten.topLeft(), QSizeF(m_beeld.width() / m_schaal, m_beeld.height() / m_schaal)), m_beeld);
    doel.restore();
}

namespace {

// The room a blur of this radius needs around its layer.
qreal blurRand(qreal straal)
{
    // Three sigmas hold nearly all of a Gaussian, and one more unit leaves some slack: radius 2
    // gives 7, radius 5 gives 16.
    return std::ceil(3 * straal) + 1;
}

void tekenBalkRij(QPainter& p, double rec, bool gepauzeerd, std::optional<double> ta, double tijd, qreal breedte)
{
    // Without ta the row is fully there. In the exit it fades between ta 0.12 and 0.57 and is
    // skipped once nothing of it is left.
    const double dekking = ta ? 1 - klem(E(klem((*ta - 0.12) / 0.45))) : 1.0;
    if (dekking <= 0)
        return;
    p.save();
    p.setOpacity(p.opacity() * dekking);
    constexpr qreal rij = 14;
    // The REC dot, its ring showing at the bottom and the sides.
    const double puls = gepauzeerd ? 0.45
                                   : 0.35 + 0.65 * (0.5 - 0.5 * std::cos(2 * std::numbers::pi * tijd / 1.4));
    const QRectF stip(2, (rij - 5) / 2, 5, 5);
    {
        Laag laag(p, stip, 2);
        QPainter& l = laag.p();
        l.setPen(Qt::NoPen);
        l.setBrush(Kleur::live());
        l.drawEllipse(stip);
        // The clip is the dot moved down by one, so the upper part of the ring falls outside it.
        QPainterPath masker;
        masker.addEllipse(stip.translated(0, 1));
        l.setClipPath(masker);
        l.setBrush(Qt::NoBrush);
        QPen pen(wit(0.4), 0.5, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
        l.setPen(pen);
        l.drawEllipse(stip);
        // Dot and ring are dimmed as one picture. puls swings with a period of 1.4 in tijd, from
        // 0.35 at 0 to 1 at 0.7 and back, and stands at 0.45 while paused.
        laag.teken(p, puls);
    }
    const TekstLijn rec_ = Regel::lijnVoor(Regel::Inhoud{.tekst = QStringLiteral("REC"),
                                                         .letter = Stijlen::opnameRec.letter(),
                                                         .regelhoogte = Stijlen::opnameRec.regelhoogte,
                                                         .kleur = Kleur::fg3(),
                                                         .spatiering = Stijlen::opnameRec.spatiering});
    rec_.tekenDun(p, breedte, stip.right() + 6);
    Regel::Inhoud klok{.tekst = klokTekst(rec),
                       .letter = Stijlen::opnameKlok.letter(),
                       .regelhoogte = Stijlen::opnameKlok.regelhoogte,
                       .kleur = Kleur::fg2(),
                       .spatiering = Stijlen::opnameKlok.spatiering};
    klok.cijfersGelijk = Stijlen::opnameKlok.cijfersGelijk;
    const TekstLijn klokLijn = Regel::lijnVoor(klok);
    const qreal w = klokLijn.breedte();
    // Right-aligned: the text ends 2 before the edge, matching the dot that starts at 2 on the
    // left.
    klokLijn.tekenDun(p, w + 1, breedte - 2 - w);
    p.restore();
}

// Room for the words' shadow in takeBeeld: radius 2.5 is a sigma of 1.25, and three of those are
// 3.75.
constexpr qreal takeRand = 4;
constexpr qreal kopRand = 34;

// All bars of the take with their glow, at a width and pixel scale; kept while those stay.
const QImage& takeBeeld(qreal W, qreal schaal, bool gepauzeerd)
{
    struct Bewaard {
        QImage beeld;
        qreal W = 0;
        qreal schaal = 0;
        QRgb fg3 = 0;
    };
    // One slot for running and one for paused, so switching between them does not redraw the take.
    static Bewaard bewaard[2];
    Bewaard& b = bewaard[gepauzeerd ? 1 : 0];
    // The silent bars use this theme colour, so it belongs to the key. The accents come from the
    // fixed dark palette and do not.
    const QRgb fg3 = Kleur::fg3().rgba();
    if (!b.beeld.isNull() && b.W == W && b.schaal == schaal && b.fg3 == fg3)
        return b.beeld;
    constexpr qreal H = golfHoogte;
    // This one-pixel image is never painted on; its painter only hands the device pixel ratio to
    // the layers below.
    QImage doel(1, 1, QImage::Format_ARGB32_Premultiplied);
    doel.setDevicePixelRatio(schaal);
    QPainter dp(&doel);
    const QRectF vak(0, 0, W, H);
    Laag take(dp, vak, takeRand);
    Laag woorden(dp, vak, takeRand);
    // 128 bars with 127 gaps of at least 1, and bars no wider than 3. W must be above 127 or the
    // bars have no width, which tekenGolf checks. For W = 639 a bar is 3 and spare is 128 / 127,
    // about 1.008.
    const qreal bw = std::min((W - 127) / 128, 3.0);
    const qreal spare = (W - 128 * bw - 127) / 127;
    // Rounding the extra gap down to 1/64 keeps the row from growing past W. With W = 639 the gap
    // is 2 and the step 5, so the last bar runs from 635 to 638.
    const qreal sp = 1 + std::floor(spare * 64) / 64;
    const qreal stap = bw + sp;
    QColor t = accentSterkDonker(0.88);
    QColor m = accentDonker();
    if (gepauzeerd) {
        t = Kleur::helderder(Kleur::verzadigd(t, 0.5), 0.7);
        m = Kleur::helderder(Kleur::verzadigd(m, 0.5), 0.7);
    }
    const QList<Balk>& balken = golfBalken();
    for (int i = 0; i < balken.size(); ++i) {
        const qreal x = std::round(2 * i * stap) / 2;
        const qreal bh = std::max(H * balken[i].hoogte * 0.88, 2.0);
        // Top and bottom are snapped to half units around the centre line. A silence of 0.05 is
        // 6.25 high, which gives y = 136 / 2 = 68 and a bottom of 74, even around 71.
        const qreal y = std::round(H - bh) / 2;
        const qreal onder = std::round(2 * (y + bh)) / 2;
        const QRectF r(x, y, bw, onder - y);
        if (balken[i].stil) {
            rondVlak(take.p(), r, 1.5, Kleur::metDekking(Kleur::fg3(), 0.34));
        } else {
            QLinearGradient g(r.center().x(), r.top(), r.center().x(), r.bottom());
            g.setColorAt(0, t);
            g.setColorAt(0.5, m);
            g.setColorAt(1, t);
            rondVlak(woorden.p(), r, 1.5, g);
        }
    }
    // Only the words get the glow; that is why they have a layer of their own and the silences
    // were painted straight into take.
    woorden.schaduw(accentDonker(0.22), 2.5);
    woorden.teken(take.p());
    b.beeld = take.beeld();
    b.W = W;
    b.schaal = schaal;
    b.fg3 = fg3;
    return b.beeld;
}

// The lit playhead line with its two glows, standing at x = 1.
const QImage& kopBeeld(qreal H, qreal schaal)
{
    // Kept for one scale only: the single call passes golfHoogte as H, and the colours do not
    // follow the theme. Another height would have to join the key.
    static QImage bewaard;
    static qreal bewaardSchaal = 0;
    if (!bewaard.isNull() && bewaardSchaal == schaal)
        return bewaard;
    const QRectF lijn(0, 0, 2, 0.88 * H);
    QLinearGradient g(1, lijn.top(), 1, lijn.bottom());
    g.setColorAt(0, QColor::fromRgbF(1, 1, 1, 0));
    g.setColorAt(0.18, wit());
    g.setColorAt(0.82, wit());
    g.setColorAt(1, QColor::fromRgbF(1, 1, 1, 0));
    QImage doel(1, 1, QImage::Format_ARGB32_Premultiplied);
    doel.setDevicePixelRatio(schaal);
    QPainter dp(&doel);
    // Without room around it, this layer keeps the first glow within the line's own box. The
    // second layer then shadows line and glow together and has kopRand around it.
    Laag binnen(dp, lijn, 0);
    rondVlak(binnen.p(), lijn, 1, g);
    binnen.schaduw(accentDonker(0.8), 6);
    Laag buiten(dp, lijn, kopRand);
    binnen.teken(buiten.p());
    buiten.schaduw(accentDonker(0.55), 11);
    bewaard = buiten.beeld();
    bewaardSchaal = schaal;
    return bewaard;
}

void tekenGolf(QPainter& p, double rec, bool gepauzeerd, std::optional<double> ta, qreal W)
{
    constexpr qreal H = golfHoogte;
    // Two overlapping fades of the exit: the take melts from ta 0.15 to 0.85, the playhead from
    // 0.12 to 0.52. Ruler and centre line use neither and stay.
    const double a = ta ? klem(E(klem((*ta - 0.15) / 0.7))) : 0.0;
    const double b = ta ? klem(E(klem((*ta - 0.12) / 0.4))) : 0.0;
    const qreal px = W * rec;

    // Ruler.
    p.save();
    p.setOpacity(p.opacity() * 0.42);
    // Every fifth short tick falls on the same x as a long one, as 5 / 50 equals 1 / 10.
    for (int i = 0; i < 50; ++i)
        p.fillRect(QRectF(W * i / 50, 3.85, 1, 3.15), Kleur::metDekking(Kleur::fg3(), 0.34));
    for (int i = 0; i < 10; ++i)
        p.fillRect(QRectF(W * i / 10, 0, 1, 7), Kleur::metDekking(Kleur::fg3(), 0.6));
    p.restore();
    // Centre line.
    p.fillRect(QRectF(0, H / 2 - 0.5, W, 1), Kleur::metDekking(Kleur::fg3(), 0.16));

    // The take: the whole of it drawn once, then shown up to the playhead.
    if (a < 1 && W > 127) {
        const QRectF vak(0, 0, W, H);
        const QImage& beeld = takeBeeld(W, apparaatSchaal(p), gepauzeerd);
        const qreal schaal = apparaatSchaal(p);
        // Shifted by the layer's room so that the first bar lands at x = 0; leaving that out would
        // move the whole take by 4.
        const QRectF beeldVak(-takeRand, -takeRand, beeld.width() / schaal, beeld.height() / schaal);
        // Shared by the direct and the blurred path. The take is squeezed toward the centre line,
        // down to 0.72 of its height, and the clip at px hides what has not been recorded yet.
        const auto zet = [&](QPainter& l) {
            if (a > 0) {
                l.translate(0, H / 2);
                l.scale(1, 1 - 0.28 * a);
                l.translate(0, -H / 2);
            }
            l.setClipRect(QRectF(0, 0, px, H), Qt::IntersectClip);
            l.drawImage(beeldVak, beeld);
        };
        if (a > 0) {
            // At a = 0.5 the take is blurred by 2.5, stands at 86% of its height and is half
            // opaque. At a = 0 the other branch draws it directly and spares the layer.
            Laag take(p, vak, blurRand(5 * a));
            zet(take.p());
            take.vervaag(5 * a);
            take.teken(p, 1 - a);
        } else {
            p.save();
            zet(p);
            p.restore();
        }

        // The trailing glow, fading out toward top and bottom.
        const qreal gw = std::min(px, 76.0);
        // Near the start the glow is no wider than the recorded part, and at px = 0 there is none.
        if (gw > 0) {
            const QRectF gloed(px - gw, 0.06 * H, gw, 0.88 * H);
            Laag laag(p, gloed, 0);
            QLinearGradient horizontaal(gloed.left(), 0, gloed.right(), 0);
            horizontaal.setColorAt(0, helder());
            horizontaal.setColorAt(1, accentDonker(0.1));
            laag.p().fillRect(gloed, horizontaal);
            QLinearGradient verticaal(0, gloed.top(), 0, gloed.bottom());
            verticaal.setColorAt(0, helder());
            verticaal.setColorAt(0.34, helder(1));
            verticaal.setColorAt(0.66, helder(1));
            verticaal.setColorAt(1, helder());
            // DestinationIn multiplies what is there by the alpha of the next fill, so the
            // sideways fade is also faded up and down, which one linear gradient cannot do.
            laag.p().setCompositionMode(QPainter::CompositionMode_DestinationIn);
            laag.p().fillRect(gloed, verticaal);
            laag.teken(p, 1 - a);
        }
    }

    // Playhead.
    const double kop = (gepauzeerd ? 0.4 : 0.95) * (1 - b);
    if (kop > 0) {
        const QRectF lijn(px - 1, 0.06 * H, 2, 0.88 * H);
        QLinearGradient g(px, lijn.top(), px, lijn.bottom());
        g.setColorAt(0, QColor::fromRgbF(1, 1, 1, 0));
        g.setColorAt(0.18, wit());
        g.setColorAt(0.82, wit());
        g.setColorAt(1, QColor::fromRgbF(1, 1, 1, 0));
        p.save();
        p.setOpacity(p.opacity() * kop);
        // Paused, the playhead is the bare line without halo or glow.
        if (gepauzeerd) {
            rondVlak(p, lijn, 1, g);
        } else {
            QRadialGradient halo(QPointF(px, H / 2), 17);
            halo.setColorAt(0, accentDonker(0.22));
            halo.setColorAt(0.72, helder());
            p.setPen(Qt::NoPen);
            p.setBrush(halo);
            p.drawEllipse(QRectF(px - 17, H / 2 - 30, 34, 60));
            const qreal schaal = apparaatSchaal(p);
            const QImage& beeld = kopBeeld(H, schaal);
            // The kept image has its line kopRand in from the left and top, so both are taken off
            // again to put the line's centre on px.
            p.drawImage(QRectF(px - 1 - kopRand, 0.06 * H - kopRand, beeld.width() / schaal, beeld.height() / schaal),
                        beeld);
        }
        p.restore();
    }
}

} // namespace

void tekenBeeld(QPainter& p, double rec, bool gepauzeerd, std::optional<double> ta, double tijd, qreal breedte)
{
    // A frame stamped just before the exit began looks like its start.
    if (ta)
        ta = std::max(*ta, 0.0);
    tekenBalkRij(p, rec, gepauzeerd, ta, tijd, breedte);
    p.save();
    p.translate(0, golfBoven);
    tekenGolf(p, rec, gepauzeerd, ta, breedte);
    p.restore();
    if (ta) {
        p.save();
        // The name's band is 120 high with its centre at 60; moved down by 22 that is 82, the
        // middle of the picture's 164.
        p.translate(0, 71 - 49);
        tekenWoordmerk(p, *ta, breedte);
        p.restore();
    }
}

void tekenBeeldInkomend(QPainter& p, double t, double rec, bool gepauzeerd, std::optional<double> ta, double tijd,
                        qreal breedte)
{
    const double e = E(klem(t));
    if (e <= 0)
        return;
    // Once the fade is done the picture goes straight to the painter, without a layer and its blur
    // on every frame.
    if (e >= 1) {
        tekenBeeld(p, rec, gepauzeerd, ta, tijd, breedte);
        return;
    }
    const QRectF vak(0, 0, breedte, hoogte);
    const qreal straal = 2 * (1 - e);
    Laag laag(p, vak, blurRand(straal));
    tekenBeeld(laag.p(), rec, gepauzeerd, ta, tijd, breedte);
    laag.vervaag(straal);
    p.save();
    // Grows from 98.5% to full size about the centre. At e = 0.5 the scale is 0.9925, the blur 1
    // and the opacity a half.
    const qreal s = 0.985 + 0.015 * e;
    p.translate(vak.center());
    p.scale(s, s);
    p.translate(-vak.center());
    laag.teken(p, e);
    p.restore();
}

namespace {

// The word mark's measures: the name set once, centred in a band 120 high.
struct Woordmerk {
    static constexpr qreal hoogte = 120;

    explicit Woordmerk(qreal breedte)
        : tw(lijn(naam, Kleur::fg1()).breedte())
        , cx(breedte / 2)
        , cy(hoogte / 2)
        , x0(cx - tw / 2)
        , baseY(cy - 22 + Letter::basislijn(Stijlen::woordmerk.letter(), Stijlen::woordmerk.regelhoogte))
    {
    }

    static TekstLijn lijn(const QString& tekst, const QColor& kleur)
    {
        const TekstStijl& stijl = Stijlen::woordmerk;
        TekstLijn l;
        l.tekst = tekst;
        l.letter = stijl.letter();
        l.kleur = kleur;
        l.spatiering = stijl.spatiering;
        l.hoogte = *stijl.regelhoogte;
        return l;
    }

    // Has to stay ahead of tw, which is measured from it: members are set in the order they are
    // declared. cx and cy come before x0 and baseY for the same reason.
    const QString naam = QStringLiteral("Quillarn Chat");
    const qreal tw;
    const qreal cx;
    const qreal cy;
    const qreal x0;
    const qreal baseY;
};

// Glow behind the word: rises, peaks at 1.58 s, sinks toward 0.4.
void tekenGloed(QPainter& p, double ta, const Woordmerk& w)
{
    // Pairs of a share of the 1.4 run and the strength there; the peak at 0.45 falls on ta = 0.95
    // + 0.63.
    constexpr std::array<std::pair<double, double>, 3> verloop{{{0.0, 0.0}, {0.45, 1.0}, {1.0, 0.4}}};
    const double u = (ta - 0.95) / 1.4;
    double g = verloop[0].second;
    if (u > 0) {
        const double v = std::min(u, 1.0);
        g = verloop.back().second;
        for (size_t i = 1; i < verloop.size(); ++i)
            if (verloop[i].first >= v) {
                const auto [p0, v0] = verloop[i - 1];
                const auto [p1, v1] = verloop[i];
                // Each stretch is eased on its own. At ta = 2.0, u is 0.75, which lies in the
                // second stretch: 1 - 0.6 × E(0.3 / 0.55).
                g = v0 + (v1 - v0) * E((v - p0) / (p1 - p0));
                break;
            }
    }
    if (g > 0) {
        p.save();
        p.setOpacity(p.opacity() * g);
        QRadialGradient gloed(QPointF(w.cx, w.cy), 0.72 * w.tw);
        gloed.setColorAt(0, accentDonker(0.15));
        gloed.setColorAt(0.72, QColor::fromRgbF(0, 0, 0, 0));
        p.setPen(Qt::NoPen);
        p.setBrush(gloed);
        p.drawEllipse(QRectF(w.cx - 0.75 * w.tw, w.cy - 74.8, 1.5 * w.tw, 149.6));
        p.restore();
    }
}

// Letters, one after another, out of a blur.
void tekenLetters(QPainter& p, double ta, const Woordmerk& w)
{
    qreal x = w.x0;
    for (int i = 0; i < w.naam.size(); ++i) {
        const TekstLijn teken = w.lijn(w.naam.mid(i, 1), Kleur::fg1());
        // Letter i starts at 0.24 + 0.04 × i and takes 0.52, so the 13th runs from 0.72 to 1.24.
        const double pr = klem((ta - 0.24 - 0.04 * i) / 0.52);
        if (pr > 0) {
            const double e = E(pr);
            const double dekking = std::min(e / 0.55, 1.0);
            // The blur drops from 9 to 0.6 while the letter becomes opaque, then from 0.6 to 0.
            // Both parts give 0.6 at e = 0.55, so there is no jump.
            const double r = e >= 0.55 ? 0.6 * (1 - (e - 0.55) / 0.45) : 9 - 8.4 * e / 0.55;
            const qreal dy = w.baseY + 7.04 * (1 - e);
            // Below 0.05 the blur no longer shows, and the letter is drawn directly, which also
            // keeps a finished letter sharp.
            if (r > 0.05) {
                const QRectF vak(x - 4, dy - 50, teken.breedte() + 8, 66);
                Laag laag(p, vak, blurRand(r));
                laag.p().translate(0, dy);
                teken.tekenDun(laag.p(), 200, x);
                laag.vervaag(r);
                laag.teken(p, dekking);
            } else {
                p.save();
                p.setOpacity(p.opacity() * dekking);
                p.translate(0, dy);
                teken.tekenDun(p, 200, x);
                p.restore();
            }
        }
        // Also for letters that have not started, so that each one appears at its final place.
        x += teken.breedte();
    }
}

// A bright sweep over the word that turns into the accent and fades.
void tekenVeeg(QPainter& p, double ta, const Woordmerk& w)
{
    const double s = (ta - 0.98) / 0.82;
    if (s > 0 && s < 1) {
        const double e = E(s);
        // Fades in up to e = 0.12, holds, and fades out from 0.8. The whole sweep runs from ta
        // 0.98 to 1.80.
        const double alpha = e < 0.12 ? e / 0.12 : e < 0.8 ? 1.0 : 1 - (e - 0.8) / 0.2;
        QColor kleur = accentDonker();
        double deel = 1;
        if (e < 0.45) {
            kleur = wit();
            // While white, the copy of the word is uncovered from left to right through the clip
            // below; from 0.45 on it is shown whole.
            deel = e / 0.45;
        } else if (e < 0.52) {
            // The last argument falls from 1 to 0 between e 0.45 and 0.52, so the colour joins on
            // to the white before and the accent after.
            kleur = Kleur::meng(wit(), accentDonker(), 1 - (e - 0.45) / 0.07);
        }
        p.save();
        p.setOpacity(p.opacity() * alpha);
        p.setClipRect(QRectF(w.x0, 0, w.tw * deel, Woordmerk::hoogte), Qt::IntersectClip);
        p.translate(0, w.baseY);
        w.lijn(w.naam, kleur).tekenDun(p, 999, w.x0);
        p.restore();
    }
}

// The accent underline, growing from the centre.
void tekenOnderstreep(QPainter& p, double ta, const Woordmerk& w, qreal breedte)
{
    const double u = (ta - 1.04) / 0.62;
    if (u > 0) {
        const double e = E(std::min(u, 1.0));
        // At full length 72% of the width, with a limit of 360: a breedte of 400 gives 288, one of
        // 600 gives 360.
        const qreal lw = std::min(breedte * 0.72, 360.0) * e;
        // Reaches full opacity at e = 0.3 and then settles at 0.9.
        const double dekking = e < 0.3 ? e / 0.3 : 1 - 0.1 * (e - 0.3) / 0.7;
        const QRectF streep(w.cx - lw / 2, w.cy + 33, lw, 2);
        Laag laag(p, streep, blurRand(5.5));
        rondVlak(laag.p(), streep, 1, accentDonker());
        laag.schaduw(accentDonker(0.6), 5.5);
        laag.teken(p, dekking);
    }
}

} // namespace

void tekenWoordmerk(QPainter& p, double ta, qreal breedte)
{
    const Woordmerk w(breedte);
    // The order is the stacking: glow behind, letters, the sweep over them, the underline last.
    // Each part checks its own start, so at ta = 0 nothing is drawn yet.
    tekenGloed(p, ta, w);
    tekenLetters(p, ta, w);
    tekenVeeg(p, ta, w);
    tekenOnderstreep(p, ta, w, breedte);
}

void tekenVignet(QPainter& p, QSizeF maat)
{
    const qreal W = maat.width();
    const qreal H = maat.height();
    if (W <= 0 || H <= 0)
        return;
    // It only changes with the size: drawn once, then copied on every frame.
    static QImage bewaard;
    static QSizeF bewaardVoor;
    static qreal bewaardSchaal = 0;
    const qreal schaal = apparaatSchaal(p);
    if (bewaard.isNull() || bewaardVoor != maat || bewaardSchaal != schaal) {
        bewaard = QImage(QSize(int(std::ceil(W * schaal)), int(std::ceil(H * schaal))), QImage::Format_ARGB32_Premultiplied);
        bewaard.fill(Qt::transparent);
        QPainter b(&bewaard);
        b.setRenderHint(QPainter::Antialiasing);
        b.scale(schaal, schaal);
        const qreal r = 1.2 * W;
        const qreal ry = 0.9 * H;
        b.translate(W / 2, 1.18 * H);
        // Squashes a circle of radius 1.2 W into an ellipse 0.9 H tall, centred below the bottom
        // edge. The glow is clear from 0.58 of that, so it reaches up to 1.18 H - 0.522 H, about
        // 0.66 H from the top.
        b.scale(1, ry / r);
        QRadialGradient g(QPointF(0, 0), r);
        g.setColorAt(0, Kleur::rgb(0x4E84C4, 0.05));
        g.setColorAt(0.58, Kleur::rgb(0x4E84C4, 0));
        // The fill is given in the shifted and squashed coordinates; multiplying by r / ry undoes
        // the squash, so it covers exactly the area from 0 to W and 0 to H.
        b.fillRect(QRectF(-W / 2, -1.18 * H * r / ry, W, H * r / ry), g);
        b.end();
        bewaardVoor = maat;
        bewaardSchaal = schaal;
    }
    p.drawImage(QRectF(QPointF(0, 0), QSizeF(bewaard.width() / schaal, bewaard.height() / schaal)), bewaard);
}

} // namespace Opname
