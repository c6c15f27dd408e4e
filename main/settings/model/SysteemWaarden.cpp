/*
 * Reads the engine's configuration into the values the system page shows, and sends the page's
 * choices back as settings. Reading fills each gap with a fallback, so absent or malformed keys
 * still give a row something to show. Writing first drops choices that would change nothing or
 * cannot run, then hands the rest to MotorBediening.
 */
#include "settings/model/SysteemWaarden.h"

#include "core/JS.h"
#include "core/MotorBediening.h"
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

// The fallback also applies when the key is present but holds no strict Boolean, such as 2 or a
// text.
bool boolOf(const QJsonObject& o, const char* sleutel, bool anders)
{
    return alsBoolStrikt(o.value(QLatin1String(sleutel))).value_or(anders);
}

} // namespace

std::optional<int> SysteemWaarden::heelGetal(const QJsonValue& waarde)
{
    return InstelWaarde<int>::lees(waarde);
}

SysteemWaarden SysteemWaarden::lees(const QJsonObject& c, const std::optional<QJsonObject>& mlx, const QString& uiTaal)
{
    SysteemWaarden w;
    w.engine = huidigeEngine(c);
    w.whisperModel = tekstOf(c, "whisper_model", QStringLiteral("vol"));
    if (w.whisperModel != QLatin1String("vol") && w.whisperModel != QLatin1String("turbo"))
        w.whisperModel = QStringLiteral("vol");
    // A missing key means Dutch, while a key that is present but holds no text means "auto".
    if (!c.contains(QLatin1String("language")))
        w.taal = QStringLiteral("nl");
    else
        w.taal = tekstOf(c, "language", QStringLiteral("auto"));
    // Needs w.engine and w.taal already filled; it changes only what is shown, not the
    // configuration.
    if (w.engine == apple && w.taal == QLatin1String("auto"))
        w.taal = uiTaal == QLatin1String("nl") ? QStringLiteral("nl") : QStringLiteral("en");
    w.livePreview = Instel::livePreview.lees(c);
    // The older-style key counts only when translate_enabled gives no Boolean: false there beats
    // true in translate_to_english.
    w.vertalen = boolOf(c, "translate_enabled", boolOf(c, "translate_to_english", false));
    w.gpuPerf = Instel::gpuPerf.lees(c);
    const std::optional<int> uitMlx = mlx ? heelGetal(mlx->value(QLatin1String("min_speech"))) : std::nullopt;
    // The configuration goes first, then the mlx answer, then 6: with 8 and 4 the row shows 8,
    // without the 8 it shows 4.
    w.eersteWoord = heelGetal(c.value(QLatin1String("min_speech_frames"))).value_or(uitMlx.value_or(6));
    w.leesModus = Instel::leesModus.lees(c);
    w.gpuWarm = Instel::gpuWarm.lees(c);
    w.geavanceerdePoort = JS::alsBool(c.value(QLatin1String("advanced_gate")));
    return w;
}

namespace SysteemSchrijven {

void stuurWissel(MotorBediening motor, const Instelling<bool>& instelling, bool huidig)
{
    motor.schrijf(instelling, !huidig);
}

bool kiesEngine(MotorBediening motor, const QString& id, bool laden)
{
    if (laden)
        return false;
    const std::optional<QJsonObject> status = motor.staat().modelStatus.ongevolgd();
    if (status) {
        const std::optional<QJsonObject> e = engineInfo(status, id);
        // An unknown value is not equal to false, so only an explicit false blocks the choice.
        if (klaarVan(e) == false || beschikbaarVan(e) == false)
            return false;
    }
    // A stray click on the engine in use would reload its model mid-show.
    const QJsonValue nu = motor.staat().rawConfig.ongevolgd().value(Instel::engine.veld());
    // Compares with the raw text, not with huidigeEngine: when no engine is configured, choosing
    // Parakeet is still sent although it already shows as the one in effect.
    if (nu.isString() && nu.toString() == id)
        return false;
    motor.schrijf(Instel::engine, id);
    return true;
}

bool kiesWhisperModel(MotorBediening motor, const QString& huidig, const QString& id, bool laden)
{
    if (laden || id == huidig)
        return false;
    motor.schrijf(Instel::whisperModel, id);
    return true;
}

void kiesSpraakTaal(MotorBediening motor, const QString& id)
{
    motor.schrijf(Instel::taal, id);
}

int kiesEersteWoordSnelheid(MotorBediening motor, const QString& id)
{
    bool ok = false;
    // "8" gives 8, while " 8" and "8.5" give the default. No range is checked here.
    int n = id.toInt(&ok, 10);
    // toInt takes surrounding blanks; the id must be sign and digits only.
    if (!ok || id.trimmed() != id)
        n = Instel::eersteWoord.standaard();
    motor.schrijfEersteWoord(n);
    return n;
}

void wisselVertalen(MotorBediening motor, bool vlag)
{
    motor.schrijf(Instel::vertalen, !vlag);
}

void vraagHerstart(MotorBediening motor)
{
    motor.herstart();
}

} // namespace SysteemSchrijven
