/*
 * Shows up to three dismissible notices, built once from the facts handed to the constructor. A
 * notice whose fact is false is never created and its pointer stays null, which the other methods
 * test before using it. The hide buttons only set a flag; the Volger reads the flags and the texts
 * and brings the bars in line with them.
 */
#include "screen/view/AppMeldingen.h"

#include "core/MotorStaat.h"
#include "look/Kleur.h"
#include "screen/view/BalkChroom.h"
#include "screen/view/StatusBalken.h"
#include "texts/Teksten.h"
#include "texts/VreemdeTekst.h"

#include <QBoxLayout>
#include <QDir>
#include <QCoreApplication>

AppMeldingen::AppMeldingen(const MotorStaat& motor, AppFeiten feiten, QWidget* ouder)
    : QWidget(ouder)
    , m_motor(motor)
    , m_feiten(std::move(feiten))
{
    auto* kolom = new QVBoxLayout(this);
    kolom->setContentsMargins(14, 10, 14, 0);
    kolom->setSpacing(8);
    if (m_feiten.vanSchijfkopie) {
        m_schijf = new StrookBalk(this);
        m_verbergSchijf = new BalkKnop(BalkStijl::verberg(), [this] { m_schijfWeg = true; });
        m_schijf->voegKnopToe(m_verbergSchijf);
        kolom->addWidget(m_schijf);
    }
    if (m_feiten.vorigeKeerOnverwacht) {
        m_crash = new StrookBalk(this);
        m_diagnoseKnop = new BalkKnop(BalkStijl::actie(minKnopBreedte), [this] { stuurDiagnose(); });
        m_crash->voegKnopToe(m_diagnoseKnop);
        m_verbergCrash = new BalkKnop(BalkStijl::verberg(), [this] { m_crashWeg = true; });
        m_crash->voegKnopToe(m_verbergCrash);
        kolom->addWidget(m_crash);
    }
    // One bar serves both store facts; opslagTekst picks the sentence.
    if (m_feiten.opslagOpzij || m_feiten.opslagBewaard) {
        m_opslag = new StrookBalk(this);
        m_verbergOpslag = new BalkKnop(BalkStijl::verberg(), [this] { m_opslagWeg = true; });
        m_opslag->voegKnopToe(m_verbergOpslag);
        kolom->addWidget(m_opslag);
    }
    // The flags are read with the call operator here, not with ongevolgd, so that a dismissal runs
    // this again and hides the bar. The texts are set in the same pass, which keeps them in the
    // current interface language.
    m_volger = new Waarneming::Volger(this, [this] {
        const QString verberg = Teksten::tekst("modals.verberg");
        const QString hulp = Teksten::tekst("modals.balkVerbergenTitle");
        if (m_schijf) {
            m_schijf->zet(BalkStijl::getint(Teksten::tekst("balken.vanSchijfkopie"), Kleur::accent()));
            m_verbergSchijf->zet(verberg, hulp);
            m_schijf->setVisible(!m_schijfWeg());
        }
        if (m_crash) {
            m_crash->zet(BalkStijl::getint(Teksten::tekst("balken.onverwachtGestopt"), Kleur::accent()));
            m_diagnoseKnop->zet(Teksten::tekst("balken.diagnoseSturen"));
            m_verbergCrash->zet(verberg, hulp);
            m_crash->setVisible(!m_crashWeg());
        }
        if (m_opslag) {
            m_opslag->zet(BalkStijl::getint(opslagTekst(m_feiten), Kleur::accent()));
            m_verbergOpslag->zet(verberg, hulp);
            m_opslag->setVisible(!m_opslagWeg());
        }
    });
    m_volger->voerUit();
}

// A notice counts when it was built and not dismissed. The flags are asked rather than the
// widgets' visibility, because a child of a hidden parent is not visible in Qt even when its
// notice still stands.
bool AppMeldingen::leeg() const
{
    return !(m_schijf && !m_schijfWeg()) && !(m_crash && !m_crashWeg()) && !(m_opslag && !m_opslagWeg());
}

QString AppMeldingen::opslagTekst(const AppFeiten& feiten)
{
    // A store that was set aside goes before one that was kept: with both facts present, the text
    // is about the copy.
    if (!feiten.opslagOpzij)
        return Teksten::tekst("balken.opslagBewaardVenster");
    const SchermOpslag::Opzij& opzij = *feiten.opslagOpzij;
    // The notice is a file on disk, and anything may have been written into it.
    const QString kopie = VreemdeTekst::schoon(QDir::toNativeSeparators(opzij.kopie));
    // Tested after the cleaning, so a path of which nothing is left also gets the sentence that
    // names no copy.
    if (kopie.isEmpty())
        return Teksten::tekst("balken.opslagOpzijZonderKopie");
    const char* sleutel = opzij.reden == SchermOpslag::Opzij::Reden::startsMislukt ? "balken.opslagOpzijStarts"
                                                                                     : "balken.opslagOpzijOnbruikbaar";
    // The path fills the place marker in the translated sentence, so both texts need one.
    return Teksten::tekst(sleutel).arg(kopie);
}

void AppMeldingen::stuurDiagnose()
{
    const QJsonObject config = m_motor.rawConfig.ongevolgd();
    auto tekstVan = [&](const char* sleutel) {
        const QJsonValue v = config.value(QLatin1String(sleutel));
        // A missing or non-string setting becomes an empty string, so the keys are present in the
        // report whatever the engine's configuration holds.
        return v.isString() ? v.toString() : QString();
    };
    const QJsonObject info{{QStringLiteral("versie"), QCoreApplication::applicationVersion()},
                           {QStringLiteral("engine"), tekstVan("engine")},
                           {QStringLiteral("taal"), tekstVan("lang")}};
    if (m_feiten.stuurDiagnose)
        m_feiten.stuurDiagnose(info);
    // Using the button also dismisses the crash notice it stands in, just as the hide button
    // would.
    m_crashWeg = true;
}
