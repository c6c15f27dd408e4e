/*
 * Draws a text link that is as large as its own words, with the underline painted by hand.
 * Measuring and painting both go through linkRegel and letter(), so the size hint and the drawn
 * text agree.
 */
#include "settings/view/LinkKnop.h"

#include "look/Kleur.h"
#include "look/Letter.h"
#include "look/TekstLijn.h"
#include "look/TekstStijl.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

Regel::Inhoud linkRegel(const QString& tekst, const QFont& letter)
{
    Regel::Inhoud in;
    in.tekst = tekst;
    in.letter = letter;
    in.kleur = Kleur::accent();
    return in;
}

} // namespace

LinkKnop::LinkKnop(QString tekst, qreal grootte, std::function<void()> actie, QWidget* ouder)
    : LadeKnop(std::move(actie), zweefDuur, ouder)
    , m_tekst(std::move(tekst))
    , m_grootte(grootte)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    noem(m_tekst);
}

void LinkKnop::zetTekst(const QString& tekst)
{
    if (tekst == m_tekst)
        return;
    m_tekst = tekst;
    noem(m_tekst);
    // The size hint follows the text, so the layout has to ask for it again; update alone would
    // paint the new words in the old width.
    updateGeometry();
    update();
}

QFont LinkKnop::letter() const
{
    return Stijlen::link.metGrootte(m_grootte).letter();
}

qreal LinkKnop::tekstBreedte() const
{
    return Regel::kader(linkRegel(m_tekst, letter())).breedte;
}

qreal LinkKnop::lijnDekking() const
{
    // Runs linearly from 0.45 to 1: at a hover share of 0.5 it gives 0.45 + 0.55 * 0.5 = 0.725.
    return rustDekking + (1 - rustDekking) * zweefDeel();
}

qreal LinkKnop::lijnHoogte() const
{
    return Letter::basislijn(letter()) + onderBasislijn;
}

QSize LinkKnop::sizeHint() const
{
    const qreal tekstHoogte = Regel::kader(linkRegel(m_tekst, letter())).hoogte;
    // Tall enough to hold the underline, which may lie below the text's own box.
    const qreal hoogte = std::max(tekstHoogte, lijnHoogte() + 1);
    // Rounded up, so a text 40.2 wide gets 41 pixels and keeps its last edge.
    return {int(std::ceil(tekstBreedte())), int(std::ceil(hoogte))};
}

void LinkKnop::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const Regel::Inhoud in = linkRegel(m_tekst, letter());
    const TekstLijn lijn = Regel::lijnVoor(in);
    lijn.tekenDun(p, tekstBreedte(), 0);
    p.fillRect(QRectF(0, lijnHoogte(), tekstBreedte(), 1), Kleur::metDekking(Kleur::accent(), lijnDekking()));
    tekenFocus(p, QRectF(rect()), 3);
}
