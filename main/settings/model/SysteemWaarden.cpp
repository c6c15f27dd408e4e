#include "settings/model/SysteemWaarden.h"

#include "core/JS.h"
#include "core/MotorKlant.h"
#include "core/MotorStaat.h"
#include "core/InstelSchrijver.h"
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

template <>
QString SysteemInstelling<QString>::lees(const QJsonObject& config) const
{
    return tekstOf(config, sleutel, standaard);
}

template <>
bool SysteemInstelling<bool>::lees(const QJsonObject& config) const
{
    return boolOf(config, sleutel, standaard);
}

template <class T>
void SysteemInstelling<T>::schrijf(InstelSchrijver& schrijver, const T& waarde) const
{
    // The row follows the engine's configuration, so there is nothing to put back.
    schrijver.schrijf(naam(), QStringLiteral("configure"), {{naam(), waarde}});
}

template struct SysteemInstelling<QString>;
template struct SysteemInstelling<bool>;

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
    w.livePreview = SysteemInstellingen::livePreview.lees(c);
    w.vertalen = boolOf(c, "translate_enabled", boolOf(c, "translate_to_english", false));
    w.gpuPerf = SysteemInstellingen::gpuPerf.lees(c);
    const std::optional<int> uitMlx = mlx ? heelGetal(mlx->value(QLatin1String("min_speech"))) : std::nullopt;
    w.eersteWoord = heelGetal(c.value(QLatin1String("min_speech_frames"))).value_or(uitMlx.value_or(6));
    w.leesModus = SysteemInstellingen::leesModus.lees(c);
    w.gpuWarm = SysteemInstellingen::gpuWarm.lees(c);
    w.geavanceerdePoort = JS::alsBool(c.value(QLatin1String("advanced_gate")));
    return w;
}

namespace SysteemSchrijven {

namespace {

// The row follows the engine's configuration, so there is nothing to put back.
void configureer(InstelSchrijver& schrijver, const QString& sleutel, const QJsonObject& body)
{
    schrijver.schrijf(sleutel, QStringLiteral("configure"), body);
}

} // namespace

void stuurWissel(InstelSchrijver& schrijver, const QString& sleutel, bool huidig)
{
    configureer(schrijver, sleutel, {{sleutel, !huidig}});
}

bool kiesEngine(MotorStaat& motor, const QString& id, bool laden)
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
    configureer(motor.schrijver(), QStringLiteral("engine"), {{QStringLiteral("engine"), id}});
    return true;
}

bool kiesWhisperModel(InstelSchrijver& schrijver, const QString& huidig, const QString& id, bool laden)
{
    if (laden || id == huidig)
        return false;
    configureer(schrijver, QStringLiteral("whisper_model"), {{QStringLiteral("whisper_model"), id}});
    return true;
}

void kiesSpraakTaal(InstelSchrijver& schrijver, const QString& id)
{
    configureer(schrijver, QStringLiteral("language"),
                {{QStringLiteral("language"), id == QLatin1String("auto") ? QJsonValue() : QJsonValue(id)}});
}

int kiesEersteWoordSnelheid(InstelSchrijver& schrijver, MotorStaat& motor, const QString& id)
{
    bool ok = false;
    int n = id.toInt(&ok, 10);
    // toInt takes surrounding blanks; the id must be sign and digits only.
    if (!ok || id.trimmed() != id)
        n = 6;
    const auto zetMlx = [&motor](const QJsonValue& waarde) {
        QJsonObject mlx = motor.mlxInfo.ongevolgd().value_or(QJsonObject{});
        if (waarde.isUndefined())
            mlx.remove(QStringLiteral("min_speech"));
        else
            mlx.insert(QStringLiteral("min_speech"), waarde);
        motor.zetMlxInfo(mlx);
    };
    const std::optional<QJsonObject>& mlx = motor.mlxInfo.ongevolgd();
    const QJsonValue voor = mlx ? mlx->value(QLatin1String("min_speech")) : QJsonValue(QJsonValue::Undefined);
    zetMlx(n);
    schrijver.schrijf(QStringLiteral("min_speech_frames"), QStringLiteral("configure"),
                      {{QStringLiteral("min_speech_frames"), n}}, InstelSchrijver::Terug{voor, n, zetMlx});
    return n;
}

void wisselVertalen(InstelSchrijver& schrijver, bool vlag)
{
    configureer(schrijver, QStringLiteral("translate_enabled"),
                {{QStringLiteral("translate_enabled"), !vlag},
                 {QStringLiteral("translate_target"), QStringLiteral("en")},
                 {QStringLiteral("translate_to_english"), !vlag}});
}

void vraagHerstart(MotorStaat& motor)
{
    motor.herstart();
}

} // namespace SysteemSchrijven
