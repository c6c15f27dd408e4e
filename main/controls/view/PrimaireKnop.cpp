/*
 * Paints a green text button whose label is built afresh from text and icon each time it is
 * measured or painted, so both use the same font, icon and spacing. A new text or a change of
 * language goes through labelGewijzigd.
 */
#include "controls/view/PrimaireKnop.h"

#include "controls/view/KitTekenen.h"
#include "look/Kleur.h"
#include "look/TekstStijl.h"

#include <QPainter>

#include <algorithm>

namespace {

KitTekenen::Label label(const QString& tekst, const QString& icoon)
{
    Regel::Inhoud r;
    r.tekst = tekst;
    r.zetStijl(Stijlen::knop);
    r.kleur = Kleur::groen();
    return {icoon, 13, 6, r};
}

} // namespace

PrimaireKnop::PrimaireKnop(QString tekst, Opties opties, std::function<void()> actie, QWidget* ouder)
    : KnopBasis(std::move(actie), ouder)
    , m_tekst(std::move(tekst))
    , m_opties(std::move(opties))
{
    setSizePolicy(m_opties.volleBreedte ? QSizePolicy::Expanding : QSizePolicy::Fixed, QSizePolicy::Fixed);
    zetUit(m_opties.uit);
    labelGewijzigd(m_tekst);
    volgTaal(this, [this] { labelGewijzigd(m_tekst); });
}

void PrimaireKnop::zetTekst(const QString& tekst)
{
    if (tekst == m_tekst)
        return;
    m_tekst = tekst;
    labelGewijzigd(m_tekst);
}

qreal PrimaireKnop::natuurlijkeBreedte() const
{
    return label(m_tekst, m_opties.icoon).breedte() + 2 * opvulling;
}

void PrimaireKnop::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (uit())
        p.setOpacity(dekkingUit);
    if (zweeft() && !uit()) {
        QColor vlak = Kleur::groen();
        // Scales the alpha the colour already has: a green at 0.5 gives a plate at 0.07.
        vlak.setAlphaF(vlak.alphaF() * 0.14f);
        p.setPen(Qt::NoPen);
        p.setBrush(vlak);
        p.drawRoundedRect(QRectF(rect()), straal, straal);
    }
    const KitTekenen::Label l = label(m_tekst, m_opties.icoon);
    // Natural width: the label between its paddings; full width: centred.
    l.teken(p, this, KitTekenen::opPixel(p, std::max(opvulling, (width() - l.breedte()) / 2)), height());
}
