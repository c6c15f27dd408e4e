// The engine's events: each one changes the screen state or goes to the handler that owns it.
#include "state/SchermStaat.h"

#include "state/MotorKlant.h"
#include "state/Strikt.h"
#include "texts/TaalStaat.h"

#include <QHash>
#include <QTimer>

namespace {

QLatin1String sleutel(const char* s)
{
    return QLatin1String(s);
}

// The texts of an array, other elements left out; none when it is no array.
// Strict reading would void the whole list for one stray element, and an empty
// list here wipes the operator's vocabulary.
std::optional<QStringList> tekstenUit(const QJsonObject& e, const char* naam)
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

void config(SchermStaat& s, const QJsonObject& e)
{
    if (Strikt::objecten(e, sleutel("channels")))
        s.zijbalk().kanalen = SchermStaat::kanalenUitConfig(e.value(sleutel("channels")).toArray());

    if (const auto ruw = Strikt::object(e, sleutel("rawConfig"))) {
        s.motor().rawConfig.wijzig([&](QJsonObject& huidig) {
            for (auto it = ruw->begin(); it != ruw->end(); ++it)
                huidig.insert(it.key(), it.value());
        });
        if (const auto taal = Strikt::tekst(*ruw, sleutel("lang"))) {
            s.motor().taal = *taal;
            TaalStaat::gedeeld().volgMotorTaal(*taal);
        }
    }

    if (auto woorden = tekstenUit(e, "vocab"))
        s.motor().vocab = std::move(*woorden);

    if (const auto lan = Strikt::object(e, sleutel("lan")))
        s.verwerkLanStaat(*lan);

    if (Strikt::vlag(e, sleutel("epoch_reset")) != false)
        s.transcript().nieuwEpoch();

    if (const auto herstart = Strikt::vlag(e, sleutel("restart_required")))
        s.motor().herstartNodig = *herstart;

    s.motor().configOntvangen = true;

    QTimer::singleShot(0, &s, [&s] { s.pasOpstartModusToe(); });
    s.bootAfronden();
}

void chatTyping(SchermStaat& s, const QJsonObject& e)
{
    const QString van = Strikt::tekst(e, sleutel("from_id")).value_or(QString());
    if (van.isEmpty())
        return;
    if (Strikt::tekst(s.lan().lanIk.ongevolgd(), sleutel("id")) == van)
        return;
    if (Strikt::vlag(e, sleutel("active")) == true) {
        const QDateTime nu = s.nu();
        s.lan().chatTypers.wijzig([&](QMap<QString, QDateTime>& m) { m.insert(van, nu); });
    } else if (s.lan().chatTypers.ongevolgd().contains(van)) {
        s.lan().chatTypers.wijzig([&](QMap<QString, QDateTime>& m) { m.remove(van); });
    }
}

void transcribe(SchermStaat& s, const QJsonObject& e)
{
    const bool aan = Strikt::vlag(e, sleutel("on")).value_or(true);
    if (s.motor().transcriptieAan.ongevolgd() && !aan)
        s.transcript().pauzeerLiveRegels(true);
    s.motor().transcriptieAan = aan;
}

void engine(SchermStaat& s, const QJsonObject& e)
{
    const QString staat = Strikt::tekst(e, sleutel("state")).value_or(s.motor().engineStaat.ongevolgd());
    if (staat == QLatin1String("loading") && s.motor().engineStaat.ongevolgd() != QLatin1String("loading"))
        s.transcript().pauzeerLiveRegels(false);
    s.motor().engineStaat = staat;
    s.bootAfronden();
    s.motor().engineReden = Strikt::tekst(e, sleutel("reason"));
    s.motor().engineDetail = Strikt::tekst(e, sleutel("detail"));
    s.motor().engineVrijGB = Strikt::getal(e, sleutel("free_gb"));
}

void perf(SchermStaat& s, const QJsonObject& e)
{
    // An empty state counts as none.
    const QString staat = Strikt::tekst(e, sleutel("state")).value_or(QString());
    const auto& huidig = s.motor().perfStaat.ongevolgd();
    // A repeated state neither restarts nor cancels the warning.
    if (staat.isEmpty() ? !huidig : (huidig && *huidig == staat))
        return;
    s.motor().perfStaat = staat.isEmpty() ? std::nullopt : std::optional<QString>(staat);
    if (s.motor().gpuMeldingTaak) {
        s.motor().gpuMeldingTaak->annuleer();
        s.motor().gpuMeldingTaak.reset();
    }
    static const QStringList waarschuwend{QStringLiteral("gpu_backlog"), QStringLiteral("warn"),
                                          QStringLiteral("overload")};
    const bool melden = waarschuwend.contains(staat);
    s.motor().gpuMelding = melden;
    if (melden)
        s.motor().gpuMeldingTaak = Werkitem::plan(&s, s.tijden.gpuMelding, [&s] { s.motor().gpuMelding = false; });
}

void transcript(SchermStaat& s, const QJsonObject& e)
{
    const QString type = e.value(sleutel("type")).toString();
    if (type == QLatin1String("result") || type == QLatin1String("upgrade"))
        if (const auto off = Strikt::getal(e, sleutel("off")))
            s.transcript().zetLaatsteOff(off);
    s.transcript().verwerk(e);
}

void chat(SchermStaat& s, const QJsonObject& e)
{
    s.transcript().ontvangChatBericht(e);
}

void vocab(SchermStaat& s, const QJsonObject& e)
{
    // Absent keeps the list: an empty one would be sent back whole with the next added word.
    if (auto woorden = tekstenUit(e, "list"))
        s.motor().vocab = std::move(*woorden);
}

void modelVoortgang(SchermStaat& s, const QJsonObject& e)
{
    const QString naam = Strikt::tekst(e, sleutel("engine")).value_or(QString()) + QLatin1Char('|')
        + Strikt::tekst(e, sleutel("variant")).value_or(QString());
    s.motor().modelVoortgang.wijzig([&](QMap<QString, QJsonObject>& m) { m.insert(naam, e); });
    s.motor().laatsteModelVoortgang = e;
    s.motor().modelVoortgangTeller.wijzig([](qint64& n) { ++n; });
    if (Strikt::vlag(e, sleutel("done")) == true)
        s.haalModelStatus();
}

void mic(SchermStaat& s, const QJsonObject& e)
{
    if (const auto status = Strikt::tekst(e, sleutel("status")))
        s.motor().micStatus = *status;
}

void stats(SchermStaat& s, const QJsonObject& e)
{
    SchermStaat::Statistiek st;
    st.cpuApp = Strikt::getal(e, sleutel("cpu_app"));
    st.cpuSys = Strikt::getal(e, sleutel("cpu_sys"));
    st.ramMB = Strikt::getal(e, sleutel("ram_mb"));
    st.gpuMB = Strikt::getal(e, sleutel("gpu_mb"));
    st.accuPct = Strikt::getal(e, sleutel("bat_pct"));
    st.accuMin = Strikt::getal(e, sleutel("bat_mins"));
    st.ramTotaalMB = Strikt::getal(e, sleutel("ram_total_mb"));
    st.geheugenGebruiktMB = Strikt::getal(e, sleutel("mem_used_mb"));
    s.motor().statistiek = st;
}

using Verwerker = void (*)(SchermStaat&, const QJsonObject&);

const QHash<QString, Verwerker>& verwerkers()
{
    static const QHash<QString, Verwerker> tabel{
        {QStringLiteral("config"), config},
        {QStringLiteral("lan_state"), [](SchermStaat& s, const QJsonObject& e) { s.verwerkLanStaat(e); }},
        {QStringLiteral("lan_perm"), [](SchermStaat& s, const QJsonObject& e) { s.verwerkLanPerm(e); }},
        {QStringLiteral("lan_joined"), [](SchermStaat& s, const QJsonObject& e) { s.verwerkLanJoined(e); }},
        {QStringLiteral("lan_invite"), [](SchermStaat& s, const QJsonObject& e) { s.verwerkUitnodiging(e); }},
        {QStringLiteral("chat_typing"), chatTyping},
        {QStringLiteral("transcribe"), transcribe},
        {QStringLiteral("engine"), engine},
        {QStringLiteral("perf"), perf},
        {QStringLiteral("interim"), transcript},
        {QStringLiteral("result"), transcript},
        {QStringLiteral("upgrade"), transcript},
        {QStringLiteral("speaking"), transcript},
        {QStringLiteral("clear_interim"), transcript},
        {QStringLiteral("chat"), chat},
        {QStringLiteral("vocab"), vocab},
        {QStringLiteral("model_progress"), modelVoortgang},
        {QStringLiteral("mic"), mic},
        {QStringLiteral("stats"), stats},
    };
    return tabel;
}

} // namespace

void SchermStaat::verwerkGebeurtenis(const QJsonObject& e)
{
    if (e.isEmpty())
        return;
    const auto type = Strikt::tekst(e, sleutel("type"));
    if (!type)
        return;
    if (const Verwerker v = verwerkers().value(*type))
        v(*this, e);
}
