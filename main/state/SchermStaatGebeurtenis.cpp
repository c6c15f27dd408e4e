// The engine's events: each one changes the screen state or goes to the handler that owns it.
#include "state/SchermStaat.h"

#include "core/MotorKlant.h"
#include "core/Strikt.h"

#include <QHash>
#include <QTimer>

namespace {

QLatin1String sleutel(const char* s)
{
    return QLatin1String(s);
}

void lanStaat(SchermStaat& s, const QJsonObject& e);

// Each part of the event is optional, and with the exception of epoch_reset a part that is absent
// leaves its state as it was. The order matters at the end: the configuration is stored and marked
// as received before the checks that read it.
void config(SchermStaat& s, const QJsonObject& e)
{
    if (Strikt::objecten(e, sleutel("channels")))
        s.zijbalk().neemKanalen(ZijbalkStaat::kanalenUitConfig(e.value(sleutel("channels")).toArray()));

    if (const auto ruw = Strikt::object(e, sleutel("rawConfig"))) {
        s.motor().configGemeld(*ruw);
        if (const auto taal = Strikt::tekst(*ruw, sleutel("lang")))
            s.volgMotorTaal(*taal);
        s.audio().configOntvangen();
    }

    if (auto woorden = MotorStaat::tekstenUit(e, "vocab"))
        s.motor().vocabGemeld(std::move(*woorden));

    if (const auto lan = Strikt::object(e, sleutel("lan")))
        lanStaat(s, *lan);

    // Compares an optional with false: a missing epoch_reset also differs from false and starts a
    // new epoch; only an explicit false keeps the current one.
    if (Strikt::vlag(e, sleutel("epoch_reset")) != false)
        s.transcript().nieuwEpoch();

    if (const auto herstart = Strikt::vlag(e, sleutel("restart_required")))
        s.motor().zetHerstartNodig(*herstart);

    s.motor().configIsOntvangen();
    // Must follow configIsOntvangen: with configOntvangen still false this call would only note
    // that it waits. With true it acts only if an earlier request was left waiting.
    s.gelijkSysteemStats(true);

    // Runs from the event loop after this handler returns, and not at all once the state is
    // destroyed, since &s is the timer's context.
    QTimer::singleShot(0, &s, [&s] { s.startModus().pasToe(); });
    s.opstart().bootAfronden();
}

// This computer's switches and name as the engine holds them are the truth for the writer.
void lanStaat(SchermStaat& s, const QJsonObject& e)
{
    s.lan().verwerkLanStaat(e);
    const auto ik = Strikt::object(e, sleutel("me"));
    if (!ik)
        return;
    for (const InstelSleutel* instelling : Instel::vanDezeComputer())
        s.motor().schrijver().gemeld(*instelling, *ik);
}

void transcribe(SchermStaat& s, const QJsonObject& e)
{
    // A missing on counts as on.
    const bool aan = Strikt::vlag(e, sleutel("on")).value_or(true);
    // Checked before transcriptieGemeld reports the new value, so the lines pause only on the
    // change from on to off; a repeated off does nothing to them.
    if (s.motor().transcriptieAan.ongevolgd() && !aan)
        s.transcript().pauzeerLiveRegels(true);
    s.motor().transcriptieGemeld(aan);
}

void transcript(SchermStaat& s, const QJsonObject& e)
{
    const QString type = e.value(sleutel("type")).toString();
    // A result or an upgrade moves the last offset before the line itself is handled; other types
    // leave it alone here, even when they have an off.
    if (type == QLatin1String("result") || type == QLatin1String("upgrade"))
        if (const auto off = Strikt::getal(e, sleutel("off")))
            s.transcript().zetLaatsteOff(off);
    s.transcript().verwerk(e);
}

void chat(SchermStaat& s, const QJsonObject& e)
{
    s.chat().ontvangChatBericht(e);
}

using Verwerker = void (*)(SchermStaat&, const QJsonObject&);

const QHash<QString, Verwerker>& verwerkers()
{
    // Built on the first call and shared from then on; the lambdas capture nothing, which lets
    // them convert to plain function pointers.
    static const QHash<QString, Verwerker> tabel{
        {QStringLiteral("config"), config},
        {QStringLiteral("lan_state"), lanStaat},
        {QStringLiteral("lan_perm"), [](SchermStaat& s, const QJsonObject& e) { s.lan().verwerkLanPerm(e); }},
        {QStringLiteral("lan_joined"), [](SchermStaat& s, const QJsonObject& e) { s.lan().verwerkLanJoined(e); }},
        {QStringLiteral("lan_invite"), [](SchermStaat& s, const QJsonObject& e) { s.lan().verwerkUitnodiging(e); }},
        {QStringLiteral("chat_typing"), [](SchermStaat& s, const QJsonObject& e) { s.lan().verwerkChatTyping(e); }},
        {QStringLiteral("transcribe"), transcribe},
        {QStringLiteral("engine"),
         [](SchermStaat& s, const QJsonObject& e) {
             if (s.motor().verwerkEngine(e))
                 s.transcript().pauzeerLiveRegels(false);
             s.opstart().bootAfronden();
         }},
        {QStringLiteral("perf"), [](SchermStaat& s, const QJsonObject& e) { s.motor().verwerkPerf(e); }},
        {QStringLiteral("interim"), transcript},
        {QStringLiteral("result"), transcript},
        {QStringLiteral("upgrade"), transcript},
        {QStringLiteral("speaking"), transcript},
        {QStringLiteral("clear_interim"), transcript},
        {QStringLiteral("chat"), chat},
        {QStringLiteral("vocab"), [](SchermStaat& s, const QJsonObject& e) { s.motor().verwerkVocab(e); }},
        {QStringLiteral("model_progress"),
         [](SchermStaat& s, const QJsonObject& e) {
             // The engine model takes the event first, because toontModelDownload reads that
             // model's fields to decide whether the download screen gets it as well.
             s.motor().verwerkModelVoortgang(e);
             if (s.toontModelDownload())
                 s.modelDownload().verwerkVoortgang(e);
         }},
        {QStringLiteral("mic"), [](SchermStaat& s, const QJsonObject& e) { s.motor().verwerkMic(e); }},
        {QStringLiteral("stats"), [](SchermStaat& s, const QJsonObject& e) { s.motor().verwerkStats(e); }},
    };
    return tabel;
}

} // namespace

bool SchermStaat::toontModelDownload() const
{
    return !m_motor.modelDownloadKlaar.ongevolgd() && m_motor.modelStatus.ongevolgd();
}

void SchermStaat::verwerkGebeurtenis(const QJsonObject& e)
{
    if (e.isEmpty())
        return;
    const auto type = Strikt::tekst(e, sleutel("type"));
    if (!type)
        return;
    // QHash::value gives a null pointer for an unknown type, so such an event is ignored.
    if (const Verwerker v = verwerkers().value(*type))
        v(*this, e);
}
