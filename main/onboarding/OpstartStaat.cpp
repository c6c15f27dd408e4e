/*
 * Decides when the boot screen may go. bootAfronden returns without waiting while the engine is
 * not ready, so it has to be called again when the engine's state changes; once ready, it ends the
 * boot after a minimum time on screen. bootOpnieuw puts everything back for another attempt.
 * Scheduled work checks the state again when it runs, because the boot may have ended or restarted
 * meanwhile.
 */
#include "onboarding/OpstartStaat.h"

#include "texts/Kies.h"

#include <algorithm>

namespace {

// Compares ownership instead of addresses, which also works once the item is gone. After
// bootOpnieuw has reset the pointer, an older boot's item no longer equals it.
bool zelfde(const std::weak_ptr<Werkitem>& a, const std::shared_ptr<Werkitem>& b)
{
    return !a.owner_before(b) && !b.owner_before(a);
}

} // namespace

OpstartStaat::OpstartStaat(bool overstapAan, const MotorStaat& motor, const ZijbalkStaat& zijbalk,
                           const SchermTijden& tijden, const SchermNu& nu, QObject* ouder)
    : Model(ouder)
    , opgestart(!overstapAan)
    , opstartBegin(QDateTime::currentDateTime())
    , m_motor(motor)
    , m_zijbalk(zijbalk)
    , m_tijden(tijden)
    , m_nu(nu)
{
}

void OpstartStaat::bootAfronden()
{
    if (opgestart.ongevolgd() || m_motor.verbinding.ongevolgd() != MotorStaat::Verbinding::verbonden)
        return;

    // Planned once per boot: later calls leave it alone, so the time runs from the first call with
    // a connection.
    if (!m_opstartNoodTaak)
        m_opstartNoodTaak = Werkitem::plan(this, m_tijden.bootWaakhond, [this] {
            if (opgestart.ongevolgd() || opstartAfronding.ongevolgd())
                return;
            opstartMelding = kies(QStringLiteral("De motor reageert nog niet…"),
                                  QStringLiteral("The engine is not responding yet…"));
            opstartKnoppen = true;
        });

    // An engine that reports an error also ends the boot, as does a received configuration without
    // channels.
    const QString& staat = m_motor.engineStaat.ongevolgd();
    const bool klaar = staat == QLatin1String("ready") || staat == QLatin1String("ok")
        || staat == QLatin1String("error") || (m_motor.configOntvangen.ongevolgd() && m_zijbalk.kanalen.ongevolgd().isEmpty());
    if (!klaar || opstartAfronding.ongevolgd())
        return;
    // Only the rest of the minimum is waited: with a minimum of 1500 ms and 400 ms gone that is
    // 1100, and after 2000 ms it is 0.
    const std::chrono::milliseconds wacht(
        std::max<qint64>(0, m_tijden.bootMinimum.count() - opstartBegin.msecsTo(m_nu())));
    // The watchdog marks this boot: a boot started over in the meantime is not ended by this item.
    const std::weak_ptr<Werkitem> dezeBoot = m_opstartNoodTaak;
    Werkitem::plan(this, wacht, [this, dezeBoot] {
        if (!zelfde(dezeBoot, m_opstartNoodTaak) || opstartAfronding.ongevolgd() || opgestart.ongevolgd())
            return;
        // Set before opgestart, so whoever reacts to that field finds the finishing time filled
        // in.
        opstartAfronding = m_nu();
        opgestart = true;
    });
}

void OpstartStaat::bootOpnieuw()
{
    if (m_opstartNoodTaak) {
        m_opstartNoodTaak->annuleer();
        // Lets the next bootAfronden plan a new watchdog, and keeps a finishing item still waiting
        // from ending the new boot.
        m_opstartNoodTaak.reset();
    }
    opstartAfronding = std::nullopt;
    opstartBegin = m_nu();
    opstartMelding = std::nullopt;
    opstartKnoppen = false;
    opgestart = false;
}
