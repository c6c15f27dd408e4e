#include "core/Instelling.h"

#include "texts/Teksten.h"

#include <cmath>
#include <limits>

std::optional<bool> InstelWaarde<bool>::lees(const QJsonValue& v)
{
    if (v.isBool())
        return v.toBool();
    if (v.isDouble() && (v.toDouble() == 0 || v.toDouble() == 1))
        return v.toDouble() == 1;
    return std::nullopt;
}

std::optional<int> InstelWaarde<int>::lees(const QJsonValue& v)
{
    if (!v.isDouble())
        return std::nullopt;
    const double d = std::trunc(v.toDouble());
    if (!std::isfinite(d) || d < double(std::numeric_limits<int>::min()) || d > double(std::numeric_limits<int>::max()))
        return std::nullopt;
    return int(d);
}

std::optional<QString> InstelWaarde<QString>::lees(const QJsonValue& v)
{
    return v.isString() ? std::optional(v.toString()) : std::nullopt;
}

std::optional<QJsonObject> InstelWaarde<QJsonObject>::lees(const QJsonValue& v)
{
    return v.isObject() ? std::optional(v.toObject()) : std::nullopt;
}

std::optional<QJsonArray> InstelWaarde<QJsonArray>::lees(const QJsonValue& v)
{
    return v.isArray() ? std::optional(v.toArray()) : std::nullopt;
}

namespace Instel {

namespace {

std::optional<QString> taalOfAuto(const QJsonValue& v)
{
    if (v.isNull())
        return QStringLiteral("auto");
    return InstelWaarde<QString>::lees(v);
}

QJsonValue autoAlsNull(const QString& w)
{
    return w == QLatin1String("auto") ? QJsonValue() : QJsonValue(w);
}

std::optional<QString> nietLeeg(const QJsonValue& v)
{
    const auto t = InstelWaarde<QString>::lees(v);
    return t && !t->isEmpty() ? t : std::nullopt;
}

QJsonObject vertaalLichaam(const bool& aan)
{
    // Always to English; older engines read the second name.
    return {{QStringLiteral("translate_enabled"), aan},
            {QStringLiteral("translate_target"), QStringLiteral("en")},
            {QStringLiteral("translate_to_english"), aan}};
}

QJsonObject chatTtsLichaam(const QJsonObject& kanalen)
{
    return {{QStringLiteral("chat_tts_channels"), kanalen}, {QStringLiteral("tts_speak_chat"), true}};
}

using T = InstelTonen;

} // namespace

const Instelling<QString> engine{"engine", QStringLiteral("parakeet"), T::wacht};
const Instelling<QString> whisperModel{"whisper_model", QStringLiteral("vol"), T::wacht};
const Instelling<QString> taal{"language", QStringLiteral("nl"), T::wacht, {.lezer = taalOfAuto, .json = autoAlsNull}};
const Instelling<QString> lang{"lang", QStringLiteral("nl"), T::wacht};
const Instelling<bool> livePreview{"live_preview", true, T::wacht};
const Instelling<bool> vertalen{"translate_enabled", false, T::wacht, {.lichaam = vertaalLichaam}};
const Instelling<QString> gpuPerf{"gpu_perf", QStringLiteral("extra"), T::wacht};
const Instelling<int> eersteWoord{"min_speech_frames", 6, T::meteen};
const Instelling<QString> leesModus{"read_mode", QStringLiteral("words"), T::wacht};
const Instelling<bool> gpuWarm{"gpu_keepwarm", true, T::wacht};
const Instelling<bool> geavanceerdePoort{"advanced_gate", false, T::wacht};
const Instelling<bool> systeemStats{"system_stats", false, T::meteen};
const Instelling<bool> voorlezen{"tts_enabled", false, T::meteen};
const Instelling<QString> opstartModus{"startup_mode", QStringLiteral("ask"), T::wacht, {.lezer = nietLeeg}};
const Instelling<QString> showfilesMap{"showfiles_dir", QString(), T::wacht};
const Instelling<QJsonArray> sprekers{"speakers", QJsonArray(), T::wacht};
const Instelling<QJsonObject> apparaten{"apparaten", QJsonObject(), T::meteen};
const Instelling<QJsonObject> chatTts{"chat_tts_channels", QJsonObject(), T::meteen, {.lichaam = chatTtsLichaam}};
const Instelling<QJsonArray> vocab{"vocab", QJsonArray(), T::meteen, {.pad = "vocab"}};
const Instelling<bool> transcriptie{"transcribe", true, T::meteen, {.pad = "transcribe", .veld = "on"}};
const Instelling<bool> lanAan{"lan/enabled", true, T::meteen, {.pad = "lan/settings", .veld = "enabled"}};
const Instelling<bool> lanDelen{"lan/share", true, T::meteen, {.pad = "lan/settings", .veld = "share"}};
const Instelling<QString> lanNaam{"lan/name", QString(), T::wacht, {.pad = "lan/settings", .veld = "name"}};
const Instelling<QJsonArray> trefwoorden{"keywords", QJsonArray(), T::meteen, {.pad = "keywords"}};

const QList<const InstelSleutel*>& inConfig()
{
    static const QList<const InstelSleutel*> lijst{
        &engine,    &whisperModel, &taal,    &lang,        &livePreview,  &vertalen,     &gpuPerf,
        &eersteWoord, &leesModus,  &gpuWarm, &geavanceerdePoort, &systeemStats, &voorlezen, &opstartModus,
        &showfilesMap, &sprekers, &apparaten, &chatTts};
    return lijst;
}

const QList<const InstelSleutel*>& vanDezeComputer()
{
    static const QList<const InstelSleutel*> lijst{&lanAan, &lanDelen, &lanNaam};
    return lijst;
}

} // namespace Instel

QString nietToegepast(std::optional<MotorUitslag> fout)
{
    if (!fout)
        return {};
    switch (*fout) {
    case MotorUitslag::geweigerd:
        return Teksten::tekst("settings.nietToegepastGeweigerd");
    case MotorUitslag::geenVerbinding:
        return Teksten::tekst("settings.nietToegepastGeenVerbinding");
    default:
        return Teksten::tekst("settings.nietToegepastGeenAntwoord");
    }
}
