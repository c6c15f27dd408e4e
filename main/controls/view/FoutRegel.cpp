/*
 * Keeps one error line in step with the theme and its own visibility: zetTekst stores the string,
 * typesets it and shows the widget only while there is text.
 */
#include "controls/view/FoutRegel.h"

#include "look/Kleur.h"
#include "look/TekstStijl.h"
#include "observation/Waarneming.h"

FoutRegel::FoutRegel(QWidget* ouder)
    : TekstBlok({}, foutOpmaak(), ouder)
{
    setVisible(false);
    // The colour is typeset into the text: a theme change sets it anew.
    new Waarneming::Volger(this, [this] { zet({TekstDeel{m_tekst}}, foutOpmaak()); });
}

TekstOpmaak FoutRegel::foutOpmaak()
{
    TekstOpmaak o;
    o.zetStijl(Stijlen::toelichting);
    o.kleur = Kleur::live();
    return o;
}

void FoutRegel::zetTekst(const QString& tekst)
{
    if (tekst == m_tekst)
        return;
    // Stored because the theme follower typesets from m_tekst again later.
    m_tekst = tekst;
    zet({TekstDeel{tekst}}, foutOpmaak());
    setAccessibleName(tekst);
    setVisible(!tekst.isEmpty());
}
