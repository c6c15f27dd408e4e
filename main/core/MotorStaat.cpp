#include "core/MotorStaat.h"

#include "core/MotorKlant.h"
#include "core/Strikt.h"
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
    : Model(ouder)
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
