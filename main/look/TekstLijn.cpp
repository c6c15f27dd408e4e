/*
 * Lays out single lines of text with QTextLayout, remembers them and paints them with the baseline
 * on a whole device pixel. Layouts are made in units of opbouw per point: widths are divided by
 * it, positions multiplied by it. A Regel passes its content through lijnVoor for the line and
 * kader for the box; painting goes from tekenDun to getoond for the text that fits, and to gezet
 * for its layout. The stored layouts belong to the main thread, and a reference from gezet should
 * be used up before the next call. Getekend keeps process-wide listeners and a drawing mode.
 */
#include "look/TekstLijn.h"

#include "look/ApparaatSchaal.h"
#include "look/Sluierkleur.h"
#include "look/ThemaStaat.h"
#include "observation/Waarneming.h"
#include "texts/TaalStaat.h"

#include <QCache>
#include <QCoreApplication>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPainter>
#include <QPointer>
#include <QShowEvent>
#include <QTextBoundaryFinder>
#include <QThread>

#include <algorithm>
#include <cmath>

using Letter::opbouw;

// Up to the next 64th. The small subtraction keeps rounding noise from adding a step: 10.5 stays
// 10.5, while 10.51 is 672.64 of them and becomes 673 / 64 = 10.515625.
qreal omhoog64(qreal breedte)
{
    return std::ceil(breedte * 64 - 0.0001) / 64;
}

namespace Zetwerk {

namespace {

QTextCharFormat formaat(const Stuk& s, qreal extra)
{
    QTextCharFormat f;
    f.setFont(s.letter, QTextCharFormat::FontPropertiesAll);
    // Left unset without a colour, because Glyfen::van takes the presence of this property as the
    // sign not to use the pen.
    if (s.kleur)
        f.setForeground(*s.kleur);
    const qreal ruimte = s.spatiering + extra;
    if (ruimte != 0) {
        f.setFontLetterSpacingType(QFont::AbsoluteSpacing);
        f.setFontLetterSpacing(ruimte * opbouw);
    }
    if (s.zonderKerning)
        f.setFontKerning(false);
    return f;
}

} // namespace

// Cuts each piece around its kerned code points, since the extra room is letter spacing on a range
// of its own. A piece of 0 to 4 with kern on 1 gives 0 to 1, then 1 to 2 with the room, then 2 to
// 4. The pieces must come in text order for the ranges to do so.
QList<QTextLayout::FormatRange> formaten(const QString& tekst, const QList<Stuk>& stukken, const QHash<int, qreal>& kern)
{
    // Kern sits on the first unit of its code point, so a pair is never split.
    QHash<int, qreal> opPunt;
    for (auto it = kern.constBegin(); it != kern.constEnd(); ++it) {
        int i = it.key();
        if (i > 0 && i < tekst.size() && tekst.at(i).isLowSurrogate() && tekst.at(i - 1).isHighSurrogate())
            --i;
        // Added, not set: keys on both halves of a surrogate pair end up on the same unit.
        opPunt[i] += it.value();
    }

    QList<QTextLayout::FormatRange> uit;
    for (const Stuk& s : stukken) {
        const int eind = s.begin + s.lengte;
        int van = s.begin;
        auto voegToe = [&](int begin, int lengte, qreal extra) {
            if (lengte > 0)
                uit.append({begin, lengte, formaat(s, extra)});
        };
        for (int i = s.begin; i < eind; ++i) {
            const auto it = opPunt.constFind(i);
            if (it == opPunt.constEnd())
                continue;
            const int lengte = (i + 1 < eind && tekst.at(i).isHighSurrogate() && tekst.at(i + 1).isLowSurrogate()) ? 2 : 1;
            voegToe(van, i - van, 0);
            voegToe(i, lengte, *it);
            van = i + lengte;
            i += lengte - 1;
        }
        voegToe(van, eind - van, 0);
    }
    return uit;
}

int volgendeGrafeem(const QString& tekst, int positie)
{
    QTextBoundaryFinder f(QTextBoundaryFinder::Grapheme, tekst);
    f.setPosition(positie);
    const qsizetype n = f.toNextBoundary();
    return n < 0 ? int(tekst.size()) : int(n);
}

} // namespace Zetwerk

namespace {

bool isCijfer(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// The text-style warning sign needs a face that draws it as text, not emoji.
std::optional<QFont> waarschuwingsLetter(const QFont& letter)
{
    static const bool aanwezig = QFontDatabase::families().contains(QStringLiteral("DejaVu Sans"));
    if (!aanwezig)
        return std::nullopt;
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(letter.pixelSize());
    f.setHintingPreference(letter.hintingPreference());
    f.setStyleStrategy(letter.styleStrategy());
    return f;
}

} // namespace

void volgThema(QWidget* widget)
{
    // Reading the tokens records every switch the look depends on.
    new Waarneming::Volger(widget, [widget] {
        (void)ThemaStaat::gedeeld().tokens();
        widget->update();
    });
}

void volgTaal(QWidget* widget, std::function<void()> opnieuw)
{
    // widget is the context object, so the connection ends when the widget does and opnieuw is not
    // called after it.
    QObject::connect(&TaalStaat::gedeeld(), &TaalStaat::uiGewijzigd, widget, [opnieuw = std::move(opnieuw)] { opnieuw(); });
}

namespace {

// No line of the screens is wider than a screen: a longer text, whatever brought
// it, is cut to a grapheme prefix and "…" before anything lays it out.
constexpr qsizetype maxTekens = 2000;

// A text of 2001 units is cut at 1999 or the grapheme boundary before it. With the ellipsis the
// result is at most 2000 units, so bounding it again changes nothing.
QString begrensd(const QString& tekst)
{
    if (tekst.size() <= maxTekens)
        return tekst;
    // The finder reads all it is given: only the piece around the cut.
    const QString stuk = tekst.left(maxTekens + 16);
    QTextBoundaryFinder f(QTextBoundaryFinder::Grapheme, stuk);
    f.setPosition(maxTekens - 1);
    if (!f.isAtBoundary())
        f.toPreviousBoundary();
    return stuk.left(std::max<qsizetype>(0, f.position())) + QStringLiteral(u"\u2026");
}

// What a run's layout depends on.
struct RegelSleutel {
    QString deel;
    QFont letter;
    // The formats in a stored layout carry the colour, so it belongs in the key. Baseline and
    // height do not, since painting applies them. A new input of maakRegel must be added to this
    // struct.
    quint64 kleur = 0;
    qreal spatiering = 0;
    bool cijfersGelijk = false;
    bool losseEerste = false;

    bool operator==(const RegelSleutel&) const = default;
};

size_t qHash(const RegelSleutel& k, size_t seed = 0)
{
    return qHashMulti(seed, k.deel, k.letter, k.kleur, k.spatiering, k.cijfersGelijk, k.losseEerste);
}

struct AfgekaptSleutel {
    RegelSleutel regel;
    qreal beschikbaar = 0;
    qreal tolerantie = 0;

    bool operator==(const AfgekaptSleutel&) const = default;
};

size_t qHash(const AfgekaptSleutel& k, size_t seed = 0)
{
    return qHashMulti(seed, k.regel, k.beschikbaar, k.tolerantie);
}

// The runs the screens paint again and again, laid out once: shaping a line on
// every paint is most of what a small repaint costs. Kept with the application
// (so the layouts go before its fonts do), for the main thread; bounded, the
// longest unused go first.
class Regelgeheugen : public QObject {
public:
    QCache<RegelSleutel, TekstLijn::Gezet> regels{256};
    QCache<AfgekaptSleutel, QString> afgekapt{256};

    // Null off the main thread or without an application, so callers need a way without the store.
    // The QPointer clears when the application deletes the object, and a later call can make a new
    // one.
    static Regelgeheugen* voorDezeDraad()
    {
        static QPointer<Regelgeheugen> geheugen;
        QCoreApplication* app = QCoreApplication::instance();
        if (!app || QThread::currentThread() != app->thread())
            return nullptr;
        if (!geheugen)
            geheugen = new Regelgeheugen(app);
        return geheugen;
    }

private:
    explicit Regelgeheugen(QObject* ouder)
        : QObject(ouder)
    {
    }
};

} // namespace

TekstLijn::Gezet TekstLijn::maakRegel() const
{
    return maakRegel(begrensd(tekst));
}

// Off the main thread there is one slot per thread, overwritten by the next call; on it, a later
// insert may delete the layout. Use the result before asking for another.
const TekstLijn::Gezet& TekstLijn::gezet(const QString& deel) const
{
    Regelgeheugen* geheugen = Regelgeheugen::voorDezeDraad();
    if (!geheugen) {
        thread_local Gezet los;
        los = maakRegel(deel);
        return los;
    }
    RegelSleutel sleutel{deel, letter, kleur.rgba64(), spatiering, cijfersGelijk, losseEerste};
    if (const Gezet* g = geheugen->regels.object(sleutel))
        return *g;
    auto* g = new Gezet(maakRegel(deel));
    geheugen->regels.insert(std::move(sleutel), g);
    return *g;
}

// Collects pieces of equal look and the room around digits, then lays it all out as one unwrapped
// line. Text not yet in a piece runs from van to i; each special run first closes that stretch and
// then starts a new one behind itself.
TekstLijn::Gezet TekstLijn::maakRegel(const QString& deel) const
{
    Gezet r;
    QList<Zetwerk::Stuk> stukken;
    QHash<int, qreal> kern;
    const int n = int(deel.size());
    auto stuk = [&](int van, int tot, const QFont& f, bool zonderKerning) {
        if (tot > van)
            stukken.append({van, tot - van, f, kleur, spatiering, zonderKerning});
    };

    // Split the text where the look changes: the loose first grapheme, digit
    // runs, and the text-style warning sign.
    const std::optional<QFont> teken = deel.contains(QStringLiteral(u"\u26A0\uFE0E")) ? waarschuwingsLetter(letter) : std::nullopt;
    const int eersteEind = (losseEerste && spatiering == 0 && n >= 2) ? Zetwerk::volgendeGrafeem(deel, 0) : 0;
    qreal cel = 0;
    if (cijfersGelijk) {
        const QFontMetricsF m(letter);
        for (char c = '0'; c <= '9'; ++c)
            cel = std::max(cel, m.horizontalAdvance(QChar(c)));
    }
    const QFontMetricsF maten(letter);

    int van = 0;
    stuk(0, eersteEind, letter, true);
    van = eersteEind;
    for (int i = eersteEind; i < n;) {
        if (teken && i + 1 < n && deel.at(i) == QChar(0x26A0) && deel.at(i + 1) == QChar(0xFE0E)) {
            stuk(van, i, letter, false);
            stuk(i, i + 2, *teken, false);
            i += 2;
            van = i;
            continue;
        }
        if (cijfersGelijk && isCijfer(deel.at(i))) {
            stuk(van, i, letter, false);
            int j = i;
            while (j < n && isCijfer(deel.at(j))) {
                // Half the spare room before the digit, half after: centred in its
                // cell. Split in 64ths, Qt's unit, so every cell comes out equal.
                const qreal rest = cel - maten.horizontalAdvance(deel.at(j));
                // cel is the widest digit's advance in layout units. A spare 25 / 64 splits into
                // 12 / 64 before and 13 / 64 after the digit, so nothing is lost.
                const qreal voor = std::floor(rest * 32) / 64;
                // Letter spacing falls after a character, so the room before a digit goes to the
                // unit in front of it, on top of what that unit already has. At the start of the
                // text there is none, and inspringing carries it instead.
                if (j > 0)
                    kern[j - 1] += voor / opbouw;
                else
                    r.inspringing = voor / opbouw;
                kern[j] += (rest - voor) / opbouw;
                ++j;
            }
            // No kerning among digits, or pairs could shift them out of their cells.
            stuk(i, j, letter, true);
            i = j;
            van = i;
            continue;
        }
        ++i;
    }
    stuk(van, n, letter, false);

    r.layout = std::make_unique<QTextLayout>(deel, letter);
    QTextOption optie;
    optie.setWrapMode(QTextOption::NoWrap);
    r.layout->setTextOption(optie);
    r.layout->setFormats(Zetwerk::formaten(deel, stukken, kern));
    r.layout->setCacheEnabled(true);
    r.layout->beginLayout();
    QTextLine lijn = r.layout->createLine();
    if (lijn.isValid())
        lijn.setLineWidth(1e7);
    r.layout->endLayout();
    r.breedte = r.inspringing + (lijn.isValid() ? lijn.cursorToX(n) / opbouw : 0);
    return r;
}

// tot is an end position in the text, negative for the whole line. With a coloured format on 2 to
// 5 in a line of 8, the result is 0 to 2 for the pen, 2 to 5 in that colour and 5 to 8 for the
// pen.
Glyfen Glyfen::van(const QTextLayout& layout, int lijn, int tot)
{
    Glyfen g;
    const QTextLine regel = layout.lineAt(lijn);
    const int begin = regel.textStart();
    const int eind = tot < 0 ? begin + regel.textLength() : std::min(begin + regel.textLength(), tot);
    auto voegToe = [&](int van, int tot, std::optional<QColor> kleur) {
        if (tot <= van)
            return;
        for (const QGlyphRun& run : regel.glyphRuns(van, tot - van))
            if (!run.glyphIndexes().isEmpty())
                g.stukken.append({run, kleur});
    };
    // Formats are in text order and never overlap; text between them takes the pen.
    int van = begin;
    for (const QTextLayout::FormatRange& f : layout.formats()) {
        const int a = std::max(f.start, van);
        const int b = std::min(f.start + f.length, eind);
        if (a >= b)
            continue;
        voegToe(van, a, std::nullopt);
        voegToe(a, b, f.format.hasProperty(QTextFormat::ForegroundBrush)
                          ? std::optional<QColor>(f.format.foreground().color())
                          : std::nullopt);
        van = b;
    }
    voegToe(van, eind, std::nullopt);
    return g;
}

void Glyfen::teken(QPainter& p, QPointF positie) const
{
    const QPen pen = p.pen();
    bool eigen = true;
    for (const Stuk& s : stukken) {
        if (s.kleur) {
            p.setPen(Sluierkleur::van(*s.kleur));
            eigen = false;
        } else if (!eigen) {
            p.setPen(pen);
            eigen = true;
        }
        Getekend::tekenGlyfen(p, [&] { p.drawGlyphRun(positie, s.run); });
    }
    if (!eigen)
        p.setPen(pen);
}

// Laid out outside the store: the glyph runs are taken into v, which outlives the layout that ends
// with this call. Without a line the glyphs stay empty and the width is still passed on.
TekstLijn::Vast TekstLijn::vast() const
{
    const Gezet r = maakRegel();
    Vast v;
    v.inspringing = r.inspringing;
    v.breedte = r.breedte;
    if (r.layout && r.layout->lineCount() > 0) {
        v.glyfen = Glyfen::van(*r.layout, 0);
        v.ascent = r.layout->lineAt(0).ascent();
    }
    return v;
}

namespace Getekend {

namespace {
std::function<void(const QString&)>& luisteraar()
{
    static std::function<void(const QString&)> l;
    return l;
}
} // namespace

void zetLuisteraar(std::function<void(const QString&)> l)
{
    luisteraar() = std::move(l);
}

void meld(const QString& tekst)
{
    if (const auto& l = luisteraar())
        l(tekst);
}

namespace {
std::function<void(const Regelvak&)>& vakLuisteraar()
{
    static std::function<void(const Regelvak&)> l;
    return l;
}
constexpr const char* naamEigenschap = "qn_naamMagKort";
} // namespace

void zetVakLuisteraar(std::function<void(const Regelvak&)> l)
{
    vakLuisteraar() = std::move(l);
}

bool vakGehoord()
{
    return bool(vakLuisteraar());
}

void meldVak(const Regelvak& vak)
{
    if (const auto& l = vakLuisteraar())
        l(vak);
}

void zetNaamMagKort(QWidget* widget)
{
    widget->setProperty(naamEigenschap, true);
}

bool naamMagKort(const QWidget* widget)
{
    // A widget without the property gives an invalid QVariant, which reads as false.
    return widget->property(naamEigenschap).toBool();
}

namespace {
Wijze huidigeWijze = Wijze::gewoon;
int stand = 0;
} // namespace

// stand goes up on a real change and not when the same mode is set again.
void zetWijze(Wijze w)
{
    if (w != huidigeWijze)
        ++stand;
    huidigeWijze = w;
}

Wijze wijze()
{
    return huidigeWijze;
}

int wijzeStand()
{
    return stand;
}

// False means draw nothing, and the painter is untouched: eindAnders must not follow then, as its
// restore would undo someone else's save. After true it must follow once.
bool beginAnders(QPainter& p)
{
    if (huidigeWijze == Wijze::zonder)
        return false;
    p.save();
    p.setOpacity(1);
    p.setPen(huidigeWijze == Wijze::wit ? Qt::white : Qt::black);
    return true;
}

void eindAnders(QPainter& p)
{
    p.restore();
}

} // namespace Getekend

void TekstLijn::tekenVast(QPainter& p, const Vast& v, qreal x) const
{
    Getekend::meld(tekst);
    const qreal schaal = apparaatSchaal(p);
    // At scale 1.5 a baseline of 12.3 is 18.45 pixels, rounded to 18 and so 12 points.
    const qreal y = std::round(basislijn * schaal) / schaal;
    p.save();
    p.setPen(Sluierkleur::van(kleur));
    {
        Letter::Tekenschaal tekenschaal(p);
        v.glyfen.teken(p, QPointF((x + v.inspringing) * opbouw, y * opbouw - v.ascent));
    }
    p.restore();
}

qreal TekstLijn::breedte() const
{
    return gezet(begrensd(tekst)).breedte;
}

void TekstLijn::tekenDun(QPainter& p, qreal beschikbaar, qreal x, std::optional<qreal> tolerantie) const
{
    const qreal schaal = apparaatSchaal(p);
    // By default a line may stick out by one device pixel: half a point at scale 2.
    const qreal t = tolerantie.value_or(1 / schaal);
    // The baseline on a whole device pixel keeps the glyphs' bottoms crisp.
    const qreal y = std::round(basislijn * schaal) / schaal;

    auto teken = [&p, y](const Gezet& r, qreal vanaf) {
        if (!r.layout || r.layout->lineCount() == 0)
            return;
        const QTextLine lijn = r.layout->lineAt(0);
        const QPointF plek((vanaf + r.inspringing) * opbouw, y * opbouw - lijn.ascent());
        // The layout's formats carry the colour: the glyphs alone take the pen a measure asks for.
        if (Getekend::wijze() == Getekend::Wijze::wit || Getekend::wijze() == Getekend::Wijze::zwart)
            Glyfen::van(*r.layout, 0).teken(p, plek);
        else
            Getekend::tekenGlyfen(p, [&] { lijn.draw(&p, plek); });
    };

    const QString tonen = getoond(beschikbaar, t);
    // Comes before the early return, so the listener also hears of a line that has no room to show
    // anything; meld does not.
    if (Getekend::vakGehoord())
        if (const auto* widget = dynamic_cast<const QWidget*>(p.device())) {
            const qreal w = tonen == tekst ? breedte() : std::min(beschikbaar, breedte());
            Getekend::meldVak({tekst, tonen, widget, p.transform().mapRect(QRectF(x, 0, w, hoogte))});
        }
    if (tonen.isEmpty() && !tekst.isEmpty())
        return;
    Getekend::meld(tekst);
    p.save();
    p.setPen(Sluierkleur::van(kleur));
    {
        Letter::Tekenschaal tekenschaal(p);
        if (tonen == tekst) {
            teken(gezet(tekst), x);
        } else {
            // tonen ends in an ellipsis here, put there for lack of room or by begrensd, so the
            // last unit comes off and is drawn on its own.
            const QString prefix = tonen.chopped(1);
            // The prefix is measured and drawn before the ellipsis is looked up, because that
            // second gezet may replace what voor refers to.
            const Gezet& voor = gezet(prefix);
            const qreal na = prefix.isEmpty() ? 0 : voor.breedte;
            teken(voor, x);
            const TekstLijn punt{QStringLiteral(u"\u2026"), letter, kleur};
            teken(punt.gezet(punt.tekst), x + na);
        }
    }
    p.restore();
}

// The tolerance decides whether to cut, not where. With 100 available and tolerance 0.5, a width
// of 100.4 is shown whole; 100.6 is cut until it fits 100 with its ellipsis.
QString TekstLijn::getoond(qreal beschikbaar, qreal tolerantie) const
{
    const QString deel = begrensd(tekst);
    if (!afkappen || breedte() <= beschikbaar + tolerantie)
        return deel;
    Regelgeheugen* geheugen = Regelgeheugen::voorDezeDraad();
    AfgekaptSleutel sleutel{{deel, letter, kleur.rgba64(), spatiering, cijfersGelijk, losseEerste}, beschikbaar, tolerantie};
    if (geheugen)
        if (const QString* eerder = geheugen->afgekapt.object(sleutel))
            return *eerder;
    const QString uit = afgekapt(beschikbaar);
    if (geheugen)
        geheugen->afgekapt.insert(std::move(sleutel), new QString(uit));
    return uit;
}

QString TekstLijn::afgekapt(qreal beschikbaar) const
{
    const QString beletsel = QStringLiteral(u"\u2026");
    const qreal e = TekstLijn{beletsel, letter, kleur}.breedte();
    // Not even the ellipsis fits, and the empty result makes tekenDun draw nothing.
    if (beschikbaar + 0.01 < e)
        return {};
    // Grapheme prefixes only, so an emoji or accent is never cut in half.
    const QString deel = begrensd(tekst);
    QList<int> grenzen;
    QTextBoundaryFinder f(QTextBoundaryFinder::Grapheme, deel);
    for (qsizetype g = f.toNextBoundary(); g > 0 && g < deel.size(); g = f.toNextBoundary())
        grenzen.append(int(g));
    // Prefix widths grow with length: the longest that fits is found by halving.
    int lo = 0, hi = int(grenzen.size()) - 1, beste = -1;
    // Say there are five cuts of which the first three fit: index 2 fits, 3 does not, and beste
    // stays 2. If none fits it stays -1 and the ellipsis stands alone.
    while (lo <= hi) {
        const int m = (lo + hi) / 2;
        // maakRegel rather than gezet, so the trial prefixes do not push painted lines out of the
        // store.
        if (maakRegel(deel.left(grenzen[m])).breedte + e <= beschikbaar + 0.01) {
            beste = m;
            lo = m + 1;
        } else {
            hi = m - 1;
        }
    }
    return (beste >= 0 ? deel.left(grenzen[beste]) : QString()) + beletsel;
}

TekstLijnVlak::TekstLijnVlak(QWidget* ouder)
    : QWidget(ouder)
{
    setAttribute(Qt::WA_TranslucentBackground);
    volgThema(this);
}

void TekstLijnVlak::zet(std::optional<TekstLijn> lijn)
{
    m_lijn = std::move(lijn);
    update();
}

void TekstLijnVlak::paintEvent(QPaintEvent*)
{
    if (!m_lijn)
        return;
    QPainter p(this);
    m_lijn->tekenDun(p, width(), 0);
}

void Regel::Inhoud::zetStijl(const TekstStijl& stijl)
{
    letter = stijl.letter();
    regelhoogte = stijl.regelhoogte;
    spatiering = stijl.spatiering;
    cijfersGelijk = stijl.cijfersGelijk;
    hoofdletters = stijl.hoofdletters;
}

TekstLijn Regel::lijnVoor(const Inhoud& inhoud)
{
    // Bounded before the capitals, which can lengthen a text, as ß becomes SS; breedte and getoond
    // bound it once more.
    QString tekst = begrensd(inhoud.tekst);
    if (inhoud.hoofdletters)
        tekst = tekst.toUpper();
    const Letter::Maten m = Letter::maten(inhoud.letter);
    // An ascender of 11.6 and a descender of 3.2 round to 12 and 3, so 15 without a line height of
    // its own. A given 18.7 becomes 18.
    const qreal natuurlijk = std::round(m.ascender) + std::round(m.descender);
    const qreal h = std::floor(inhoud.regelhoogte.value_or(natuurlijk));
    TekstLijn lijn;
    lijn.tekst = tekst;
    lijn.letter = inhoud.letter;
    lijn.kleur = inhoud.kleur;
    lijn.spatiering = inhoud.spatiering;
    lijn.basislijn = Letter::basislijn(inhoud.letter, inhoud.regelhoogte);
    lijn.hoogte = h;
    lijn.afkappen = inhoud.afkappen;
    lijn.cijfersGelijk = inhoud.cijfersGelijk;
    lijn.losseEerste = inhoud.losseEerste;
    return lijn;
}

// The tests go in order of precedence: cutting, centred, right, box. alsAangeboden means the
// widget takes the width it is offered, with breedte as the least.
Regel::Kader Regel::kader(const Inhoud& inhoud)
{
    const TekstLijn lijn = lijnVoor(inhoud);
    const qreal h = lijn.hoogte;
    if (inhoud.afkappen && !inhoud.maxBreedte)
        return {0, true, h};
    const qreal w = lijn.breedte();
    if (inhoud.afkappen)
        return {std::min(omhoog64(w), *inhoud.maxBreedte), false, h};
    if (inhoud.midden)
        return {w, true, h};
    if (inhoud.rechts)
        return {std::ceil(w), false, h};
    if (!inhoud.vak)
        return {omhoog64(w), false, h};
    // A box is a minimum: with vak 20, a text of 12 gives 20 and one of 25.3 gives 25.3125.
    return {std::max(omhoog64(w), *inhoud.vak), false, h};
}

// Must choose its cases in the order kader does, or a line is sized one way and placed another.
// Centred, 40 in 100 starts at 30; in a vak of 20, a text of 12 starts at 4.
qreal Regel::startX(const Inhoud& inhoud, qreal vlakBreedte, qreal w)
{
    if (inhoud.afkappen || (!inhoud.midden && !inhoud.rechts && !inhoud.vak))
        return 0;
    if (inhoud.midden)
        return (vlakBreedte - w) * 0.5;
    if (inhoud.rechts)
        return vlakBreedte - w;
    return (*inhoud.vak - w) * 0.5;
}

Regel::Regel(Inhoud inhoud, QWidget* ouder)
    : QWidget(ouder)
{
    Voorlezen::installeer();
    setAttribute(Qt::WA_TranslucentBackground);
    zet(std::move(inhoud));
    volgThema(this);
}

void Regel::zet(Inhoud inhoud)
{
    // Compared before the move overwrites the old text, and reported after meet, when the new line
    // is ready.
    const bool andereWoorden = inhoud.tekst != m_inhoud.tekst;
    m_inhoud = std::move(inhoud);
    meet();
    if (andereWoorden)
        Voorlezen::woordenGewijzigd(this, m_voorlezen);
}

void Regel::showEvent(QShowEvent* e)
{
    // A spontaneous show comes from the window system, such as a restored window, and is not
    // announced again.
    if (m_voorlezen == Voorlezen::Soort::melding && !e->spontaneous() && !m_inhoud.tekst.isEmpty())
        Voorlezen::kondigAan(this);
}

void Regel::meet()
{
    m_lijn = lijnVoor(m_inhoud);
    m_breedte = m_lijn.breedte();
    m_kader = kader(m_inhoud);
    // Ignored lets a layout squeeze a line that is cut to the offered room below its hint;
    // Expanding takes spare room for a centred one; the rest keep their own width.
    const QSizePolicy::Policy breed = !m_kader.alsAangeboden ? QSizePolicy::Fixed
                                      : m_inhoud.afkappen    ? QSizePolicy::Ignored
                                                             : QSizePolicy::Expanding;
    setSizePolicy(breed, QSizePolicy::Fixed);
    updateGeometry();
    update();
}

QSize Regel::sizeHint() const
{
    // A line cut to the offered room has a frame of width 0, so its full width serves as the wish,
    // while minimumSizeHint keeps the 0.
    const qreal w = m_inhoud.afkappen && !m_inhoud.maxBreedte ? m_breedte : m_kader.breedte;
    return {int(std::ceil(w)), int(std::ceil(m_kader.hoogte))};
}

QSize Regel::minimumSizeHint() const
{
    return {m_kader.alsAangeboden ? int(std::ceil(m_kader.breedte)) : sizeHint().width(), sizeHint().height()};
}

void Regel::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    m_lijn.tekenDun(p, width(), startX(m_inhoud, width(), m_breedte));
}

Regel::Inhoud regelInhoud(const QString& tekst, const TekstStijl& stijl, const QColor& kleur)
{
    Regel::Inhoud in;
    in.tekst = tekst;
    in.zetStijl(stijl);
    in.kleur = kleur;
    return in;
}
