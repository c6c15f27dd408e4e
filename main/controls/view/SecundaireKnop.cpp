/*
 * Draws a button with an icon and label in one of two looks, normal or compact, chosen by the view
 * it stands in. The look is asked for at each measurement and each paint, not stored, so size and
 * drawing follow the view's flag. Both build the label through one helper, which keeps the
 * measured width equal to the painted one. Text and tooltip are set again when the language
 * changes.
 */
#include "controls/view/Rand.h"
#include "controls/view/SecundaireKnop.h"
#include "look/TekstStijl.h"

#include "controls/view/Gedimd.h"
#include "controls/view/KitTekenen.h"
#include "look/Kleur.h"
#include "look/Letter.h"
#include "texts/Vertaler.h"

#include <QEvent>
#include <QPainter>

#include <algorithm>

namespace {

} // namespace

SecundaireKnop::SecundaireKnop(QString tekst, Opties opties, std::function<void()> actie, QWidget* ouder)
    : KnopBasis(std::move(actie), ouder)
    , m_tekst(std::move(tekst))
    , m_opties(std::move(opties))
{
    setSizePolicy(m_opties.volleBreedte ? QSizePolicy::Expanding : QSizePolicy::Fixed, QSizePolicy::Fixed);
    zetUit(m_opties.uit);
    labelGewijzigd(m_tekst);
    zetTooltip();
    volgTaal(this, [this] {
        labelGewijzigd(m_tekst);
        zetTooltip();
    });
}

void SecundaireKnop::zetTekst(const QString& tekst)
{
    if (tekst == m_tekst)
        return;
    m_tekst = tekst;
    labelGewijzigd(m_tekst);
}

bool SecundaireKnop::compact() const
{
    return Omgeving::compacteKnoppen(this);
}

void SecundaireKnop::zetTooltip()
{
    setToolTip(m_opties.tooltip ? Vertaler::vertaal(*m_opties.tooltip) : QString());
}

namespace {

KitTekenen::Label label(const QString& tekst, const SecundaireKnop::Opties& o, bool compact)
{
    Regel::Inhoud r;
    r.tekst = tekst;
    r.zetStijl(Stijlen::knopKlein);
    // The first that applies wins: the caller's own colour, the warning red, then the accent in
    // compact or the plain text colour.
    r.kleur = o.kleur ? o.kleur() : o.rood ? Kleur::live() : compact ? Kleur::accent() : Kleur::fg1();
    const SecundaireKnop::Maten& m = compact ? SecundaireKnop::compacteMaten : SecundaireKnop::normaal;
    return {o.icoon, o.icoonMaat, m.tussenruimte, r};
}

} // namespace

qreal SecundaireKnop::natuurlijkeBreedte() const
{
    // At full width the layout sets the width, so no padding is claimed. Otherwise it counts on
    // both sides: a label 60 wide asks for 60 + 2 × 13 = 86, or 74 in compact.
    const qreal opvulling = m_opties.volleBreedte ? 0 : maten().opvulling;
    return label(m_tekst, m_opties, compact()).breedte() + 2 * opvulling;
}

void SecundaireKnop::paintEvent(QPaintEvent*)
{
    const bool c = compact();
    const Maten& m = maten();
    const KitTekenen::Label l = label(m_tekst, m_opties, c);
    const bool zweefVlak = zweeft() && !uit();

    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    const QRectF r(rect());
    auto vul = [&](const QColor& kleur) {
        p.setBrush(kleur);
        p.drawRoundedRect(r, m.straal, m.straal);
    };
    // Painted from the bottom up: the fill, the hover tint over it, the border last so that
    // neither covers it.
    if (!c) {
        vul(Kleur::bediening());
        if (zweefVlak)
            vul(Kleur::zweefSterk());
        p.setBrush(Kleur::randBediening());
        p.drawPath(Rand{m.straal, 1}.pad(r));
    } else {
        // At most one of these two fills is painted, as zweefVlak is false while the button is
        // off.
        if (uit() && m_opties.uitVlak)
            vul(m_opties.uitVlak());
        if (zweefVlak)
            vul(m_opties.rood ? Kleur::metDekking(Kleur::live(), 0.12) : Kleur::metDekking(Kleur::accent(), 0.14));
    }
    const qreal opvulling = m_opties.volleBreedte ? 0 : m.opvulling;
    // Centres the label but never starts it before the padding. With a label of 60 and a padding
    // of 13, a width of 100 starts it at 20; a width of 70 would give 5, so it starts at 13.
    l.teken(p, this, KitTekenen::opPixel(p, std::max(opvulling, (width() - l.breedte()) / 2)), height());
}

void SecundaireKnop::changeEvent(QEvent* e)
{
    // Off is disabled for Qt: fill, border and label fade as one.
    if (e->type() == QEvent::EnabledChange)
        gedimd(this, uit(), dekkingUit);
    KnopBasis::changeEvent(e);
}
