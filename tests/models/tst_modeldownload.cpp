// The speech model download: the offer, the disk check, the series of engine
// downloads against the stand-in engine, failures by kind and the end.
#include "core/InstelSchrijver.h"
#include "core/Gebeurtenisstroom.h"
#include "core/MotorKlant.h"
#include "kit/HandPlanner.h"
#include "kit/NepServer.h"
#include "kit/StandIn.h"
#include "models/model/ModelDownload.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QSignalSpy>
#include <QTest>

#include <limits>

namespace tst_modeldownload {

using namespace std::chrono_literals;
using Fase = ModelDownload::Fase;
using Melding = ModelDownload::Melding;

namespace {

// The fields are public so that a test can change them after ModelDownload is built. ModelDownload
// asks through this object again, so a new status or language counts from the next call.
class NepOmgeving : public ModelDownloadOmgeving {
public:
    std::optional<QJsonObject> status;
    QString taal = QStringLiteral("nl");
    std::optional<double> vrij;
    // A counter rather than a flag, so the tests can tell one ending from two.
    int afgerond = 0;

    std::optional<QJsonObject> modelStatus() const override { return status; }
    QString modelTaal() const override { return taal; }
    std::optional<double> vrijeRuimteMB() const override { return vrij; }
    void modelDownloadAfgerond() override { ++afgerond; }
    InstelSchrijver& schrijver() override { return m_schrijver; }
    InstelSchrijver m_schrijver;
};

// klaar is a raw JSON value because the tests also pass texts, numbers and NaN as "ready". mb is
// the engine's own size and is not derived from modellen, so a test can give either one without
// the other.
QJsonObject motor(const char* id, const QJsonValue& klaar, std::initializer_list<std::pair<const char*, int>> modellen = {},
                  int mb = 0)
{
    QJsonArray lijst;
    for (const auto& [naam, grootte] : modellen)
        lijst.append(QJsonObject{{"name", naam}, {"size_mb", grootte}});
    return {{"id", id}, {"ready", klaar}, {"size_mb", mb}, {"models", lijst}};
}

QJsonObject status(const QJsonArray& motoren, bool bezig = false)
{
    return {{"engines", motoren}, {"downloading", bezig}};
}

// The default QJsonValue() is null, not undefined, so an ordinary event still carries "error" with
// the value null. Only an explicitly undefined value leaves the key out.
QJsonObject voortgang(const char* motor, double pct, bool klaar, const QJsonValue& fout = QJsonValue())
{
    QJsonObject e{{"type", "model_progress"}, {"engine", motor}, {"pct", pct}, {"done", klaar}, {"model", "m"}};
    if (!fout.isUndefined())
        e.insert("error", fout);
    return e;
}

// The requests to one path, in the order the engine took them, as their bodies.
QList<QJsonObject> bodies(StandIn& motor, const QString& pad)
{
    // A body that is not a JSON object turns into an empty object instead of being skipped, so the
    // length of the list remains the number of requests to that path.
    QList<QJsonObject> uit;
    for (const QJsonValue& v : motor.verzoeken()) {
        const QJsonObject r = v.toObject();
        if (r.value("path").toString() == pad)
            uit << QJsonDocument::fromJson(r.value("body").toString().toUtf8()).object();
    }
    return uit;
}

// The download and engine-choice requests, in order.
QStringList paden(StandIn& motor)
{
    // Other paths are left out because the tests themselves also ask the engine for
    // /models/status, which would disturb the comparison of the order.
    QStringList uit;
    for (const QJsonValue& v : motor.verzoeken()) {
        const QString pad = v.toObject().value("path").toString();
        if (pad == "/models/download" || pad == "/configure")
            uit << pad;
    }
    return uit;
}

} // namespace

class TstModelDownload : public QObject {
    Q_OBJECT

    SchermTijden m_tijden;

private Q_SLOTS:
    // How the engine's truth values and lists are read: "false" is true,
    // `available` must be a real true, one stray element voids the list.
    void aanbodEnVoorkeuze_data()
    {
        // The column holds any JSON value, so that a row can also replace the list by something
        // that is not a list.
        QTest::addColumn<QJsonValue>("motoren");
        QTest::addColumn<QStringList>("aangeboden");
        QTest::addColumn<QStringList>("gekozen");

        const QJsonObject appleJa{{"id", "apple"}, {"ready", false}, {"available", true}};
        // The text "false" is not empty and therefore counts as true. Parakeet is taken to be
        // ready, which leaves only Whisper ticked; both remain on offer.
        QTest::newRow("text false is ready") << QJsonValue(QJsonArray{motor("parakeet_turbo", "false"), motor("whisper_gpu", false)})
                                             << QStringList{"parakeet_turbo", "whisper_gpu"} << QStringList{"whisper_gpu"};
        QTest::newRow("empty text is not ready") << QJsonValue(QJsonArray{motor("parakeet_turbo", ""), motor("whisper_gpu", 1)})
                                                 << QStringList{"parakeet_turbo", "whisper_gpu"} << QStringList{"parakeet_turbo"};
        QTest::newRow("NaN is not ready")
            << QJsonValue(QJsonArray{motor("parakeet_turbo", std::numeric_limits<double>::quiet_NaN()), motor("whisper_gpu", true)})
            << QStringList{"parakeet_turbo", "whisper_gpu"} << QStringList{"parakeet_turbo"};
        // Three entries share the id, but only the first has a boolean true under "available". The
        // text "true" and the missing key both drop their entry, so "apple" appears once.
        QTest::newRow("apple needs a real true")
            << QJsonValue(QJsonArray{appleJa, QJsonObject{{"id", "apple"}, {"available", "true"}}, QJsonObject{{"id", "apple"}}})
            << QStringList{"apple"} << QStringList{"apple"};
        QTest::newRow("unknown engines dropped")
            << QJsonValue(QJsonArray{motor("vosk", false), QJsonObject{{"ready", false}}, motor("whisper_gpu", false)})
            << QStringList{"whisper_gpu"} << QStringList{"whisper_gpu"};
        // With nothing left to fetch, the ticks fall back on "recommended", read by truth value:
        // the text "no" counts as true and 0 as false, so only Parakeet is ticked.
        QTest::newRow("all ready: the recommended")
            << QJsonValue(QJsonArray{QJsonObject{{"id", "parakeet_turbo"}, {"ready", true}, {"recommended", "no"}},
                                     QJsonObject{{"id", "whisper_gpu"}, {"ready", true}, {"recommended", 0}}})
            << QStringList{"parakeet_turbo", "whisper_gpu"} << QStringList{"parakeet_turbo"};
        // The fixed offer replaces the whole list, so the ready state of the Whisper entry is lost
        // too and both engines are ticked.
        QTest::newRow("one stray element: the fixed two")
            << QJsonValue(QJsonArray{motor("whisper_gpu", true), 5}) << QStringList{"parakeet_turbo", "whisper_gpu"}
            << QStringList{"parakeet_turbo", "whisper_gpu"};
        QTest::newRow("no list: the fixed two") << QJsonValue("x") << QStringList{"parakeet_turbo", "whisper_gpu"}
                                                << QStringList{"parakeet_turbo", "whisper_gpu"};
        // An empty list is still a valid answer and is taken literally. The fixed two appear only
        // when the list is missing or unusable.
        QTest::newRow("empty list: nothing") << QJsonValue(QJsonArray{}) << QStringList{} << QStringList{};
    }
    void aanbodEnVoorkeuze()
    {
        QFETCH(QJsonValue, motoren);
        QFETCH(QStringList, aangeboden);
        QFETCH(QStringList, gekozen);
        NepOmgeving o;
        o.status = QJsonObject{{"engines", motoren}};
        ModelDownload m(o, m_tijden);
        m.begin();
        QStringList ids;
        // Compares the ids in order, so the offer must also keep the order in which the engine
        // listed them.
        for (const QJsonObject& e : m.aangeboden())
            ids << e.value("id").toString();
        QCOMPARE(ids, aangeboden);
        QCOMPARE(m.gekozen.ongevolgd(), gekozen);
    }

    void vastAanbodVolgtDeTaal()
    {
        // No status is set, so the fixed offer applies, and begin() is not needed to read it. Its
        // second entry has the same label for "en" and "de".
        NepOmgeving o;
        o.taal = "en";
        ModelDownload m(o, m_tijden);
        QCOMPARE(m.aangeboden().value(1).value("label").toString(), QStringLiteral("Whisper (pure)"));
        o.taal = "de";
        QCOMPARE(m.aangeboden().value(1).value("label").toString(), QStringLiteral("Whisper (pure)"));
    }

    // A model two engines share counts once, on the button and in the disk check.
    void groottes()
    {
        // Both engines list the model "whisper" of 1500 MB. Counted by name, the total is 2300 +
        // 1500 = 3800, where adding the engines' own sizes would give 3800 + 1500 = 5300.
        const QJsonArray motoren{motor("parakeet_turbo", false, {{"parakeet", 2300}, {"whisper", 1500}}, 3800),
                                 motor("whisper_gpu", false, {{"whisper", 1500}}, 1500)};
        NepOmgeving o;
        o.status = status(motoren);
        ModelDownload m(o, m_tijden);
        m.begin();
        QCOMPARE(m.totaalMB(), 3800.0);
        QList<QJsonObject> lijst;
        // benodigdMB() is given a list of its own instead of asking the environment, so the test
        // can mark an engine ready without touching o.status.
        for (const QJsonValue& v : motoren)
            lijst << v.toObject();
        QCOMPARE(ModelDownload::benodigdMB(lijst, {"parakeet_turbo", "whisper_gpu"}), 3800.0);
        // Once Whisper is on disk, only Parakeet's own model is still to come.
        lijst[1]["ready"] = true;
        // Whisper's model is also in Parakeet's list, but a ready engine's models count as
        // present: 3800 - 1500 = 2300.
        QCOMPARE(ModelDownload::benodigdMB(lijst, {"parakeet_turbo", "whisper_gpu"}), 2300.0);
        // One engine without a model list: the engines' own sizes add up.
        o.status = status({motor("parakeet_turbo", false, {}, 3800), motor("whisper_gpu", false, {{"whisper", 1500}}, 1500)});
        // Without model names for Parakeet a shared model cannot be recognised, so the sum is 3800
        // + 1500. The new status counts without another begin().
        QCOMPARE(m.totaalMB(), 5300.0);
    }

    void ruimte_data()
    {
        QTest::addColumn<double>("nodig");
        QTest::addColumn<std::optional<double>>("vrij");
        QTest::addColumn<bool>("past");
        // The margin is a factor on the need: 1000 * 1.05 = 1050, and exactly that much is enough.
        // The next row has 1049 and is refused.
        QTest::newRow("exactly 5% to spare") << 1000.0 << std::optional<double>(1050) << true;
        QTest::newRow("one MB short") << 1000.0 << std::optional<double>(1049) << false;
        // An unknown figure does not block the download, however large the need; only a known
        // shortage does.
        QTest::newRow("free space unknown") << 1e9 << std::optional<double>() << true;
        QTest::newRow("nothing needed, nothing free") << 0.0 << std::optional<double>(0) << true;
    }
    void ruimte()
    {
        QFETCH(double, nodig);
        QFETCH(std::optional<double>, vrij);
        QFETCH(bool, past);
        QCOMPARE(ModelDownload::past(nodig, vrij), past);
    }

    // A megabyte is 2^20 bytes; a count the system cannot give is no figure.
    void megabytes()
    {
        QCOMPARE(ModelDownload::alsMB(1048576), std::optional<double>(1.0));
        // 1,024,000,000 bytes divided by 1,048,576 gives 976.5625, so the fraction is kept and not
        // rounded to whole megabytes.
        QCOMPARE(ModelDownload::alsMB(1000000 * 1024LL), std::optional<double>(976.5625));
        QCOMPARE(ModelDownload::alsMB(-1), std::optional<double>());
    }

    // A refused disk check sends nothing and keeps the figures for the message.
    void teWeinigRuimteVraagtNiets()
    {
        NepOmgeving o;
        o.status = status({motor("whisper_gpu", false, {}, 1000)});
        // The need is 1000 MB, which takes 1050 with the margin, so 1049 is one short.
        o.vrij = 1049;
        ModelDownload m(o, m_tijden);
        m.begin();
        m.start();
        // Checked directly after start(), without waiting: the refusal falls inside the call
        // itself, before any request could be answered.
        QCOMPARE(m.foutSoort.ongevolgd(), std::optional<DownloadFout>(DownloadFout::schijfVol));
        // The message carries the bare need of 1000, without the 5% margin, next to the free space
        // found.
        QCOMPARE(m.fout.ongevolgd(), (Melding{Melding::Soort::ruimte, {}, 1000, 1049}));
        // The screen stays on the choice with an empty queue, so the user can tick fewer engines
        // and start again.
        QCOMPARE(m.fase.ongevolgd(), Fase::kies);
        QVERIFY(!m.bezig.ongevolgd());
        QVERIFY(m.wachtrij.ongevolgd().isEmpty());
    }

    void soort_data()
    {
        QTest::addColumn<QString>("tekst");
        QTest::addColumn<DownloadFout>("soort");
        QTest::newRow("errno 28") << "[Errno 28] No space left on device" << DownloadFout::schijfVol;
        // The text fits two kinds. The disk is looked at first, because a full disk must not be
        // presented as a server that does not answer.
        QTest::newRow("disk before timeout") << "timed out, no space left" << DownloadFout::schijfVol;
        QTest::newRow("network down") << "Network is down" << DownloadFout::geenVerbinding;
        QTest::newRow("errno 8 bracket") << "[Errno 8] nodename" << DownloadFout::geenVerbinding;
        // "[Errno 80]" begins with the same characters as "[Errno 8]", so the closing bracket has
        // to be part of the comparison.
        QTest::newRow("errno 80 is not errno 8") << "[Errno 80] weird" << DownloadFout::afgebroken;
        QTest::newRow("timed out any case") << "Read TIMED OUT" << DownloadFout::serverOnbereikbaar;
        QTest::newRow("tls") << "TLS handshake" << DownloadFout::serverOnbereikbaar;
        QTest::newRow("empty") << "" << DownloadFout::afgebroken;
        // A text that fits none of the known patterns ends up here, so an unfamiliar error still
        // gets a kind and with it an explanation.
        QTest::newRow("other") << "killed" << DownloadFout::afgebroken;
    }
    void soort()
    {
        QFETCH(QString, tekst);
        QFETCH(DownloadFout, soort);
        QCOMPARE(ModelDownload::soort(tekst), soort);
    }

    // A progress figure that cannot be drawn shows 0; a huge one a whole number.
    void procent_data()
    {
        QTest::addColumn<double>("pct");
        // bewaard is the figure kept in pct and tekst is how it is written. Rounding happens only
        // in the text: 42.4 is kept as it is and shown as "42".
        QTest::addColumn<double>("bewaard");
        QTest::addColumn<QString>("tekst");
        const double inf = std::numeric_limits<double>::infinity();
        QTest::newRow("NaN") << std::numeric_limits<double>::quiet_NaN() << 0.0 << "0";
        QTest::newRow("infinity") << inf << 0.0 << "0";
        QTest::newRow("minus infinity") << -inf << 0.0 << "0";
        // The digits are the exact value of the double nearest to 1e30. A conversion through an
        // integer type on the way to the text would overflow.
        QTest::newRow("beyond any integer") << 1e30 << 1e30 << "1000000000000000019884624838656";
        QTest::newRow("ordinary") << 42.4 << 42.4 << "42";
        QTest::newRow("half rounds up, not to even") << 42.5 << 42.5 << "43";
        QTest::newRow("just under a half") << 7.49 << 7.49 << "7";
        QTest::newRow("99.5 reads as 100") << 99.5 << 99.5 << "100";
        QTest::newRow("beyond 100 kept") << 120.0 << 120.0 << "120";
        // Rounding -0.2 can give a negative zero, which must not appear as "-0".
        QTest::newRow("tiny negative") << -0.2 << -0.2 << "0";
    }
    void procent()
    {
        QFETCH(double, pct);
        QFETCH(double, bewaard);
        QFETCH(QString, tekst);
        NepOmgeving o;
        // The engine is not ready, so begin() ticks it; without that tick the event below would be
        // ignored, as the screen is still at the choice.
        o.status = status({motor("whisper_gpu", false)});
        ModelDownload m(o, m_tijden);
        m.begin();
        m.verwerkVoortgang(voortgang("whisper_gpu", pct, false));
        QCOMPARE(m.pct.ongevolgd(), bewaard);
        QCOMPARE(ModelDownload::procentTekst(pct), tekst);
    }

    // The engine's status line stands with the figure or without it; an event
    // without one leaves the screen its own words.
    void eigenRegel_data()
    {
        QTest::addColumn<QJsonValue>("pct");
        // Both values are JSON values so that a row can pass undefined, which makes the test leave
        // the key out below.
        QTest::addColumn<QJsonValue>("regel");
        QTest::addColumn<QString>("getoond");
        const QJsonValue lijn("whisper_gpu: fetching");
        QTest::newRow("with a figure") << QJsonValue(40) << lijn << "whisper_gpu: fetching";
        QTest::newRow("at 100") << QJsonValue(100) << lijn << "whisper_gpu: fetching";
        QTest::newRow("no figure") << QJsonValue(QJsonValue::Undefined) << lijn << "whisper_gpu: fetching";
        // A figure must be a real number; the text "40" is not converted. The line is judged
        // separately and stays.
        QTest::newRow("a figure as text is none") << QJsonValue("40") << lijn << "whisper_gpu: fetching";
        QTest::newRow("a figure without a line") << QJsonValue(40) << QJsonValue(QJsonValue::Undefined) << "";
        QTest::newRow("a line that is no text") << QJsonValue(40) << QJsonValue(7) << "";
    }
    void eigenRegel()
    {
        QFETCH(QJsonValue, pct);
        QFETCH(QJsonValue, regel);
        QFETCH(QString, getoond);
        NepOmgeving o;
        o.status = status({motor("whisper_gpu", false)});
        ModelDownload m(o, m_tijden);
        m.begin();
        // Built by hand because voortgang() always fills in "pct" and "model", and these rows need
        // events that lack one of them.
        QJsonObject e{{"type", "model_progress"}, {"engine", "whisper_gpu"}, {"done", false}};
        if (!pct.isUndefined())
            e.insert("pct", pct);
        if (!regel.isUndefined())
            e.insert("model", regel);
        m.verwerkVoortgang(e);
        QCOMPARE(m.model.ongevolgd(), getoond);
    }

    // While choosing, only ticked engines count; an error of one ends in its kind.
    void voortgangBijHetKiezen()
    {
        NepOmgeving o;
        // Whisper is ready and so not ticked, which leaves Parakeet as the only engine whose
        // events count here.
        o.status = status({motor("parakeet_turbo", false), motor("whisper_gpu", true)});
        ModelDownload m(o, m_tijden);
        m.begin();
        // The same error text is sent for both engines. For the unticked one it changes nothing;
        // for the ticked one it ends the choice further down.
        m.verwerkVoortgang(voortgang("whisper_gpu", 0, false, "Network is down"));
        QCOMPARE(m.fase.ongevolgd(), Fase::kies);
        m.verwerkVoortgang(voortgang("parakeet_turbo", 0, false, ""));
        QCOMPARE(m.fase.ongevolgd(), Fase::kies);
        m.verwerkVoortgang(voortgang("parakeet_turbo", 0, false, "Network is down"));
        QCOMPARE(m.fase.ongevolgd(), Fase::fout);
        QCOMPARE(m.foutSoort.ongevolgd(), std::optional<DownloadFout>(DownloadFout::geenVerbinding));
        // The raw text of the engine is not shown. Its kind leads to the key of an explanation,
        // which is what the message holds.
        QCOMPARE(m.fout.ongevolgd(), (Melding{Melding::Soort::uitleg, "modellen.uitlegGeenVerbinding"}));
    }

    // A download that ran before the screen came ends while choosing: the
    // engine that finished is the one told to the engine, whichever is ticked first.
    void klaarBijHetKiezen_data()
    {
        QTest::addColumn<QString>("klaar");
        QTest::newRow("the second ticked finished") << "whisper_gpu";
        QTest::newRow("the first ticked finished") << "parakeet_turbo";
    }
    void klaarBijHetKiezen()
    {
        QFETCH(QString, klaar);
        // Delays run on this hand-moved clock, so the closing pause passes only when the test says
        // so. It is declared before m and therefore outlives it.
        HandPlanner planner;
        StandIn motor;
        QVERIFY(motor.start());
        zetMotorBasisURL(QUrl(QStringLiteral("http://127.0.0.1:%1").arg(motor.poort())));
        // The QTest macros return from the function on failure. The guard clears the base URL on
        // that path too, so the next test does not inherit the address of an engine that is gone.
        const auto terug = qScopeGuard([] { zetMotorBasisURL({}); });
        NepOmgeving o;
        // The status reports a running download, as it would when the screen opens halfway through
        // one that it did not start itself.
        o.status = status({motor_("parakeet_turbo"), motor_("whisper_gpu")}, true);
        ModelDownload m(o, m_tijden);
        m.begin();
        QCOMPARE(m.gekozenInVolgorde(), (QStringList{"parakeet_turbo", "whisper_gpu"}));
        m.verwerkVoortgang(voortgang(qPrintable(klaar), 100, true));
        // start() is never called: the finishing event alone leads to the /configure request. It
        // names the engine from the event, also when that is the second one ticked.
        QTRY_COMPARE(bodies(motor, "/configure"), (QList<QJsonObject>{{{"engine", klaar}}}));
        planner.verstrijk(m_tijden.modelDownloadEinde);
        QCOMPARE(o.afgerond, 1);
        QVERIFY(bodies(motor, "/models/download").isEmpty());
    }

    // Against the stand-in: the whole series, and its failures.
    void reeks_data()
    {
        QTest::addColumn<QJsonObject>("script");
        QTest::addColumn<std::optional<DownloadFout>>("soort");
        QTest::addColumn<QStringList>("verzoeken");
        // The engine is configured once, after both downloads, and not after each of them.
        const QStringList twee{"/models/download", "/models/download", "/configure"};
        // After a failure the series stops: no request for the second engine follows, and no
        // /configure either.
        const QStringList een{"/models/download"};
        const auto fout = [](const char* tekst) {
            return QJsonObject{{"ready", QJsonArray{}}, {"apple", true}, {"apple_available", false}, {"progress", QJsonObject{{"steps", 2}, {"every_ms", 5}, {"error", tekst}, {"error_at", 2}}}};
        };
        // "apple" is part of the scenario but reported as not available, so it is not offered and
        // exactly two engines are ticked.
        QTest::newRow("two engines, 2 of 2")
            << QJsonObject{{"ready", QJsonArray{}}, {"apple", true}, {"apple_available", false}, {"progress", QJsonObject{{"steps", 3}, {"every_ms", 5}}}}
            << std::optional<DownloadFout>() << twee;
        QTest::newRow("disk full") << fout("[Errno 28] No space left on device") << std::optional(DownloadFout::schijfVol) << een;
        QTest::newRow("offline") << fout("Network is down") << std::optional(DownloadFout::geenVerbinding) << een;
        QTest::newRow("server") << fout("Read timed out") << std::optional(DownloadFout::serverOnbereikbaar) << een;
        QTest::newRow("cut off") << fout("Connection broken: IncompleteRead") << std::optional(DownloadFout::afgebroken) << een;
    }
    void reeks()
    {
        QFETCH(QJsonObject, script);
        QFETCH(std::optional<DownloadFout>, soort);
        QFETCH(QStringList, verzoeken);

        StandIn motor;
        motor.scenario().insert("models", script);
        QVERIFY(motor.start());
        zetMotorBasisURL(QUrl(QStringLiteral("http://127.0.0.1:%1").arg(motor.poort())));
        const auto terug = qScopeGuard([] { zetMotorBasisURL({}); });

        NepOmgeving o;
        // The status comes from the engine over HTTP instead of being made up, so the offer rests
        // on the same answer the later requests work with.
        o.status = motor.get("/models/status").json();
        SchermTijden tijden;
        // There is no HandPlanner in this test, so the closing pause would really have to be
        // waited out; at zero the end follows at once.
        tijden.modelDownloadEinde = 0ms;
        ModelDownload m(o, tijden);
        QList<ModelDownload::Positie> posities;
        QList<double> pcts;
        Gebeurtenisstroom::Instelling instelling;
        instelling.adres = motorURL("events");
        bool verbonden = false;
        // The third callback passes each progress event on, then notes position and figure, since
        // both are overwritten by later events. It captures locals by reference; these are
        // declared before stroom and so outlive it.
        Gebeurtenisstroom stroom(instelling, {[&] { verbonden = true; }, [] {}, [&](const QJsonObject& e) {
                                                  if (e.value("type") != "model_progress")
                                                      return;
                                                  m.verwerkVoortgang(e);
                                                  posities << m.positie.ongevolgd();
                                                  pcts << m.pct.ongevolgd();
                                              }});
        stroom.start();
        // The connection has to stand before the download is started, or the first events could
        // pass before anyone is listening.
        QTRY_VERIFY(verbonden);

        m.begin();
        QCOMPARE(m.gekozen.ongevolgd(), (QStringList{"parakeet_turbo", "whisper_gpu"}));
        m.start();
        // start() returns before the outcome is known, so the test first waits until the choice
        // has been left and only then looks at which way it went.
        QTRY_VERIFY_WITH_TIMEOUT(m.fase.ongevolgd() != Fase::kies, ruimeWacht);
        if (soort) {
            QTRY_COMPARE_WITH_TIMEOUT(m.fase.ongevolgd(), Fase::fout, ruimeWacht);
            QCOMPARE(m.foutSoort.ongevolgd(), soort);
            QCOMPARE(m.fout.ongevolgd(), (Melding{Melding::Soort::uitleg, ModelDownload::uitlegSleutel(*soort)}));
            QCOMPARE(o.afgerond, 0);
        } else {
            QTRY_COMPARE_WITH_TIMEOUT(o.afgerond, 1, ruimeWacht);
            // A position holds the index from zero, the number of engines and the current engine,
            // so {0, 2} is the first of two and {1, 2} the second.
            QCOMPARE(posities.first(), (ModelDownload::Positie{0, 2, "parakeet_turbo"}));
            QCOMPARE(posities.last(), (ModelDownload::Positie{1, 2, "whisper_gpu"}));
            QVERIFY(pcts.contains(100.0));
        }
        // Waits again, because a request made at the very end may not have reached the engine yet.
        // The exact comparison also catches a request too many.
        QTRY_COMPARE_WITH_TIMEOUT(paden(motor), verzoeken, ruimeWacht);
        const QList<QJsonObject> downloads = bodies(motor, "/models/download");
        QCOMPARE(downloads.first(), (QJsonObject{{"engine", "parakeet_turbo"}}));
        if (!soort) {
            QCOMPARE(downloads.last(), (QJsonObject{{"engine", "whisper_gpu"}}));
            // The first ticked engine is configured, although Whisper was the last to finish.
            QCOMPARE(bodies(motor, "/configure"), (QList<QJsonObject>{{{"engine", "parakeet_turbo"}}}));
            // The engine now reports both ready.
            const QJsonArray na = motor.get("/models/status").json().value("engines").toArray();
            // Both entries are checked by their place in the engine's own list, not by id.
            QVERIFY(na[0].toObject().value("ready").toBool() && na[1].toObject().value("ready").toBool());
        }
        // Stops the stream while the objects its callbacks refer to still exist.
        stroom.annuleer();
    }

    // The engine's events may overtake its answer to the download request: they
    // are still ours, so the first ticked engine is the one configured, and the
    // screen shows the download rather than the choice.
    void voortgangVoorHetAntwoord()
    {
        HandPlanner planner;
        NepServer nep;
        QVERIFY(nep.luister());
        nep.zetAntwoord({200, R"({"ok":true})"});
        // Requests are recorded but remain unanswered until antwoordNu(), so every event below
        // overtakes the answer it belongs to.
        nep.houdVast(true);
        zetMotorBasisURL(nep.basis());
        const auto terug = qScopeGuard([] { zetMotorBasisURL({}); });
        // Selects by the start of the request line. The space at the end of the prefixes used
        // below closes the path, so a longer path with the same beginning does not match.
        const auto lichamen = [&nep](const QByteArray& regel) {
            QList<QJsonObject> uit;
            for (const NepServer::Verzoek& v : nep.verzoeken())
                if (v.regel.startsWith(regel))
                    uit << QJsonDocument::fromJson(v.lichaam).object();
            return uit;
        };

        NepOmgeving o;
        o.status = status({motor("parakeet_turbo", false), motor("whisper_gpu", false)});
        ModelDownload m(o, m_tijden);
        m.begin();
        m.start();
        // The request must have reached the server before the first event is handed over, since
        // the engine cannot report progress on a download it was never asked for.
        QTRY_COMPARE(lichamen("POST /models/download ").size(), 1);
        m.verwerkVoortgang(voortgang("parakeet_turbo", 40, false));
        QCOMPARE(m.fase.ongevolgd(), Fase::downloaden);
        QCOMPARE(m.pct.ongevolgd(), 40.0);
        // The end of the first download sends the request for the second, even though the first is
        // still waiting for its answer.
        m.verwerkVoortgang(voortgang("parakeet_turbo", 100, true));
        QTRY_COMPARE(lichamen("POST /models/download ").size(), 2);
        m.verwerkVoortgang(voortgang("whisper_gpu", 100, true));
        QTRY_COMPARE(lichamen("POST /configure "), (QList<QJsonObject>{{{"engine", "parakeet_turbo"}}}));
        // Only now do the held answers come in. They must neither count a second ending nor move
        // the screen back, which the last two checks show.
        nep.antwoordNu();
        planner.verstrijk(m_tijden.modelDownloadEinde);
        QCOMPARE(o.afgerond, 1);
        QCOMPARE(m.fase.ongevolgd(), Fase::downloaden);
    }

    // Another engine's download ending while ours runs neither ends ours nor
    // starts the next one.
    void andermansVoortgangTeltNiet()
    {
        StandIn motor;
        // With 1000 steps of 1000 ms the engine's own download does not finish during the test. No
        // event stream is opened either, so m sees only the events handed to it below.
        motor.scenario().insert("models", QJsonObject{{"ready", QJsonArray{}}, {"apple", true}, {"apple_available", false}, {"progress", QJsonObject{{"steps", 1000}, {"every_ms", 1000}}}});
        QVERIFY(motor.start());
        zetMotorBasisURL(QUrl(QStringLiteral("http://127.0.0.1:%1").arg(motor.poort())));
        const auto terug = qScopeGuard([] { zetMotorBasisURL({}); });

        NepOmgeving o;
        o.status = motor.get("/models/status").json();
        ModelDownload m(o, m_tijden);
        m.begin();
        m.start();
        QTRY_COMPARE(m.fase.ongevolgd(), Fase::downloaden);
        // Whisper is ticked and in the queue, but it is not its turn. Neither its end nor its
        // error may touch the running Parakeet download.
        m.verwerkVoortgang(voortgang("whisper_gpu", 100, true));
        m.verwerkVoortgang(voortgang("whisper_gpu", 0, false, "disk full"));
        QCOMPARE(m.fase.ongevolgd(), Fase::downloaden);
        // The queue still holds both engines, the running one included: an entry does not leave it
        // when its download starts.
        QCOMPARE(m.wachtrij.ongevolgd(), (QStringList{"parakeet_turbo", "whisper_gpu"}));
        QCOMPARE(m.positie.ongevolgd(), (ModelDownload::Positie{0, 2, "parakeet_turbo"}));
        // One without an engine name still counts as ours.
        QJsonObject zonder = voortgang("", 50, false);
        // The key is removed altogether, because an event with an empty name is a different case
        // from one without a name.
        zonder.remove("engine");
        m.verwerkVoortgang(zonder);
        QCOMPARE(m.pct.ongevolgd(), 50.0);
        // Still one request, so neither the foreign ending nor the nameless event has started the
        // second download.
        QCOMPARE(bodies(motor, "/models/download").size(), 1);
    }

    // The download request: an answer that says it failed, another status, or none.
    void aanvraag_data()
    {
        QTest::addColumn<QJsonObject>("download");
        QTest::addColumn<Melding>("melding");
        // A text from the engine is wrapped in U+2068 and U+2069, the Unicode isolates, so that
        // its writing direction cannot disturb the sentence around it.
        QTest::newRow("refused with a text") << QJsonObject{{"answer", "refused"}, {"error", "busy"}}
                                             << Melding{Melding::Soort::motorTekst, QString::fromUtf16(u"\u2068busy\u2069")};
        // Without a text from the engine, the message falls back on a key for one of the screen's
        // own sentences.
        QTest::newRow("refused without one") << QJsonObject{{"answer", "refused"}}
                                             << Melding{Melding::Soort::sleutel, "setup.konDownloadNietStarten"};
        QTest::newRow("status 500") << QJsonObject{{"answer", "500"}, {"error", "boom"}}
                                    << Melding{Melding::Soort::motorTekst, QString::fromUtf16(u"\u2068boom\u2069")};
        // Left unanswered is not the same as no connection: the engine may still be at it.
        QTest::newRow("no answer in time") << QJsonObject{{"answer", "late"}, {"late_ms", 3000}}
                                           << Melding{Melding::Soort::sleutel, "setup.geenAntwoordMotor"};
    }
    void aanvraag()
    {
        QFETCH(QJsonObject, download);
        QFETCH(Melding, melding);
        StandIn motor;
        motor.scenario().insert("models", QJsonObject{{"ready", QJsonArray{}}, {"apple", true}, {"apple_available", false}, {"download", download}});
        QVERIFY(motor.start());
        zetMotorBasisURL(QUrl(QStringLiteral("http://127.0.0.1:%1").arg(motor.poort())));
        zetMotorTijdslimietMs(300);
        // Besides the address, the shortened time limit also has to be undone, or it would apply
        // to the requests of later tests.
        const auto terug = qScopeGuard([] {
            zetMotorBasisURL({});
            zetMotorTijdslimietMs(0);
        });
        NepOmgeving o;
        o.status = motor.get("/models/status").json();
        ModelDownload m(o, m_tijden);
        m.begin();
        m.start();
        // bezig turning false is the sign that the request has been dealt with; before that, fout
        // may not have been filled in.
        QTRY_VERIFY(!m.bezig.ongevolgd());
        QCOMPARE(m.fout.ongevolgd(), melding);
        QCOMPARE(m.fase.ongevolgd(), Fase::kies);
        // A refused request leaves foutSoort empty and the screen at the choice. A kind is set for
        // a shortage found by the disk check or an error during the download.
        QCOMPARE(m.foutSoort.ongevolgd(), std::optional<DownloadFout>());
    }

    // Only the built-in engine ticked: no download, the engine is told, and the
    // screen ends after its pause, not before.
    void alleenApple()
    {
        HandPlanner planner;
        StandIn motor;
        QVERIFY(motor.start());
        zetMotorBasisURL(QUrl(QStringLiteral("http://127.0.0.1:%1").arg(motor.poort())));
        const auto terug = qScopeGuard([] { zetMotorBasisURL({}); });
        NepOmgeving o;
        // The entry needs the real true under "available" that motor_() adds; without it "apple"
        // would not be offered and nothing would be ticked.
        o.status = status({motor_("apple")});
        ModelDownload m(o, m_tijden);
        m.begin();
        QCOMPARE(m.gekozen.ongevolgd(), QStringList{"apple"});
        m.start();
        // The request is awaited before the clock moves, so that the pause counted below has
        // begun.
        QTRY_COMPARE(bodies(motor, "/configure"), (QList<QJsonObject>{{{"engine", "apple"}}}));
        // 599 + 1 = 600 ms is the pause in the default times. One millisecond before it nothing
        // has ended, and at exactly 600 the ending is counted once.
        planner.verstrijk(599ms);
        QCOMPARE(o.afgerond, 0);
        planner.verstrijk(1ms);
        QCOMPARE(o.afgerond, 1);
        QVERIFY(bodies(motor, "/models/download").isEmpty());
    }

private:
    // Has its own name because the tests that use it have a local StandIn called motor, which
    // hides the free function motor(). It also sets "available", which that function does not.
    static QJsonObject motor_(const char* id) { return {{"id", id}, {"ready", false}, {"available", true}}; }
};

QN_TEST_MAIN(TstModelDownload)
} // namespace tst_modeldownload
#include "tst_modeldownload.moc"
