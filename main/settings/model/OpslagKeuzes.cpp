#include "settings/model/OpslagKeuzes.h"

#include "core/MotorKlant.h"
#include "core/MotorStaat.h"

bool opslagGelukt(int status, const std::optional<QByteArray>& body)
{
    return motorUitslag(status, body) == MotorUitslag::genomen;
}

OpslagKeuzes::OpslagKeuzes(MotorStaat& motor, OpslagOmgeving& omgeving, QObject* ouder)
    : EigenModel(ouder)
    , m_motor(motor)
    , m_omgeving(omgeving)
{
    (new Waarneming::Volger(this, [this] { volg(); }, Waarneming::Volger::Moment::direct))->voerUit();
}

QString OpslagKeuzes::opstartModus(const QJsonObject& rawConfig)
{
    const QJsonValue v = rawConfig.value(QLatin1String("startup_mode"));
    return v.isString() && !v.toString().isEmpty() ? v.toString() : QStringLiteral("ask");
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
    MotorStaat* motor = &m_motor;
    // Tied to the engine's state, not to the page: the answer still counts after the page went.
    JS::motorVraag(QStringLiteral("POST"), QStringLiteral("configure"), {},
                   QJsonObject{{QStringLiteral("startup_mode"), modus}}, motor,
                   [zelf, motor, modus, klaar](JS::Antwoord a) {
                       const bool gelukt = opslagGelukt(a.status, a.body);
                       if (gelukt)
                           motor->neemConfig({{QStringLiteral("startup_mode"), modus}});
                       if (zelf)
                           zelf->leesOpstartAntwoord(a);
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

void OpslagKeuzes::leesOpstartAntwoord(const JS::Antwoord& a)
{
    if (opslagGelukt(a.status, a.body)) {
        toonVink(&OpslagKeuzes::bewaard, m_bewaardTaak);
    } else {
        fout = a.status == 0 ? Fout::geenVerbinding : Fout::mislukt;
    }
    bezig = false;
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
    const bool zelfde = !nieuw.isEmpty() && nieuw == m_omgeving.showfilesMap();
    JS::motorVraag(QStringLiteral("POST"), QStringLiteral("configure"), {},
                   QJsonObject{{QStringLiteral("showfiles_dir"), nieuw}}, &m_motor,
                   [zelf, omgeving, zelfde](JS::Antwoord a) {
                       if (zelf)
                           return zelf->leesMapAntwoord(a, zelfde);
                       // The page went; the engine uses the folder all the same.
                       if (!opslagGelukt(a.status, a.body))
                           return;
                       if (!zelfde)
                           omgeving->mapGewijzigd();
                       omgeving->laadShowfiles({});
                   });
}

void OpslagKeuzes::leesMapAntwoord(const JS::Antwoord& a, bool zelfde)
{
    if (!opslagGelukt(a.status, a.body)) {
        mapFout = a.status == 0 ? Fout::geenVerbinding : Fout::mislukt;
        mapBezig = false;
        return;
    }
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
