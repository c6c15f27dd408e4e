#pragma once

#include <QFont>
#include <QPointF>
#include <QString>
#include <QStringList>

#include <optional>

class QPainter;

enum class Gewicht { ultraLight, thin, light, regular, medium, semibold, bold, heavy, black };

// Every font of the painted screens: Inter, and JetBrains Mono for figures and
// code, each weight a real face.
//
// Our text sizes step by half pixels, but Qt 6.4 rounds a font's pixel size to a
// whole number (12.5 becomes 13). So every font from here is built at twice its
// size, which is always whole, and used at half scale:
//   - measure through Letter::maten and Letter::breedte (or halve what
//     QFontMetricsF and QTextLayout report);
//   - draw inside a Letter::Tekenschaal, passing positions through op().
// A font from here handed straight to a painter draws twice as large.
namespace Letter {

inline constexpr qreal opbouw = 2.0;

QFont systeem(qreal grootte, Gewicht gewicht = Gewicht::regular);
QFont mono(qreal grootte, Gewicht gewicht = Gewicht::regular);
// The font with the weight set, from the cache when it was made before.
QFont metGewicht(const QFont& font, Gewicht gewicht);
// 100 to 900; anything unnamed counts as regular.
int cssGewicht(Gewicht gewicht);

// The size a font from here stands for, in logical pixels.
qreal grootte(const QFont& font);

struct Maten {
    qreal ascender = 0;
    qreal descender = 0; // below the baseline, positive
    qreal hoogte = 0;    // ascender plus descender
};
Maten maten(const QFont& font);
qreal breedte(const QFont& font, const QString& tekst);

// From the top of a line box to the baseline: the text centred on whole pixels,
// an odd spare pixel below. Without a height the font's own height counts.
qreal basislijn(const QFont& font, std::optional<qreal> hoogte = std::nullopt);
qreal basislijn(qreal ascender, qreal descender, std::optional<qreal> hoogte);

// The italic face at the same size and weight, or the font itself when its
// family has no italic.
QFont cursief(const QFont& font);

// The cache keys made so far ("Inter-13.0-600").
QStringList voorraad();

// Puts a painter at the build scale for the time it lives.
class Tekenschaal {
public:
    explicit Tekenschaal(QPainter& p);
    ~Tekenschaal();
    Tekenschaal(const Tekenschaal&) = delete;
    Tekenschaal& operator=(const Tekenschaal&) = delete;

    // A logical position or length in the painter's scaled units.
    static QPointF op(QPointF logisch) { return logisch * opbouw; }
    static qreal op(qreal logisch) { return logisch * opbouw; }

private:
    QPainter& m_p;
};

} // namespace Letter
