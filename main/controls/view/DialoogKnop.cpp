/*
 * Draws a flat text button whose hover fill comes and goes through an animated fraction from 0 to
 * 1. A hover change aims the animation at its new end, each step stores the fraction and repaints,
 * and paintEvent scales the fill's opacity by it. Measuring and painting share one label helper,
 * so the width fits the text as drawn.
 */
#include "controls/view/DialoogKnop.h"

#include "controls/view/KitTekenen.h"
#include "look/Beweging.h"
#include "look/Kleur.h"
#include "look/Letter.h"

#include <QEasingCurve>
#include <QPainter>

namespace {

KitTekenen::Label label(const QString& tekst, const QColor& kleur)
{
    Regel::Inhoud r;
    r.tekst = tekst;
    r.letter = Letter::systeem(13, Gewicht::semibold);
    r.regelhoogte = 13;
    r.kleur = kleur;
    return {QString(), 0, 0, r};
}

} // namespace

DialoogKnop::DialoogKnop(QString tekst, Icoon::KleurBron kleur, std::function<void()> actie, QWidget* ouder)
    : KnopBasis(std::move(actie), ouder)
    , m_tekst(std::move(tekst))
    , m_kleur(std::move(kleur))
    , m_zweefAnimatie([this](double w) {
        m_zweefDeel = w;
        update();
    })
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    labelGewijzigd(m_tekst);
    volgTaal(this, [this] { labelGewijzigd(m_tekst); });
}

void DialoogKnop::zetTekst(const QString& tekst)
{
    if (tekst == m_tekst)
        return;
    m_tekst = tekst;
    labelGewijzigd(m_tekst);
}

void DialoogKnop::zetKleur(Icoon::KleurBron kleur)
{
    // A std::function cannot be compared, so this repaints even for an equal source, unlike
    // zetTekst.
    m_kleur = std::move(kleur);
    update();
}

qreal DialoogKnop::natuurlijkeBreedte() const
{
    // The colour plays no part in measuring, so an empty one will do. Text 40 wide gives 40 + 2 *
    // 8 = 56.
    return label(m_tekst, QColor()).breedte() + 2 * opvulling;
}

void DialoogKnop::zweefGewijzigd()
{
    // From wherever the fill is now, so a quick pass does not jump.
    m_zweefAnimatie.naar(zweeft() ? 1.0 : 0.0, zweefDuur, zachtVerloop());
}

void DialoogKnop::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (m_zweefDeel > 0) {
        QColor vlak = Kleur::zweefSterk();
        // Scales the theme colour's own alpha: 0.2 at half fade becomes 0.1.
        vlak.setAlphaF(float(vlak.alphaF() * m_zweefDeel));
        p.setPen(Qt::NoPen);
        p.setBrush(vlak);
        p.drawRoundedRect(QRectF(rect()), straal, straal);
    }
    // Without a colour source the text takes the first text colour.
    label(m_tekst, m_kleur ? m_kleur() : Kleur::fg1()).teken(p, this, opvulling, height());
}
