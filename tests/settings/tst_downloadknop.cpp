// The model download button against the stand-in engine: how a start is
// answered, the progress to the end and the engine choice after it, a failure
// and its retry, and a button made again while its download runs.
#include "controls/view/Knop.h"
#include "core/Gebeurtenisstroom.h"
#include "core/MotorKlant.h"
#include "core/MotorStaat.h"
#include "kit/HandPlanner.h"
#include "kit/NepServer.h"
#include "kit/StandIn.h"
#include "kit/Ingekort.h"
#include "kit/Standplaats.h"
#include "kit/TijdelijkThuis.h"
#include "kit/TijdelijkeTaal.h"
#include "platform/Bundel.h"
#include "settings/model/DownloadKnopStaat.h"
#include "settings/view/DownloadKnop.h"
#include "settings/view/MotorDownloadRij.h"
#include "texts/Teksten.h"

#include <QAccessible>
#include <QJsonDocument>
#include <QLineEdit>
#include <QScopeGuard>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

namespace tst_downloadknop {

using namespace std::chrono_literals;
using Fase = DownloadKnopStaat::Fase;
using Fout = DownloadKnopStaat::Fout;

QList<QJsonObject> bodies(StandIn& motor, const QString& pad)
{
    QList<QJsonObject> uit;
    for (const QJsonValue& v : motor.verzoeken()) {
        const QJsonObject r = v.toObject();
        if (r.value("path").toString() == pad)
            uit << QJsonDocument::fromJson(r.value("body").toString().toUtf8()).object();
    }
    return uit;
}

// The stand-in engine with the engine state fed by its event stream.
struct Opstelling {
    StandIn motor;
    SchermTijden tijden;
    MotorStaat staat{tijden};
    std::unique_ptr<Gebeurtenisstroom> stroom;
    bool verbonden = false;

    explicit Opstelling(const QJsonObject& modellen)
    {
        motor.scenario().insert("models", modellen);
    }
    ~Opstelling() { zetMotorBasisURL({}); }

    bool start()
    {
        if (!motor.start())
            return false;
        zetMotorBasisURL(QUrl(QStringLiteral("http://127.0.0.1:%1").arg(motor.poort())));
        Gebeurtenisstroom::Instelling instelling;
        instelling.adres = motorURL("events");
        stroom = std::make_unique<Gebeurtenisstroom>(instelling, Gebeurtenisstroom::Terugroep{
                                                                     [this] { verbonden = true; }, [] {},
                                                                     [this](const QJsonObject& e) {
                                                                         if (e.value("type") == "model_progress")
                                                                             staat.verwerkModelVoortgang(e);
                                                                     }});
        stroom->start();
        return QTest::qWaitFor([this] { return verbonden; }, ruimeWacht);
    }
};

const QJsonObject traag{{"ready", QJsonArray{"parakeet_turbo"}}, {"progress", QJsonObject{{"steps", 400}, {"every_ms", 50}}}};

class TstDownloadKnop : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The start's answer decides the phase and the line under the pill; a
    // click first clears the line of the last attempt.
    void startAnswer_data()
    {
        QTest::addColumn<QJsonObject>("download");
        QTest::addColumn<bool>("motorWeg");
        QTest::addColumn<Fase>("fase");
        QTest::addColumn<Fout>("fout");
        QTest::newRow("accepted") << QJsonObject{{"answer", "ok"}} << false << Fase::downloading << Fout{};
        QTest::newRow("refused with a reason")
            << QJsonObject{{"answer", "refused"}, {"error", "disk busy"}} << false << Fase::idle
            << Fout{Fout::Soort::motorTekst, QString::fromUtf16(u"\u2068disk busy\u2069")};
        QTest::newRow("refused without a reason")
            << QJsonObject{{"answer", "refused"}} << false << Fase::idle << Fout{Fout::Soort::geweigerd, {}};
        QTest::newRow("500 with no reason") << QJsonObject{{"answer", "500"}} << false << Fase::idle
                                            << Fout{Fout::Soort::geweigerd, {}};
        QTest::newRow("no answer at all") << QJsonObject{} << true << Fase::idle << Fout{Fout::Soort::geenVerbinding, {}};
    }
    void startAnswer()
    {
        QFETCH(QJsonObject, download);
        QFETCH(bool, motorWeg);
        QFETCH(Fase, fase);
        QFETCH(Fout, fout);
        QJsonObject script = traag;
        script.insert("download", download);
        Opstelling o(script);
        QVERIFY(o.start());
        if (motorWeg)
            QVERIFY(o.motor.stop());
        DownloadKnopStaat staat(o.staat, "whisper_gpu");
        DownloadKnop knop(staat, "Whisper (puur)", 1500);
        knop.show();
        // The line an earlier attempt left: a start an engine refused.
        NepServer weigert;
        QVERIFY(weigert.luister());
        weigert.zetAntwoord(NepServer::Antwoord{500, {}});
        zetMotorBasisURL(weigert.basis());
        QTest::mouseClick(knop.pil(), Qt::LeftButton);
        QTRY_COMPARE(knop.staat().fout.ongevolgd(), (Fout{Fout::Soort::geweigerd, {}}));
        zetMotorBasisURL(QUrl(QStringLiteral("http://127.0.0.1:%1").arg(o.motor.poort())));
        QTest::mouseClick(knop.pil(), Qt::LeftButton);
        QCOMPARE(knop.staat().fout.ongevolgd(), Fout{});
        QTRY_VERIFY(!knop.staat().startBezig());
        QCOMPARE(knop.staat().fase.ongevolgd(), fase);
        QCOMPARE(knop.staat().fout.ongevolgd(), fout);
        if (!motorWeg)
            QCOMPARE(bodies(o.motor, "/models/download"), (QList<QJsonObject>{{{"engine", "whisper_gpu"}}}));
    }

    // Progress up to the end: the engine is told to use the downloaded one,
    // and the button is idle again half a second later, not before.
    void progressToDone()
    {
        HandPlanner planner;
        // The steps come from the test, after the start's answer: what comes
        // before it counts only as its last step, and a loaded machine may
        // deliver all of the stand-in's own steps first.
        Opstelling o({{"ready", QJsonArray{"parakeet_turbo"}}, {"progress", QJsonObject{{"steps", 3}, {"every_ms", 3'600'000}}}});
        QVERIFY(o.start());
        // A progress entry left by an earlier attempt must not end this one.
        o.staat.verwerkModelVoortgang({{"type", "model_progress"}, {"engine", "whisper_gpu"}, {"done", true}});
        int klaar = 0;
        DownloadKnopStaat staat(o.staat, "whisper_gpu", [&] { ++klaar; });
        DownloadKnop knop(staat, "Whisper (puur)", 1500);
        knop.show();
        QList<double> pcts;
        Waarneming::Volger volg(&knop, [&] {
            if (knop.staat().fase() == Fase::downloading)
                pcts << knop.staat().pct();
        }, Waarneming::Volger::Moment::direct);
        QTest::mouseClick(knop.pil(), Qt::LeftButton);
        QTRY_VERIFY(!knop.staat().startBezig());
        QCOMPARE(knop.staat().fase.ongevolgd(), Fase::downloading);
        const auto stap = [&](double pct, bool klaar) {
            return o.motor.post("/_sim/emit", QJsonObject{{"type", "model_progress"}, {"engine", "whisper_gpu"},
                                                          {"pct", pct}, {"done", klaar}}).status;
        };
        QCOMPARE(stap(50, false), 200);
        QTRY_VERIFY(pcts.contains(50.0));
        QVERIFY(bodies(o.motor, "/configure").isEmpty());
        QCOMPARE(stap(100, true), 200);
        QTRY_COMPARE(bodies(o.motor, "/configure"), (QList<QJsonObject>{{{"engine", "whisper_gpu"}}}));
        QCOMPARE(pcts.last(), 100.0);
        QCOMPARE(knop.staat().fase.ongevolgd(), Fase::downloading);
        planner.verstrijk(DownloadKnopStaat::naKlaar - 1ms);
        QCOMPARE(knop.staat().fase.ongevolgd(), Fase::downloading);
        QCOMPARE(klaar, 0);
        planner.verstrijk(1ms);
        QCOMPARE(knop.staat().fase.ongevolgd(), Fase::idle);
        QCOMPARE(klaar, 1);
    }

    // A failure in the progress shows "Failed" and the retry pill; a retry the
    // engine does not answer keeps that look, with no line of its own.
    void failureAndRetry()
    {
        Opstelling o(traag);
        QVERIFY(o.start());
        DownloadKnopStaat staat(o.staat, "whisper_gpu");
        DownloadKnop knop(staat, "Whisper (puur)", 1500);
        knop.show();
        QTest::mouseClick(knop.pil(), Qt::LeftButton);
        QTRY_COMPARE(knop.staat().fase.ongevolgd(), Fase::downloading);
        QTRY_VERIFY(!knop.staat().startBezig());
        // The failure comes after the start's answer, as the engine sends it.
        QCOMPARE(o.motor.post("/_sim/models", traag).status, 200);
        QCOMPARE(o.motor.post("/_sim/emit", QJsonObject{{"type", "model_progress"}, {"engine", "whisper_gpu"},
                                                       {"pct", 40}, {"error", "Read timed out"}})
                     .status,
                 200);
        QTRY_COMPARE(knop.staat().fase.ongevolgd(), Fase::error);
        QVERIFY(bodies(o.motor, "/configure").isEmpty());
        QVERIFY(o.motor.stop());
        QTest::mouseClick(knop.pil(), Qt::LeftButton);
        QTRY_VERIFY(!knop.staat().startBezig());
        QCOMPARE(knop.staat().fase.ongevolgd(), Fase::error);
    }

    // The keyboard that pressed the pill stays with the download and shows
    // where it is: the kit's ring round the bar's track while the engine
    // fetches, round the retry pill after a failure; none once it left.
    void ringDoorDeFasen()
    {
        Opstelling o(traag);
        QVERIFY(o.start());
        DownloadKnopStaat staat(o.staat, "whisper_gpu");
        QWidget venster;
        auto* stapel = new QVBoxLayout(&venster);
        auto* knop = new DownloadKnop(staat, "Whisper (puur)", 1500);
        auto* elders = new QLineEdit;
        stapel->addWidget(knop);
        stapel->addWidget(elders);
        venster.show();
        venster.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&venster));
        // Above the bar's track only the ring is drawn.
        const auto ring = [](DownloadBalk* balk) {
            const QImage beeld = balk->grab().toImage().convertToFormat(QImage::Format_ARGB32);
            return beeld.pixelColor(beeld.width() / 2, 1).alpha() > 200;
        };
        knop->pil()->setFocus(Qt::TabFocusReason);
        QTest::keyClick(knop->pil(), Qt::Key_Space);
        QTRY_VERIFY(knop->balk()->isVisible() && knop->balk()->hasFocus());
        QVERIFY(ring(knop->balk()));
        elders->setFocus(Qt::TabFocusReason);
        QVERIFY(!ring(knop->balk()));
        knop->balk()->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(!knop->staat().startBezig());
        QCOMPARE(o.motor.post("/_sim/models", traag).status, 200);
        QCOMPARE(o.motor.post("/_sim/emit", QJsonObject{{"type", "model_progress"}, {"engine", "whisper_gpu"},
                                                       {"pct", 40}, {"error", "Read timed out"}})
                     .status,
                 200);
        QTRY_COMPARE(knop->staat().fase.ongevolgd(), Fase::error);
        // The view reads the phase on its own turn, after the state has it.
        QTRY_VERIFY(knop->pil()->hasFocus());
        // The retry pill as the kit draws it with the ring, and without.
        const QImage met = knop->pil()->grab().toImage();
        elders->setFocus(Qt::TabFocusReason);
        QVERIFY(knop->pil()->grab().toImage() != met);
    }

    // After a failure the row says so and offers the retry, both whole in
    // every language: the button takes the room they need beside the name.
    void mislukteRijHeel_data()
    {
        QTest::addColumn<QString>("taal");
        for (const char* taal : {"nl", "en", "de", "fr", "es", "it", "pt"})
            QTest::newRow(taal) << QString::fromLatin1(taal);
    }
    void mislukteRijHeel()
    {
        QFETCH(QString, taal);
        Bundel::zetWortel(QStringLiteral(QN_TEST_STAGE));
        const TijdelijkeTaal t(taal);
        Opstelling o(traag);
        QVERIFY(o.start());
        DownloadKnopStaat staat(o.staat, "whisper_gpu");
        // As wide as the engine card leaves its rows in the drawer.
        QWidget kaart;
        kaart.resize(Standplaats::ladeKaart(), 60);
        auto* rij = new MotorDownloadRij(o.staat, staat, &kaart);
        rij->setGeometry(kaart.rect());
        kaart.show();
        QTest::mouseClick(rij->knop()->pil(), Qt::LeftButton);
        QTRY_COMPARE(staat.fase.ongevolgd(), Fase::downloading);
        QTRY_VERIFY(!staat.startBezig());
        QCOMPARE(o.motor.post("/_sim/emit", QJsonObject{{"type", "model_progress"}, {"engine", "whisper_gpu"},
                                                       {"pct", 40}, {"error", "Read timed out"}})
                     .status,
                 200);
        QTRY_COMPARE(staat.fase.ongevolgd(), Fase::error);
        QTRY_COMPARE(ingekorteTeksten(&kaart, {Teksten::tekst("setup.mislukt"), Teksten::tekst("setup.opnieuw")}),
                     QStringList());
    }

    // The engine's failure may come down the stream before the start's answer:
    // the answer must not make the button look busy again.
    void failureBeforeAnswer()
    {
        QJsonObject script = traag;
        script.insert("download", QJsonObject{{"answer", "late"}, {"late_ms", 2500}});
        // The stand-in's own progress would follow its answer and overwrite the
        // failure; on a loaded machine it can overtake the answer on its way here.
        script.insert("progress", QJsonObject{{"steps", 400}, {"every_ms", 3'600'000}});
        Opstelling o(script);
        QVERIFY(o.start());
        DownloadKnopStaat staat(o.staat, "whisper_gpu");
        DownloadKnop knop(staat, "Whisper (puur)", 1500);
        knop.show();
        QTest::mouseClick(knop.pil(), Qt::LeftButton);
        QTRY_VERIFY(!bodies(o.motor, "/models/download").isEmpty());
        QCOMPARE(o.motor.post("/_sim/emit", QJsonObject{{"type", "model_progress"}, {"engine", "whisper_gpu"},
                                                       {"pct", 40}, {"error", "Read timed out"}})
                     .status,
                 200);
        QTRY_VERIFY(o.staat.modelVoortgang.ongevolgd().contains("whisper_gpu|"));
        if (!knop.staat().startBezig())
            QSKIP("the machine was too slow to deliver the failure before the answer");
        QTRY_VERIFY_WITH_TIMEOUT(!knop.staat().startBezig(), ruimeWacht);
        QCOMPARE(knop.staat().fase.ongevolgd(), Fase::error);
    }

    // An error that is null, or a variant's progress, is no failure of ours.
    void nullErrorAndVariant()
    {
        Opstelling o(traag);
        QVERIFY(o.start());
        DownloadKnopStaat staat(o.staat, "whisper_gpu");
        DownloadKnop knop(staat, "Whisper (puur)", 1500);
        knop.show();
        QTest::mouseClick(knop.pil(), Qt::LeftButton);
        QTRY_COMPARE(knop.staat().fase.ongevolgd(), Fase::downloading);
        // The stand-in's own steps stop, and these come down the same stream after
        // any step already on its way, so nothing overtakes them.
        QCOMPARE(o.motor.post("/_sim/models", traag).status, 200);
        QCOMPARE(o.motor.post("/_sim/emit", QJsonObject{{"type", "model_progress"}, {"engine", "whisper_gpu"},
                                                       {"pct", 250}, {"error", QJsonValue::Null}})
                     .status,
                 200);
        QCOMPARE(o.motor.post("/_sim/emit", QJsonObject{{"type", "model_progress"}, {"engine", "whisper_gpu"},
                                                       {"variant", "x"}, {"error", "boom"}})
                     .status,
                 200);
        QTRY_COMPARE(knop.staat().pct(), 250.0);
        QCOMPARE(knop.staat().fase.ongevolgd(), Fase::downloading);
        QTRY_COMPARE(knop.balk()->doel(), 1.0);
        // A screen reader hears a progress bar named for the engine, held to the track.
        QAccessibleInterface* balk = QAccessible::queryAccessibleInterface(knop.balk());
        QCOMPARE(balk->role(), QAccessible::ProgressBar);
        QCOMPARE(balk->text(QAccessible::Name), "Whisper (puur)");
        QVERIFY(balk->valueInterface());
        QCOMPARE(balk->valueInterface()->currentValue().toDouble(), 100.0);
    }

    // The drawer reopened mid-download: the new button shows the progress, and
    // a double click on the first one started only one download.
    void reopenedMidDownload()
    {
        Opstelling o(traag);
        QVERIFY(o.start());
        auto eersteStaat = std::make_unique<DownloadKnopStaat>(o.staat, "whisper_gpu");
        auto eerste = std::make_unique<DownloadKnop>(*eersteStaat, "Whisper (puur)", 1500);
        eerste->show();
        QTest::mouseClick(eerste->pil(), Qt::LeftButton);
        QTest::mouseClick(eerste->pil(), Qt::LeftButton);
        QTRY_VERIFY(o.staat.modelVoortgang.ongevolgd().contains("whisper_gpu|"));
        eerste.reset();
        eersteStaat.reset();

        DownloadKnopStaat weerStaat(o.staat, "whisper_gpu");
        DownloadKnop weer(weerStaat, "Whisper (puur)", 1500);
        weer.show();
        QCOMPARE(weer.staat().fase.ongevolgd(), Fase::downloading);
        QVERIFY(!weer.pil()->isVisible());
        QTRY_VERIFY(weer.balk()->doel() > 0);
        QCOMPARE(bodies(o.motor, "/models/download").size(), 1);
    }
};

QN_TEST_MAIN(TstDownloadKnop)

} // namespace tst_downloadknop

#include "tst_downloadknop.moc"
