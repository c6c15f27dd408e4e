/*
 * Draws the one-line texts, icons and row fills of the showfile window and gives its hand-painted
 * controls their pointer handling. The free functions lay a run out at each call, while VasteRegel
 * keeps its layout between paints: zet has to come first, because teken and meld work from what it
 * stored. SFBasis turns a left press and release into klik, and eases a hover share from 0 to 1
 * that a row can hand to rijVulling as the strength of its hover fill.
 */
#include "showfiles/view/SFTekenen.h"

#include "controls/view/KitTekenen.h"
#include "controls/view/Knop28.h"
#include "look/Beweging.h"
#include "look/Icoon.h"
#include "look/Kleur.h"
#include "texts/TaalStaat.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace SFTeken {

Regel::Inhoud regel(const QString& tekst, const QFont& letter, const QColor& kleur, std::optional<qreal> regelhoogte,
                    bool afkappen, bool rechts)
{
    Regel::Inhoud r;
    r.tekst = tekst;
    r.letter = letter;
    r.kleur = kleur;
    r.regelhoogte = regelhoogte;
    r.afkappen = afkappen;
    r.rechts = rechts;
    return r;
}

Regel::Inhoud regel(const QString& tekst, const TekstStijl& stijl, const QColor& kleur, bool afkappen, bool rechts)
{
    Regel::Inhoud r = regel(tekst, stijl.letter(), kleur, stijl.regelhoogte, afkappen, rechts);
    // These three settings have no parameter in the font overload, so they are added to its result
    // here.
    r.spatiering = stijl.spatiering;
    r.cijfersGelijk = stijl.cijfersGelijk;
    r.hoofdletters = stijl.hoofdletters;
    return r;
}

qreal breedte(const Regel::Inhoud& r)
{
    return omhoog64(Regel::lijnVoor(r).breedte());
}

qreal hoogte(const Regel::Inhoud& r)
{
    return Regel::lijnVoor(r).hoogte;
}

void tekenOpBasislijn(QPainter& p, const Regel::Inhoud& r, const QRectF& vak, qreal basislijn)
{
    if (vak.width() <= 0)
        return;
    TekstLijn lijn = Regel::lijnVoor(r);
    lijn.basislijn = basislijn;
    const qreal w = lijn.breedte();
    // A right-aligned run of 40 in a width of 100 starts at 60. One wider than the room starts at
    // 0, so its beginning stays in sight and its end is lost.
    const qreal x = r.rechts && w <= vak.width() ? vak.width() - w : 0;
    p.save();
    p.translate(vak.left(), vak.top());
    // The clip cuts at the sides and leaves room above and below for glyphs that reach out of vak:
    // with a height of 20 and a line of 16 it runs from -20 to 56. A run less than a point too
    // wide is left unclipped.
    if (w > vak.width() + 1)
        p.setClipRect(QRectF(0, -vak.height(), vak.width(), 3 * vak.height() + lijn.hoogte));
    lijn.tekenDun(p, vak.width(), x);
    p.restore();
}

void teken(QPainter& p, const Regel::Inhoud& r, const QRectF& vak)
{
    const TekstLijn lijn = Regel::lijnVoor(r);
    // A line of 16 in a height of 28 gets its top at 6, put on a device pixel before the baseline
    // is added.
    const qreal top = KitTekenen::opPixel(p, (vak.height() - lijn.hoogte) / 2);
    tekenOpBasislijn(p, r, vak, top + lijn.basislijn);
}

namespace {
// Leaves out rechts, which VasteRegel::zet compares itself. A field added to Regel::Inhoud that
// affects the look has to be added here too, or a change in it keeps the old glyphs.
bool zelfdeVorm(const Regel::Inhoud& a, const Regel::Inhoud& b)
{
    return a.tekst == b.tekst && a.kleur == b.kleur && a.letter == b.letter && a.regelhoogte == b.regelhoogte
           && a.spatiering == b.spatiering && a.hoofdletters == b.hoofdletters && a.afkappen == b.afkappen
           && a.cijfersGelijk == b.cijfersGelijk && a.losseEerste == b.losseEerste;
}
} // namespace

bool VasteRegel::zet(const Regel::Inhoud& r, qreal beschikbaar, qreal schaal)
{
    if (beschikbaar == m_beschikbaar && schaal == m_schaal && r.rechts == m_rechts && zelfdeVorm(r, m_inhoud))
        return false;
    m_inhoud = r;
    m_beschikbaar = beschikbaar;
    m_schaal = schaal;
    m_rechts = r.rechts;
    m_lijn = Regel::lijnVoor(r);
    // Kept before the line's text may be shortened below: teken and meld work with the full text,
    // not the cut one.
    m_volledig = m_lijn.tekst;
    // What the plain drawing shows in this room: the run, a prefix ending in
    // "…", or nothing; laid out on its own so the paints only place glyphs.
    const QString getoond = m_lijn.getoond(std::max<qreal>(0, beschikbaar), 1 / schaal);
    // False when there is text but the room shows none of it; an empty run counts as fitting.
    m_past = !(getoond.isEmpty() && !m_lijn.tekst.isEmpty());
    // The text is already cut to the room here, so cutting is switched off to lay the shortened
    // form out as it stands.
    if (getoond != m_lijn.tekst) {
        m_lijn.tekst = getoond;
        m_lijn.afkappen = false;
    }
    m_vast = m_lijn.vast();
    m_breedte = omhoog64(m_vast.breedte);
    return true;
}

void VasteRegel::teken(QPainter& p, const QRectF& vak, qreal basislijn) const
{
    if (!m_past || vak.width() <= 0)
        return;
    TekstLijn lijn = m_lijn;
    // The glyphs come from m_vast, possibly shortened; the line itself carries the full text.
    lijn.tekst = m_volledig;
    lijn.basislijn = basislijn;
    const qreal x = m_rechts && m_breedte <= vak.width() ? vak.width() - m_breedte : 0;
    p.save();
    p.translate(vak.left(), vak.top());
    if (m_breedte > vak.width() + 1)
        p.setClipRect(QRectF(0, -vak.height(), vak.width(), 3 * vak.height() + lijn.hoogte));
    lijn.tekenVast(p, m_vast, x);
    p.restore();
}

void VasteRegel::meld() const
{
    if (m_past)
        Getekend::meld(m_volledig);
}

void icoon(QPainter& p, const QWidget* w, const QString& naam, qreal grootte, const QColor& kleur, const QRectF& vak)
{
    Knop28::tekenIcoon(p, w, naam, grootte, kleur, vak);
}

void rijVulling(QPainter& p, const QRectF& vak, qreal straal, bool drop, bool gekozen, qreal zweefDeel)
{
    QPainterPath vorm;
    vorm.addRoundedRect(vak, straal, straal);
    if (drop) {
        p.fillPath(vorm, Kleur::metDekking(Kleur::signaal(), 0.16));
        // The edge is the outer shape minus one drawn in by a point on each side. Its radius is a
        // point smaller too (5 becomes 4), which keeps the ring equally thick in the corners.
        QPainterPath binnen;
        binnen.addRoundedRect(vak.adjusted(1, 1, -1, -1), straal - 1, straal - 1);
        p.fillPath(vorm.subtracted(binnen), Kleur::signaal());
        return;
    }
    if (gekozen) {
        p.fillPath(vorm, Kleur::verhoogd());
        return;
    }
    if (zweefDeel > 0)
        p.fillPath(vorm, Kleur::metDekking(Kleur::zweef(), zweefDeel));
}

QString datumTaal()
{
    return TaalStaat::gedeeld().ui();
}

const KnopStijl& zweefKnop()
{
    static const KnopStijl s {.vormKlikt = false, .zweefDuur = zweefDuurMs};
    return s;
}

const KnopStijl& rondeKnop()
{
    static const KnopStijl s {.vormKlikt = true};
    return s;
}

} // namespace SFTeken

SFBasis::SFBasis(int zweefDuurMs, QWidget* ouder)
    : QWidget(ouder)
    , m_zweefDuur(zweefDuurMs)
    , m_animatie([this](double d) {
        m_deel = d;
        update();
    })
{
    setAttribute(Qt::WA_TranslucentBackground);
    zweefVolger(this, {[this]() -> const bool& { return m_zweeft; },
                       [this](bool z) {
                           // A repeated report of the same state must not start the animation
                           // again or reach zweefGewijzigd.
                           if (z == m_zweeft)
                               return;
                           m_zweeft = z;
                           if (m_zweefDuur > 0)
                               m_animatie.naar(z ? 1.0 : 0.0, m_zweefDuur, zachtVerloop(), 0);
                           else
                               m_animatie.meteen(z ? 1.0 : 0.0);
                           zweefGewijzigd();
                       }});
    volgThema(this);
}

ToetsStop* SFBasis::maakToetsStop(ToetsStop::RingBron ring)
{
    return new ToetsStop(this, [this] { klik(QRectF(rect()).center()); }, std::move(ring));
}

void SFBasis::mousePressEvent(QMouseEvent* e)
{
    if (e->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(e);
        return;
    }
    // Remembers that the press began here, so a release after a press elsewhere does not click.
    m_ingedrukt = true;
    e->accept();
}

void SFBasis::mouseReleaseEvent(QMouseEvent* e)
{
    if (e->button() != Qt::LeftButton || !m_ingedrukt) {
        QWidget::mouseReleaseEvent(e);
        return;
    }
    // Cleared before klik runs and also when the pointer was let go outside, so one press gives at
    // most one click.
    m_ingedrukt = false;
    e->accept();
    // toPoint rounds: at a height of 28 a release at y 27.6 becomes 28 and falls outside.
    if (rect().contains(e->position().toPoint()))
        klik(e->position());
}
