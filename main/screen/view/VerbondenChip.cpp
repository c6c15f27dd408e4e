/*
 * Draws the chip by hand: a dot in a halo, the label and a dotted line below it. New names pass
 * through one update step that refreshes label, tooltip and accessible texts together. Entering
 * and leaving with the pointer start an animation whose steps come back through zetZweefStand, and
 * painting mixes the text and line colours from that value.
 */
#include "screen/view/VerbondenChip.h"

#include "controls/view/ToetsStop.h"
#include "look/Beweging.h"
#include "look/Kleur.h"
#include "look/TekstLijn.h"
#include "look/TekstStijl.h"
#include "texts/Teksten.h"

#include <QPainter>

#include <cmath>

namespace {

Regel::Inhoud labelInhoud(const QString& t, const QColor& kleur)
{
    Regel::Inhoud in;
    in.tekst = t;
    in.zetStijl(Stijlen::verbondenChip);
    in.kleur = kleur;
    return in;
}

} // namespace

VerbondenChip::VerbondenChip(QWidget* ouder)
    : QAbstractButton(ouder)
    , m_animatie([this](double v) { zetZweefStand(v); })
{
    setObjectName(QStringLiteral("verbondenChip"));
    new ToetsStop(this, [this] { return ToetsStop::Ring{QRectF(rect()), 5}; });
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    volgThema(this);
}

QString VerbondenChip::label(qsizetype aantal)
{
    return Teksten::telling("network.aantalVerbonden", aantal);
}

QString VerbondenChip::tip(const QStringList& namen)
{
    return namen.join(QStringLiteral(", "));
}

void VerbondenChip::zet(const QStringList& namen, const QString& taal)
{
    // The word may change with a further interface language while taal stays.
    const QString nieuw = label(namen.size());
    if (namen == m_namen && taal == m_taal && nieuw == m_label)
        return;
    m_namen = namen;
    m_taal = taal;
    // Only another label can change the size. When one name replaces another the count stays
    // equal, so the tooltip changes but the layout is left alone.
    const bool breder = nieuw != m_label;
    m_label = nieuw;
    setToolTip(tip(namen));
    setAccessibleName(m_label);
    setAccessibleDescription(tip(namen));
    if (breder)
        updateGeometry();
    update();
}

void VerbondenChip::zetZweefStand(qreal stand)
{
    if (stand == m_zweef)
        return;
    m_zweef = stand;
    update();
}

QSize VerbondenChip::sizeHint() const
{
    // The width does not depend on colour, so an empty one will do for measuring.
    const qreal w = halo + tussen + Regel::lijnVoor(labelInhoud(m_label, {})).breedte() + 2 * ringRuimte;
    // The underline sits on the row's bottom edge, moved 1 down, with 1 more below.
    return {int(std::ceil(w)), int(std::ceil(regelHoogte + 1))};
}

void VerbondenChip::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.translate(ringRuimte, 0);
    const qreal breedte = width() - 2 * ringRuimte;
    const qreal midden = regelHoogte / 2;

    QColor gloed = Kleur::signaal();
    gloed.setAlphaF(gloed.alphaF() * 0.22f);
    p.setPen(Qt::NoPen);
    p.setBrush(gloed);
    p.drawEllipse(QPointF(halo / 2, midden), halo / 2, halo / 2);
    p.setBrush(Kleur::signaal());
    p.drawEllipse(QPointF(halo / 2, midden), punt / 2, punt / 2);

    const QColor tekstKleur = Kleur::meng(Kleur::fg1(), Kleur::fg2(), m_zweef);
    const TekstLijn lijn = Regel::lijnVoor(labelInhoud(m_label, tekstKleur));
    p.save();
    // The extra 1 gives the text some slack. A label 60.3 wide makes the hint 84, which leaves 76
    // inside the ring space and 62 for the text.
    lijn.tekenDun(p, breedte - halo - tussen + 1, halo + tussen);
    p.restore();

    QColor rust = Kleur::fg3();
    rust.setAlphaF(rust.alphaF() * 0.55f);
    QPen pen(Kleur::meng(Kleur::fg2(), rust, m_zweef), 1, Qt::CustomDashLine, Qt::FlatCap);
    // Dashes count in pen widths, so with a pen of 1 this gives one point on and one off.
    // Antialiasing goes off below to keep the dots from blurring together.
    pen.setDashPattern({1, 1});
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(pen);
    const qreal y = regelHoogte + 0.5;
    p.drawLine(QPointF(0, y), QPointF(breedte, y));
}

void VerbondenChip::enterEvent(QEnterEvent* e)
{
    zweefNaar(1);
    QAbstractButton::enterEvent(e);
}

void VerbondenChip::leaveEvent(QEvent* e)
{
    zweefNaar(0);
    QAbstractButton::leaveEvent(e);
}

void VerbondenChip::zweefNaar(qreal doel)
{
    // Starting from the present value rather than from 0 or 1 avoids a jump when the pointer turns
    // back halfway.
    m_animatie.van(m_zweef, doel, 200, zachtVerloop());
}
