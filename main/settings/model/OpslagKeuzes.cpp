#include "settings/model/OpslagKeuzes.h"

#include "core/MotorStaat.h"

#include <QPointer>

namespace {

OpslagKeuzes::Fout foutVan(MotorUitslag uitslag)
{
    switch (uitslag) {
    case MotorUitslag::genomen:
        return OpslagKeuzes::Fout::geen;
    case MotorUitslag::geenVerbinding:
        return OpslagKeuzes::Fout::geenVerbinding;
    case MotorUitslag::geenAntwoord:
        return OpslagKeuzes::Fout::geenAntwoord;
    case MotorUitslag::geweigerd:
        break;
    }
    return OpslagKeuzes::Fout::mislukt;
}

} // namespace

OpslagKeuzes::OpslagKeuzes(MotorBediening motor, OpslagOmgeving& omgeving, QObject* ouder)
    : EigenModel(ouder)
    , m_motor(motor.staat())
    , m_bediening(motor)
    , m_omgeving(omgeving)
{
    // A failure said on an earlier visit of the page stays until its row is written again.
    if (const auto f = m_motor.fout(Instel::opstartModus))
        fout = foutVan(*f);
    if (const auto f = m_motor.fout(Instel::showfilesMap))
        mapFout = foutVan(*f);
    (new Waarneming::Volger(this, [this] { volg(); }, Waarneming::Volger::Moment::direct))->voerUit();
    connect(&m_motor.schrijver(), &InstelSchrijver::afgerond, this,
            [this](const QString& instelling, quint64, MotorUitslag uitslag) {
                if (uitslag == MotorUitslag::genomen)
                    laatGenomen(instelling);
            });
}

QString OpslagKeuzes::opstartModus(const QJsonObject& rawConfig)
{
    return Instel::opstartModus.lees(rawConfig);
}

QString OpslagKeuzes::geconfigureerd() const
{
    return opstartModus(m_motor.rawConfig());
}

QString OpslagKeuzes::effectief() const
{
    return opstart().value_or(geconfigureerd());
}

bool OpslagKeuzes::onbewaard() const
{
    return effectief() != geconfigureerd();
}

QString OpslagKeuzes::mapOnbewerkt() const
{
    if (pad())
        return *pad();
    return m_omgeving.showfilesMap();
}

QString OpslagKeuzes::getoondeMap() const
{
    // Line breaks go too, not only spaces.
    return mapOnbewerkt().trimmed();
}

// A new mode from the engine, or a folder it now uses, replaces what was chosen here.
void OpslagKeuzes::volg()
{
    const QString modus = geconfigureerd();
    const QString map = m_omgeving.showfilesMap();
    Waarneming::ZonderVolgen stil;
    if (m_gezienModus && *m_gezienModus != modus)
        opstart = std::nullopt;
    if (m_gezienMap && *m_gezienMap != map)
        pad = std::nullopt;
    m_gezienModus = modus;
    m_gezienMap = map;
}

void OpslagKeuzes::bewaarOpstart(std::function<void(bool)> klaar)
{
    bezig = true;
    fout = Fout::geen;
    const QString modus = effectief();
    QPointer<OpslagKeuzes> zelf(this);
    const MotorStaat* motor = &m_motor;
    // Held by the engine's writer, not the page: the answer still counts after the page went.
    m_bediening.schrijfEnHoud(Instel::opstartModus, modus, [zelf, motor, klaar](MotorUitslag uitslag) {
        const bool gelukt = uitslag == MotorUitslag::genomen;
        // A newer mode on its way decides what the page says.
        if (zelf && !motor->schrijver().bezig(Instel::opstartModus))
            zelf->leesOpstartUitslag(uitslag);
        if (klaar)
            klaar(gelukt);
    });
}

void OpslagKeuzes::toonVink(Veld<bool> OpslagKeuzes::*vink, std::shared_ptr<Werkitem>& taak)
{
    if (taak)
        taak->annuleer();
    this->*vink = true;
    QPointer<OpslagKeuzes> zelf(this);
    taak = Werkitem::plan(zelf, vinkDuur, [zelf, vink] {
        if (zelf)
            zelf->*vink = false;
    });
}

void OpslagKeuzes::leesOpstartUitslag(MotorUitslag uitslag)
{
    fout = foutVan(uitslag);
    if (uitslag == MotorUitslag::genomen)
        toonVink(&OpslagKeuzes::bewaard, m_bewaardTaak);
    bezig = false;
}

void OpslagKeuzes::laatGenomen(const QString& instelling)
{
    // Only a failure shown as no answer can turn out taken; a tick shown already stays.
    if (instelling == Instel::opstartModus.naam() && fout.ongevolgd() == Fout::geenAntwoord)
        leesOpstartUitslag(MotorUitslag::genomen);
    else if (instelling == Instel::showfilesMap.naam() && mapFout.ongevolgd() == Fout::geenAntwoord)
        leesMapUitslag(MotorUitslag::genomen, m_mapZelfde);
}

void OpslagKeuzes::zetStandaardMap()
{
    pad = QString();
    zetMap(QString());
}

void OpslagKeuzes::zetMap(const QString& nieuw)
{
    mapBezig = true;
    mapFout = Fout::geen;
    QPointer<OpslagKeuzes> zelf(this);
    OpslagOmgeving* omgeving = &m_omgeving;
    const MotorStaat* motor = &m_motor;
    const bool zelfde = !nieuw.isEmpty() && nieuw == m_omgeving.showfilesMap();
    m_mapZelfde = zelfde;
    // The page went; the engine uses the folder all the same.
    const auto genomenZonderPagina = [omgeving, zelfde] {
        if (!zelfde)
            omgeving->mapGewijzigd();
        omgeving->laadShowfiles({});
    };
    const quint64 nummer =
        m_bediening.schrijf(Instel::showfilesMap, nieuw, [zelf, motor, zelfde, genomenZonderPagina](MotorUitslag uitslag) {
            if (zelf) {
                if (!motor->schrijver().bezig(Instel::showfilesMap))
                    zelf->leesMapUitslag(uitslag, zelfde);
                return;
            }
            if (uitslag == MotorUitslag::genomen)
                genomenZonderPagina();
        });
    // Left unanswered, it may turn out taken once the page has gone: the
    // showfiles are then listed from the new folder all the same.
    auto laat = std::make_shared<QMetaObject::Connection>();
    *laat = connect(&m_motor.schrijver(), &InstelSchrijver::afgerond, &m_motor,
                    [zelf, nummer, laat, genomenZonderPagina, onbeantwoord = false](
                        const QString& instelling, quint64 n, MotorUitslag uitslag) mutable {
                        if (instelling != Instel::showfilesMap.naam())
                            return;
                        if (n == nummer && uitslag == MotorUitslag::geenAntwoord) {
                            onbeantwoord = true;
                            return;
                        }
                        QObject::disconnect(*laat);
                        if (n == nummer && uitslag == MotorUitslag::genomen && onbeantwoord && !zelf)
                            genomenZonderPagina();
                    });
}

void OpslagKeuzes::leesMapUitslag(MotorUitslag uitslag, bool zelfde)
{
    if (uitslag != MotorUitslag::genomen) {
        mapFout = foutVan(uitslag);
        mapBezig = false;
        return;
    }
    mapFout = Fout::geen;
    // At once, before the listing: a quick save in between would write into the new folder.
    if (!zelfde)
        m_omgeving.mapGewijzigd();
    toonVink(&OpslagKeuzes::mapIngesteld, m_mapTaak);
    QPointer<OpslagKeuzes> zelf(this);
    m_omgeving.laadShowfiles([zelf] {
        if (zelf)
            zelf->mapBezig = false;
    });
}
