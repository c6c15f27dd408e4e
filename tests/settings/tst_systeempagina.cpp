// The system page against the stand-in engine: a missing model fetched from
// its row, a GPU level that asks for a restart until the engine restarts, and
// the experimental REAPER link with its query and switch.
#include "controls/view/DRij.h"
#include "controls/view/EngSegment.h"
#include "controls/view/Knop.h"
#include "controls/view/Schakelaar.h"
#include "controls/view/Segment.h"
#include "core/MotorKlant.h"
#include "kit/Stil.h"
#include "kit/StandIn.h"
#include "kit/TijdelijkeTaal.h"
#include "kit/TijdelijkThuis.h"
#include "kit/Vind.h"
#include "look/TekstLijn.h"
#include "settings/model/Experimenteel.h"
#include "settings/model/ReaperKoppeling.h"
#include "settings/model/SysteemWaarden.h"
#include "settings/view/DownloadKnop.h"
#include "settings/view/ExperimentKop.h"
#include "settings/view/HerstartKnop.h"
#include "settings/view/MotorDownloadRij.h"
#include "settings/view/MotorKaart.h"
#include "settings/view/SysteemPagina.h"
#include "state/SchermStaat.h"
#include "texts/TaalStaat.h"
#include "texts/Teksten.h"

#include <QAccessible>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

#include <memory>

namespace tst_systeempagina {

namespace {

QList<QJsonObject> bodies(StandIn& motor, const QString& pad)
{
    QList<QJsonObject> uit;
    for (const QJsonValue& v : motor.verzoeken()) {
        const QJsonObject r = v.toObject();
        if (r.value("method") == QJsonValue("POST") && r.value("path") == QJsonValue(pad))
            uit << QJsonDocument::fromJson(r.value("body").toString().toUtf8()).object();
    }
    return uit;
}

QString onder(DRij* rij)
{
    return rij->inhoud().onder.value_or(QString());
}

// A click where the control stands, as the page's window receives it.
void klik(QWidget* venster, QWidget* w)
{
    QTest::mouseClick(venster->windowHandle(), Qt::LeftButton, {}, w->mapTo(venster, w->rect().center()));
}

DownloadKnop* whisperKnop(SysteemPagina& pagina)
{
    const QList<MotorDownloadRij*> rijen = pagina.kaart()->downloadRijen();
    return rijen.isEmpty() ? nullptr : rijen.first()->knop();
}

} // namespace

class TstSysteemPagina : public QObject {
    Q_OBJECT

    std::unique_ptr<StandIn> m_motor;
    std::unique_ptr<SchermStaat> m_s;

    bool begin(const QJsonObject& modellen = {})
    {
        m_motor = std::make_unique<StandIn>();
        if (!modellen.isEmpty())
            m_motor->scenario().insert("models", modellen);
        if (!m_motor->start())
            return false;
        zetMotorBasisURL(QUrl(QStringLiteral("http://127.0.0.1:%1").arg(m_motor->poort())));
        SchermStaat::Opties opties;
        opties.overstapAan = false;
        opties.opslag = QMap<QString, QString>{};
        m_s = std::make_unique<SchermStaat>(opties);
        m_s->start();
        m_s->motor().verversModelStatus();
        return QTest::qWaitFor([&] { return m_s->motor().configOntvangen.ongevolgd() && m_s->motor().modelStatus.ongevolgd(); },
                               ruimeWacht);
    }

    // Every request sent before is in the log once this marker is: the client sends in order.
    void wachtOpMerk()
    {
        const QString merk = QStringLiteral("merk-%1").arg(++m_merk);
        motorPost(QStringLiteral("open_settings"), QJsonObject{{"pane", merk}});
        QTRY_VERIFY_WITH_TIMEOUT(bodies(*m_motor, "/open_settings").contains(QJsonObject{{"pane", merk}}), ruimeWacht);
    }
    int m_merk = 0;

private Q_SLOTS:
    void cleanup()
    {
        if (m_s)
            m_s->stop();
        m_s.reset();
        m_motor.reset();
        zetMotorBasisURL({});
        Experimenteel::zet(false);
    }

    // What each row's control sends to the engine, and what it does not send.
    void writesReachTheEngine_data()
    {
        using Schrijf = std::function<void(MotorStaat&)>;
        QTest::addColumn<Schrijf>("schrijf");
        QTest::addColumn<QList<QJsonObject>>("verzonden");
        QTest::newRow("a switch sends the opposite of what it shows")
            << Schrijf([](MotorStaat&) { SysteemSchrijven::stuurWissel("gpu_keepwarm", true); })
            << QList<QJsonObject>{{{"gpu_keepwarm", false}}};
        QTest::newRow("auto goes as null, not as text")
            << Schrijf([](MotorStaat&) { SysteemSchrijven::kiesSpraakTaal("auto"); })
            << QList<QJsonObject>{{{"language", QJsonValue::Null}}};
        QTest::newRow("translation writes all three keys")
            << Schrijf([](MotorStaat&) { SysteemSchrijven::wisselVertalen(false); })
            << QList<QJsonObject>{{{"translate_enabled", true}, {"translate_target", "en"}, {"translate_to_english", true}}};
        QTest::newRow("a first-word id that is no number sends 6")
            << Schrijf([](MotorStaat& m) { QCOMPARE(SysteemSchrijven::kiesEersteWoordSnelheid(m, "3x"), 6); })
            << QList<QJsonObject>{{{"min_speech_frames", 6}}};
        QTest::newRow("the Whisper model already chosen sends nothing")
            << Schrijf([](MotorStaat&) { SysteemSchrijven::kiesWhisperModel("vol", "vol", false); }) << QList<QJsonObject>{};
        QTest::newRow("a Whisper model while loading sends nothing")
            << Schrijf([](MotorStaat&) { SysteemSchrijven::kiesWhisperModel("vol", "turbo", true); }) << QList<QJsonObject>{};
    }
    void writesReachTheEngine()
    {
        using Schrijf = std::function<void(MotorStaat&)>;
        QFETCH(Schrijf, schrijf);
        QFETCH(QList<QJsonObject>, verzonden);
        QVERIFY(begin());
        QVERIFY(m_motor->wisVerzoeken());
        schrijf(m_s->motor());
        wachtOpMerk();
        QCOMPARE(bodies(*m_motor, "/configure"), verzonden);
    }

    // Choosing a first-word speed shows it at once when the engine's
    // configuration holds none of its own.
    void firstWordShownBeforeTheEngineAnswers()
    {
        SchermTijden tijden;
        MotorStaat m(tijden);
        zetMotorBasisURL(QUrl(QStringLiteral("http://127.0.0.1:1")));
        SysteemSchrijven::kiesEersteWoordSnelheid(m, "3");
        QCOMPARE(m.mlxInfo.ongevolgd(), std::optional(QJsonObject{{"min_speech", 3}}));
        QCOMPARE(SysteemWaarden::lees({}, m.mlxInfo.ongevolgd(), "en").eersteWoord, 3);
        QCOMPARE(SysteemWaarden::lees({{"min_speech_frames", 6}}, m.mlxInfo.ongevolgd(), "en").eersteWoord, 6);
    }

    // Whisper's model is missing: its row fetches it, the engine is told to
    // use it, and once the engine reports it ready the row goes.
    void missingModelFetchedFromItsRow()
    {
        QVERIFY(begin({{"ready", QJsonArray{"parakeet_turbo", "apple"}}, {"apple", true},
                       {"progress", QJsonObject{{"steps", 3}, {"every_ms", 30}}}}));
        SysteemPagina pagina(*m_s);
        pagina.show();
        QTRY_COMPARE(pagina.kaart()->downloadRijen().size(), 1);
        DownloadKnop* knop = pagina.kaart()->downloadRijen().first()->knop();
        QCOMPARE(knop->staat().engine(), "whisper_gpu");
        QTest::mouseClick(knop->pil(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(pagina.kaart()->downloadRijen().isEmpty(), ruimeWacht);
        QCOMPARE(bodies(*m_motor, "/models/download"), (QList<QJsonObject>{{{"engine", "whisper_gpu"}}}));
        QCOMPARE(bodies(*m_motor, "/configure"), (QList<QJsonObject>{{{"engine", "whisper_gpu"}}}));
        QTRY_COMPARE(pagina.kaart()->segment()->knop("whisper_gpu")->isChecked(), true);
        QTRY_COMPARE(m_s->motor().engineStaat.ongevolgd(), "ready");
    }

    // The page is built again in another language while a download button is
    // busy: the new button carries on where the old one was, so a failure
    // keeps its retry and a start on its way is not sent a second time.
    void downloadKnopOverleeftTaalwissel()
    {
        TijdelijkeTaal engels(QStringLiteral("en"));
        QVERIFY(begin({{"ready", QJsonArray{"parakeet_turbo", "apple"}}, {"apple", true},
                       {"progress", QJsonObject{{"steps", 3}, {"every_ms", 20}, {"error", "Read timed out"}, {"error_at", 1}}}}));
        SysteemPagina pagina(*m_s);
        pagina.resize(700, 1200);
        pagina.show();
        QVERIFY(QTest::qWaitForWindowExposed(&pagina));
        QTRY_VERIFY(whisperKnop(pagina));
        klik(&pagina, whisperKnop(pagina)->pil());
        QTRY_COMPARE_WITH_TIMEOUT(whisperKnop(pagina)->staat().fase.ongevolgd(), DownloadKnopStaat::Fase::error, ruimeWacht);

        TaalStaat::gedeeld().zetUi(QStringLiteral("de"));
        QTRY_VERIFY(whisperKnop(pagina) && whisperKnop(pagina)->isVisible());
        QCOMPARE(whisperKnop(pagina)->staat().fase.ongevolgd(), DownloadKnopStaat::Fase::error);
        QCOMPARE(whisperKnop(pagina)->pil()->tekst(), Teksten::tekst("setup.opnieuw"));

        // The retry's start is answered late; the page is built again meanwhile.
        QCOMPARE(m_motor->post("/_sim/models", QJsonObject{{"ready", QJsonArray{"parakeet_turbo", "apple"}}, {"apple", true},
                                                           {"download", QJsonObject{{"answer", "late"}, {"late_ms", 1500}}},
                                                           {"progress", QJsonObject{{"steps", 400}, {"every_ms", 50}}}})
                     .status,
                 200);
        klik(&pagina, whisperKnop(pagina)->pil());
        QTRY_COMPARE(bodies(*m_motor, "/models/download").size(), 2);
        TaalStaat::gedeeld().zetUi(QStringLiteral("nl"));
        QTRY_VERIFY(whisperKnop(pagina) && whisperKnop(pagina)->isVisible());
        klik(&pagina, whisperKnop(pagina)->pil());
        QTRY_COMPARE_WITH_TIMEOUT(whisperKnop(pagina)->staat().fase.ongevolgd(), DownloadKnopStaat::Fase::downloading,
                                  ruimeWacht);
        QVERIFY(wachtTotStil());
        QCOMPARE(bodies(*m_motor, "/models/download").size(), 2);
    }

    // The engine goes away mid-download ("Restart now to apply", a crash):
    // nothing will report that download again, so the button fails and offers
    // a retry, and a button made afterwards does not take the stale entry for
    // a download under way.
    void downloadEndsWhenTheEngineGoes_data()
    {
        QTest::addColumn<int>("elkeMs");
        QTest::newRow("reporting") << 30;
        QTest::newRow("not reporting yet") << 600000;
    }
    void downloadEndsWhenTheEngineGoes()
    {
        QFETCH(int, elkeMs);
        QVERIFY(begin({{"ready", QJsonArray{"parakeet_turbo", "apple"}}, {"apple", true},
                       {"progress", QJsonObject{{"steps", 100000}, {"every_ms", elkeMs}}}}));
        SysteemPagina pagina(*m_s);
        pagina.resize(700, 1200);
        pagina.show();
        QVERIFY(QTest::qWaitForWindowExposed(&pagina));
        QTRY_VERIFY(whisperKnop(pagina));
        klik(&pagina, whisperKnop(pagina)->pil());
        QTRY_COMPARE_WITH_TIMEOUT(whisperKnop(pagina)->staat().fase.ongevolgd(), DownloadKnopStaat::Fase::downloading,
                                  ruimeWacht);
        if (elkeMs < 1000)
            QTRY_VERIFY_WITH_TIMEOUT(whisperKnop(pagina)->staat().pct() > 0, ruimeWacht);

        QVERIFY(m_motor->stop());
        StandIn weer;
        weer.zetPoort(m_motor->poort());
        weer.zetThuis(m_motor->thuis());
        weer.scenario().insert("models", QJsonObject{{"ready", QJsonArray{"parakeet_turbo", "apple"}}, {"apple", true}});
        QVERIFY(weer.start());
        QTRY_COMPARE_WITH_TIMEOUT(whisperKnop(pagina)->staat().fase.ongevolgd(), DownloadKnopStaat::Fase::error, ruimeWacht);
        QTRY_VERIFY(whisperKnop(pagina)->pil()->isVisible());
        QCOMPARE(whisperKnop(pagina)->pil()->tekst(), Teksten::tekst("setup.opnieuw"));
        DownloadKnopStaat later(m_s->motor(), "whisper_gpu");
        QCOMPARE(later.fase.ongevolgd(), DownloadKnopStaat::Fase::idle);

        // The retry asks the engine that runs now.
        QTRY_COMPARE_WITH_TIMEOUT(m_s->motor().verbinding.ongevolgd(), MotorStaat::Verbinding::verbonden, ruimeWacht);
        klik(&pagina, whisperKnop(pagina)->pil());
        QTRY_COMPARE_WITH_TIMEOUT(bodies(weer, "/models/download"), (QList<QJsonObject>{{{"engine", "whisper_gpu"}}}),
                                  ruimeWacht);
        m_s->stop();
    }

    // A new GPU level: the engine asks for a restart, the pill relaunches it,
    // it exits 75, and the restarted engine clears the pill.
    void gpuLevelRestartsTheEngine()
    {
        QVERIFY(begin());
        QCOMPARE(m_motor->post("/_sim/systeem", QJsonObject{{"relaunch_exit", true}}).status, 200);
        SysteemPagina pagina(*m_s);
        pagina.show();
        QVERIFY(!pagina.herstartKnop()->isVisible());
        QTest::mouseClick(pagina.gpuSegment()->knop("high"), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(pagina.herstartKnop()->isVisible(), ruimeWacht);
        QCOMPARE(bodies(*m_motor, "/configure"), (QList<QJsonObject>{{{"gpu_perf", "high"}}}));
        QTRY_VERIFY_WITH_TIMEOUT(pagina.gpuSegment()->inhoud().gekozen == "high", ruimeWacht);

        QTest::mouseClick(pagina.herstartKnop(), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(bodies(*m_motor, "/relaunch"), (QList<QJsonObject>{QJsonObject{}}), ruimeWacht);
        QVERIFY(m_motor->wachtOpEinde(ruimeWacht));
        QCOMPARE(m_motor->exitCode(), 75);

        // What the supervisor does on 75: the same engine again, on its port and settings.
        StandIn weer;
        weer.zetPoort(m_motor->poort());
        weer.zetThuis(m_motor->thuis());
        QVERIFY(weer.start());
        QTRY_VERIFY_WITH_TIMEOUT(!pagina.herstartKnop()->isVisible(), ruimeWacht);
        QCOMPARE(pagina.gpuSegment()->inhoud().gekozen, std::optional<QString>("high"));
        m_s->stop();
    }

    // Experimental features on: the page asks the link's state when it shows,
    // and the switch asks the engine and shows what it answers.
    void experimentalReaperLink()
    {
        QVERIFY(begin());
        QCOMPARE(m_motor->post("/_sim/systeem", QJsonObject{{"reaper", QJsonObject{{"state", "installed"}, {"on", false}}}}).status,
                 200);
        {
            SysteemPagina uit(*m_s);
            uit.show();
            QVERIFY(!uit.experimenteleGroep()->isVisible());
        }
        QVERIFY(Experimenteel::zet(true));
        SysteemPagina pagina(*m_s);
        pagina.show();
        QVERIFY(pagina.experimenteleGroep()->isVisible());
        QTRY_COMPARE(pagina.reaper().antwoorden(), 1);
        QCOMPARE(bodies(*m_motor, "/reaper_live"), (QList<QJsonObject>{QJsonObject{}}));
        QCOMPARE(onder(pagina.reaperRij()), Teksten::tekst("settings.reaperLiveHint"));

        QTest::mouseClick(pagina.reaperSchakelaar(), Qt::LeftButton);
        QTRY_COMPARE(pagina.reaper().antwoorden(), 2);
        QCOMPARE(bodies(*m_motor, "/reaper_live").last(), (QJsonObject{{"on", true}}));
        QTRY_COMPARE(onder(pagina.reaperRij()), Teksten::tekst("settings.reaperGeinstalleerd"));
        QVERIFY(pagina.reaperSchakelaar()->aan());
    }

    // The switch flipped elsewhere while the page shows (the information page):
    // the group comes and goes at once, and coming it asks the link's state.
    void experimentalFollowedWhileShown()
    {
        QVERIFY(begin());
        QCOMPARE(m_motor->post("/_sim/systeem", QJsonObject{{"reaper", QJsonObject{{"state", "not_found"}}}}).status, 200);
        SysteemPagina pagina(*m_s);
        pagina.show();
        QVERIFY(!pagina.experimenteleGroep()->isVisible());
        QVERIFY(Experimenteel::zet(true));
        QTRY_VERIFY(pagina.experimenteleGroep()->isVisible());
        QTRY_COMPARE(pagina.reaper().antwoorden(), 1);
        QCOMPARE(bodies(*m_motor, "/reaper_live"), (QList<QJsonObject>{QJsonObject{}}));
        QCOMPARE(pagina.reaper().regel(), ReaperKoppeling::Regel::nietGevonden);

        // A screen reader meets the group by its heading.
        auto* kop = eerste<ExperimentKop>(pagina.experimenteleGroep());
        QVERIFY(kop);
        QAccessibleInterface* i = QAccessible::queryAccessibleInterface(kop);
        QCOMPARE(i->role(), QAccessible::Heading);
        QCOMPARE(i->text(QAccessible::Name), Teksten::tekst("systeem.experimenteel"));
        QCOMPARE(i->text(QAccessible::Description), Teksten::tekst("systeem.kanVeranderen"));

        QVERIFY(Experimenteel::zet(false));
        QTRY_VERIFY(!pagina.experimenteleGroep()->isVisible());
        QCOMPARE(bodies(*m_motor, "/reaper_live").size(), 1);
    }

    // Two quick flips, the first answered late: the second flip's answer decides.
    void twoQuickFlipsEndOnTheSecond()
    {
        QVERIFY(begin());
        QVERIFY(Experimenteel::zet(true));
        QCOMPARE(m_motor->post("/_sim/systeem", QJsonObject{{"reaper", QJsonObject{{"state", "installed"}, {"on", false}}}}).status,
                 200);
        SysteemPagina pagina(*m_s);
        pagina.show();
        QTRY_COMPARE(pagina.reaper().antwoorden(), 1);
        QCOMPARE(m_motor->post("/_sim/systeem", QJsonObject{{"reaper", QJsonObject{{"slow_on_ms", 400}}}}).status,
                 200);
        QTest::mouseClick(pagina.reaperSchakelaar(), Qt::LeftButton);
        QTest::mouseClick(pagina.reaperSchakelaar(), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(pagina.reaper().antwoorden(), 3, ruimeWacht);
        const QList<QJsonObject> flips = bodies(*m_motor, "/reaper_live").mid(1);
        QCOMPARE(flips.size(), 2);
        QVERIFY(flips.contains(QJsonObject{{"on", true}}) && flips.contains(QJsonObject{{"on", false}}));
        QCOMPARE(pagina.reaper().aan.ongevolgd(), false);
        QTRY_COMPARE(pagina.reaperSchakelaar()->aan(), false);
    }
};

QN_TEST_MAIN(TstSysteemPagina)

} // namespace tst_systeempagina

#include "tst_systeempagina.moc"
