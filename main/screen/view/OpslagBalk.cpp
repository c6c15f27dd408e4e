/*
 * Shows a banner strip with a retry button and keeps its text in step with the failed saves that
 * Schrijfplek holds. The follower reads the failure map, tekst() reduces it to one message and
 * uitleg() words the single reason inside it. That message also becomes the accessible name, and
 * the button's label is fetched again on each run.
 */
#include "screen/view/OpslagBalk.h"

#include "look/Kleur.h"
#include "screen/view/BalkChroom.h"
#include "texts/Maten.h"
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
    // With several failures only the one with the lowest key is explained, since QMap is ordered
    // by key. An empty map leaves the reason blank.
    const QString reden = fouten.isEmpty() ? QString() : uitleg(fouten.first());
    return Teksten::tekst("balken.instellingenNietBewaard").arg(reden);
}

QString OpslagBalk::uitleg(const Schrijfplek::Fout& fout)
{
    using S = Schrijfplek::Fout::Soort;
    // Bytes to megabytes: 5242880 gives 5.
    const QString grens = Maten::grootte(double(fout.grens) / (1024 * 1024));
    switch (fout.soort) {
    case S::systeem: return fout.tekst;
    // Path and limit go in with one call, so a path that itself contains "%2" is not filled in
    // with the limit.
    case S::teGroot: return Teksten::tekst("balken.redenTeGroot").arg(fout.pad, grens);
    case S::onleesbaar: return Teksten::tekst("balken.redenOnleesbaar").arg(fout.pad);
    case S::nietGeschreven: return Teksten::tekst("balken.redenNietGeschreven").arg(fout.pad);
    case S::nietHeel: return Teksten::tekst("balken.redenNietHeel").arg(fout.pad);
    case S::zouTeGroot: return Teksten::tekst("balken.redenZouTeGroot").arg(fout.pad, grens);
    }
    return fout.tekst;
}
