#include "screen/view/OpslagBalk.h"

#include "look/Kleur.h"
#include "screen/view/BalkChroom.h"
#include "texts/Teksten.h"

#include <QBoxLayout>

OpslagBalk::OpslagBalk(QWidget* ouder)
    : QWidget(ouder)
{
    auto* kolom = new QVBoxLayout(this);
    kolom->setContentsMargins(0, 0, 0, 0);
    m_balk = new StrookBalk(this);
    kolom->addWidget(m_balk);
    m_opnieuw = new BalkKnop(BalkStijl::actie(), [] { Schrijfplek::probeerEigenOpnieuw(); });
    m_balk->voegKnopToe(m_opnieuw);
    m_volger = new Waarneming::Volger(this, [this] {
        const QString t = tekst(Schrijfplek::eigenFouten()());
        StrookBalk::Uiterlijk u = BalkStijl::getint(t, Kleur::live());
        m_balk->zet(u);
        m_opnieuw->zet(Teksten::tekst("balken.opnieuwProberen"));
        setAccessibleName(t);
    });
    m_volger->voerUit();
}

QString OpslagBalk::tekst(const QMap<QString, Schrijfplek::Fout>& fouten)
{
    // A full disk is the likely cause and the operator can act on it; any other reason as the system gives it.
    for (const Schrijfplek::Fout& f : fouten)
        if (f.schijfVol)
            return Teksten::tekst("balken.instellingenSchijfVol");
    const QString reden = fouten.isEmpty() ? QString() : fouten.first().tekst;
    return Teksten::tekst("balken.instellingenNietBewaard").arg(reden);
}
