/*
 * Paints a one-line pick list and leaves the pressing to a button laid over its whole face. zet
 * takes in new content, settles height, hover and dimming, and ends in ververs, which hands the
 * options and the choice to that button and asks for a repaint. A choice goes out through kies and
 * changes nothing here until the owner calls zet again. Painting and heelBreedte both build their
 * text with labelInhoud and read the same inset, so measured and drawn widths agree.
 */
#include "controls/view/Keuzelijst.h"

#include "controls/view/Gedimd.h"
#include "controls/view/KeuzeMenuKnop.h"
#include "look/Icoon.h"
#include "look/Kleur.h"
#include "look/Letter.h"
#include "look/TekstLijn.h"
#include "look/TekstStijl.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>

void tekenKeuzePijl(QPainter& p, QSizeF canvas, const QColor& kleur)
{
    // A right angle that the 45 degree turn stands on its corner: (3, 3) lands at about (0, 4.2)
    // and the two ends at about (±4.8, -0.6), so the tip points down, 14.8 from the right edge.
    // The path is mapped rather than the painter, which leaves the pen as it is.
    QPainterPath pad;
    pad.moveTo(-3.8, 3);
    pad.lineTo(3, 3);
    pad.lineTo(3, -3.8);
    QTransform t;
    t.translate(canvas.width() - 14.8, canvas.height() / 2 - 1.52);
    t.rotate(45);
    QPen pen(kleur, 1.6, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
    pen.setMiterLimit(10);
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    p.drawPath(t.map(pad));
    p.restore();
}

namespace Omgeving {

void zetKeuzeTekstInset(QWidget* widget, qreal inset)
{
    // The value is looked up at each paint and each measurement, so lists already on screen show a
    // change at their next paint.
    widget->setProperty("qnKeuzeTekstInset", inset);
}

qreal keuzeTekstInset(const QWidget* widget)
{
    // The nearest setting wins, from the widget itself upward. An unset property gives an invalid
    // variant, so an inset of 0 still counts as set.
    for (; widget; widget = widget->parentWidget()) {
        const QVariant v = widget->property("qnKeuzeTekstInset");
        if (v.isValid())
            return v.toReal();
    }
    return 7;
}

} // namespace Omgeving

Keuzelijst::Keuzelijst(Inhoud inhoud, KeuzePopup::Kies kies, QWidget* ouder)
    : QWidget(ouder)
    , m_kies(std::move(kies))
{
    setAttribute(Qt::WA_TranslucentBackground);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // The button must exist before zet runs below, since zet and ververs use it unchecked.
    m_knop = new KeuzeMenuKnop(this);
    // The surface over it is the control the keyboard and assistive technology use.
    setFocusProxy(m_knop);
    zweefVolger(this, m_zweeft);
    volgThema(this);
    volgTaal(this, [this] { ververs(); });
    zet(std::move(inhoud));
}

void Keuzelijst::zet(Inhoud inhoud)
{
    // Compared before m_inhoud is overwritten; afterwards the two would never differ.
    const bool andereHoogte = inhoud.compact != m_inhoud.compact;
    m_inhoud = std::move(inhoud);
    setFixedHeight(m_inhoud.compact ? hoogteCompact : hoogteNormaal);
    // Disabled, the pick list is not there for the pointer at all.
    setAttribute(Qt::WA_TransparentForMouseEvents, m_inhoud.uit);
    m_knop->setVisible(!m_inhoud.uit);
    // An old hover must not bring the box back when the list is enabled again.
    if (m_inhoud.uit)
        m_zweeft = false;
    gedimd(this, m_inhoud.uit, uitDekking);
    if (andereHoogte)
        updateGeometry();
    ververs();
}

void Keuzelijst::ververs()
{
    // The lambda carries its own copy of the callback and does not reach back into this list; an
    // empty callback is allowed.
    const KeuzePopup::Kies kies = m_kies;
    m_knop->zet(getoond(), m_inhoud.gekozen, {}, [kies](const QString& id) {
        if (kies)
            kies(id);
    });
    update();
}

KeuzeOpties Keuzelijst::getoond() const
{
    return m_inhoud.opties;
}

QString Keuzelijst::label() const
{
    const KeuzeOpties opties = getoond();
    for (const KeuzeOptie& o : opties)
        if (o.id == m_inhoud.gekozen)
            return o.tekst;
    return opties.isEmpty() ? QString() : opties.first().tekst;
}

Regel::Inhoud Keuzelijst::labelInhoud(const QString& tekst) const
{
    Regel::Inhoud uit;
    uit.tekst = tekst;
    if (m_inhoud.compact) {
        uit.letter = m_inhoud.compactLetter.value_or(Stijlen::keuzelijstCompact.letter());
        uit.regelhoogte = Stijlen::keuzelijstCompact.regelhoogte;
    } else {
        uit.letter = m_inhoud.letter.value_or(Stijlen::keuzelijst.letter());
        // The normal look takes its line height from the font in use, while the compact one keeps
        // the style's height even with a font of its own.
        uit.regelhoogte = Letter::grootte(uit.letter);
    }
    return uit;
}

qreal Keuzelijst::ruimteNa() const
{
    // The normal arrow reaches about 20 in from the right edge, which leaves some 9 between it and
    // the text.
    return m_inhoud.compact ? 24 : 29;
}

int Keuzelijst::heelBreedte() const
{
    qreal tekst = 0;
    // With text 50.3 wide, inset 7 and compact room 24 the sum is 81.3, giving 82 + 1 = 83. The
    // inset depends on the parents, so measure once the list is in its place.
    for (const KeuzeOptie& o : getoond())
        tekst = std::max(tekst, Regel::lijnVoor(labelInhoud(o.tekst)).breedte());
    // A pixel over: drawn at another scale, a run may land a fraction wider.
    return int(std::ceil(Omgeving::keuzeTekstInset(this) + tekst + ruimteNa())) + 1;
}

QSize Keuzelijst::sizeHint() const
{
    return {120, m_inhoud.compact ? hoogteCompact : hoogteNormaal};
}

QSize Keuzelijst::minimumSizeHint() const
{
    // Width 0 lets a layout squeeze the list; the text is then cut off in painting.
    return {0, sizeHint().height()};
}

void Keuzelijst::resizeEvent(QResizeEvent*)
{
    m_knop->setGeometry(rect());
}

void Keuzelijst::paintEvent(QPaintEvent*)
{
    const bool c = m_inhoud.compact;
    const double s = m_inhoud.verzadiging;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r(rect());
    if (m_zweeft && !m_inhoud.uit) {
        const qreal straal = c ? 6 : 7;
        p.setPen(Qt::NoPen);
        p.setBrush(Kleur::verzadigd(Kleur::bediening(), s));
        p.drawRoundedRect(r, straal, straal);
    }

    Regel::Inhoud tekst = labelInhoud(label());
    tekst.kleur = Kleur::verzadigd(Kleur::fg1(), s);
    tekst.afkappen = true;
    const TekstLijn lijn = Regel::lijnVoor(tekst);
    const qreal voor = Omgeving::keuzeTekstInset(this);
    const qreal na = ruimteNa();
    p.save();
    p.translate(voor, std::round((height() - lijn.hoogte) / 2));
    // A list narrower than its insets would give a negative width, hence the floor of 0.
    lijn.tekenDun(p, std::max<qreal>(0, width() - voor - na), 0);
    p.restore();

    const QColor pijl = Kleur::verzadigd(Kleur::fg3(), s);
    if (!c) {
        tekenKeuzePijl(p, r.size(), pijl);
        return;
    }
    Regel::Inhoud driehoek;
    driehoek.tekst = QStringLiteral("▼");
    driehoek.letter = Stijlen::keuzelijstPijl.letter();
    driehoek.kleur = pijl;
    const TekstLijn d = Regel::lijnVoor(driehoek);
    p.translate(0, std::round((height() - d.hoogte) / 2));
    const qreal w = d.breedte();
    // Puts the triangle's right side 9 from the edge: at width 120 and w 8 it starts at 103.
    d.tekenDun(p, w, width() - 9 - w);
}
