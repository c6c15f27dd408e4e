#include "screen/view/AppMeldingen.h"

#include "look/Kleur.h"
#include "screen/view/BalkChroom.h"
#include "screen/view/StatusBalken.h"
#include "state/SchermStaat.h"
#include "texts/Teksten.h"

#include <QBoxLayout>
#include <QCoreApplication>
#include <QThreadPool>

AppMeldingen::AppMeldingen(SchermStaat& staat, AppFeiten feiten, QWidget* ouder)
    : QWidget(ouder)
    , m_staat(staat)
    , m_feiten(std::move(feiten))
{
    auto* kolom = new QVBoxLayout(this);
    kolom->setContentsMargins(14, 10, 14, 0);
    kolom->setSpacing(8);
    if (m_feiten.vanSchijfkopie) {
        m_schijf = new StrookBalk(this);
        if (m_feiten.verplaatsMogelijk) {
            m_verplaatsKnop = new BalkKnop(BalkStijl::actie(minKnopBreedte), [this] { verplaats(); });
            m_schijf->voegKnopToe(m_verplaatsKnop);
        }
        m_verbergSchijf = new BalkKnop(BalkStijl::verberg(), [this] { m_verplaatsWeg = true; });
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
    m_volger = new Waarneming::Volger(this, [this] {
        const bool bezig = m_bezig();
        const QString verberg = Teksten::tekst("modals.verberg");
        const QString hulp = Teksten::tekst("modals.balkVerbergenTitle");
        if (m_schijf) {
            const std::optional<QString>& fout = m_fout();
            StrookBalk::Uiterlijk u = BalkStijl::getint(
                fout ? Teksten::tekst("balken.verplaatsenMislukt").arg(*fout) : Teksten::tekst("balken.vanSchijfkopie"),
                fout ? Kleur::live() : Kleur::accent());
            m_schijf->zet(u);
            if (m_verplaatsKnop) {
                m_verplaatsKnop->zet(Teksten::tekst(bezig ? "balken.verplaatsen" : "balken.verplaatsNaarProgrammas"));
                m_verplaatsKnop->zetBezig(bezig, false);
            }
            m_verbergSchijf->zet(verberg, hulp);
            m_schijf->setVisible(!m_verplaatsWeg());
        }
        if (m_crash) {
            m_crash->zet(BalkStijl::getint(Teksten::tekst("balken.onverwachtGestopt"), Kleur::accent()));
            m_diagnoseKnop->zet(Teksten::tekst("balken.diagnoseSturen"));
            // The section's busy move dims both notices' buttons.
            m_diagnoseKnop->zetBezig(bezig, false);
            m_verbergCrash->zet(verberg, hulp);
            m_crash->setVisible(!m_crashWeg());
        }
    });
    m_volger->voerUit();
}

bool AppMeldingen::leeg() const
{
    return !(m_schijf && !m_verplaatsWeg()) && !(m_crash && !m_crashWeg());
}

void AppMeldingen::verplaats()
{
    if (m_bezig.ongevolgd() || !m_feiten.verplaatsMogelijk || !m_feiten.verplaats)
        return;
    m_bezig = true;
    m_fout = std::nullopt;
    QPointer<AppMeldingen> zelf(this);
    auto werk = m_feiten.verplaats;
    QThreadPool::globalInstance()->start([zelf, werk] {
        std::variant<QString, AppFeiten::Fout> uitkomst = werk();
        // Back on the main thread before anything is touched; the application outlives the view.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [zelf, uitkomst = std::move(uitkomst)] {
                if (!zelf)
                    return;
                zelf->m_bezig = false;
                if (const QString* plek = std::get_if<QString>(&uitkomst)) {
                    if (zelf->m_feiten.herstartVanaf)
                        zelf->m_feiten.herstartVanaf(*plek);
                } else {
                    zelf->m_fout = std::get<AppFeiten::Fout>(uitkomst).tekst;
                }
            },
            Qt::QueuedConnection);
    });
}

void AppMeldingen::stuurDiagnose()
{
    const QJsonObject config = m_staat.motor().rawConfig.ongevolgd();
    auto tekstVan = [&](const char* sleutel) {
        const QJsonValue v = config.value(QLatin1String(sleutel));
        return v.isString() ? v.toString() : QString();
    };
    const QJsonObject info{{QStringLiteral("versie"), QCoreApplication::applicationVersion()},
                           {QStringLiteral("engine"), tekstVan("engine")},
                           {QStringLiteral("taal"), tekstVan("lang")}};
    if (m_feiten.stuurDiagnose)
        m_feiten.stuurDiagnose(info);
    m_crashWeg = true;
}
