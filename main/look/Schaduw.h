#pragma once

#include <QColor>
#include <QImage>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <vector>

class QPainter;

// The soft shadow of a rounded card, drawn from a blurred bitmap. Qt clips a
// child to its parent, so the container paints it behind the card, with room
// for the margin around it.
struct Schaduw {
    qreal x = 0;
    qreal y = 0;
    qreal blur = 0;
    qreal alpha = 0;
    qreal hoek = 0;
    QColor kleur = QColor(0, 0, 0);
    // Rendered once in white and tinted per draw, for colours that keep changing.
    bool wisselendeKleur = false;

    // The colour and opacity drawn: the light theme softens the dialogs' and
    // popovers' black shadows. Reads the theme under observation.
    std::pair<QColor, qreal> kleurEnDekking() const;

    // Paints the shadow of a card standing at kaart (painter coordinates),
    // at the pixel scale the painter ends up at.
    void teken(QPainter& p, const QRectF& kaart) const;
};

// The blurred bitmaps, kept least recently used first within 256 entries and,
// the newest apart, 64 MiB. Main thread only.
namespace SchaduwBeeld {

// ⌈1.5 × blur⌉: the room a shadow needs around its card, in points.
int marge(qreal blur);
// How far, in points beyond its card, a shadow's bitmap at this opacity and
// scale holds anything: its soft tail rounds to nothing short of the margin.
int bereik(qreal blur, qreal alpha, qreal schaal);
// The normalised Gaussian of sigma pixels; empty when sigma is too small to blur.
std::vector<float> kern(float sigma);

// The blurred rounded rectangle with its margin, premultiplied, at scale
// pixels per point; a null image for an empty or oversized card.
QImage beeld(qreal breedte, qreal hoogte, qreal blur, qreal alpha, qreal hoek, qreal schaal, const QColor& kleur);

QStringList volgorde();
qint64 totaalBytes();
void leeg();

inline constexpr qint64 maxBytes = 64ll * 1024 * 1024;
inline constexpr int maxAantal = 256;
// No bitmap beyond these: larger is never a sensible shadow, and the float
// planes would be several times as big.
inline constexpr qint64 maxZijde = 16384;
inline constexpr qint64 maxBeeldBytes = 256ll * 1024 * 1024;

} // namespace SchaduwBeeld
