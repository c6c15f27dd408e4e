#pragma once

#include "look/Letter.h"
#include "look/TekstStijl.h"
#include "look/Voorlezen.h"

#include <QColor>
#include <QFont>
#include <QGlyphRun>
#include <QHash>
#include <QString>
#include <QTextLayout>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QPainter;

// A width rounded up to a multiple of 1/64 pixel; a hair over a multiple stays on it.
qreal omhoog64(qreal breedte);

// Character formats for a QTextLayout at the fonts' build scale. Stukken give
// font and colour per range; kern adds room after single UTF-16 units, on top of
// a range's own tracking. Lengths in logical pixels.
namespace Zetwerk {

struct Stuk {
    int begin = 0;
    int lengte = 0;
    QFont letter {};
    std::optional<QColor> kleur {};
    qreal spatiering = 0;
    bool zonderKerning = false;
};

// Kern on a surrogate half counts for its whole code point.
QList<QTextLayout::FormatRange> formaten(const QString& tekst, const QList<Stuk>& stukken, const QHash<int, qreal>& kern);

// Where the next grapheme after position begins.
int volgendeGrafeem(const QString& tekst, int positie);

} // namespace Zetwerk

// The glyphs of one laid-out line with the colours of their formats, taken from
// the layout once: drawing them neither shapes again nor resolves a font per
// format, as QTextLine::draw does on every paint. Build scale, in the layout's
// own coordinates.
struct Glyfen {
    struct Stuk {
        QGlyphRun run;
        std::optional<QColor> kleur; // none: the painter's pen
    };
    QList<Stuk> stukken;

    // The glyphs of one line, up to the UTF-16 index tot of the text when given.
    static Glyfen van(const QTextLayout& layout, int lijn, int tot = -1);
    // Draws what QTextLine::draw would at positie.
    void teken(QPainter& p, QPointF positie) const;
};

// Repaints the widget whenever the theme changes, for as long as it lives.
void volgThema(QWidget* widget);
// Calls opnieuw after every switch of the interface language, for as long as
// widget lives.
void volgTaal(QWidget* widget, std::function<void()> opnieuw);

// Every text a run or the typesetter draws, as it was given, reaches the
// listener while one is set (main thread). For a test that reads the screen;
// none by default, and then drawing costs one check.
namespace Getekend {
void zetLuisteraar(std::function<void(const QString&)> luisteraar);
void meld(const QString& tekst);

// A run drawn into a widget: its whole text, what of it shows (a prefix and
// "…" when cut short) and where it lies in the widget. For the check that no
// figure and no button loses its words; none by default.
struct Regelvak {
    QString tekst;
    QString getoond;
    const QWidget* widget = nullptr;
    QRectF vak;
};
void zetVakLuisteraar(std::function<void(const Regelvak&)> luisteraar);
bool vakGehoord();
void meldVak(const Regelvak& vak);
// A widget whose text is a name the operator or another computer gave: cut
// short where room runs out, as a name may be.
void zetNaamMagKort(QWidget* widget);
bool naamMagKort(const QWidget* widget);

// How the glyphs are drawn, for a test that measures a text's own pixels: left
// out (what lies behind the text), or opaque white or black at full opacity,
// whose difference is how much of each pixel a glyph covers. Everything else
// is drawn as ever. A face kept from an earlier paint is kept per way (see
// wijzeStand).
enum class Wijze { gewoon, zonder, wit, zwart };
void zetWijze(Wijze wijze);
Wijze wijze();
// Changes with every switch of the way, for a cache of painted faces to key on.
int wijzeStand();
// Sets the pen of a way other than the ordinary one, the painter saved; false:
// the glyphs are left out. eindAnders restores the painter.
bool beginAnders(QPainter& p);
void eindAnders(QPainter& p);
// Draws the glyphs the way set; the ordinary way costs one check, no call.
template<typename Glyfen>
void tekenGlyfen(QPainter& p, Glyfen&& glyfen)
{
    if (wijze() == Wijze::gewoon) {
        glyfen();
        return;
    }
    if (beginAnders(p)) {
        glyfen();
        eindAnders(p);
    }
}
} // namespace Getekend

// One line of text in one font and one colour that never wraps.
struct TekstLijn {
    QString tekst {};
    QFont letter {}; // from Letter, at build scale
    QColor kleur {};
    qreal spatiering = 0; // extra room after every character
    qreal basislijn = 0;  // down from the top of the drawing area
    qreal hoogte = 0;     // the line box, for the caller's frame
    bool afkappen = false;
    bool cijfersGelijk = false;
    bool losseEerste = false; // no kerning between the first character and the next

    // The whole text laid out as one line at build scale (no truncation).
    struct Gezet {
        std::unique_ptr<QTextLayout> layout;
        qreal inspringing = 0; // logical pixels before the line
        qreal breedte = 0;     // logical pixels, inspringing included
    };
    Gezet maakRegel() const;
    qreal breedte() const;

    // The run laid out once, for a caller that draws the same text often.
    struct Vast {
        Glyfen glyfen;
        qreal inspringing = 0;
        qreal breedte = 0;
        qreal ascent = 0; // build scale
    };
    Vast vast() const;
    // What tekenDun draws of a text that fits, from the glyphs laid out once.
    void tekenVast(QPainter& p, const Vast& v, qreal x) const;

    // Draws the run with its baseline at basislijn below the painter's origin,
    // truncated to beschikbaar when afkappen is set. Without a tolerance a text
    // up to one device pixel too wide is drawn whole.
    void tekenDun(QPainter& p, qreal beschikbaar, qreal x, std::optional<qreal> tolerantie = std::nullopt) const;

    // What tekenDun shows in a width: the text, a prefix ending in "…", or
    // nothing. The tolerance is in logical pixels.
    QString getoond(qreal beschikbaar, qreal tolerantie) const;

private:
    Gezet maakRegel(const QString& deel) const;
    // The same, kept per text, font, colour and spacing for the paints to come;
    // valid until the next call.
    const Gezet& gezet(const QString& deel) const;
    // The longest grapheme prefix that fits with "…" after it, with the "…".
    QString afgekapt(qreal beschikbaar) const;
};

// A widget that draws the last TekstLijn it was given across its width.
class TekstLijnVlak : public QWidget {
public:
    explicit TekstLijnVlak(QWidget* ouder = nullptr);
    void zet(std::optional<TekstLijn> lijn);
    const std::optional<TekstLijn>& lijn() const { return m_lijn; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    std::optional<TekstLijn> m_lijn;
};

// The single-line text of the screens: measures itself, or truncates to its width.
class Regel : public QWidget {
public:
    struct Inhoud {
        QString tekst{};
        QFont letter{};
        std::optional<qreal> regelhoogte{};
        QColor kleur{};
        qreal spatiering = 0;
        bool hoofdletters = false;
        bool afkappen = false;
        std::optional<qreal> maxBreedte{};
        bool cijfersGelijk = false;
        bool losseEerste = false;
        std::optional<qreal> vak{}; // minimum width, text centred in it
        bool rechts = false;
        bool midden = false;

        // Font, line box, tracking, digits and case from a style of the table.
        void zetStijl(const TekstStijl& stijl);
        bool operator==(const Inhoud&) const = default;
    };

    // How the run sits in its frame, from the first option that applies.
    struct Kader {
        qreal breedte = 0;      // the frame's width; with alsAangeboden its minimum
        bool alsAangeboden = false;
        qreal hoogte = 0;
    };
    static TekstLijn lijnVoor(const Inhoud& inhoud);
    static Kader kader(const Inhoud& inhoud);
    // Where the run starts in a frame of the given width; tekstBreedte is
    // lijnVoor(inhoud).breedte().
    static qreal startX(const Inhoud& inhoud, qreal vlakBreedte, qreal tekstBreedte);

    explicit Regel(Inhoud inhoud, QWidget* ouder = nullptr);
    void zet(Inhoud inhoud);
    const Inhoud& inhoud() const { return m_inhoud; }

    // What assistive technology makes of it: its words, unless the caller
    // named it, left it out, or made it a notice.
    void zetVoorlezen(Voorlezen::Soort soort) { m_voorlezen = soort; }
    Voorlezen::Soort voorlezen() const { return m_voorlezen; }
    // The words as read: all of them, also where the line is cut short.
    QString woorden() const { return m_inhoud.tekst; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;
    void showEvent(QShowEvent* e) override;

private:
    void meet();

    Inhoud m_inhoud;
    Voorlezen::Soort m_voorlezen = Voorlezen::Soort::tekst;
    TekstLijn m_lijn;
    qreal m_breedte = 0;
    Kader m_kader;
};

// A run's content in a style of the table.
Regel::Inhoud regelInhoud(const QString& tekst, const TekstStijl& stijl, const QColor& kleur);
