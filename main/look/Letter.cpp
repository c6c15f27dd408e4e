/*
 * Builds the fonts and measures text in them. Fonts are made opbouw times larger than asked, the
 * measuring functions divide by opbouw again, and Tekenschaal shrinks the painter by the same
 * factor, so callers pass and receive plain sizes. Fonts from systeem and mono end up in a shared
 * store through metGewicht, which a mutex guards together with the answers about italics.
 */
#include "look/Letter.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QHash>
#include <QLocale>
#include <QMutex>
#include <QPainter>

#include <cmath>

namespace Letter {

namespace {

// Hold slot while touching either hash, also for reading, since another thread's insert may move
// the entries.
struct Voorraad {
    QMutex slot;
    QHash<QString, QFont> fonts;
    QHash<QString, bool> cursiefFamilies;
};

Voorraad& voorraadZelf()
{
    static Voorraad v;
    return v;
}

QFont basis(const QString& familie, qreal grootte)
{
    QFont f(familie);
    // Qt takes whole pixels only, so a larger opbouw keeps fractions that would otherwise be lost:
    // with a factor of 2, 11.5 becomes 23. The lower bound of 1 is there because Qt refuses a
    // pixel size of zero or less.
    f.setPixelSize(std::max(1, int(std::lround(grootte * opbouw))));
    // Unhinted outlines scale exactly, so half scale is exact; grey edges, no colour fringes.
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setStyleStrategy(QFont::StyleStrategy(QFont::PreferAntialias | QFont::NoSubpixelAntialias));
    return f;
}

// 13 gives "13.0", 11.5 gives "11.5".
QString grootteTekst(qreal g)
{
    QString s = QString::number(g, 'g', QLocale::FloatingPointShortest);
    if (!s.contains(u'.') && !s.contains(u'e'))
        s += QStringLiteral(".0");
    return s;
}

qreal rondAf(qreal v)
{
    return std::round(v); // halves away from zero
}

} // namespace

QFont systeem(qreal grootte, Gewicht gewicht)
{
    return metGewicht(basis(QStringLiteral("Inter"), grootte), gewicht);
}

QFont mono(qreal grootte, Gewicht gewicht)
{
    return metGewicht(basis(QStringLiteral("JetBrains Mono"), grootte), gewicht);
}

// Mind the two lightest: ultraLight is 100 and thin 200 here, the reverse of the usual CSS names.
// A value outside the enum falls through to 400, like regular.
int cssGewicht(Gewicht gewicht)
{
    switch (gewicht) {
    case Gewicht::ultraLight:
        return 100;
    case Gewicht::thin:
        return 200;
    case Gewicht::light:
        return 300;
    case Gewicht::medium:
        return 500;
    case Gewicht::semibold:
        return 600;
    case Gewicht::bold:
        return 700;
    case Gewicht::heavy:
        return 800;
    case Gewicht::black:
        return 900;
    case Gewicht::regular:
        break;
    }
    return 400;
}

QFont metGewicht(const QFont& font, Gewicht gewicht)
{
    const int n = cssGewicht(gewicht);
    // Family, size and weight form the whole key, for instance "Inter-13.0-600". Slant is not in
    // it, so apply cursief after this function, not before.
    const QString sleutel = font.family() + u'-' + grootteTekst(grootte(font)) + u'-' + QString::number(n);
    Voorraad& v = voorraadZelf();
    QMutexLocker slot(&v.slot);
    if (auto it = v.fonts.constFind(sleutel); it != v.fonts.constEnd())
        return *it;
    QFont f = font;
    f.setWeight(QFont::Weight(n));
    v.fonts.insert(sleutel, f);
    return f;
}

qreal grootte(const QFont& font)
{
    // Needs a font sized in pixels, as basis makes them; for one sized in points Qt reports a
    // pixel size of -1.
    return font.pixelSize() / opbouw;
}

Maten maten(const QFont& font)
{
    const QFontMetricsF m(font);
    const qreal a = m.ascent() / opbouw;
    const qreal d = m.descent() / opbouw;
    return {a, d, a + d};
}

qreal breedte(const QFont& font, const QString& tekst)
{
    return QFontMetricsF(font).horizontalAdvance(tekst) / opbouw;
}

qreal basislijn(qreal ascender, qreal descender, std::optional<qreal> hoogte)
{
    const qreal a = rondAf(ascender);
    const qreal d = rondAf(descender);
    const qreal natuurlijk = a + d;
    const qreal h = hoogte ? std::floor(*hoogte) : natuurlijk;
    // Centres the line in the height, rounded down to whole points. Ascender 12.4 and descender
    // 3.3 round to 12 and 3, natural height 15; in a height of 20.6 the baseline is 12 +
    // floor(2.5) = 14. In a height of 12 it moves up: 12 + floor(-1.5) = 10.
    return a + std::floor((h - natuurlijk) * 0.5);
}

qreal basislijn(const QFont& font, std::optional<qreal> hoogte)
{
    const Maten m = maten(font);
    return basislijn(m.ascender, m.descender, hoogte);
}

QFont cursief(const QFont& font)
{
    const QString familie = font.family();
    bool heeft;
    {
        Voorraad& v = voorraadZelf();
        QMutexLocker slot(&v.slot);
        auto it = v.cursiefFamilies.constFind(familie);
        // The font database is asked once per family; a negative answer is remembered too. Without
        // a real italic the caller gets the upright font back.
        if (it == v.cursiefFamilies.constEnd()) {
            // Qt would slant an upright face; only a real italic counts.
            const QStringList stijlen = QFontDatabase::styles(familie);
            const bool gevonden = std::any_of(stijlen.begin(), stijlen.end(), [&familie](const QString& s) {
                return QFontDatabase::italic(familie, s);
            });
            it = v.cursiefFamilies.insert(familie, gevonden);
        }
        heeft = *it;
    }
    if (!heeft)
        return font;
    QFont c = font;
    c.setStyle(QFont::StyleItalic);
    return c;
}

QStringList voorraad()
{
    Voorraad& v = voorraadZelf();
    QMutexLocker slot(&v.slot);
    return v.fonts.keys();
}

Tekenschaal::Tekenschaal(QPainter& p)
    : m_p(p)
{
    // Saved before scaling so the destructor can bring back the caller's scale. The painter must
    // outlive this object, and saves made in between must be restored first. Positions drawn
    // meanwhile are in enlarged units.
    m_p.save();
    m_p.scale(1 / opbouw, 1 / opbouw);
}

Tekenschaal::~Tekenschaal()
{
    m_p.restore();
}

} // namespace Letter
