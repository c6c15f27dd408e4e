#include "onboarding/model/OpstartStaat.h"

#include "texts/Teksten.h"

#include <algorithm>

OpstartStaat::OpstartStaat(bool overstapAan, const OpstartOmgeving& omgeving, const SchermTijden& tijden,
                           const SchermNu& nu, QObject* ouder)
    : EigenModel(ouder)
    , opgestart(!overstapAan)
    , m_omgeving(omgeving)
    , m_tijden(tijden)
    , m_nu(nu)
    , m_opstartBegin(nu())
{
}

void OpstartStaat::wachtOpStroom()
{
    stopWachtOpStroom();
    m_stroomWacht = Werkitem::plan(this, m_tijden.stroomWacht, [this] {
        m_stroomWacht.reset();
        if (opgestart.ongevolgd() || m_omgeving.motorVerbonden())
            return;
        m_stilGemeld = true;
        opstartMelding = Teksten::tekst("opstart.motorZwijgt");
        m_opnieuwProberen = [this] {
            m_stilGemeld = false;
            opstartMelding = std::nullopt;
            opstartKnoppen = false;
            wachtOpStroom();
            if (m_verbindOpnieuw)
                m_verbindOpnieuw();
        };
        opstartKnoppen = true;
    });
}

void OpstartStaat::stopWachtOpStroom()
{
    if (m_stroomWacht) {
        m_stroomWacht->annuleer();
        m_stroomWacht.reset();
    }
}

void OpstartStaat::bootAfronden()
{
    if (m_omgeving.motorVerbonden()) {
        stopWachtOpStroom();
        if (std::exchange(m_stilGemeld, false)) {
            opstartMelding = std::nullopt;
            opstartKnoppen = false;
        }
    }
    if (opgestart.ongevolgd() || !m_omgeving.motorVerbonden())
        return;

    // Every delayed step carries the boot it belongs to: after an engine restart
    // a step of the old boot neither starts the new boot's exit nor ends it.
    const quint64 boot = m_bootNummer;
    const QString staat = m_omgeving.motorToestand();
    const bool klaar = staat == QLatin1String("ready") || staat == QLatin1String("ok")
        || staat == QLatin1String("error") || m_omgeving.configZonderKanalen();
    if (klaar && !opstartAfronding.ongevolgd()) {
        const std::chrono::milliseconds wacht(
            std::max<qint64>(0, m_tijden.bootMinimum.count() - m_opstartBegin.msecsTo(m_nu())));
        Werkitem::plan(this, wacht, [this, boot] { afrondingStarten(boot); });
    }

    // Armed once per boot, at the first call with the stream up, ready or not.
    if (!m_opstartNoodTaak)
        m_opstartNoodTaak = Werkitem::plan(this, m_tijden.bootWaakhond, [this, boot] { afrondingStarten(boot); });
}

void OpstartStaat::afrondingStarten(quint64 boot)
{
    if (boot != m_bootNummer || opstartAfronding.ongevolgd() || opgestart.ongevolgd())
        return;
    opstartAfronding = m_nu();
    Werkitem::plan(this, m_tijden.bootUitgang, [this, boot] {
        if (boot == m_bootNummer)
            opgestart = true;
    });
}

void OpstartStaat::bootOpnieuw()
{
    ++m_bootNummer;
    // The engine starts again: its supervisor says what goes wrong until it answers.
    stopWachtOpStroom();
    m_stilGemeld = false;
    if (m_opstartNoodTaak) {
        m_opstartNoodTaak->annuleer();
        m_opstartNoodTaak.reset();
    }
    opstartAfronding = std::nullopt;
    m_opstartBegin = m_nu();
    opstartMelding = std::nullopt;
    opstartKnoppen = false;
    // The offer belonged to the boot that ends here.
    m_opnieuwProberen = {};
    opgestart = false;
}
