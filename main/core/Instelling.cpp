/*
 * Turns the engine's JSON into typed setting values and back, and holds the settings that are
 * written to it. A reader gives nullopt for a value it does not accept, and Instelling::leesWaarde
 * then takes the setting's fallback. A write goes the other way: the value becomes one field
 * through its json function, or a whole body where the setting has its own body function.
 * Functions further down make a setting per channel or computer, two lists group settings by the
 * report they come back in, and the last function words a failed write for the screen.
 */
#include "core/Instelling.h"

#include "texts/Teksten.h"

#include <cmath>
#include <limits>

std::optional<bool> InstelWaarde<bool>::lees(const QJsonValue& v)
{
    if (v.isBool())
        return v.toBool();
    // Accepts just these two numbers: 1 reads as true, while 2 or 0.5 gives nullopt and so leads
    // to the fallback, not to true.
    if (v.isDouble() && (v.toDouble() == 0 || v.toDouble() == 1))
        return v.toDouble() == 1;
    return std::nullopt;
}

std::optional<int> InstelWaarde<int>::lees(const QJsonValue& v)
{
    if (!v.isDouble())
        return std::nullopt;
    // Drops the fraction before the range check, so 2147483647.9 becomes 2147483647 and still
    // fits, and -0.5 becomes 0.
    const double d = std::trunc(v.toDouble());
    // Must come before the cast: converting a double outside the range of int is undefined
    // behaviour. Both limits are exact as doubles, so the comparison does not round.
    if (!std::isfinite(d) || d < double(std::numeric_limits<int>::min()) || d > double(std::numeric_limits<int>::max()))
        return std::nullopt;
    return int(d);
}

std::optional<double> InstelWaarde<double>::lees(const QJsonValue& v)
{
    return v.isDouble() && std::isfinite(v.toDouble()) ? std::optional(v.toDouble()) : std::nullopt;
}

QJsonValue InstelWaarde<double>::json(const double& w)
{
    return w;
}

// The result holds a value for whatever comes in, undefined included, so leesWaarde does not reach
// the fallback for this type.
std::optional<QJsonValue> InstelWaarde<QJsonValue>::lees(const QJsonValue& v)
{
    return v;
}

QJsonValue InstelWaarde<QJsonValue>::json(const QJsonValue& w)
{
    return w;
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
    // A null is a choice here and a missing field is not: null reads as "auto", while undefined
    // fails the text reader and ends at the setting's fallback, "nl".
    if (v.isNull())
        return QStringLiteral("auto");
    return InstelWaarde<QString>::lees(v);
}

// The inverse of taalOfAuto. The two must stay a pair, because gemeld() reads a report and writes
// it back: null becomes "auto" and then null again.
QJsonValue autoAlsNull(const QString& w)
{
    return w == QLatin1String("auto") ? QJsonValue() : QJsonValue(w);
}

std::optional<QString> nietLeeg(const QJsonValue& v)
{
    const auto t = InstelWaarde<QString>::lees(v);
    // An empty text counts as no value, so opstartModus reads "" as "ask", the same as a missing
    // field.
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
    // Reading chat aloud goes along as true whatever the map holds, so an empty map sent this way
    // does not switch it off.
    return {{QStringLiteral("chat_tts_channels"), kanalen}, {QStringLiteral("tts_speak_chat"), true}};
}

// The body is the value itself.
QJsonObject heel(const QJsonObject& body)
{
    return body;
}

// A new session hears nothing read aloud and has no speakers yet.
QJsonObject sessieBegin()
{
    // Runs once, while sessieConfig is constructed, and is kept there as its standaard(). The
    // empty list and maps are sent as such, so these fields are present in the body and not left
    // out.
    return {{QStringLiteral("speakers"), QJsonArray{}},
            {QStringLiteral("tts_enabled"), false},
            {QStringLiteral("tts_speak_chat"), false},
            {QStringLiteral("tts_speak_transcripts"), false},
            {QStringLiteral("tts_channels"), QJsonObject{}},
            {QStringLiteral("chat_tts_channels"), QJsonObject{}}};
}

// The engine reports the alert output as its two fields; the control shows both.
QJsonValue meldUitvoerGemeld(const QJsonObject& bericht)
{
    const QJsonValue apparaat = bericht.value(QLatin1String("alert_output_device"));
    const QJsonValue kanalen = bericht.value(QLatin1String("alert_output_channels"));
    // A report that mentions neither field says nothing about the alert output, and undefined
    // tells the caller so. With one field present the other is filled in as null: a report with
    // just channels [1] gives a null device beside [1].
    if (apparaat.isUndefined() && kanalen.isUndefined())
        return QJsonValue::Undefined;
    return QJsonObject{{QStringLiteral("alert_output_device"), apparaat.isUndefined() ? QJsonValue::Null : apparaat},
                       {QStringLiteral("alert_output_channels"), kanalen.isUndefined() ? QJsonValue::Null : kanalen}};
}

QJsonObject showfileAudioLichaam(const QJsonObject& audio)
{
    // Copies the listed keys that the audio object has. A missing key stays out of the body and is
    // not sent as null, and any other key in the showfile is dropped.
    QJsonObject body;
    for (const char* sleutel :
         {"speakers", "vad_aggressiveness", "silence_threshold_ms", "min_speech_frames", "use_localagreement"})
        if (audio.contains(QLatin1String(sleutel)))
            body.insert(QLatin1String(sleutel), audio.value(QLatin1String(sleutel)));
    return body;
}

using T = InstelTonen;

} // namespace

// Each entry gives name, fallback, moment of showing and, where needed, a Vorm. Without a Vorm the
// write goes to "configure" with the name as its field, so this one sends {"engine": "parakeet"}
// for its fallback. Changing a name therefore also changes what is sent and read, unless a field
// or body of its own is given.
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
// Name and field differ: the path is "transcribe", but the value travels as {"on": true}.
const Instelling<bool> transcriptie{"transcribe", true, T::meteen, {.pad = "transcribe", .veld = "on"}};
// This setting and the next two share one path, and each sends just its own field. The field must
// be spelled out, since without it the name "lan/enabled" would be the field.
const Instelling<bool> lanAan{"lan/enabled", true, T::meteen, {.pad = "lan/settings", .veld = "enabled"}};
const Instelling<bool> lanDelen{"lan/share", true, T::meteen, {.pad = "lan/settings", .veld = "share"}};
const Instelling<QString> lanNaam{"lan/name", QString(), T::wacht, {.pad = "lan/settings", .veld = "name"}};
const Instelling<QJsonArray> trefwoorden{"keywords", QJsonArray(), T::meteen, {.pad = "keywords"}};

// No field called "alert_output" is sent or read by gemeld(): the body function and the report
// function both work with the two separate fields.
const Instelling<QJsonObject> meldUitvoer{"alert_output", QJsonObject(), T::meteen,
                                          {.lichaam = heel, .gemeld = meldUitvoerGemeld}};
const Instelling<QJsonObject> nieuweSessie{"session/new", QJsonObject(), T::wacht, {.pad = "session/new", .lichaam = heel}};
const Instelling<QJsonObject> sessieConfig{"session/config", sessieBegin(), T::wacht, {.lichaam = heel}};
const Instelling<QJsonObject> vergeetAlleComputers{"lan/forget_all", QJsonObject(), T::wacht,
                                                   {.pad = "lan/forget_all", .lichaam = heel}};
const Instelling<QJsonObject> showfileAudio{"showfile/audio", QJsonObject(), T::wacht, {.lichaam = showfileAudioLichaam}};

Instelling<double> drempel(const QString& kanaal)
{
    // The name keeps channels apart in the writer, while path and field are the same for all of
    // them, so the body has to name the channel. For channel "A" and -40 the name is "gate/A" and
    // the body {"channel": "A", "threshold_db": -40}. The lambda copies the channel because the
    // setting can outlive the argument.
    return {QStringLiteral("gate/") + kanaal, 0.0, T::meteen,
            {.pad = "gate", .veld = "threshold_db", .lichaam = [kanaal](const double& db) {
                 return QJsonObject{{QStringLiteral("channel"), kanaal}, {QStringLiteral("threshold_db"), db}};
             }}};
}

Instelling<QString> vergeetComputer(const QString& id)
{
    // The id is also the fallback, so standaard() yields the value to write. The body takes the id
    // from the written value, not from the name.
    return {QStringLiteral("lan/forget/") + id, id, T::wacht, {.pad = "lan/forget", .veld = "id", .lichaam = [](const QString& w) {
                return QJsonObject{{QStringLiteral("id"), w}, {QStringLiteral("kind"), QStringLiteral("peer")}};
            }}};
}

Instelling<QJsonValue> routering(const QString& id, const QString& richting)
{
    // Anything other than "send" counts as "recv". Both are string literals, which live as long as
    // the program, so the pointer may be kept in the Vorm and in the lambda after this function
    // returns.
    const char* veld = richting == QLatin1String("send") ? "send" : "recv";
    return {QStringLiteral("lan/routing/") + id + u'/' + QLatin1String(veld), QJsonValue(), T::wacht,
            {.pad = "lan/routing", .veld = veld, .lichaam = [id, veld](const QJsonValue& w) {
                 return QJsonObject{{QStringLiteral("id"), id}, {QLatin1String(veld), w}};
             }}};
}

Instelling<QString> langMetSpraak(const QString& spraak)
{
    // Takes name and fallback from lang, so a failure is listed under the same name as an ordinary
    // write of lang. Just the body differs, with the spoken language captured by value.
    return {lang.naam(), lang.standaard(), T::wacht, {.lichaam = [spraak](const QString& w) {
                return QJsonObject{{QStringLiteral("lang"), w}, {QStringLiteral("language"), spraak}};
            }}};
}

const QList<const InstelSleutel*>& inConfig()
{
    // Built on the first call and kept. The pointers stay valid because the settings are objects
    // at namespace scope. A setting that the configuration event reports must be added here as
    // well as defined above.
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
    // Covers geenAntwoord, but genomen would land here too, so a write that was taken has to be
    // passed as nullopt.
    default:
        return Teksten::tekst("settings.nietToegepastGeenAntwoord");
    }
}
