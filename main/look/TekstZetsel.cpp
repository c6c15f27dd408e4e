/*
 * Joins text parts into one string and shapes it with QTextLayout at build scale, then derives
 * lines, highlight boxes, a trailing label and a cursor in logical pixels. The constructor fixes
 * the formats, zet() breaks the whole text at a width, and deel() turns the part shown into lines.
 * toonTot() changes that part and goes through deel() alone. teken() paints from those results and
 * fills the glyph cache as it goes. TekstBlok wraps this in a widget that builds its layout on
 * first need and drops it when content changes.
 */
#include "look/TekstZetsel.h"

#include "look/ApparaatSchaal.h"
#include "look/Kleur.h"
#include "look/Sluierkleur.h"
#include "look/TekstLijn.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QShowEvent>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

using Letter::opbouw;

namespace {

constexpr qreal labelGrootte = 11.5;
constexpr qreal labelHoogte = 15;
constexpr qreal vlakStraal = 3;

// Scales the alpha the colour already has, so a half-transparent colour of 0.5 ends at 0.225.
QColor gedempt(QColor c)
{
    c.setAlphaF(c.alphaF() * 0.45f);
    return c;
}

QFont metStijl(QFont f, bool cursief)
{
    return cursief ? Letter::cursief(f) : f;
}

bool isBreuk(QChar c)
{
    return c == u'\n' || c == u'\r';
}

// QTextLayout breaks a line only at U+2028 and shapes LF and CR as glyphs. The
// layout gets a copy with every break made a U+2028, the CR of a CRLF a zero-width
// space, so the lengths stay and every index still points into the text as given.
QString metScheidingen(const QString& tekst)
{
    // For "a\r\nb" the copy holds a, U+200B, U+2028, b: four characters, as in the source. A lone
    // CR or LF becomes a separator itself.
    QString uit = tekst;
    const qsizetype n = uit.size();
    for (qsizetype i = 0; i < n; ++i) {
        if (uit.at(i) == u'\r' && i + 1 < n && tekst.at(i + 1) == u'\n')
            uit[i] = QChar(0x200B);
        else if (isBreuk(uit.at(i)))
            uit[i] = QChar::LineSeparator;
    }
    return uit;
}

} // namespace

// Touches only font, line height and tracking; colour, alignment and cursor keep their values. The
// font goes first because the fallback height is measured from it.
void TekstOpmaak::zetStijl(const TekstStijl& stijl)
{
    letter = stijl.letter();
    // A style without a line box takes the font's own height, as a Regel does:
    // a box of no height would hide the text.
    const Letter::Maten m = Letter::maten(letter);
    // Rounded separately, as the TekstZetsel constructor does for its natural height: 10.6 and 2.7
    // give 11 + 3 = 14, which leaves no spare room around the line.
    regelhoogte = stijl.regelhoogte.value_or(std::round(m.ascender) + std::round(m.descender));
    spatiering = stijl.spatiering;
}

TekstZetsel::TekstZetsel(const QList<TekstDeel>& delen, const TekstOpmaak& opmaak, qreal breedte, int tot)
    : m_opmaak(opmaak)
{
    const QFont basis = metStijl(opmaak.letter, opmaak.cursief);
    const qreal grootte = Letter::grootte(opmaak.letter);
    QList<Zetwerk::Stuk> stukken;
    // Extra room by character index. Room before a part hangs on the character ahead of it, so it
    // adds no characters and indexes stay true.
    QHash<int, qreal> kern;

    for (const TekstDeel& deel : delen) {
        if (deel.tekst.isEmpty())
            continue;
        const int begin = int(m_tekst.size());
        const int lengte = int(deel.tekst.size());
        // Recorded as half-open ranges for kanTonenTot(), which refuses to cut inside them.
        if (deel.staart || deel.markering || deel.kleur || deel.margeLinks != 0)
            m_eigenDelen.append({begin, begin + lengte});
        // A tail wins over a marking, a colour of its own and a left margin: none of these is read
        // in this branch.
        if (deel.staart) {
            stukken.append({begin, lengte, Letter::cursief(opmaak.letter), gedempt(opmaak.kleur), opmaak.spatiering});
        } else if (!deel.markering) {
            // The first part has no character ahead of it to carry the margin, so there it adds
            // nothing.
            if (deel.margeLinks != 0 && begin > 0)
                kern[begin - 1] += deel.margeLinks;
            stukken.append({begin, lengte, basis, deel.kleur.value_or(opmaak.kleur), opmaak.spatiering});
        } else {
            const TekstDeel::Markering& m = *deel.markering;
            const QFont f = metStijl(Letter::systeem(grootte, m.gewicht), opmaak.cursief);
            // Added, not assigned, since two marked parts can meet here: with 2 each, the last
            // character of the first carries 4. At the very start the room becomes an indent of
            // the first line instead.
            if (begin > 0)
                kern[begin - 1] += m.opvulling;
            else
                m_inspringing = m.opvulling;
            stukken.append({begin, lengte, f, m.kleur, opmaak.spatiering});
            kern[begin + lengte - 1] += m.opvulling;
            m_runs.append({begin, lengte, m.vlak, m.opvulling, m.straal});
        }
        m_tekst += deel.tekst;
    }

    const Letter::Maten maten = Letter::maten(opmaak.letter);
    // Spare room is split above and below the text. With a rounded ascender of 11, a natural
    // height of 14 and a line height of 18.4, the pitch is 18, the top room 2 and the baseline
    // offset 13. A pitch below the natural height makes the top room negative.
    m_a = std::round(maten.ascender);
    m_natuurlijk = m_a + std::round(maten.descender);
    m_pitch = std::floor(opmaak.regelhoogte);
    m_t = std::floor((m_pitch - m_natuurlijk) * 0.5);
    m_basislijnOffset = m_a + m_t;

    // Asked of the text as given, because the layout's copy no longer holds LF or CR.
    m_eindigtOpBreuk = !m_tekst.isEmpty() && isBreuk(m_tekst.back());
    const bool breuken = std::any_of(m_tekst.cbegin(), m_tekst.cend(), isBreuk);
    m_layout = std::make_unique<QTextLayout>(breuken ? metScheidingen(m_tekst) : m_tekst, basis);
    QTextOption optie;
    // Long words break anywhere, but Qt keeps graphemes whole.
    optie.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    m_layout->setTextOption(optie);
    m_layout->setFormats(Zetwerk::formaten(m_tekst, stukken, kern));
    m_layout->setCacheEnabled(true);

    if (opmaak.naLabel) {
        const QFont f = Letter::systeem(labelGrootte);
        m_label = std::make_unique<QTextLayout>(*opmaak.naLabel, f);
        m_label->setCacheEnabled(true);
        m_label->beginLayout();
        QTextLine lijn = m_label->createLine();
        // A width this large keeps the label from wrapping; only its first line is measured and
        // drawn.
        if (lijn.isValid())
            lijn.setLineWidth(1e7);
        m_label->endLayout();
        m_labelBreedte = lijn.isValid() ? lijn.cursorToX(int(opmaak.naLabel->size())) / opbouw : 0;
        if (lijn.isValid())
            m_labelGlyfen = Glyfen::van(*m_label, 0);
    }

    // Needs the text and the special ranges filled in, and comes before zet() so that the first
    // deel() already cuts there. A limit equal to the full length stays -1, the value for the
    // whole text.
    if (tot >= 0 && tot < m_tekst.size() && kanTonenTot(tot))
        m_tot = tot;
    zet(breedte);
}

TekstZetsel::~TekstZetsel() = default;
TekstZetsel::TekstZetsel(TekstZetsel&&) noexcept = default;
TekstZetsel& TekstZetsel::operator=(TekstZetsel&&) noexcept = default;

bool TekstZetsel::kanTonenTot(int tot) const
{
    if (tot == 0 || tot == m_tekst.size())
        return true;
    if (tot < 0 || tot > m_tekst.size() || m_tekst.at(tot) != u' ')
        return false;
    // A part ending exactly at the limit is fine: range 4 to 8 refuses 4 through 7 but allows 8.
    if (std::any_of(m_tekst.cbegin(), m_tekst.cbegin() + tot, isBreuk))
        return false;
    // A part that starts at the limit pads the character before it.
    return std::none_of(m_eigenDelen.cbegin(), m_eigenDelen.cend(),
                        [tot](const std::pair<int, int>& d) { return d.first <= tot && tot < d.second; });
}

void TekstZetsel::toonTot(int tot)
{
    Q_ASSERT(kanTonenTot(tot));
    // The full length is stored as -1, so both ways of asking for the whole text compare equal
    // below.
    tot = tot < m_tekst.size() ? tot : -1;
    if (tot == m_tot)
        return;
    // The glyphs of the lines shown whole before and after stay as they were.
    const int beide = std::min(getoond(), tot < 0 ? int(m_tekst.size()) : tot);
    // Counts cached lines that end at or before both the old and new limit. With lines ending at
    // 10, 20 and 30, going from 12 to 25 keeps only the first: the second was cut at 12 and needs
    // new glyphs.
    qsizetype heel = 0;
    while (heel < m_glyfen.size() && heel < m_regels) {
        const QTextLine regel = m_layout->lineAt(int(heel));
        if (regel.textStart() + regel.textLength() > beide)
            break;
        ++heel;
    }
    // Taken out first because deel() clears the cache; put back afterwards, and teken() adds what
    // is lacking.
    QList<Glyfen> glyfen = std::move(m_glyfen);
    glyfen.resize(heel);
    m_tot = tot;
    deel();
    m_glyfen = std::move(glyfen);
}

void TekstZetsel::zet(qreal breedte)
{
    m_breedte = breedte;
    // The whole text is broken into lines; a part shown ends before a space, so its
    // lines are these up to there, and showing more or less needs no new layout.
    const int n = int(m_tekst.size());
    m_layout->beginLayout();
    int regels = 0;
    while (true) {
        QTextLine regel = m_layout->createLine();
        if (!regel.isValid())
            break;
        const int start = regel.textStart();
        const qreal inspringing = start == 0 ? m_inspringing : 0;
        // Only the first line gives up width to the indent. The floor of 1 keeps a narrow or zero
        // width from reaching the layout as nothing or less.
        regel.setLineWidth(std::max(breedte - inspringing, qreal(1)) * opbouw);
        // Every line stays at the origin; the real place is kept in Lijn and applied in teken().
        regel.setPosition(QPointF(0, 0));
        const int lengte = regel.textLength();
        // After a closing break the text goes on with an empty line.
        const bool leegSlot = m_eindigtOpBreuk && start == n && regels > 0;
        // Empty text stops here with no lines at all; deel() still gives it the height of one.
        if (lengte <= 0 && !leegSlot)
            break;
        ++regels;
        // For "a\n" the first line covers both characters, yet the loop goes on once more to get
        // the empty line at index 2, and stops there.
        if (start + lengte >= n && !(m_eindigtOpBreuk && lengte > 0))
            break;
    }
    m_layout->endLayout();
    m_regels = regels;
    deel();
}

// Reads m_tot, m_breedte and m_regels, so these must be set before the call. Line i here is line i
// of the layout, which xVoorIndex() and teken() rely on.
void TekstZetsel::deel()
{
    const qreal breedte = m_breedte;
    m_lijnen.clear();
    m_glyfen.clear();
    const int n = getoond();
    // A closing break counts only when the whole text shows, since a shorter part never ends on
    // one.
    const bool eindigtOpBreuk = m_tot < 0 && m_eindigtOpBreuk;
    qreal boven = 0;
    for (int i = 0; i < m_regels; ++i) {
        const QTextLine regel = m_layout->lineAt(i);
        const int start = regel.textStart();
        const qreal inspringing = start == 0 ? m_inspringing : 0;
        // Cuts the line at the limit: a line from 10 to 20 with 15 shown has length 5. One that
        // starts at the limit gets 0 and ends the loop.
        const int lengte = std::min(start + regel.textLength(), n) - start;
        const bool leegSlot = eindigtOpBreuk && start == n && !m_lijnen.isEmpty();
        if (lengte <= 0 && !leegSlot)
            break;
        const int eind = start + lengte;

        // Qt's own widths mix in trailing spaces on the last line only.
        int zichtbaarEind = eind;
        // isSpace() holds for line breaks too, so a closing break is left out of the visible
        // width.
        while (zichtbaarEind > start && m_tekst.at(zichtbaarEind - 1).isSpace())
            --zichtbaarEind;
        Lijn l;
        l.begin = start;
        l.lengte = lengte;
        l.boven = boven;
        l.breedte = regel.cursorToX(eind) / opbouw;
        l.zichtbaar = zichtbaarEind > start ? regel.cursorToX(zichtbaarEind) / opbouw : 0;
        // Aligned by the visible width, so trailing spaces don't shift the text: 60 visible in 100
        // starts at 20 centred, at 40 to the right. A line wider than the room starts at 0.
        if (m_opmaak.midden)
            l.x = std::max((breedte - l.zichtbaar) * 0.5, qreal(0));
        else if (m_opmaak.rechts)
            l.x = std::max(breedte - l.zichtbaar, qreal(0));
        else
            l.x = inspringing;

        // A run that wraps gets a box on each line it touches, cut to that line.
        for (const Run& r : m_runs) {
            const int lo = std::max(start, r.begin);
            const int hi = std::min(eind, r.begin + r.lengte);
            if (lo >= hi)
                continue;
            const qreal x1 = regel.cursorToX(lo) / opbouw;
            const qreal x2 = r.begin + r.lengte < eind ? regel.cursorToX(hi) / opbouw : l.breedte;
            // The right-hand room already hangs on the run's last character, so only the left is
            // widened: x1 10, x2 40 and room 2 give a box from 8 to 40.
            l.vlakken.append({QRectF(l.x + x1 - r.opvulling, m_t + boven, x2 - x1 + r.opvulling, m_natuurlijk), r.vlak});
        }
        m_lijnen.append(l);
        boven += m_pitch;
        if (eind >= n && !(eindigtOpBreuk && lengte > 0))
            break;
    }

    qreal extra = 0;
    m_labelVak.reset();
    if (m_label) {
        // The 10 is 5 on each side of the label's text; teken() starts it 5 in from the left.
        const qreal bw = omhoog64(m_labelBreedte) + 10;
        qreal eindX = 6;
        qreal laatsteBoven = 0;
        if (!m_lijnen.isEmpty()) {
            eindX = m_lijnen.last().x + m_lijnen.last().zichtbaar + 6;
            laatsteBoven = m_lijnen.last().boven;
        }
        qreal y0 = m_a + m_t + laatsteBoven;
        qreal x = eindX;
        // When the label doesn't fit behind the text it moves to a line of its own and the height
        // grows by one pitch. Text ending at 80 puts it at 86; 30 wide, it ends at 116 and wraps
        // in a width of 100. The half pixel forgives rounding.
        if (eindX + bw > breedte + 0.5) {
            x = 0;
            y0 += m_pitch;
            extra = m_pitch;
        }
        const qreal xHoogte = QFontMetricsF(m_opmaak.letter).xHeight() / opbouw;
        // Centres the label on the middle of the x-height: baseline 13 and x-height 6 put the top
        // at 13 - 3 - 7.5 = 2.5.
        const qreal top = y0 - xHoogte * 0.5 - labelHoogte * 0.5;
        const Letter::Maten lm = Letter::maten(Letter::systeem(labelGrootte));
        const qreal la = std::round(lm.ascender);
        const qreal lNatuurlijk = la + std::round(lm.descender);
        m_labelVak = Label{QRectF(x, top, bw, labelHoogte), top + 2 + (11 - lNatuurlijk) * 0.5 + la};
    }

    m_hoogte = extra + m_pitch * std::max(qsizetype(1), m_lijnen.size());

    m_cursorVak.reset();
    if (m_opmaak.cursor) {
        qreal cx = 2;
        qreal lijnBoven = 0;
        if (!m_lijnen.isEmpty()) {
            // Uses the width with trailing spaces, unlike the label, so the cursor moves on when a
            // space is added.
            cx = m_lijnen.last().x + m_lijnen.last().breedte + 2;
            lijnBoven = m_lijnen.last().boven;
        }
        const qreal grootte = Letter::grootte(m_opmaak.letter);
        // As tall as the font size, with its foot 3 below the baseline: baseline 13 and size 14
        // run from 2 to 16.
        m_cursorVak = Vlak{QRectF(cx, lijnBoven + m_basislijnOffset + 3 - grootte, 2, grootte), *m_opmaak.cursor};
    }
}

qreal TekstZetsel::xVoorIndex(int lijn, int index) const
{
    if (lijn < 0 || lijn >= m_lijnen.size())
        return 0;
    // Leaves out the line's own x, so a caller working in text coordinates adds Lijn::x.
    return m_layout->lineAt(lijn).cursorToX(index) / opbouw;
}

void TekstZetsel::teken(QPainter& p, QPointF oorsprong) const
{
    Getekend::meld(m_tot < 0 ? m_tekst : m_tekst.left(m_tot));
    p.save();
    p.translate(oorsprong);
    // Each line's glyphs are a run of their own for the checks that nothing lies over a text.
    if (Getekend::vakGehoord())
        if (const auto* widget = dynamic_cast<const QWidget*>(p.device()))
            for (const Lijn& l : m_lijnen) {
                const QString deel = m_tekst.mid(l.begin, l.lengte).trimmed();
                if (!deel.isEmpty())
                    Getekend::meldVak({deel, deel, widget, p.transform().mapRect(QRectF(l.x, l.boven + m_t, l.zichtbaar, m_natuurlijk))});
            }
    const qreal s = apparaatSchaal(p);
    // Whole device pixels keep box edges and baselines crisp; x stays exact.
    auto snap = [s, &p](qreal v, qreal o) { return std::round((v + o) * s) / s - o; };
    // Read after the translate, so oorsprong is part of it.
    const qreal oy = p.deviceTransform().dy() / s;

    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    for (const Lijn& l : m_lijnen) {
        for (const Vlak& v : l.vlakken) {
            const qreal top = snap(v.rect.top(), oy);
            QPainterPath pad;
            pad.setFillRule(Qt::WindingFill);
            // The height comes from two snapped edges; snapping the height itself could leave the
            // bottom between pixels.
            pad.addRoundedRect(QRectF(v.rect.left(), top, v.rect.width(), snap(v.rect.bottom(), oy) - top), vlakStraal, vlakStraal);
            p.fillPath(pad, Sluierkleur::van(v.kleur));
        }
    }

    if (m_glyfen.size() > m_lijnen.size())
        m_glyfen.resize(m_lijnen.size());
    // Only lines without cached glyphs are taken, so a repaint at the same width reuses them all.
    // Passing m_tot leaves out what lies past the limit.
    for (qsizetype i = m_glyfen.size(); i < m_lijnen.size(); ++i)
        m_glyfen.append(Glyfen::van(*m_layout, int(i), m_tot));
    {
        // Inside this block positions are in build scale, hence the factor opbouw. It closes
        // before the cursor, which is drawn in logical pixels.
        Letter::Tekenschaal schaal(p);
        p.setPen(Sluierkleur::van(m_opmaak.kleur));
        for (int i = 0; i < m_lijnen.size(); ++i) {
            const Lijn& l = m_lijnen[i];
            const qreal basis = snap(m_basislijnOffset + l.boven, oy);
            // Glyphs are placed by the top of their line, so the ascent is taken off to land on
            // the snapped baseline.
            m_glyfen[i].teken(p, QPointF(l.x * opbouw, basis * opbouw - m_layout->lineAt(i).ascent()));
        }
    }

    if (m_cursorVak && toonCursor)
        p.fillRect(m_cursorVak->rect, Sluierkleur::van(m_cursorVak->kleur));

    if (m_labelVak && m_label) {
        const QRectF& v = m_labelVak->vak;
        const qreal links = snap(v.left(), p.deviceTransform().dx() / s);
        const qreal rechts = snap(v.right(), p.deviceTransform().dx() / s);
        const qreal boven = snap(v.top(), oy);
        const qreal onder = snap(v.bottom(), oy);
        // A pen 1 wide is centred on its path; half a pixel inward keeps the stroke inside the
        // box.
        const QRectF vak = QRectF(links, boven, rechts - links, onder - boven).adjusted(0.5, 0.5, -0.5, -0.5);
        p.setPen(QPen(Sluierkleur::van(Kleur::rand()), 1));
        p.setBrush(Sluierkleur::van(Kleur::verhoogd()));
        p.drawRoundedRect(vak, 4.5, 4.5);
        Letter::Tekenschaal schaal(p);
        p.setPen(Sluierkleur::van(Kleur::fg3()));
        if (m_label->lineCount() > 0)
            m_labelGlyfen.teken(p, QPointF((v.left() + 5) * opbouw, m_labelVak->basislijn * opbouw - m_label->lineAt(0).ascent()));
    }
    p.restore();
}

TekstBlok::TekstBlok(QList<TekstDeel> delen, TekstOpmaak opmaak, QWidget* ouder)
    : QWidget(ouder)
{
    Voorlezen::installeer();
    setAttribute(Qt::WA_TranslucentBackground);
    QSizePolicy beleid(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // Without this flag on the policy, Qt's layouts would not ask for heightForWidth().
    beleid.setHeightForWidth(true);
    setSizePolicy(beleid);
    zet(std::move(delen), std::move(opmaak));
    volgThema(this);
}

TekstBlok::~TekstBlok() = default;

void TekstBlok::zet(QList<TekstDeel> delen, TekstOpmaak opmaak)
{
    // Equal content keeps the shaped layout, so callers may set the same text repeatedly at little
    // cost.
    if (delen == m_delen && opmaak == m_opmaak && m_zetsel)
        return;
    const bool gehoord = isVisible() && Voorlezen::gehoord();
    // Must be read before the members are replaced. A change of colour or font alone leaves the
    // words equal and announces nothing.
    const QString voor = gehoord ? woorden() : QString();
    m_delen = std::move(delen);
    m_opmaak = std::move(opmaak);
    // The next zetsel() call builds a new one, at whatever width is asked then.
    m_zetsel.reset();
    updateGeometry();
    update();
    if (gehoord && woorden() != voor)
        Voorlezen::woordenGewijzigd(this, m_voorlezen);
}

QString TekstBlok::woorden() const
{
    QString uit;
    for (const TekstDeel& d : m_delen)
        uit += d.tekst;
    if (m_opmaak.naLabel)
        uit += QLatin1Char(' ') + *m_opmaak.naLabel;
    // Break hints are for the eye's lines only.
    uit.remove(QChar(0x200B));
    uit.remove(QChar(0x00AD));
    return uit;
}

void TekstBlok::showEvent(QShowEvent* e)
{
    // Spontaneous show events come from the window system, such as a window being restored, and
    // must not repeat the announcement.
    if (m_voorlezen == Voorlezen::Soort::melding && !e->spontaneous() && !m_delen.isEmpty())
        Voorlezen::kondigAan(this);
}

// One layout serves measuring and painting, so the reference holds the width of the latest call. A
// new width only breaks the lines again; the parts are not formatted anew.
TekstZetsel& TekstBlok::zetsel(qreal breedte) const
{
    if (!m_zetsel) {
        m_zetsel = std::make_unique<TekstZetsel>(m_delen, m_opmaak, breedte);
    } else if (m_zetsel->breedte() != breedte) {
        m_zetsel->zet(breedte);
    }
    return *m_zetsel;
}

int TekstBlok::heightForWidth(int breedte) const
{
    // Rounded up, since a height cut to whole pixels could clip the last line.
    return int(std::ceil(zetsel(breedte).hoogte()));
}

QSize TekstBlok::sizeHint() const
{
    // Unbounded, the text is one line per paragraph: the widest is the natural width.
    // A centred or right-aligned line sits far out in that room: only its indent counts.
    const TekstZetsel& z = zetsel(10000);
    // Centred text 100 wide would sit at x 4950 in this room, and adding that would ask for a
    // width of 5050.
    const bool uitgelijnd = m_opmaak.midden || m_opmaak.rechts;
    qreal w = 0;
    for (const TekstZetsel::Lijn& l : z.lijnen())
        w = std::max(w, (uitgelijnd ? 0 : l.x) + l.zichtbaar);
    return {int(std::ceil(w)), int(std::ceil(z.hoogte()))};
}

void TekstBlok::paintEvent(QPaintEvent*)
{
    TekstZetsel& z = zetsel(width());
    // Set at each paint, as the layout may be new and starts with its cursor on.
    z.toonCursor = m_opmaak.cursorAan;
    QPainter p(this);
    z.teken(p);
}
