/*
 * Paints a plus icon with a text beside it as a button, building the label afresh from the text
 * and the hover state for each measurement and each paint.
 */
#include "controls/view/ToevoegKnop.h"

#include "controls/view/KitTekenen.h"
#include "look/Kleur.h"
#include "look/TekstStijl.h"

#include <QPainter>

namespace {

KitTekenen::Label label(const QString& tekst, bool zweeft)
{
    Regel::Inhoud r;
    r.tekst = tekst;
    r.zetStijl(Stijlen::knopToevoeg);
    r.kleur = zweeft ? Kleur::fg1() : Kleur::fg2();
    return {QStringLiteral("plus"), 14, 6, r};
}

} // namespace

ToevoegKnop::ToevoegKnop(QString tekst, std::function<void()> actie, QWidget* ouder)
    : KnopBasis(std::move(actie), ouder)
    , m_tekst(std::move(tekst))
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    labelGewijzigd(m_tekst);
    // The text itself stays the same on a language change; only what labelGewijzigd derives from
    // it is renewed.
    volgTaal(this, [this] { labelGewijzigd(m_tekst); });
}

void ToevoegKnop::zetTekst(const QString& tekst)
{
    if (tekst == m_tekst)
        return;
    m_tekst = tekst;
    labelGewijzigd(m_tekst);
}

qreal ToevoegKnop::natuurlijkeBreedte() const
{
    // Hover changes only the label's colour, so the plain label gives the width for both states: a
    // label 70 wide makes a button of 86.
    return label(m_tekst, false).breedte() + 2 * opvulling;
}

void ToevoegKnop::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (zweeft()) {
        p.setPen(Qt::NoPen);
        p.setBrush(Kleur::zweef());
        p.drawRoundedRect(QRectF(rect()), straal, straal);
    }
    label(m_tekst, zweeft()).teken(p, this, opvulling, height());
}
