#include "core/MotorStaat.h"

#include "core/JS.h"
#include "core/MotorKlant.h"
#include "core/Strikt.h"
#include "core/WebOpslag.h"
#include "texts/TaalStaat.h"

#include <QJsonArray>

#include <algorithm>

namespace {

QLatin1String sleutel(const char* s)
{
    return QLatin1String(s);
}

} // namespace

MotorStaat::MotorStaat(const SchermTijden& tijden, QObject* ouder)
    : EigenModel(ouder)
    , m_tijden(tijden)
{
}

std::optional<QStringList> MotorStaat::tekstenUit(const QJsonObject& e, const char* naam)
{
    const QJsonValue v = e.value(sleutel(naam));
    if (!v.isArray())
        return std::nullopt;
    QStringList uit;
    for (const QJsonValue& w : v.toArray())
        if (w.isString())
            uit.append(w.toString());
    return uit;
}

bool MotorStaat::verwerkEngine(const QJsonObject& e)
{
    const QString staat = Strikt::tekst(e, sleutel("state")).value_or(engineStaat.ongevolgd());
    const bool laadt = staat == QLatin1String("loading") && engineStaat.ongevolgd() != QLatin1String("loading");
    engineStaat = staat;
    engineReden = Strikt::tekst(e, sleutel("reason"));
    engineDetail = Strikt::tekst(e, sleutel("detail"));
    engineVrijGB = Strikt::getal(e, sleutel("free_gb"));
    return laadt;
}

void MotorStaat::verwerkPerf(const QJsonObject& e)
{
    // An empty state counts as none.
    const QString staat = Strikt::tekst(e, sleutel("state")).value_or(QString());
    const auto& huidig = perfStaat.ongevolgd();
    // A repeated state neither restarts nor cancels the warning.
    if (staat.isEmpty() ? !huidig : (huidig && *huidig == staat))
        return;
    perfStaat = staat.isEmpty() ? std::nullopt : std::optional<QString>(staat);
    if (m_gpuMeldingTaak) {
        m_gpuMeldingTaak->annuleer();
        m_gpuMeldingTaak.reset();
    }
    static const QStringList waarschuwend{QStringLiteral("gpu_backlog"), QStringLiteral("warn"),
                                          QStringLiteral("overload")};
    const bool melden = waarschuwend.contains(staat);
    gpuMelding = melden;
    if (melden)
        m_gpuMeldingTaak = Werkitem::plan(this, m_tijden.gpuMelding, [this] { gpuMelding = false; });
}

void MotorStaat::verwerkMic(const QJsonObject& e)
{
    if (const auto status = Strikt::tekst(e, sleutel("status")))
        micStatus = *status;
}

void MotorStaat::verwerkStats(const QJsonObject& e)
{
    Statistiek st;
    st.cpuApp = Strikt::getal(e, sleutel("cpu_app"));
    st.cpuSys = Strikt::getal(e, sleutel("cpu_sys"));
    st.ramMB = Strikt::getal(e, sleutel("ram_mb"));
    st.gpuMB = Strikt::getal(e, sleutel("gpu_mb"));
    st.accuPct = Strikt::getal(e, sleutel("bat_pct"));
    st.accuMin = Strikt::getal(e, sleutel("bat_mins"));
    st.ramTotaalMB = Strikt::getal(e, sleutel("ram_total_mb"));
    st.geheugenGebruiktMB = Strikt::getal(e, sleutel("mem_used_mb"));
    statistiek = st;
}

void MotorStaat::verwerkModelVoortgang(const QJsonObject& e)
{
    const QString naam = Strikt::tekst(e, sleutel("engine")).value_or(QString()) + QLatin1Char('|')
        + Strikt::tekst(e, sleutel("variant")).value_or(QString());
    modelVoortgang.wijzig([&](QMap<QString, QJsonObject>& m) { m.insert(naam, e); });
    m_laatsteModelVoortgang = e;
    modelVoortgangTeller.wijzig([](qint64& n) { ++n; });
    if (Strikt::vlag(e, sleutel("done")) == true)
        haalModelStatus();
}

void MotorStaat::vergeetModelVoortgang(const QString& sleutel)
{
    modelVoortgang.wijzig([&](QMap<QString, QJsonObject>& m) { m.remove(sleutel); });
}

void MotorStaat::neemConfig(const QJsonObject& delen)
{
    rawConfig.wijzig([&](QJsonObject& huidig) {
        for (auto it = delen.begin(); it != delen.end(); ++it)
            huidig.insert(it.key(), it.value());
    });
}

void MotorStaat::downloadsAfgebroken()
{
    const auto loopt = [](const QJsonObject& e) {
        const QJsonValue fout = e.value(QLatin1String("error"));
        return e.value(sleutel("done")) != QJsonValue(true) && (fout.isUndefined() || fout.isNull());
    };
    const QMap<QString, QJsonObject>& alle = modelVoortgang.ongevolgd();
    if (std::none_of(alle.cbegin(), alle.cend(), loopt))
        return;
    modelVoortgang.wijzig([&](QMap<QString, QJsonObject>& m) {
        for (QJsonObject& e : m)
            if (loopt(e))
                e.insert(QStringLiteral("error"), QStringLiteral("the connection to the engine dropped"));
    });
}

void MotorStaat::verwerkVocab(const QJsonObject& e)
{
    // Absent keeps the list: an empty one would be sent back whole with the next added word.
    if (auto woorden = tekstenUit(e, "list"))
        vocab = std::move(*woorden);
}

void MotorStaat::verversModelStatus()
{
    haalMotorObject(QStringLiteral("mlx"), this, [this](std::optional<QJsonObject> o) {
        if (o)
            mlxInfo = std::move(*o);
    });
    haalModelStatus();
}

void MotorStaat::haalModelStatus()
{
    haalMotorObject(QStringLiteral("models/status"), this, [this](std::optional<QJsonObject> o) {
        if (o)
            modelStatus = std::move(*o);
    });
}

QString MotorStaat::taal() const
{
    return TaalStaat::motorTaal(TaalStaat::gedeeld().ui());
}

void MotorStaat::schrijfConfig(const QJsonObject& delen, std::function<void(MotorUitslag)> klaar)
{
    QHash<QString, quint64> nummers;
    const QJsonObject nu = rawConfig.ongevolgd();
    for (auto it = delen.begin(); it != delen.end(); ++it) {
        ConfigStand& s = m_config[it.key()];
        // With nothing on its way, the copy holds what the engine holds.
        if (s.lopend == 0)
            s.basis = nu.value(it.key());
        ++s.lopend;
        nummers.insert(it.key(), ++s.nummer);
    }
    rawConfig.wijzig([&](QJsonObject& c) {
        for (auto it = delen.begin(); it != delen.end(); ++it)
            c.insert(it.key(), it.value());
    });
    motorSchrijf(QStringLiteral("configure"), delen, this,
                 [this, delen, nummers, klaar = std::move(klaar)](MotorUitslag uitslag) {
                     // An absent key goes back as Undefined, which a QJsonObject cannot hold.
                     QList<std::pair<QString, QJsonValue>> terug;
                     for (auto it = nummers.cbegin(); it != nummers.cend(); ++it) {
                         ConfigStand& s = m_config[it.key()];
                         --s.lopend;
                         if (uitslag == MotorUitslag::genomen && *it > s.genomen) {
                             s.genomen = *it;
                             s.basis = delen.value(it.key());
                         }
                         if (uitslag != MotorUitslag::genomen && *it == s.nummer)
                             terug.append({it.key(), s.basis});
                     }
                     if (!terug.isEmpty())
                         rawConfig.wijzig([&](QJsonObject& c) {
                             for (const auto& [sleutel, waarde] : terug)
                                 c.insert(sleutel, waarde); // Undefined takes the key out
                         });
                     if (klaar)
                         klaar(uitslag);
                 });
}

void MotorStaat::vraagOpnieuw(const QString& pad, const QJsonObject& body, Waarneming::Veld<bool>& bezig,
                              Waarneming::Veld<bool>& geweigerd, std::shared_ptr<Werkitem>& taak,
                              std::chrono::milliseconds duur)
{
    if (bezig.ongevolgd())
        return;
    bezig = true;
    geweigerd = false;
    taak = Werkitem::plan(this, duur, [&bezig] { bezig = false; });
    const std::weak_ptr<Werkitem> venster = taak;
    // Nothing else waits for the engine: what it reports next tells how it went.
    motorSchrijf(pad, body, this, [&bezig, &geweigerd, &taak, venster](MotorUitslag uitslag) {
        if (uitslag == MotorUitslag::genomen || venster.lock() != taak || !taak->isGepland())
            return;
        taak->annuleer();
        bezig = false;
        // The button is back at rest: the screen says why.
        geweigerd = true;
    });
}

void MotorStaat::herlaad()
{
    vraagOpnieuw(QStringLiteral("configure"), {{QStringLiteral("restart_engine"), true}}, m_herlaadBezig.schrijfbaar(),
                 m_herlaadGeweigerd.schrijfbaar(), m_herlaadTaak, herlaadDuur);
}

void MotorStaat::herstart()
{
    vraagOpnieuw(QStringLiteral("relaunch"), {}, m_herstartBezig.schrijfbaar(), m_herstartGeweigerd.schrijfbaar(),
                 m_herstartTaak, herstartDuur);
}

void MotorStaat::herstel(const QMap<QString, QString>& opslag)
{
    const auto woorden = WebOpslag::ontleed(opslag, QStringLiteral("qn_vocab"));
    vocab = (woorden ? Strikt::teksten(*woorden) : std::nullopt).value_or(QStringList{});
}

void MotorStaat::zetTranscriptie(bool aan)
{
    // With nothing on its way, the switch shows what the engine holds.
    if (!m_transcribeBezig)
        m_transcribeMotor = transcriptieAan.ongevolgd();
    transcriptieAan = aan;
    if (m_transcribeBezig)
        m_transcribeWacht.append(aan);
    else
        stuurTranscribe(aan);
}

void MotorStaat::stuurTranscribe(bool aan)
{
    m_transcribeBezig = true;
    const auto zet = [this](const QJsonValue& terug) {
        // A click still waiting to go decides what shows.
        if (m_transcribeWacht.isEmpty())
            transcriptieAan = terug.toBool();
    };
    m_schrijver.schrijf(transcribeInstelling(), QStringLiteral("transcribe"), {{QStringLiteral("on"), aan}},
                        InstelSchrijver::Terug{m_transcribeMotor, aan, zet}, [this, aan](MotorUitslag uitslag) {
                            if (uitslag == MotorUitslag::genomen)
                                m_transcribeMotor = aan;
                            m_transcribeBezig = false;
                            if (!m_transcribeWacht.isEmpty())
                                stuurTranscribe(m_transcribeWacht.takeFirst());
                        });
}
