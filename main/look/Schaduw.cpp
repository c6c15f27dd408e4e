/*
 * Turns a rounded rectangle into a blurred, coloured bitmap and paints it around a card. teken
 * chooses tint and opacity, asks beeld for the bitmap at the painter's pixel scale and places it
 * with the margin outside the card. beeld fills a grayscale mask, blurs it in two one-dimensional
 * passes and stores the premultiplied result under a key made of its inputs. The store is one
 * static object without a lock, and even a hit changes its order of use. Margin, kernel and reach
 * all rest on a sigma of half the blur.
 */
#include "look/Schaduw.h"

#include "look/ApparaatSchaal.h"
#include "look/ThemaStaat.h"

#include <QHash>
#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <cstring>

namespace {

// volgorde holds each key of beelden once, longest unused first, and totaalBytes is the sum of
// bytesVan over beelden; an insert or removal must touch all three.
struct Voorraad {
    QHash<QString, QImage> beelden;
    QStringList volgorde;
    qint64 totaalBytes = 0;
};

Voorraad& voorraad()
{
    static Voorraad v;
    return v;
}

qint64 bytesVan(const QImage& beeld)
{
    return qint64(beeld.bytesPerLine()) * beeld.height();
}

// The shortest text that reads back as the same number, so two different sizes never share a key.
QString getal(double g)
{
    return QString::number(g, 'g', QLocale::FloatingPointShortest);
}

// One pass of the kernel along n samples (stride apart), edges extended.
// Equal neighbouring lines (most of a rounded rectangle) are copied, not redone.
void vouw(const float* bron, float* doel, int lijnen, int lengte, qsizetype lijnStap, qsizetype stap,
          const std::vector<float>& kern)
{
    const int r = int(kern.size() / 2);
    std::vector<float> rij(static_cast<size_t>(lengte + 2 * r));
    std::vector<float> vorige(static_cast<size_t>(lengte));
    std::vector<float> som(static_cast<size_t>(lengte));
    bool heeftVorige = false;
    for (int l = 0; l < lijnen; ++l) {
        const float* in = bron + l * lijnStap;
        float* uit = doel + l * lijnStap;
        for (int i = 0; i < lengte; ++i)
            rij[size_t(r + i)] = in[i * stap];
        // vorige holds the last line that was computed. Copied lines equal it, so the output line
        // just before this one is right however long the repeat lasts.
        if (heeftVorige && std::memcmp(rij.data() + r, vorige.data(), size_t(lengte) * sizeof(float)) == 0) {
            const float* vorigeUit = uit - lijnStap;
            for (int i = 0; i < lengte; ++i)
                uit[i * stap] = vorigeUit[i * stap];
            continue;
        }
        std::memcpy(vorige.data(), rij.data() + r, size_t(lengte) * sizeof(float));
        heeftVorige = true;
        // With r = 2 the samples a b c become a a a b c c c.
        for (int i = 0; i < r; ++i) {
            rij[size_t(i)] = rij[size_t(r)];
            rij[size_t(r + lengte + i)] = rij[size_t(r + lengte - 1)];
        }
        // Weight by weight over the whole line: independent sums, which the
        // compiler can vectorise, unlike one long dot product per pixel.
        std::fill(som.begin(), som.end(), 0.0f);
        float* __restrict acc = som.data();
        for (size_t k = 0; k < kern.size(); ++k) {
            const float w = kern[k];
            const float* __restrict s = rij.data() + k;
            for (int i = 0; i < lengte; ++i)
                acc[i] += w * s[i];
        }
        for (int i = 0; i < lengte; ++i)
            uit[i * stap] = acc[i];
    }
}

} // namespace

namespace SchaduwBeeld {

// Sigma is half the blur, so this is the 3 sigma where kern stops: blur 16 gives sigma 8 and 24
// points.
int marge(qreal blur)
{
    return int(std::ceil(1.5 * blur));
}

int bereik(qreal blur, qreal alpha, qreal schaal)
{
    const int m = marge(blur);
    if (!std::isfinite(alpha) || !(alpha > 0) || !(schaal > 0))
        return 0;
    const std::vector<float> k = kern(float(blur * 0.5 * schaal));
    if (k.empty())
        return std::min(m, 1);
    // j pixels outside a straight edge the blurred card is the kernel's tail
    // beyond j; a corner or a rounding lowers it. A byte of the bitmap stays 0
    // below half a step; a little under that, and a pixel for the edge's own
    // antialiasing, keep the figure on the safe side.
    const int r = int(k.size() / 2);
    // Sums the weights from the outermost inwards until they would show. At opacity 0.1 that takes
    // a tail of 0.4 / 25.5, about 0.016. If no tail gets there, j ends at -1 and one pixel
    // remains.
    float staart = 0;
    int j = r;
    for (; j >= 0; --j) {
        staart += k[size_t(r + j)];
        if (staart * float(std::min(alpha, 1.0)) * 255 >= 0.4f)
            break;
    }
    const int pixels = j + 2;
    return std::min(m, int(std::ceil(pixels / schaal)));
}

std::vector<float> kern(float sigma)
{
    if (!(sigma > 0.01f))
        return {};
    const int r = int(std::ceil(3 * sigma));
    std::vector<float> w(size_t(2 * r + 1));
    float som = 0;
    for (int k = -r; k <= r; ++k) {
        w[size_t(k + r)] = std::exp(-float(k * k) / (2 * sigma * sigma));
        som += w[size_t(k + r)];
    }
    // The cut-off Gaussian does not add up to 1 by itself; after this division a fully covered
    // area keeps its value through both passes.
    for (float& v : w)
        v /= som;
    return w;
}

QImage beeld(qreal breedte, qreal hoogte, qreal blur, qreal alpha, qreal hoek, qreal schaal, const QColor& kleur)
{
    if (!(breedte > 0) || !(hoogte > 0) || !std::isfinite(blur) || !std::isfinite(hoek) || !(schaal > 0))
        return {};
    // Callers pass 0.08 to 0.5; beyond 1 the bytes would overflow.
    alpha = std::isfinite(alpha) ? std::clamp(alpha, 0.0, 1.0) : 0.0;

    const QColor srgb = kleur.isValid() ? kleur.toRgb() : QColor(0, 0, 0);
    const float rood = srgb.redF();
    const float groen = srgb.greenF();
    const float blauw = srgb.blueF();

    // Built after alpha is clamped, so 1 and 1.5 share a bitmap. The colour's own alpha is not in
    // the key because the pixels do not use it.
    const QString sleutel = getal(breedte) + u'x' + getal(hoogte) + u' ' + getal(blur) + u' ' + getal(alpha) + u' '
        + getal(hoek) + QStringLiteral(" @") + getal(schaal) + QStringLiteral(" [") + getal(rood)
        + QStringLiteral(", ") + getal(groen) + QStringLiteral(", ") + getal(blauw) + u']';

    Voorraad& v = voorraad();
    if (const auto gevonden = v.beelden.constFind(sleutel); gevonden != v.beelden.cend()) {
        if (v.volgorde.constLast() != sleutel) {
            v.volgorde.removeOne(sleutel);
            v.volgorde.append(sleutel);
        }
        return *gevonden;
    }

    const int m = marge(blur);
    // In doubles first: a card of absurd size must not wrap around.
    const double bw = std::ceil(schaal * (breedte + 2 * m));
    const double bh = std::ceil(schaal * (hoogte + 2 * m));
    // Both limits count: 16384 by 16384 passes the side limit but needs 1 GiB. The check comes
    // before the casts to int, and a refused size leaves the store as it was.
    if (!(bw >= 1) || !(bh >= 1) || bw > maxZijde || bh > maxZijde || bw * bh * 4 > maxBeeldBytes)
        return {};
    const int W = int(bw);
    const int H = int(bh);

    QImage masker(W, H, QImage::Format_Grayscale8);
    if (masker.isNull())
        return {};
    masker.fill(0);
    {
        // The painter must end with this block, before the mask's pixels are read.
        QPainter p(&masker);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath pad;
        pad.setFillRule(Qt::WindingFill);
        pad.addRoundedRect(QRectF(m * schaal, m * schaal, breedte * schaal, hoogte * schaal), hoek * schaal,
                           hoek * schaal);
        p.fillPath(pad, Qt::white);
    }

    std::vector<float> bron(size_t(W) * size_t(H));
    for (int y = 0; y < H; ++y) {
        const uchar* lijn = masker.constScanLine(y);
        for (int x = 0; x < W; ++x)
            bron[size_t(y) * size_t(W) + size_t(x)] = lijn[x] / 255.0f;
    }

    const std::vector<float> k = kern(float(blur * 0.5 * schaal));
    if (!k.empty()) {
        std::vector<float> tussen(bron.size());
        // The second pass repeats the fewest distinct lines when it runs along
        // the shorter side.
        if (H > W) {
            vouw(bron.data(), tussen.data(), W, H, 1, W, k);
            vouw(tussen.data(), bron.data(), H, W, W, 1, k);
        } else {
            vouw(bron.data(), tussen.data(), H, W, W, 1, k);
            vouw(tussen.data(), bron.data(), W, H, 1, W, k);
        }
    }

    QImage uit(W, H, QImage::Format_RGBA8888_Premultiplied);
    if (uit.isNull())
        return {};
    for (int y = 0; y < H; ++y) {
        uchar* lijn = uit.scanLine(y);
        for (int x = 0; x < W; ++x) {
            const float w = bron[size_t(y) * size_t(W) + size_t(x)];
            const float a = (std::isnan(w) ? 0.0f : std::clamp(w, 0.0f, 1.0f)) * float(alpha);
            // Premultiplied, as the format asks: red 1 with a at 0.5 stores 128 for red and for
            // alpha.
            lijn[4 * x + 0] = uchar(std::lround(rood * a * 255));
            lijn[4 * x + 1] = uchar(std::lround(groen * a * 255));
            lijn[4 * x + 2] = uchar(std::lround(blauw * a * 255));
            lijn[4 * x + 3] = uchar(std::lround(a * 255));
        }
    }

    v.totaalBytes += bytesVan(uit);
    v.beelden.insert(sleutel, uit);
    v.volgorde.append(sleutel);
    // Over the byte limit the newest entry still stays: a single bitmap of 100 MiB pushes out the
    // rest and remains alone.
    while ((v.totaalBytes > maxBytes && v.volgorde.size() >= 2) || v.volgorde.size() > maxAantal) {
        const QString oudste = v.volgorde.takeFirst();
        v.totaalBytes -= bytesVan(v.beelden.take(oudste));
    }
    return uit;
}

QStringList volgorde()
{
    return voorraad().volgorde;
}

qint64 totaalBytes()
{
    return voorraad().totaalBytes;
}

void leeg()
{
    voorraad() = Voorraad{};
}

} // namespace SchaduwBeeld

std::pair<QColor, qreal> Schaduw::kleurEnDekking() const
{
    struct Licht {
        qreal y, blur, alpha, dekking;
    };
    static constexpr Licht tabel[] = {
        {24, 60, 0.45, 0.18},
        {2, 6, 0.35, 0.10},
        {4, 16, 0.35, 0.10},
        {1, 3, 0.3, 0.08},
    };
    // The table is matched exactly on y, blur and alpha: in the light theme, black at 4, 16, 0.35
    // becomes the dark tint at 0.10. Other combinations keep their own colour and alpha.
    if (ThemaStaat::gedeeld().licht() && kleur.isValid() && kleur.toRgb() == QColor(0, 0, 0)) {
        for (const Licht& l : tabel)
            if (y == l.y && blur == l.blur && alpha == l.alpha)
                return {QColor(15, 18, 24), l.dekking};
    }
    return {kleur, alpha};
}

void Schaduw::teken(QPainter& p, const QRectF& kaart) const
{
    const auto [tint, dekking] = kleurEnDekking();
    // Not the device's ratio: a widget rendered into a 2x image reports its screen's.
    const qreal schaal = apparaatSchaal(p);
    const QImage b = SchaduwBeeld::beeld(kaart.width(), kaart.height(), blur, dekking, hoek, schaal,
                                         wisselendeKleur ? QColor(255, 255, 255) : tint);
    if (b.isNull())
        return;
    const int m = SchaduwBeeld::marge(blur);
    const QSizeF lijst(kaart.width() + 2 * m, kaart.height() + 2 * m);
    const QSizeF maat(b.width() / schaal, b.height() / schaal);
    // The bitmap is rounded up to whole pixels and may exceed the frame; half the excess goes to
    // each side. A frame of 16.3 points at scale 1 gives 17 pixels, starting 0.35 early.
    const QPointF plek = kaart.topLeft() + QPointF(x - m, y - m)
        + QPointF((lijst.width() - maat.width()) / 2, (lijst.height() - maat.height()) / 2);
    QImage getoond = b;
    if (wisselendeKleur) {
        // The white bitmap's coverage as a mask for the colour of the moment.
        getoond = b.copy();
        QPainter kleurer(&getoond);
        kleurer.setCompositionMode(QPainter::CompositionMode_SourceIn);
        kleurer.fillRect(getoond.rect(), tint);
    }
    // Makes drawImage size the bitmap in points: 200 pixels at scale 2 cover 100. getoond detaches
    // here if it still shares its pixels, so the stored bitmap keeps its own ratio.
    getoond.setDevicePixelRatio(schaal);
    p.drawImage(plek, getoond);
}
