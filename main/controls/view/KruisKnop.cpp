/*
 * Paints a remove mark as an icon or as a text "×", over an optional plate. The base button
 * supplies the hover state and its fade, which drive the plate and the mark's colour. The opacity
 * is separate: it follows either the pointer on the mark or, through its own animation, the
 * owner's row.
 */
#include "controls/view/KruisKnop.h"

#include "controls/view/Rand.h"
#include "look/Kleur.h"
#include "look/SVGIcoon.h"
#include "look/TekstLijn.h"

#include <QPainter>

#include <cmath>

namespace {

const QString kruisTeken = QStringLiteral("×");

// The kit's hover fade, on a button that paints itself.
KnopStijl zweefStijl(int duur)
{
    KnopStijl s = Knoppen::eigen();
    s.zweefDuur = duur;
    return s;
}

QSize tekenMaat(const KruisStijl& stijl)
{
    // A default QSize is invalid, which is how a text mark asks to be measured. The frame is
    // rounded up so nothing is cut off: 7.2 by 14.5 becomes 8 by 15.
    if (stijl.maat.isValid() || !stijl.letter)
        return stijl.maat;
    const Regel::Kader k = Regel::kader(regelInhoud(kruisTeken, *stijl.letter, QColor()));
    return {int(std::ceil(k.breedte)), int(std::ceil(k.hoogte))};
}

} // namespace

KruisKnop::KruisKnop(const KruisStijl& stijl, std::function<void()> actie, QWidget* ouder)
    : Knop(zweefStijl(stijl.zweefDuur), std::move(actie), ouder)
    , m_stijl(stijl)
    , m_maat(tekenMaat(stijl))
    , m_rijDekking(stijl.dekking)
    , m_rijAnimatie(
          [this](double v) {
              m_rijDekking = v;
              update();
          },
          stijl.dekking)
{
    setFixedSize(m_maat);
    if (m_stijl.hand)
        setCursor(Qt::PointingHandCursor);
}

void KruisKnop::zetSelectie(bool selectie)
{
    m_selectie = selectie;
    update();
}

void KruisKnop::zetRijZweeft(bool zweeft)
{
    // The fade starts from the opacity of the moment and ends at full or at the look's resting
    // value.
    m_rijAnimatie.naar(zweeft ? 1.0 : m_stijl.dekking, m_stijl.rijDuur, QEasingCurve(QEasingCurve::InOutQuad));
}

void KruisKnop::zweefGewijzigd()
{
    Knop::zweefGewijzigd();
    update();
}

bool KruisKnop::hitButton(const QPoint& plek) const
{
    return m_stijl.vormKlikt ? Knop::hitButton(plek) : rect().contains(plek);
}

qreal KruisKnop::zichtbaar() const
{
    // With a row fade the pointer on the mark itself plays no part. Focus overrides the fade, so a
    // mark with resting opacity 0 still shows when the keyboard reaches it.
    if (m_stijl.rijDuur > 0)
        return hasFocus() ? 1.0 : m_rijDekking;
    return zweeft() ? 1.0 : m_stijl.dekking;
}

QColor KruisKnop::kleur() const
{
    // Selection wins over the look's own colour, and that over the default. Without a hover colour
    // this stays the colour throughout the fade.
    const QColor rust = m_selectie ? QColor(Qt::white) : m_stijl.kleur ? m_stijl.kleur() : Kleur::fg3();
    const qreal deel = zweefDeel();
    if (!m_stijl.kleurZweef || deel <= 0)
        return rust;
    return deel >= 1 ? m_stijl.kleurZweef() : Kleur::meng(m_stijl.kleurZweef(), rust, deel);
}

void KruisKnop::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setOpacity(zichtbaar());
    const QRectF vak(rect());
    const qreal deel = zweefDeel();
    // The plate fades by scaling its opacity: halfway in, it has half its strength. A border is
    // drawn at rest too, round a transparent fill.
    const QColor vlak = deel > 0 && m_stijl.zweefVlak ? Kleur::metDekking(m_stijl.zweefVlak(), deel)
                                                      : QColor(Qt::transparent);
    if (m_stijl.rand) {
        Rand{m_stijl.straal, 1}.teken(p, vak, vlak, m_stijl.rand());
    } else if (deel > 0 && m_stijl.zweefVlak) {
        p.setPen(Qt::NoPen);
        p.setBrush(vlak);
        if (m_stijl.rond)
            p.drawEllipse(vak);
        else
            p.drawRoundedRect(vak, m_stijl.straal, m_stijl.straal);
    }
    if (m_stijl.letter) {
        // Drawn as a run of text draws itself, without the smoothing the icon takes.
        p.setRenderHint(QPainter::Antialiasing, false);
        const Regel::Inhoud in = regelInhoud(kruisTeken, *m_stijl.letter, kleur());
        const TekstLijn lijn = Regel::lijnVoor(in);
        lijn.tekenDun(p, width(), Regel::startX(in, width(), lijn.breedte()));
        return;
    }
    if (const SVGIcoon* icoon = SVGIcoon::vind(m_stijl.icoon))
        icoon->teken(p, Icoon::tekenKleur(kleur()), m_stijl.kruis);
}
