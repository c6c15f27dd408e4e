#pragma once

#include <QImage>
#include <QList>
#include <QPainter>
#include <QRectF>
#include <QString>

#include <optional>

// The drawn parts of the boot screen: the recording picture, the word mark it
// turns into, and the vignette. Pure functions of the numbers they get.
namespace Opname {

// The curve every fade, rise and sweep of the boot screen uses, held at 0
// before its start and at 1 after its end.
double E(double x);

struct Balk {
    double hoogte = 0; // share of the usable height
    bool stil = false; // a gap between words
};
// The take's 128 bars: six words with silences between them.
const QList<Balk>& golfBalken();

// "00:00:0s.t" for the recorded share, with the decimal sign of the interface language.
QString klokTekst(double rec);

// Picture size and parts.
inline constexpr qreal hoogte = 164;
inline constexpr qreal golfBoven = 22;
inline constexpr qreal golfHoogte = 142;

// The picture with its top left at the painter's origin.
void tekenBeeld(QPainter& p, double rec, bool gepauzeerd, std::optional<double> ta, double tijd, qreal breedte);
// The same with its fade-in, t seconds into it.
void tekenBeeldInkomend(QPainter& p, double t, double rec, bool gepauzeerd, std::optional<double> ta, double tijd,
                        qreal breedte);
// The product's name during the exit, in an area breedte × 120 at the origin.
void tekenWoordmerk(QPainter& p, double ta, qreal breedte);
// The faint glow from below the bottom edge.
void tekenVignet(QPainter& p, QSizeF maat);

// An off-screen layer at the target's pixel scale, for the parts that are
// blurred, shadowed or faded as a whole.
class Laag {
public:
    // vak in the target painter's coordinates; rand: room around it for a blur.
    Laag(const QPainter& doel, const QRectF& vak, qreal rand);
    ~Laag();
    Laag(const Laag&) = delete;
    Laag& operator=(const Laag&) = delete;

    // Paints in the target's coordinates.
    QPainter& p() { return m_p; }
    void vervaag(qreal straal);
    // Puts a shadow of the layer's shapes behind them.
    void schaduw(const QColor& kleur, qreal straal);
    void teken(QPainter& doel, qreal dekking = 1);
    // What was drawn, its room included.
    const QImage& beeld();

private:
    QImage m_beeld;
    QPainter m_p;
    QRectF m_buiten;
    qreal m_schaal;
};

} // namespace Opname
