/*
 * Turns the engine's JSON events into the observed fields a screen shows, and carries the
 * operator's changes back. Reports replace a field or merge into it. A transcription switch shows
 * at once and then goes through the writer, which puts back the old value when the engine does not
 * take it. Vocabulary, transcription and configuration reports are also handed to that writer, so
 * that it and the fields agree on what the engine holds. Model status is fetched with GETs of its
 * own, and a finished download starts one.
 */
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
    : MotorStaat(tijden, static_cast<InstelSchrijver*>(nullptr), ouder)
{
}

// The own writer must be initialised before the reference that may bind to it, so m_eigenSchrijver
// has to stay declared above m_schrijver.
MotorStaat::MotorStaat(const SchermTijden& tijden, InstelSchrijver* schrijver, QObject* ouder)
    : EigenModel(ouder)
    , m_tijden(tijden)
    , m_eigenSchrijver(schrijver ? nullptr : std::make_unique<InstelSchrijver>())
    , m_schrijver(schrijver ? *schrijver : *m_eigenSchrijver)
{
}

MotorStaat::~MotorStaat()
{
    // The writer goes on without this screen: nothing of it may be called back.
    if (!m_eigenSchrijver)
        m_schrijver.laatSchermLos();
}

std::optional<QStringList> MotorStaat::tekstenUit(const QJsonObject& e, const char* naam)
{
    const QJsonValue v = e.value(sleutel(naam));
    if (!v.isArray())
        return std::nullopt;
    // An empty array gives an empty list, which is not the same as none: the caller then really
    // clears its words. ["a", 3, "b"] gives a and b.
    QStringList uit;
    for (const QJsonValue& w : v.toArray())
        if (w.isString())
            uit.append(w.toString());
    return uit;
}

bool MotorStaat::verwerkEngine(const QJsonObject& e)
{
    // A report without a state keeps the one held. The comparison below needs the old state, so it
    // comes before the assignment: "loading" after another state answers true, a second "loading"
    // answers false.
    const QString staat = Strikt::tekst(e, sleutel("state")).value_or(engineStaat.ongevolgd());
    const bool laadt = staat == QLatin1String("loading") && engineStaat.ongevolgd() != QLatin1String("loading");
    engineStaat = staat;
    // Unlike the state, these three do not survive a report that leaves them out: a reason from an
    // earlier failure disappears with the next report.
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
    // The timer of the previous state has to go first. When "warn" turns into "overload", its end
    // would otherwise hide the new notice too early.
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
    // Starts empty for each report, so a figure the engine leaves out becomes unknown instead of
    // keeping an old value.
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
    // The key is engine, bar, variant; a missing part stays empty, so engine "x" alone gives "x|".
    // vergeetModelVoortgang() must be given the key in this same form.
    const QString naam = Strikt::tekst(e, sleutel("engine")).value_or(QString()) + QLatin1Char('|')
        + Strikt::tekst(e, sleutel("variant")).value_or(QString());
    modelVoortgang.wijzig([&](QMap<QString, QJsonObject>& m) { m.insert(naam, e); });
    m_laatsteModelVoortgang = e;
    modelVoortgangTeller.wijzig([](qint64& n) { ++n; });
    // An absent "done" does not equal true, so only an explicit end fetches the status again.
    if (Strikt::vlag(e, sleutel("done")) == true)
        haalModelStatus();
}

void MotorStaat::vergeetModelVoortgang(const QString& sleutel)
{
    modelVoortgang.wijzig([&](QMap<QString, QJsonObject>& m) { m.remove(sleutel); });
}

void MotorStaat::neemConfig(const QJsonObject& delen)
{
    // Merges the top level only: a nested object in the report replaces the held one whole.
    rawConfig.wijzig([&](QJsonObject& huidig) {
        for (auto it = delen.begin(); it != delen.end(); ++it)
            huidig.insert(it.key(), it.value());
    });
}

void MotorStaat::downloadsAfgebroken()
{
    // Under way means not done and without an error; an error of null counts as none. So {"done":
    // false, "error": null} is running and {"done": true} is not.
    const auto loopt = [](const QJsonObject& e) {
        const QJsonValue fout = e.value(QLatin1String("error"));
        return e.value(sleutel("done")) != QJsonValue(true) && (fout.isUndefined() || fout.isNull());
    };
    const QMap<QString, QJsonObject>& alle = modelVoortgang.ongevolgd();
    if (std::none_of(alle.cbegin(), alle.cend(), loopt))
        return;
    // The error written here makes the entry count as ended, so a second drop leaves it alone. The
    // other keys of the entry stay.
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
        vocabGemeld(std::move(*woorden));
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

void MotorStaat::vraagOpnieuw(const QString& pad, const QJsonObject& body, Waarneming::Veld<bool>& bezig,
                              Waarneming::Veld<bool>& geweigerd, std::shared_ptr<Werkitem>& taak,
                              std::chrono::milliseconds duur)
{
    // An ask during a running window is dropped, not queued.
    if (bezig.ongevolgd())
        return;
    bezig = true;
    geweigerd = false;
    // The timer ends the window even when the engine took the request. It and the answer below
    // hold references to the caller's fields, so those must be members of this object.
    taak = Werkitem::plan(this, duur, [&bezig] { bezig = false; });
    // Marks which window the answer belongs to, since a later ask puts another item in the same
    // slot.
    const std::weak_ptr<Werkitem> venster = taak;
    // Nothing else waits for the engine: what it reports next tells how it went.
    m_schrijver.handel(QStringLiteral("POST"), pad, {}, body, this,
                       [&bezig, &geweigerd, &taak, venster](const InstelSchrijver::Gedaan& g) {
        // Only a failure inside its own window counts. For herstart(), with 5 s, a refusal after 2
        // s frees the button 3 s early; one after 6 s finds the timer run out, or a newer window
        // in its place, and changes nothing.
        if (g.uitslag == MotorUitslag::genomen || venster.lock() != taak || !taak->isGepland())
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
    // A missing or unusable stored value empties the list here, and the writer is not told: these
    // words come from the store, not from the engine.
    const auto woorden = WebOpslag::ontleed(opslag, QStringLiteral("qn_vocab"));
    vocab = (woorden ? Strikt::teksten(*woorden) : std::nullopt).value_or(QStringList{});
}

void MotorStaat::zetTranscriptie(bool aan)
{
    // Read before the field changes, or the writer would be given the new value to put back.
    const bool voor = transcriptieAan.ongevolgd();
    transcriptieAan = aan;
    // Putting back sets the field directly; going through zetTranscriptie() would send the old
    // value as a new write.
    m_schrijver.schrijf(Instel::transcriptie, aan, InstelSchrijver::Terug{voor, aan, [this](const QJsonValue& terug) {
                                                        transcriptieAan = Instel::transcriptie.leesWaarde(terug);
                                                    }});
}

void MotorStaat::transcriptieGemeld(bool aan)
{
    transcriptieAan = aan;
    m_schrijver.gemeld(Instel::transcriptie.naam(), Instel::transcriptie.json(aan));
}

void MotorStaat::vocabGemeld(QStringList woorden)
{
    // Built before the words are moved into the field, which leaves the list unusable.
    const QJsonValue gemeld = Instel::vocab.json(QJsonArray::fromStringList(woorden));
    vocab = std::move(woorden);
    // Held first: a write on its way then puts what it sends back over it.
    m_schrijver.gemeld(Instel::vocab.naam(), gemeld);
}

void MotorStaat::configGemeld(const QJsonObject& delen)
{
    // Merged first, because the last step reads rawConfig and needs the new keys next to the old
    // ones.
    neemConfig(delen);
    for (const InstelSleutel* instelling : Instel::inConfig())
        m_schrijver.gemeld(*instelling, delen);
    // Its control writes it through the audio model. A report may hold one of
    // its two fields: the other is what the engine held before.
    if (!Instel::meldUitvoer.gemeld(delen).isUndefined())
        m_schrijver.gemeld(Instel::meldUitvoer, rawConfig.ongevolgd());
}

void MotorStaat::zetConfigVeld(const QString& veld, const QJsonValue& waarde)
{
    // Also serves to put a value back: QJsonObject::value() gives undefined for a key that was
    // absent.
    rawConfig.wijzig([&](QJsonObject& c) {
        if (waarde.isUndefined())
            c.remove(veld); // a key the engine did not hold goes again
        else
            c.insert(veld, waarde);
    });
}
