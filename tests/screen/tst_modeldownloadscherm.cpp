// The model download screen: the choice card and the download on the boot
// stage against the stand-in engine, the card's texts and button by state, and
// the boot stage's column, wave of bars and readout.
#include "controls/view/Knop.h"
#include "controls/view/WebScroll.h"
#include "core/MotorKlant.h"
#include "kit/NepServer.h"
#include "kit/StandIn.h"
#include "kit/Standplaats.h"
#include "kit/TijdelijkThuis.h"
#include "kit/TijdelijkeTaal.h"
#include "kit/Vind.h"
#include "kit/VrijeRuimte.h"
#include "look/TekstLijn.h"
#include "look/TekstZetsel.h"
#include "observation/Waarneming.h"
#include "screen/view/BootStage.h"
#include "screen/view/ModelDownloadScherm.h"
#include "screen/view/VoortgangGolf.h"
#include "state/SchermStaat.h"
#include "texts/Teksten.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

#include <cmath>
#include <limits>

namespace tst_modeldownloadscherm {

using Fase = ModelDownload::Fase;
using Melding = ModelDownload::Melding;

namespace {

// What a run shows, as the operator reads it.
QString getoond(const Regel* r)
{
    return r ? Regel::lijnVoor(r->inhoud()).tekst : QStringLiteral("<none>");
}

// The download and engine-choice requests with their bodies, in order.
QStringList verzoekLog(StandIn& motor)
{
    QStringList uit;
    for (const QJsonValue& v : motor.verzoeken()) {
        const QJsonObject r = v.toObject();
        const QString pad = r.value("path").toString();
        if (pad == "/models/download" || (pad == "/configure" && r.value("body").toString().contains("engine")))
            uit << pad + " " + QJsonDocument::fromJson(r.value("body").toString().toUtf8()).object().value("engine").toString();
    }
    return uit;
}

QJsonObject entry(const char* id, bool klaar, const QJsonValue& beschikbaar = QJsonValue(), int mb = 1000)
{
    QJsonObject e{{"id", id}, {"label", QString::fromLatin1(id)}, {"ready", klaar}, {"size_mb", mb}};
    if (!beschikbaar.isUndefined())
        e.insert("available", beschikbaar);
    return e;
}

// A click where the control stands, as the window receives it.
void klik(QWidget* venster, QWidget* w)
{
    QTest::mouseClick(venster->windowHandle(), Qt::LeftButton, {}, w->mapTo(venster, w->rect().center()));
}

// The stand-in offering two engines to fetch with the given progress, and a
// window whose download layer comes up when the screen state starts.
struct Opzet {
    StandIn motor;
    SchermStaat staat{SchermStaat::Opties{false, QMap<QString, QString>{}}};
    QWidget venster;
    std::function<QWidget*()> laag;

    ~Opzet() { zetMotorBasisURL({}); }

    // The download screen once it is up, or null.
    ModelDownloadScherm* begin(const QJsonObject& voortgang)
    {
        motor.scenario().insert("models", QJsonObject{{"ready", QJsonArray{}}, {"apple", true}, {"apple_available", false},
                                                      {"progress", voortgang}});
        if (!motor.start())
            return nullptr;
        zetMotorBasisURL(QUrl(QStringLiteral("http://127.0.0.1:%1").arg(motor.poort())));
        venster.resize(Standplaats::kleinsteVenster());
        laag = ModelDownloadScherm::leg(&venster, staat.modelDownload(), staat.motor(), staat.bediening());
        venster.show();
        if (!QTest::qWaitForWindowExposed(&venster))
            return nullptr;
        staat.start();
        if (!QTest::qWaitFor([this] { return laag() != nullptr; }, ruimeWacht))
            return nullptr;
        return dynamic_cast<ModelDownloadScherm*>(laag());
    }
};

// A download offering these engines, read from a disk with `vrij` MB free,
// and an engine that takes every download request.
struct Los {
    NepServer motor;
    SchermStaat staat{SchermStaat::Opties{false, QMap<QString, QString>{}}};
    VrijeRuimte ruimte;
    ModelDownload model;

    explicit Los(const QJsonArray& motoren, std::optional<double> vrij = std::nullopt)
        : ruimte(staat.motor(), vrij)
        , model(ruimte, staat.tijden)
    {
        motor.luister();
        motor.zetAntwoord(NepServer::Antwoord{200, QByteArrayLiteral(R"({"ok":true})")});
        zetMotorBasisURL(motor.basis());
        staat.motor().zetModelStatus(QJsonObject{{"engines", motoren}});
        model.begin();
    }
    ~Los() { zetMotorBasisURL({}); }

    // Starts the ticked engines' downloads; true once the engine took the first.
    bool start()
    {
        model.start();
        return QTest::qWaitFor([this] { return !model.bezig.ongevolgd(); });
    }
};

// How a failure comes about.
enum class Weg {
    ruimte,        // the disk check refuses before starting
    weigert,       // the engine refuses the first download
    tweedeWeigert, // the first engine fetched, the engine is gone for the second
    motorFout,     // the engine reports a failure during the download
};
} // namespace

class TstModelDownloadScherm : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // A fresh install against the stand-in: the choice card, then the whole
    // series on the boot stage, or a failure sorted into its kind.
    void download_data()
    {
        QTest::addColumn<QJsonObject>("voortgang");
        QTest::addColumn<QString>("titel"); // empty: the series ends
        const auto fout = [](const char* tekst) {
            return QJsonObject{{"steps", 3}, {"every_ms", 20}, {"error", tekst}, {"error_at", 2}};
        };
        QTest::newRow("two engines, 2 of 2") << QJsonObject{{"steps", 4}, {"every_ms", 250}} << QString();
        QTest::newRow("disk full") << fout("[Errno 28] No space left on device") << "modellen.titelSchijfVol";
        QTest::newRow("offline") << fout("Network is down") << "modellen.titelGeenVerbinding";
        QTest::newRow("server") << fout("Read timed out") << "modellen.titelServerOnbereikbaar";
        QTest::newRow("anything else") << fout("Connection broken: IncompleteRead") << "modellen.titelAfgebroken";
    }
    void download()
    {
        QFETCH(QJsonObject, voortgang);
        QFETCH(QString, titel);
        Opzet o;
        auto& [motor, staat, venster, laag] = o;
        ModelDownloadScherm* scherm = o.begin(voortgang);
        QVERIFY(scherm);

        // The choice card: both engines offered and ticked, the apple one not offered.
        QTRY_COMPARE(scherm->kaarten().size(), 2);
        QCOMPARE(scherm->kaarten()[0]->id(), "parakeet_turbo");
        QVERIFY(scherm->kaarten()[0]->aan() && scherm->kaarten()[1]->aan());
        QVERIFY(scherm->scroll()->isVisible());
        // They share the 1500 MB model: 2300 + 1500, not 3800 + 1500.
        // (The state's start takes the stored interface language: texts by key here.)
        QCOMPARE(scherm->knop()->tekst(), Teksten::tekst("setup.downloadKnop").arg("3,7 GB"));

        QTest::mouseClick(scherm->knop(), Qt::LeftButton);
        if (titel.isEmpty()) {
            QTRY_VERIFY(scherm->stage()->isVisible());
            QTRY_COMPARE_WITH_TIMEOUT(getoond(eerste<Regel>(scherm->stand(), "van")),
                                      Teksten::tekst("setup.positieVan").arg(2).arg(2), ruimeWacht);
            QCOMPARE(getoond(eerste<Regel>(scherm->stand(), "label")), "Whisper");
            // The engine's status line stands under the figure it came with.
            const auto regel = [&] { return eerste<TekstBlok>(scherm->stand(), "model")->delen().value(0).tekst; };
            QTRY_VERIFY_WITH_TIMEOUT(!laag() || regel().startsWith("whisper_gpu: "), ruimeWacht);
            QVERIFY2(laag(), "the screen closed before it showed the engine's line");
            QVERIFY(getoond(eerste<Regel>(scherm->stand(), "getal")) != "0");
            QTRY_VERIFY_WITH_TIMEOUT(!laag(), ruimeWacht);
            QVERIFY(staat.motor().modelDownloadKlaar.ongevolgd());
            QCOMPARE(verzoekLog(motor), (QStringList{"/models/download parakeet_turbo", "/models/download whisper_gpu",
                                                     "/configure parakeet_turbo"}));
        } else {
            QTRY_COMPARE_WITH_TIMEOUT(staat.modelDownload().fase.ongevolgd(), Fase::fout, ruimeWacht);
            QTRY_COMPARE(scherm->foutKop(), std::optional(Teksten::tekst(titel)));
            QVERIFY(scherm->scroll()->isVisible());
            QVERIFY(scherm->foutVak()->isVisible());
            QVERIFY(scherm->kaarten().isEmpty());
            QCOMPARE(scherm->knop()->tekst(), Teksten::tekst("setup.opnieuwProberen"));
            QCOMPARE(verzoekLog(motor), QStringList{"/models/download parakeet_turbo"});
            QVERIFY(laag());
        }
        staat.stop();
    }

    // After a failure the retry button starts the series again from the first
    // engine, with the progress back at 0.
    void opnieuw()
    {
        Opzet o;
        auto& [motor, staat, venster, laag] = o;
        ModelDownloadScherm* scherm =
            o.begin({{"steps", 3}, {"every_ms", 20}, {"error", "Read timed out"}, {"error_at", 2}});
        QVERIFY(scherm);
        QTRY_COMPARE(scherm->kaarten().size(), 2);
        klik(&venster, scherm->knop());
        QTRY_COMPARE_WITH_TIMEOUT(staat.modelDownload().fase.ongevolgd(), Fase::fout, ruimeWacht);
        QTRY_COMPARE(scherm->knop()->tekst(), Teksten::tekst("setup.opnieuwProberen"));

        // The engine can fetch again; the operator retries.
        QCOMPARE(motor.post("/_sim/models", QJsonObject{{"ready", QJsonArray{}}, {"apple", true}, {"apple_available", false},
                                                        {"progress", QJsonObject{{"steps", 2}, {"every_ms", 200}}}})
                     .status,
                 200);
        QList<double> pcts;
        Waarneming::Volger volg(&venster, [&] {
            if (staat.modelDownload().fase() == Fase::downloaden)
                pcts << staat.modelDownload().pct();
        }, Waarneming::Volger::Moment::direct);
        klik(&venster, scherm->knop());
        QTRY_VERIFY(scherm->stage()->isVisible());
        QCOMPARE(staat.modelDownload().positie.ongevolgd(), (ModelDownload::Positie{0, 2, "parakeet_turbo"}));
        QCOMPARE(pcts.value(0, -1), 0.0);
        QTRY_VERIFY_WITH_TIMEOUT(!laag(), ruimeWacht);
        QCOMPARE(verzoekLog(motor), (QStringList{"/models/download parakeet_turbo", "/models/download parakeet_turbo",
                                                 "/models/download whisper_gpu", "/configure parakeet_turbo"}));
        staat.stop();
    }

    // The engine stops in the middle of a download: no more progress will come,
    // so the screen ends as interrupted with the retry, not on its last figure.
    void motorWeg()
    {
        Opzet o;
        auto& [motor, staat, venster, laag] = o;
        ModelDownloadScherm* scherm = o.begin({{"steps", 400}, {"every_ms", 100}});
        QVERIFY(scherm);
        QTRY_COMPARE(scherm->kaarten().size(), 2);
        klik(&venster, scherm->knop());
        QTRY_VERIFY(scherm->stage()->isVisible());
        QTRY_VERIFY_WITH_TIMEOUT(staat.modelDownload().pct.ongevolgd() > 0, ruimeWacht);

        QVERIFY(motor.stop());
        QTRY_COMPARE_WITH_TIMEOUT(staat.modelDownload().fase.ongevolgd(), Fase::fout, ruimeWacht);
        QCOMPARE(staat.modelDownload().foutSoort.ongevolgd(), std::optional(DownloadFout::afgebroken));
        QTRY_VERIFY(scherm->scroll()->isVisible());
        QCOMPARE(scherm->foutKop(), std::optional(Teksten::tekst("modellen.titelAfgebroken")));
        QCOMPARE(scherm->knop()->tekst(), Teksten::tekst("setup.opnieuwProberen"));
        QVERIFY(!scherm->knop()->uit());
        QVERIFY(laag());
        staat.stop();
    }

    // The card and its button by state, in English.
    void kaart()
    {
        TijdelijkeTaal engels(QStringLiteral("en"));
        SchermStaat staat(SchermStaat::Opties{false, QMap<QString, QString>{}});
        staat.motor().zetModelStatus(QJsonObject{
            {"engines", QJsonArray{entry("parakeet_turbo", false), entry("whisper_gpu", false, false),
                                   entry("apple", true, true)}}});
        ModelDownload& m = staat.modelDownload();
        m.begin();
        ModelDownloadScherm scherm(staat.modelDownload(), staat.motor());
        scherm.resize(Standplaats::kleinsteVenster());
        scherm.show();
        QCoreApplication::processEvents();
        QCOMPARE(scherm.kaarten().size(), 3);

        // An engine that cannot run here: a fallback reason, and a click changes nothing.
        EngineKaart* whisper = scherm.kaarten()[1];
        QVERIFY(!whisper->beschikbaar());
        QVERIFY(eerste<QWidget>(whisper, "reden")->isVisible());
        QVERIFY(!eerste<QWidget>(scherm.kaarten()[0], "reden")->isVisible());
        QCOMPARE(EngineKaart::reden(entry("whisper_gpu", false, false)), std::optional<QString>("Unavailable in this installation"));
        QJsonObject eigen = entry("whisper_gpu", false, false);
        eigen.insert("unavailable_reason", "needs a GPU");
        QCOMPARE(EngineKaart::reden(eigen), std::optional<QString>("needs a GPU"));
        // "available" must be a real false to count; a text does not.
        QCOMPARE(EngineKaart::reden(entry("whisper_gpu", false, "false")), std::nullopt);
        const QStringList voor = m.gekozen.ongevolgd();
        QTest::mouseClick(whisper, Qt::LeftButton);
        QCOMPARE(m.gekozen.ongevolgd(), voor);

        // Only the built-in engine ticked: nothing to download, the button starts.
        m.wissel("parakeet_turbo");
        m.wissel("whisper_gpu");
        m.wissel("apple");
        QCOMPARE(m.gekozen.ongevolgd(), QStringList{"apple"});
        QCoreApplication::processEvents();
        QCOMPARE(scherm.knop()->tekst(), "Start");
        QVERIFY(!scherm.knop()->uit());

        // Nothing ticked: the button is off.
        m.wissel("apple");
        QCoreApplication::processEvents();
        QVERIFY(scherm.knop()->uit());

        // A click on an available card ticks it.
        QTest::mouseClick(scherm.kaarten()[0], Qt::LeftButton);
        QCOMPARE(m.gekozen.ongevolgd(), QStringList{"parakeet_turbo"});
        QCoreApplication::processEvents();
        QCOMPARE(scherm.knop()->tekst(), "Download (1000 MB)");
    }

    // However long the language's texts and however narrow the window, no
    // card is cut short: each is as tall as its text needs at its width.
    void kaartenHeel_data()
    {
        QTest::addColumn<QString>("taal");
        QTest::addColumn<int>("breedte");
        QTest::newRow("English, wide") << "en" << 900;
        QTest::newRow("German, wide") << "de" << 900;
        QTest::newRow("German, narrow") << "de" << 560;
    }
    void kaartenHeel()
    {
        QFETCH(QString, taal);
        QFETCH(int, breedte);
        TijdelijkeTaal t(taal);
        SchermStaat staat(SchermStaat::Opties{false, QMap<QString, QString>{}});
        staat.motor().zetModelStatus(QJsonObject{{"engines", QJsonArray{entry("parakeet_turbo", false), entry("whisper_gpu", false)}}});
        staat.modelDownload().begin();
        ModelDownloadScherm scherm(staat.modelDownload(), staat.motor());
        scherm.resize(breedte, 640);
        scherm.show();
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        for (EngineKaart* k : scherm.kaarten())
            QVERIFY2(k->height() >= k->heightForWidth(k->width()),
                     qPrintable(QStringLiteral("%1 high, needs %2").arg(k->height()).arg(k->heightForWidth(k->width()))));
    }

    // What the error box and the button show for each kind of failure.
    void foutVak_data()
    {
        QTest::addColumn<Weg>("weg");
        QTest::addColumn<int>("mb");
        QTest::addColumn<double>("vrij");
        QTest::addColumn<Fase>("fase");
        QTest::addColumn<std::optional<DownloadFout>>("soort");
        QTest::addColumn<Melding>("melding");
        QTest::addColumn<std::optional<QString>>("kop");
        QTest::addColumn<QString>("tekst");
        QTest::addColumn<QString>("knop");
        const std::optional<DownloadFout> geen;
        QTest::newRow("disk check refused before starting")
            << Weg::ruimte << 1000 << 1020.0 << Fase::kies << std::optional(DownloadFout::schijfVol) << Melding{Melding::Soort::ruimte, {}, 1000, 1020}
            << std::optional<QString>("Not enough disk space")
            << "Needed: 1000 MB · free: 1020 MB. Free up space and try again." << "Try again";
        QTest::newRow("needed shown in GB from 1024 MB")
            << Weg::ruimte << 2048 << 1500.0 << Fase::kies << std::optional(DownloadFout::schijfVol) << Melding{Melding::Soort::ruimte, {}, 2048, 1500}
            << std::optional<QString>("Not enough disk space")
            << "Needed: 2.0 GB · free: 1.5 GB. Free up space and try again." << "Try again";
        QTest::newRow("first request refused: no title, still the download")
            << Weg::weigert << 1000 << 0.0 << Fase::kies << geen << Melding{Melding::Soort::motorTekst, QString::fromUtf16(u"\u2068busy\u2069")} << std::optional<QString>()
            << QString::fromUtf16(u"\"\u2068busy\u2069\" (the engine's message)")
            << "Download (1000 MB)";
        QTest::newRow("later request refused: the plain title")
            << Weg::tweedeWeigert << 1000 << 0.0 << Fase::fout << geen << Melding{Melding::Soort::sleutel, "setup.geenVerbindingServer"}
            << std::optional<QString>("Download failed") << "No connection to the server." << "Try again";
        QTest::newRow("failure during the download")
            << Weg::motorFout << 1000 << 0.0 << Fase::fout << std::optional(DownloadFout::afgebroken) << Melding{Melding::Soort::uitleg, "modellen.uitlegAfgebroken"}
            << std::optional<QString>("Download interrupted") << "The connection dropped during the download. Try again."
            << "Try again";
    }
    void foutVak()
    {
        QFETCH(Weg, weg);
        QFETCH(int, mb);
        QFETCH(double, vrij);
        QFETCH(Fase, fase);
        QFETCH(std::optional<DownloadFout>, soort);
        QFETCH(Melding, melding);
        QFETCH(std::optional<QString>, kop);
        QFETCH(QString, tekst);
        QFETCH(QString, knop);
        TijdelijkeTaal engels(QStringLiteral("en"));
        // The second engine's download needs a first.
        QJsonArray motoren{entry("whisper_gpu", false, QJsonValue(), mb)};
        if (weg == Weg::tweedeWeigert)
            motoren.prepend(entry("parakeet_turbo", false));
        Los los(motoren, weg == Weg::ruimte ? std::optional(vrij) : std::nullopt);
        ModelDownload& m = los.model;
        ModelDownloadScherm scherm(m, los.staat.motor());
        scherm.resize(Standplaats::kleinsteVenster());
        scherm.show();
        DichtePoort dicht;
        switch (weg) {
        case Weg::ruimte:
            m.start();
            break;
        case Weg::weigert:
            los.motor.zetAntwoord(NepServer::Antwoord{409, QByteArrayLiteral(R"({"ok":false,"error":"busy"})")});
            QVERIFY(los.start());
            break;
        case Weg::tweedeWeigert:
            QVERIFY(los.start());
            zetMotorBasisURL(QUrl(QStringLiteral("http://127.0.0.1:%1").arg(dicht.nummer())));
            m.verwerkVoortgang({{"engine", "parakeet_turbo"}, {"pct", 100}, {"done", true}});
            QTRY_COMPARE(m.fase.ongevolgd(), Fase::fout);
            break;
        case Weg::motorFout:
            QVERIFY(los.start());
            m.verwerkVoortgang({{"engine", "whisper_gpu"}, {"error", "Connection broken: IncompleteRead"}});
            break;
        }
        QCOMPARE(m.fase.ongevolgd(), fase);
        QCOMPARE(m.foutSoort.ongevolgd(), soort);
        QCOMPARE(m.fout.ongevolgd(), melding);
        QCoreApplication::processEvents();
        QVERIFY(scherm.foutVak()->isVisible());
        QCOMPARE(scherm.foutKop(), kop);
        QCOMPARE(scherm.foutTekst(), tekst);
        QCOMPARE(scherm.knop()->tekst(), knop);
        // The header stays in every case; the cards only while choosing.
        QCOMPARE(eerste<TekstBlok>(&scherm, "titel")->woorden(), "Choose your transcription engine");
        QCOMPARE(scherm.kaarten().size(), fase == Fase::kies ? 1 : 0);
    }

    // The download readout: the place in the series only with two or more, the
    // status line's fallback, and the bars' finished look at exactly 100.
    void readout_data()
    {
        QTest::addColumn<ModelDownload::Positie>("positie");
        QTest::addColumn<double>("pct");
        QTest::addColumn<QString>("model");
        QTest::addColumn<QString>("van");
        QTest::addColumn<QString>("regel");
        QTest::addColumn<bool>("klaar");
        QTest::addColumn<bool>("beweegt");
        QTest::newRow("one engine: no place") << ModelDownload::Positie{0, 1, "whisper_gpu"} << 40.0 << "m" << "" << "m" << false << true;
        QTest::newRow("second of two") << ModelDownload::Positie{1, 2, "whisper_gpu"} << 99.9 << "" << "2 of 2"
                                         << "Downloading…" << false << true;
        QTest::newRow("exactly 100 is finished") << ModelDownload::Positie{0, 1, "whisper_gpu"} << 100.0 << "x" << ""
                                                 << "x" << true << false;
        QTest::newRow("not a number shows 0") << ModelDownload::Positie{0, 1, "whisper_gpu"}
                                              << std::numeric_limits<double>::quiet_NaN() << "x" << "" << "x" << false << false;
    }
    void readout()
    {
        QFETCH(ModelDownload::Positie, positie);
        QFETCH(double, pct);
        QFETCH(QString, model);
        QFETCH(QString, van);
        QFETCH(QString, regel);
        QFETCH(bool, klaar);
        QFETCH(bool, beweegt);
        TijdelijkeTaal engels(QStringLiteral("en"));
        Los los(QJsonArray{entry("parakeet_turbo", false), entry("whisper_gpu", false)});
        ModelDownload& m = los.model;
        ModelDownloadScherm scherm(m, los.staat.motor());
        scherm.resize(Standplaats::kleinsteVenster());
        scherm.show();
        // Alone when the other is unticked; second once the first is done.
        if (positie.totaal == 1)
            m.wissel("parakeet_turbo");
        QVERIFY(los.start());
        if (positie.idx == 1)
            m.verwerkVoortgang({{"engine", "parakeet_turbo"}, {"pct", 100}, {"done", true}});
        m.verwerkVoortgang({{"engine", *positie.id}, {"pct", pct}, {"model", model}});
        QCOMPARE(m.fase.ongevolgd(), Fase::downloaden);
        QCOMPARE(m.positie.ongevolgd(), positie);
        QCoreApplication::processEvents();
        QVERIFY(scherm.stage()->isVisible());
        QVERIFY(!scherm.scroll()->isVisible());
        const Regel* vanRegel = eerste<Regel>(scherm.stand(), "van");
        QCOMPARE(vanRegel->isVisible(), !van.isEmpty());
        if (!van.isEmpty())
            QCOMPARE(getoond(vanRegel), van);
        QCOMPARE(getoond(eerste<Regel>(scherm.stand(), "label")), "whisper_gpu");
        QCOMPARE(eerste<TekstBlok>(scherm.stand(), "model")->delen().value(0).tekst, regel);
        QCOMPARE(getoond(eerste<Regel>(scherm.stand(), "getal")), std::isnan(pct) ? "0" : ModelDownload::procentTekst(pct));
        QCOMPARE(scherm.golf()->klaar(), klaar);
        // Done, or no bar lit: nothing moves, no frames are asked for.
        QCOMPARE(scherm.golf()->beweegt(), beweegt);
    }

    // However long the engine's status line and however narrow the window, the
    // readout shows all of it: the line wraps inside the stage.
    void langeStatusregel_data()
    {
        QTest::addColumn<int>("breedte");
        QTest::newRow("wide window") << 900;
        QTest::newRow("narrow window") << 480;
    }
    void langeStatusregel()
    {
        QFETCH(int, breedte);
        TijdelijkeTaal engels(QStringLiteral("en"));
        Los los(QJsonArray{entry("parakeet_turbo", false), entry("whisper_gpu", false)});
        ModelDownload& m = los.model;
        ModelDownloadScherm scherm(m, los.staat.motor());
        scherm.resize(breedte, 700);
        scherm.show();
        QVERIFY(los.start());
        m.verwerkVoortgang({{"engine", "parakeet_turbo"},
                            {"pct", 40},
                            {"model", "Fetching parakeet-tdt-0.6b-v3/encoder.int8.onnx from the model server, part 3 of 7, "
                                      "resuming after a short pause"}});
        QCOMPARE(m.positie.ongevolgd(), (ModelDownload::Positie{0, 2, "parakeet_turbo"}));
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        TekstBlok* regel = eerste<TekstBlok>(scherm.stand(), "model");
        QVERIFY(regel->isVisible());
        const QRect vak(regel->mapTo(&scherm, QPoint(0, 0)), regel->size());
        QVERIFY2(scherm.rect().contains(vak), qPrintable(QStringLiteral("line at %1..%2 in a window %3 wide")
                                                              .arg(vak.left()).arg(vak.right()).arg(breedte)));
        QVERIFY(QRect(QPoint(0, 0), scherm.stand()->size()).contains(regel->geometry()));
        QVERIFY(regel->height() >= regel->heightForWidth(regel->width()));
        QVERIFY2(regel->height() > regel->heightForWidth(10000), "the line did not wrap");
    }

    // The column of the stage by the window's width; rows that are absent take
    // their gap with them; the footer in capitals.
    void stage()
    {
        QCOMPARE(BootStage::kolomBreedte(800), 540.0);
        QVERIFY(std::abs(BootStage::kolomBreedte(600) - 474.72) < 1e-9);
        QVERIFY(std::abs(BootStage::kolomBreedte(400) - 302.72) < 1e-9);

        auto* inhoud = new QWidget;
        inhoud->setFixedHeight(40);
        BootStage kaal(std::nullopt, std::nullopt, inhoud);
        kaal.resize(Standplaats::kleinsteVenster());
        kaal.show();
        QCOMPARE(inhoud->y(), kaal.kolom().y() + int(BootMonogram::maat) + 22);
        QCOMPARE(getoond(eerste<Regel>(&kaal, "voet")), "QUILLARN CHAT");

        auto* ander = new QWidget;
        ander->setFixedHeight(40);
        BootStage vol(QStringLiteral("Titel"), QStringLiteral("Onder"), ander);
        vol.resize(Standplaats::kleinsteVenster());
        vol.show();
        QVERIFY(ander->y() > vol.kolom().y() + int(BootMonogram::maat) + 22 + 7 + 32);
    }

    // Which bars are lit, and how wide they stand.
    void verlicht_data()
    {
        QTest::addColumn<std::optional<double>>("pct");
        QTest::addColumn<int>("aantal");
        const double inf = std::numeric_limits<double>::infinity();
        QTest::newRow("no figure lights all") << std::optional<double>() << 44;
        QTest::newRow("0") << std::optional(0.0) << 0;
        QTest::newRow("half") << std::optional(50.0) << 22;
        QTest::newRow("1% rounds to none") << std::optional(1.0) << 0;
        QTest::newRow("2% lights one") << std::optional(2.0) << 1;
        QTest::newRow("below 0 is 0") << std::optional(-20.0) << 0;
        QTest::newRow("above 100 is 100") << std::optional(150.0) << 44;
        QTest::newRow("NaN lights none") << std::optional(std::numeric_limits<double>::quiet_NaN()) << 0;
        QTest::newRow("infinity lights none") << std::optional(inf) << 0;
        QTest::newRow("huge is 100") << std::optional(1e300) << 44;
    }
    void verlicht()
    {
        QFETCH(std::optional<double>, pct);
        QFETCH(int, aantal);
        QCOMPARE(VoortgangGolf::verlicht(pct, 44), aantal);
    }

    void maat_data()
    {
        QTest::addColumn<qreal>("breedte");
        QTest::addColumn<int>("balken");
        QTest::addColumn<qreal>("w");
        QTest::addColumn<qreal>("x0");
        QTest::addColumn<qreal>("r");
        QTest::newRow("520, 44 bars fill the row") << 520.0 << 44 << 391.0 / 44 << 0.0 << 3.0;
        QTest::newRow("300: thin bars, round ends") << 300.0 << 44 << 171.0 / 44 << 0.0 << 171.0 / 88;
        QTest::newRow("20 bars stop at 9 and centre") << 520.0 << 20 << 9.0 << 141.5 << 3.0;
        QTest::newRow("one bar") << 520.0 << 1 << 9.0 << 255.5 << 3.0;
    }
    void maat()
    {
        QFETCH(qreal, breedte);
        QFETCH(int, balken);
        QFETCH(qreal, w);
        QFETCH(qreal, x0);
        QFETCH(qreal, r);
        const VoortgangGolf::Maat m = VoortgangGolf::maat(breedte, balken);
        QVERIFY(std::abs(m.breedte - w) < 1e-9);
        QVERIFY(std::abs(m.x0 - x0) < 1e-9);
        QVERIFY(std::abs(m.straal - r) < 1e-9);
    }

    // The fixed pattern, and the wave's start: bar 0 at 60% at t = 0, the
    // others still at full height; done, every lit bar stands full.
    void golf()
    {
        QCOMPARE(VoortgangGolf::basis(0), 29);
        QCOMPARE(VoortgangGolf::basis(1), 56);
        const qreal vol0 = (29 + 34) / 100.0 * 80;
        const qreal vol1 = (56 + 34) / 100.0 * 80;
        QVERIFY(std::abs(VoortgangGolf::balkHoogte(0, 44, 0, false) - 0.6 * vol0) < 1e-9);
        QVERIFY(std::abs(VoortgangGolf::balkHoogte(1, 44, 0, false) - vol1) < 1e-9);
        QVERIFY(std::abs(VoortgangGolf::balkHoogte(0, 44, 0.75, false) - vol0) < 1e-6);
        QVERIFY(std::abs(VoortgangGolf::balkHoogte(0, 44, 0.3, true) - vol0) < 1e-9);
        QCOMPARE(VoortgangGolf::balkHoogte(5, 5, 0.3, false), 8.8);
    }
};

QN_TEST_MAIN(TstModelDownloadScherm)

} // namespace tst_modeldownloadscherm

#include "tst_modeldownloadscherm.moc"
