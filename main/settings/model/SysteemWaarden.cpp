#include "settings/model/SysteemWaarden.h"

#include "core/JS.h"
#include "core/MotorKlant.h"
#include "core/MotorStaat.h"
#include "settings/model/MotorRegels.h"

#include <cmath>
#include <limits>

using namespace MotorRegels;

namespace {

QString tekstOf(const QJsonObject& o, const char* sleutel, const QString& anders)
{
    const QJsonValue v = o.value(QLatin1String(sleutel));
    return v.isString() ? v.toString() : anders;
}

bool boolOf(const QJsonObject& o, const char* sleutel, bool anders)
{
    return alsBoolStrikt(o.value(QLatin1String(sleutel))).value_or(anders);
}

} // namespace

std::optional<int> SysteemWaarden::heelGetal(const QJsonValue& waarde)
{
    if (!waarde.isDouble())
        return std::nullopt;
    const double d = std::trunc(waarde.toDouble());
    if (!std::isfinite(d) || d < double(std::numeric_limits<int>::min()) || d > double(std::numeric_limits<int>::max()))
        return std::nullopt;
    return int(d);
}

SysteemWaarden SysteemWaarden::lees(const QJsonObject& c, const std::optional<QJsonObject>& mlx, const QString& uiTaal)
{
    SysteemWaarden w;
    w.engine = huidigeEngine(c);
    w.whisperModel = tekstOf(c, "whisper_model", QStringLiteral("vol"));
    if (w.whisperModel != QLatin1String("vol") && w.whisperModel != QLatin1String("turbo"))
        w.whisperModel = QStringLiteral("vol");
    if (!c.contains(QLatin1String("language")))
        w.taal = QStringLiteral("nl");
    else
        w.taal = tekstOf(c, "language", QStringLiteral("auto"));
    if (w.engine == apple && w.taal == QLatin1String("auto"))
        w.taal = uiTaal == QLatin1String("nl") ? QStringLiteral("nl") : QStringLiteral("en");
    w.livePreview = boolOf(c, "live_preview", true);
    w.vertalen = boolOf(c, "translate_enabled", boolOf(c, "translate_to_english", false));
    w.gpuPerf = tekstOf(c, "gpu_perf", QStringLiteral("extra"));
    const std::optional<int> uitMlx = mlx ? heelGetal(mlx->value(QLatin1String("min_speech"))) : std::nullopt;
    w.eersteWoord = heelGetal(c.value(QLatin1String("min_speech_frames"))).value_or(uitMlx.value_or(6));
    w.leesModus = tekstOf(c, "read_mode", QStringLiteral("words"));
    w.gpuWarm = boolOf(c, "gpu_keepwarm", true);
    w.geavanceerdePoort = JS::alsBool(c.value(QLatin1String("advanced_gate")));
    return w;
}

namespace SysteemSchrijven {

void stuurWissel(const QString& sleutel, bool huidig)
{
    stuurConfiguratie({{sleutel, !huidig}});
}

void stuurKeuze(const QString& sleutel, const QString& waarde)
{
    stuurConfiguratie({{sleutel, waarde}});
}

bool kiesEngine(const MotorStaat& motor, const QString& id, bool laden)
{
    if (laden)
        return false;
    const std::optional<QJsonObject> status = motor.modelStatus.ongevolgd();
    if (status) {
        const std::optional<QJsonObject> e = engineInfo(status, id);
        if (klaarVan(e) == false || beschikbaarVan(e) == false)
            return false;
    }
    // A stray click on the engine in use would reload its model mid-show.
    const QJsonValue nu = motor.rawConfig.ongevolgd().value(QLatin1String("engine"));
    if (nu.isString() && nu.toString() == id)
        return false;
    stuurConfiguratie({{QStringLiteral("engine"), id}});
    return true;
}

bool kiesWhisperModel(const QString& huidig, const QString& id, bool laden)
{
    if (laden || id == huidig)
        return false;
    stuurConfiguratie({{QStringLiteral("whisper_model"), id}});
    return true;
}

void kiesSpraakTaal(const QString& id)
{
    stuurConfiguratie({{QStringLiteral("language"), id == QLatin1String("auto") ? QJsonValue() : QJsonValue(id)}});
}

int kiesEersteWoordSnelheid(MotorStaat& motor, const QString& id)
{
    bool ok = false;
    int n = id.toInt(&ok, 10);
    // toInt takes surrounding blanks; the id must be sign and digits only.
    if (!ok || id.trimmed() != id)
        n = 6;
    stuurConfiguratie({{QStringLiteral("min_speech_frames"), n}});
    QJsonObject mlx = motor.mlxInfo.ongevolgd().value_or(QJsonObject{});
    mlx.insert(QStringLiteral("min_speech"), n);
    motor.mlxInfo = mlx;
    return n;
}

void wisselVertalen(bool vlag)
{
    stuurConfiguratie({{QStringLiteral("translate_enabled"), !vlag},
                       {QStringLiteral("translate_target"), QStringLiteral("en")},
                       {QStringLiteral("translate_to_english"), !vlag}});
}

void vraagHerstart()
{
    motorPost(QStringLiteral("relaunch"), QJsonObject{});
}

} // namespace SysteemSchrijven
