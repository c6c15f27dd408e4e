#include "controls/view/DTitel.h"

#include "look/Kleur.h"
#include "look/TekstLijn.h"
#include "look/TekstStijl.h"
#include "observation/Waarneming.h"

DTitel::DTitel(Inhoud inhoud, QWidget* ouder)
    : TekstBlok({}, {}, ouder)
    , m_inhoud(std::move(inhoud))
{
    // The colours are typeset into the text: a theme change sets them anew.
    m_volger = new Waarneming::Volger(this, [this] { werkBij(); });
}

void DTitel::zet(Inhoud inhoud)
{
    m_inhoud = std::move(inhoud);
    if (auto* v = qobject_cast<Waarneming::Volger*>(m_volger.data()))
        v->voerUit();
}

void DTitel::werkBij()
{
    TekstBlok::zet({TekstDeel{m_inhoud.tekst}}, opmaak(m_inhoud));
    setAccessibleName(m_inhoud.tekst);
}

TekstOpmaak DTitel::opmaak(const Inhoud& inhoud)
{
    TekstOpmaak o;
    const TekstStijl& stijl = inhoud.sub ? Stijlen::subTitel : Stijlen::titel;
    o.letter = inhoud.letter.value_or(stijl.letter());
    // A font of the caller's gets the titles' proportion: 1.4 times its size.
    o.regelhoogte = inhoud.letter ? Letter::grootte(o.letter) * 1.4 : *stijl.regelhoogte;
    o.kleur = inhoud.kleur ? inhoud.kleur() : inhoud.sub ? Kleur::fg2() : Kleur::fg1();
    o.spatiering = inhoud.spatiering;
    return o;
}
