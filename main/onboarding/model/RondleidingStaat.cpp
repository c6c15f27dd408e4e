/*
 * Keeps the guided tour's mode, step and examples, and puts the screen in place for a step.
 * toepassen reads the screen from the environment, has TourStand work out the new one, writes it
 * back and plans the callback. The folds saved at the first step stay in m_panelenWasDicht until
 * afsluiten or opruimen gives them back.
 */
#include "onboarding/model/RondleidingStaat.h"

#include "observation/Taak.h"

RondleidingStaat::RondleidingStaat(Bewaarder& bewaarder, RondleidingOmgeving& omgeving, QObject* ouder)
    : EigenModel(ouder)
    , m_bewaarder(bewaarder)
    , m_omgeving(omgeving)
{
    // Every choice of mode, also the same one again, starts at the first step.
    modus.bijOpslag([this](const std::optional<QString>&) {
        if (stap.ongevolgd() != 0)
            stap = 0;
    });
}

void RondleidingStaat::herstel(const QMap<QString, QString>& opslag)
{
    // Only the key's presence counts, not its value.
    toon = !opslag.contains(QStringLiteral("qn_tutorialDone"));
}

bool RondleidingStaat::actief() const
{
    return toon() && !m_omgeving.houdtTegen();
}

void RondleidingStaat::begin()
{
    toon = true;
    // Clearing the mode also brings the step back to 0, through the hook set in the constructor.
    modus = std::nullopt;
}

void RondleidingStaat::kiesModus(const QString& gekozen)
{
    modus = gekozen;
}

void RondleidingStaat::gaNaarStap(qint64 naar)
{
    stap = naar;
}

std::shared_ptr<Werkitem> RondleidingStaat::toepassen(const TourToestand& t, QObject* context,
                                                      std::function<void()> klaar)
{
    TourStand::Scherm nu = m_omgeving.scherm();
    // The environment leaves the tour's own parts at rest, so they are filled in here. Without the
    // saved folds, a second step would record the panels the tour itself opened as the operator's.
    nu.panelenWasDicht = m_panelenWasDicht;
    nu.voorbeeldGroep = voorbeeldGroep.ongevolgd();
    nu.voorbeeldMomenten = voorbeeldMomenten.ongevolgd();
    nu.omhoog = omhoog.ongevolgd();

    const TourStand::Toepassing uit = TourStand::toepassen(nu, t);
    const TourStand::Scherm& na = uit.na;
    // The fields tell their observers only when they change.
    if (na.panelenWasDicht)
        m_panelenWasDicht = na.panelenWasDicht;
    m_omgeving.zetPanelen(na);
    voorbeeldGroep = na.voorbeeldGroep;
    voorbeeldMomenten = na.voorbeeldMomenten;
    omhoog = na.omhoog;
    m_omgeving.zetLade(na);
    return Werkitem::plan(context, uit.wacht, std::move(klaar));
}

void RondleidingStaat::afsluiten()
{
    m_bewaarder.bewaar(QStringLiteral("qn_tutorialDone"), QStringLiteral("1"));
    // Skipped on the welcome card, before any step opened it, the drawer is the operator's.
    if (modus.ongevolgd())
        m_omgeving.sluitLade();
    toon = false;
    // Cleared only after the drawer check above, which reads it.
    modus = std::nullopt;
    voorbeeldGroep = false;
    voorbeeldMomenten = false;
    omhoog = false;
    panelenHerstellen();
}

void RondleidingStaat::panelenHerstellen()
{
    if (!m_panelenWasDicht)
        return;
    // The exchange empties the saved folds before the call, so a second ending returns above.
    m_omgeving.klapKolommen(*std::exchange(m_panelenWasDicht, std::nullopt));
}

void RondleidingStaat::opruimen()
{
    voorbeeldGroep = false;
    voorbeeldMomenten = false;
    omhoog = false;
    panelenHerstellen();
}
