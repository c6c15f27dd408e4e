// The system page against the stand-in engine: what each row's control sends,
// a change the engine refuses or leaves unanswered said under its row, what
// the rows show for the engine's state, a missing model fetched from its row,
// a GPU level that asks for a restart until the engine restarts, and the
// experimental REAPER link with its query, switch and failures.
#include "controls/view/DRij.h"
#include "controls/view/EngSegment.h"
#include "controls/view/FoutRegel.h"
#include "controls/view/Knop.h"
#include "controls/view/KeuzePopup.h"
#include "controls/view/Keuzelijst.h"
#include "controls/view/Schakelaar.h"
#include "controls/view/SegHint.h"
#include "controls/view/Segment.h"
#include "core/MotorKlant.h"
#include "kit/Standplaats.h"
#include "kit/Stil.h"
#include "kit/StandIn.h"
#include "kit/TijdelijkeTaal.h"
#include "kit/TijdelijkThuis.h"
#include "kit/VreemdBestand.h"
#include "kit/Vind.h"
#include "look/Kleur.h"
#include "look/TekstLijn.h"
#include "look/Voorlezen.h"
#include "platform/Schrijfplek.h"
#include "platform/Voorkeuren.h"
#include "settings/model/Experimenteel.h"
#include "core/InstelSchrijver.h"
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
#include <QApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QScopeGuard>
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

// The failure line under a row, empty while it has none.
QString fout(DRij* rij)
{
    return rij->fout() && rij->fout()->isVisibleTo(rij) ? rij->fout()->accessibleName() : QString();
}

// The row titled by this text key.
DRij* rijMet(const QWidget* pagina, const char* titel)
{
    // A language switch builds the rows anew; the old ones hide until they go.
    for (DRij* r : alle<DRij>(pagina))
        if (r->inhoud().titel == Teksten::tekst(titel) && !r->window()->isHidden() && r->isVisibleTo(r->window()))
            return r;
    return nullptr;
}

QString hintTekst(const SegHint* hint)
{
    QString uit;
    for (const TekstDeel& d : SegHint::delen(hint->inhoud()))
        uit += d.tekst;
    return uit;
}

// A click where the operator clicks: through the window, at the widget's place.
void klikInVenster(QWidget* w)
{
    QWidget* venster = w->window();
    QTest::mouseClick(venster->windowHandle(), Qt::LeftButton, {}, w->mapTo(venster, w->rect().center()));
}

// Operates the row's control as the operator would: a switch is clicked, a
// segment's option clicked, a list opened and the option chosen by the keys.
void bedien(DRij* rij, const QString& keuze)
{
    if (keuze.isEmpty())
        return klikInVenster(eerste<Schakelaar>(rij));
    if (Segment* s = eerste<Segment>(rij))
        return klikInVenster(s->knop(keuze));
    if (EngSegment* s = eerste<EngSegment>(rij))
        return klikInVenster(s->knop(keuze));
    Keuzelijst* lijst = eerste<Keuzelijst>(rij);
    QVERIFY(lijst);
    klikInVenster(lijst);
    QVERIFY(KeuzePopup::huidig());
    KeuzePopup::huidig()->model().wijsAan(keuze);
    QTest::keyClick(rij->window()->windowHandle(), Qt::Key_Return);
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

    // Sets the engine's configuration and waits until the screen holds it.
    void configureer(const QJsonObject& c)
    {
        QCOMPARE(m_motor->post("/configure", c).status, 200);
        QTRY_VERIFY_WITH_TIMEOUT(
            [&] {
                const QJsonObject nu = m_s->motor().rawConfig.ongevolgd();
                for (auto it = c.begin(); it != c.end(); ++it)
                    if (nu.value(it.key()) != it.value())
                        return false;
                return true;
            }(),
            ruimeWacht);
    }

    // What each row's control sends when the operator works it through the
    // window, and what it does not send: a control wired to another key fails.
    void writesReachTheEngine_data()
    {
        QTest::addColumn<QByteArray>("titel");
        QTest::addColumn<QString>("keuze"); // a switch when empty
        QTest::addColumn<QJsonObject>("vooraf");
        QTest::addColumn<QList<QJsonObject>>("verzonden");
        QTest::newRow("live preview sends the opposite of what it shows")
            << QByteArray("settings.livePreview") << "" << QJsonObject{} << QList<QJsonObject>{{{"live_preview", false}}};
        QTest::newRow("GPU keep-warm")
            << QByteArray("settings.gpuWarmHouden") << "" << QJsonObject{{"gpu_keepwarm", false}}
            << QList<QJsonObject>{{{"gpu_keepwarm", true}}};
        QTest::newRow("the experimental gate")
            << QByteArray("audioConfig.advancedGate") << "" << QJsonObject{} << QList<QJsonObject>{{{"advanced_gate", true}}};
        QTest::newRow("translation writes all three keys")
            << QByteArray("settings.vertalen") << "" << QJsonObject{{"engine", "whisper_gpu"}}
            << QList<QJsonObject>{{{"translate_enabled", true}, {"translate_target", "en"}, {"translate_to_english", true}}};
        QTest::newRow("translation sends nothing without Whisper")
            << QByteArray("settings.vertalen") << "" << QJsonObject{} << QList<QJsonObject>{};
        QTest::newRow("GPU level") << QByteArray("settings.gpuPrestaties") << "high" << QJsonObject{}
                                   << QList<QJsonObject>{{{"gpu_perf", "high"}}};
        QTest::newRow("first-word speed") << QByteArray("settings.eersteWoordSnelheid") << "3" << QJsonObject{}
                                          << QList<QJsonObject>{{{"min_speech_frames", 3}}};
        QTest::newRow("read mode") << QByteArray("settings.leesModus") << "sentence" << QJsonObject{}
                                   << QList<QJsonObject>{{{"read_mode", "sentence"}}};
        QTest::newRow("spoken language: auto goes as null")
            << QByteArray("settings.spraaktaal") << "auto" << QJsonObject{}
            << QList<QJsonObject>{{{"language", QJsonValue::Null}}};
        QTest::newRow("spoken language: a code") << QByteArray("settings.spraaktaal") << "de" << QJsonObject{}
                                                 << QList<QJsonObject>{{{"language", "de"}}};
        QTest::newRow("the other Whisper model") << QByteArray("settings.whisperModel") << "turbo" << QJsonObject{}
                                                 << QList<QJsonObject>{{{"whisper_model", "turbo"}}};
        QTest::newRow("the Whisper model already chosen sends nothing")
            << QByteArray("settings.whisperModel") << "vol" << QJsonObject{} << QList<QJsonObject>{};
    }
    void writesReachTheEngine()
    {
        QFETCH(QByteArray, titel);
        QFETCH(QString, keuze);
        QFETCH(QJsonObject, vooraf);
        QFETCH(QList<QJsonObject>, verzonden);
        QVERIFY(begin());
        QVERIFY(Experimenteel::zet(true));
        if (!vooraf.isEmpty())
            configureer(vooraf);
        SysteemPagina pagina(m_s->motor(), m_s->downloadKnoppen(), m_s->instelZijde(), m_s->reaper());
        pagina.resize(Standplaats::smalsteLadePagina(), 1400);
        pagina.show();
        QVERIFY(QTest::qWaitForWindowExposed(&pagina));
        QVERIFY(wachtTotStil());
        QVERIFY(m_motor->wisVerzoeken());
        DRij* rij = rijMet(&pagina, titel.constData());
        QVERIFY(rij);
        bedien(rij, keuze);
        QVERIFY(wachtTotStil());
        wachtOpMerk();
        QCOMPARE(bodies(*m_motor, "/configure"), verzonden);
        QCOMPARE(fout(rij), QString());
    }

    // A change the engine refuses or leaves unanswered: the control keeps
    // showing what the engine has, its row says why until the row is worked
    // again, and a first-word speed shown early goes back.
    void refusedWriteSaidUnderItsRow_data()
    {
        QTest::addColumn<QJsonValue>("antwoord");
        QTest::addColumn<QByteArray>("titel");
        QTest::addColumn<QString>("keuze");
        QTest::addColumn<QString>("regel");
        const QString geweigerd = Teksten::tekst("settings.nietToegepastGeweigerd");
        const QString stil = Teksten::tekst("settings.nietToegepastGeenAntwoord");
        QTest::newRow("a switch, 500") << QJsonValue(500) << QByteArray("settings.gpuWarmHouden") << "" << geweigerd;
        QTest::newRow("a switch, 200 saying ok false")
            << QJsonValue(200) << QByteArray("settings.livePreview") << "" << geweigerd;
        QTest::newRow("a switch, no answer") << QJsonValue("close") << QByteArray("settings.gpuWarmHouden") << "" << stil;
        QTest::newRow("a segment, 500") << QJsonValue(500) << QByteArray("settings.leesModus") << "live" << geweigerd;
        QTest::newRow("first-word speed, no answer")
            << QJsonValue("close") << QByteArray("settings.eersteWoordSnelheid") << "2" << stil;
        QTest::newRow("spoken language, 500") << QJsonValue(500) << QByteArray("settings.spraaktaal") << "fr" << geweigerd;
    }
    void refusedWriteSaidUnderItsRow()
    {
        QFETCH(QJsonValue, antwoord);
        QFETCH(QByteArray, titel);
        QFETCH(QString, keuze);
        QFETCH(QString, regel);
        QVERIFY(begin());
        SysteemPagina pagina(m_s->motor(), m_s->downloadKnoppen(), m_s->instelZijde(), m_s->reaper());
        pagina.resize(Standplaats::smalsteLadePagina(), 1400);
        pagina.show();
        QVERIFY(QTest::qWaitForWindowExposed(&pagina));
        QVERIFY(wachtTotStil());
        const QJsonObject voor = m_s->motor().rawConfig.ongevolgd();
        const std::optional<QJsonObject> mlxVoor = m_s->motor().mlxInfo.ongevolgd();
        DRij* rij = rijMet(&pagina, titel.constData());
        QVERIFY(rij);
        const auto getoond = [&]() -> QString {
            if (Schakelaar* s = eerste<Schakelaar>(rij))
                return s->aan() ? "on" : "off";
            if (Segment* s = eerste<Segment>(rij))
                return s->inhoud().gekozen.value_or(QString());
            return eerste<Keuzelijst>(rij)->inhoud().gekozen;
        };
        const QString eerst = getoond();
        QCOMPARE(m_motor->post("/_sim/set", QJsonObject{{"fail_paths", QJsonObject{{"/configure", antwoord}}}}).status, 200);
        bedien(rij, keuze);
        QTRY_COMPARE_WITH_TIMEOUT(fout(rij), regel, ruimeWacht);
        QCOMPARE(rij->fout()->opmaak().kleur, Kleur::live());
        QCOMPARE(getoond(), eerst);
        QCOMPARE(m_s->motor().rawConfig.ongevolgd(), voor);
        QCOMPARE(m_s->motor().mlxInfo.ongevolgd(), mlxVoor);

        // Worked again with the engine taking it: the line goes, the control follows.
        QCOMPARE(m_motor->post("/_sim/set", QJsonObject{{"fail_paths", QJsonObject{}}}).status, 200);
        bedien(rij, keuze);
        QTRY_COMPARE(fout(rij), QString());
        QTRY_VERIFY_WITH_TIMEOUT(getoond() != eerst, ruimeWacht);
    }

    // What the rows show for the engine's state: the Whisper model row of a
    // model not downloaded, its choice held while the engine loads, the hints
    // of the GPU and first-word rows, translation only with Whisper.
    void rowsFollowTheEngine()
    {
        QVERIFY(begin({{"ready", QJsonArray{"parakeet_turbo", "apple"}}}));
        configureer({{"engine", "whisper_gpu"}, {"gpu_perf", "high"}, {"min_speech_frames", 3}});
        SysteemPagina pagina(m_s->motor(), m_s->downloadKnoppen(), m_s->instelZijde(), m_s->reaper());
        pagina.resize(Standplaats::smalsteLadePagina(), 1400);
        pagina.show();
        QVERIFY(QTest::qWaitForWindowExposed(&pagina));
        m_s->motor().verversModelStatus();
        const QString niet = Teksten::tekst("settings.nietGedownload");
        auto* modellen = eerste<EngSegment>(pagina.whisperRij());
        auto* modelHint = eerste<SegHint>(pagina.whisperRij());
        QTRY_COMPARE(hintTekst(modelHint), niet);
        QCOMPARE(modellen->knop("vol")->toolTip(), niet);
        QCOMPARE(modellen->knop("turbo")->toolTip(), Teksten::tekst("settings.whisperTurboSub"));

        // Segments name the chosen option's tip and, when another is
        // recommended, that one; a value no option has names only that one.
        const QString sep = QStringLiteral(" · ");
        QCOMPARE(hintTekst(eerste<SegHint>(rijMet(&pagina, "settings.gpuPrestaties"))).section(sep, 0, 0),
                 Teksten::tekst("settings.gpuTierHighTip"));
        QVERIFY(hintTekst(eerste<SegHint>(rijMet(&pagina, "settings.gpuPrestaties"))).contains(Teksten::tekst("settings.gpuTierExtra")));
        QCOMPARE(hintTekst(eerste<SegHint>(rijMet(&pagina, "settings.eersteWoordSnelheid"))).section(sep, 0, 0),
                 Teksten::tekst("settings.onsetSnelTip"));
        configureer({{"gpu_perf", "extra"}, {"min_speech_frames", 5}});
        QTRY_VERIFY(eerste<SegHint>(rijMet(&pagina, "settings.gpuPrestaties"))->inhoud().aanbevolen);
        QTRY_COMPARE(hintTekst(eerste<SegHint>(rijMet(&pagina, "settings.eersteWoordSnelheid"))).section(sep, 0, 0), QString());
        QVERIFY(hintTekst(eerste<SegHint>(rijMet(&pagina, "settings.eersteWoordSnelheid"))).contains(Teksten::tekst("settings.onsetNormaal")));

        // While the engine loads, the other model cannot be chosen.
        QCOMPARE(m_motor->post("/_sim/emit", QJsonObject{{"type", "engine"}, {"state", "loading"}}).status, 200);
        QTRY_COMPARE(m_s->motor().engineStaat.ongevolgd(), "loading");
        QVERIFY(m_motor->wisVerzoeken());
        klikInVenster(modellen->knop("turbo"));
        QVERIFY(wachtTotStil());
        wachtOpMerk();
        // As text, so a failure shows what was sent.
        QJsonArray gestuurd;
        for (const QJsonObject& b : bodies(*m_motor, "/configure"))
            gestuurd.append(b);
        QCOMPARE(QJsonDocument(gestuurd).toJson(QJsonDocument::Compact), QByteArray("[]"));

        // With Whisper translation can be switched; with another engine it cannot, and says why.
        QVERIFY(!pagina.vertaalSchakelaar()->uit());
        QCOMPARE(pagina.vertaalSchakelaar()->toolTip(), QString());
        QCOMPARE(onder(pagina.vertaalRij()), Teksten::tekst("settings.naarEngels"));
        configureer({{"engine", "parakeet_turbo"}, {"translate_enabled", true}});
        QTRY_VERIFY(pagina.vertaalSchakelaar()->uit());
        QVERIFY(!pagina.vertaalSchakelaar()->aan());
        QCOMPARE(pagina.vertaalSchakelaar()->toolTip(), Teksten::tekst("settings.vertaalAlleenWhisperGpu"));
        QCOMPARE(onder(pagina.vertaalRij()), Teksten::tekst("settings.alleenMetWhisperEngine"));
    }

    // The interface language is offered in each language the program has,
    // each named in itself, the current one chosen; choosing one switches.
    void interfaceLanguages()
    {
        QVERIFY(begin());
        TijdelijkeTaal taal(QStringLiteral("en"));
        SysteemPagina pagina(m_s->motor(), m_s->downloadKnoppen(), m_s->instelZijde(), m_s->reaper());
        pagina.resize(Standplaats::smalsteLadePagina(), 1400);
        pagina.show();
        QVERIFY(QTest::qWaitForWindowExposed(&pagina));
        Keuzelijst* lijst = eerste<Keuzelijst>(rijMet(&pagina, "settings.interfaceTaal"));
        QVERIFY(lijst);
        QStringList ids;
        for (const KeuzeOptie& o : lijst->inhoud().opties)
            ids << o.id;
        QCOMPARE(ids, (QStringList{"nl", "en", "de", "fr", "es", "it", "pt"}));
        QCOMPARE(lijst->inhoud().opties.at(2).tekst, QStringLiteral("Deutsch"));
        QCOMPARE(lijst->inhoud().gekozen, QStringLiteral("en"));
        bedien(rijMet(&pagina, "settings.interfaceTaal"), "de");
        QCOMPARE(TaalStaat::gedeeld().ui(), QStringLiteral("de"));
        QTRY_VERIFY(rijMet(&pagina, "settings.interfaceTaal"));
        QCOMPARE(eerste<Keuzelijst>(rijMet(&pagina, "settings.interfaceTaal"))->inhoud().gekozen, QStringLiteral("de"));
    }

    // The spoken languages are named in the interface language, also in one
    // the engine is told as English, and named anew when it changes.
    void spokenLanguagesInTheInterfaceLanguage()
    {
        QVERIFY(begin());
        TijdelijkeTaal taal(QStringLiteral("fr"));
        SysteemPagina pagina(m_s->motor(), m_s->downloadKnoppen(), m_s->instelZijde(), m_s->reaper());
        pagina.show();
        QVERIFY(QTest::qWaitForWindowExposed(&pagina));
        const auto naam = [&pagina](const QString& code) {
            for (const KeuzeOptie& o : pagina.spraakTaal()->inhoud().opties)
                if (o.id == code)
                    return o.tekst;
            return QString();
        };
        QCOMPARE(naam("de"), QStringLiteral("Allemand"));
        TaalStaat::gedeeld().zetUi(QStringLiteral("it"));
        QTRY_COMPARE(naam("de"), QStringLiteral("Tedesco"));
        QCOMPARE(naam("nl"), QStringLiteral("Olandese"));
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
        SysteemPagina pagina(m_s->motor(), m_s->downloadKnoppen(), m_s->instelZijde(), m_s->reaper());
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
        SysteemPagina pagina(m_s->motor(), m_s->downloadKnoppen(), m_s->instelZijde(), m_s->reaper());
        pagina.resize(Standplaats::smalsteLadePagina(), 1200);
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
        SysteemPagina pagina(m_s->motor(), m_s->downloadKnoppen(), m_s->instelZijde(), m_s->reaper());
        pagina.resize(Standplaats::smalsteLadePagina(), 1200);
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
        SysteemPagina pagina(m_s->motor(), m_s->downloadKnoppen(), m_s->instelZijde(), m_s->reaper());
        pagina.show();
        QVERIFY(!pagina.herstartKnop()->isVisible());
        QTest::mouseClick(pagina.gpuSegment()->knop("high"), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(pagina.herstartKnop()->isVisible(), ruimeWacht);
        QCOMPARE(bodies(*m_motor, "/configure"), (QList<QJsonObject>{{{"gpu_perf", "high"}}}));
        QTRY_VERIFY_WITH_TIMEOUT(pagina.gpuSegment()->inhoud().gekozen == "high", ruimeWacht);

        // The engine ends 200 ms after it answers: its request log may be gone
        // before a loaded machine asks for it, what it printed stays.
        QTest::mouseClick(pagina.herstartKnop(), Qt::LeftButton);
        QVERIFY(m_motor->wachtOpUitvoer("asked to relaunch", ruimeWacht));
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

    // A restart the engine does not take is said under its button, as a notice;
    // the next ask takes the line away.
    void refusedRestartSaidUnderItsButton()
    {
        QVERIFY(begin());
        SysteemPagina pagina(m_s->motor(), m_s->downloadKnoppen(), m_s->instelZijde(), m_s->reaper());
        pagina.resize(Standplaats::smalsteLadePagina(), 1400);
        pagina.show();
        QVERIFY(QTest::qWaitForWindowExposed(&pagina));
        QCOMPARE(m_motor->post("/_sim/emit", QJsonObject{{"type", "config"}, {"restart_required", true}}).status, 200);
        QTRY_VERIFY_WITH_TIMEOUT(pagina.herstartKnop()->isVisible(), ruimeWacht);
        QCOMPARE(m_motor->post("/_sim/set", QJsonObject{{"fail_paths", QJsonObject{{"/relaunch", 500}}}}).status, 200);
        QStringList gehoord;
        Voorlezen::zetLuisteraar([&gehoord](QAccessibleEvent* e) {
            if (e->type() == QAccessible::Alert)
                if (QAccessibleInterface* i = e->accessibleInterface())
                    gehoord << i->text(QAccessible::Name);
        });
        const auto stil = qScopeGuard([] { Voorlezen::zetLuisteraar({}); });
        QVERIFY(!pagina.herstartFout()->isVisible());

        klikInVenster(pagina.herstartKnop());
        const QString zin = Teksten::tekst("EngineBanner.herstartGeweigerd");
        QTRY_VERIFY_WITH_TIMEOUT(pagina.herstartFout()->isVisible(), ruimeWacht);
        QCOMPARE(pagina.herstartFout()->accessibleName(), zin);
        QVERIFY(gehoord.contains(zin));

        QCOMPARE(m_motor->post("/_sim/set", QJsonObject{{"fail_paths", QJsonObject{}}}).status, 200);
        klikInVenster(pagina.herstartKnop());
        QTRY_VERIFY(!pagina.herstartFout()->isVisible());
    }

    // Tab takes the rows in the order they stand on the page: the speech
    // model's buttons, made when the engine's report comes, too.
    void tabInTheOrderOfTheRows()
    {
        QVERIFY(begin());
        configureer({{"engine", "whisper_gpu"}});
        SysteemPagina pagina(m_s->motor(), m_s->downloadKnoppen(), m_s->instelZijde(), m_s->reaper());
        pagina.resize(Standplaats::smalsteLadePagina(), 1400);
        pagina.show();
        pagina.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&pagina));
        QTRY_VERIFY(eerste<EngSegment>(pagina.whisperRij())->knop("vol"));
        QList<DRij*> rijen;
        for (DRij* r : alle<DRij>(&pagina))
            if (r->isVisible())
                rijen << r;
        const auto rijVan = [&rijen](const QWidget* w) -> DRij* {
            for (DRij* r : rijen)
                if (r->isAncestorOf(w))
                    return r;
            return nullptr;
        };
        QStringList bereikt;
        QSet<const QWidget*> gezien;
        // From where the window put the focus on.
        for (int i = 0; i < 200; ++i) {
            if (i > 0 || !QApplication::focusWidget())
                QTest::keyClick(pagina.windowHandle(), Qt::Key_Tab);
            const QWidget* focus = QApplication::focusWidget();
            if (!focus || gezien.contains(focus))
                break;
            gezien.insert(focus);
            if (DRij* r = rijVan(focus); r && !bereikt.contains(r->inhoud().titel))
                bereikt << r->inhoud().titel;
        }
        std::sort(rijen.begin(), rijen.end(), [&pagina](const DRij* a, const DRij* b) {
            return a->mapTo(&pagina, QPoint()).y() < b->mapTo(&pagina, QPoint()).y();
        });
        QStringList opScherm;
        for (const DRij* r : std::as_const(rijen))
            if (bereikt.contains(r->inhoud().titel))
                opScherm << r->inhoud().titel;
        QVERIFY(bereikt.contains(Teksten::tekst("settings.whisperModel")));
        QCOMPARE(bereikt, opScherm);
    }

    // Whatever another program left as the preferences' file, the page opens
    // without the experimental group, and a pipe there is never opened.
    void opensOverAStrangePreferencesFile_data()
    {
        QTest::addColumn<VreemdBestand::Soort>("soort");
        QTest::newRow("a pipe") << VreemdBestand::Soort::pijp;
        QTest::newRow("a link to a device") << VreemdBestand::Soort::apparaat;
        QTest::newRow("a byte past the bound") << VreemdBestand::Soort::teGroot;
        QTest::newRow("a file that grows as it is read") << VreemdBestand::Soort::groeit;
    }

    void opensOverAStrangePreferencesFile()
    {
        QFETCH(VreemdBestand::Soort, soort);
        QVERIFY(begin());
        const auto opruimen = qScopeGuard([] {
            QFile::remove(Voorkeuren::pad());
            Schrijfplek::vergeetEigen(Voorkeuren::pad());
        });
        QVERIFY(Experimenteel::zet(true));
        QFile bestand(Voorkeuren::pad());
        QVERIFY(bestand.open(QIODevice::ReadOnly));
        VreemdBestand vreemd(Voorkeuren::pad(), soort, Voorkeuren::maxBytes, bestand.readAll());
        QVERIFY(vreemd.gemaakt());
        SysteemPagina pagina(m_s->motor(), m_s->downloadKnoppen(), m_s->instelZijde(), m_s->reaper());
        pagina.show();
        QVERIFY(QTest::qWaitForWindowExposed(&pagina));
        QVERIFY(!pagina.experimenteleGroep()->isVisible());
        QVERIFY(!vreemd.pijpGeopend());
    }

    // Experimental features on: the page asks the link's state when it shows,
    // and the switch asks the engine and shows what it answers.
    void experimentalReaperLink()
    {
        QVERIFY(begin());
        QCOMPARE(m_motor->post("/_sim/systeem", QJsonObject{{"reaper", QJsonObject{{"state", "installed"}, {"on", false}}}}).status,
                 200);
        {
            SysteemPagina uit(m_s->motor(), m_s->downloadKnoppen(), m_s->instelZijde(), m_s->reaper());
            uit.show();
            QVERIFY(!uit.experimenteleGroep()->isVisible());
        }
        QVERIFY(Experimenteel::zet(true));
        SysteemPagina pagina(m_s->motor(), m_s->downloadKnoppen(), m_s->instelZijde(), m_s->reaper());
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
        SysteemPagina pagina(m_s->motor(), m_s->downloadKnoppen(), m_s->instelZijde(), m_s->reaper());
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
        SysteemPagina pagina(m_s->motor(), m_s->downloadKnoppen(), m_s->instelZijde(), m_s->reaper());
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

    // The REAPER switch the engine does not take (no answer, an error status
    // whatever its body says): the switch goes back and the row says why. A 2xx
    // answer is taken and shown as the engine gives it, the link's own error
    // state included; one without JSON leaves the switch as flipped.
    void reaperFailures_data()
    {
        QTest::addColumn<QString>("antwoord"); // how the stand-in answers
        QTest::addColumn<QString>("staat");
        QTest::addColumn<bool>("aan");
        QTest::addColumn<QByteArray>("regel");
        QTest::addColumn<QString>("fout");
        QTest::newRow("no answer") << "none" << "installed" << false << QByteArray("settings.reaperLiveHint")
                                   << Teksten::tekst("settings.nietToegepastGeenAntwoord");
        QTest::newRow("not JSON") << "text" << "installed" << true << QByteArray("settings.reaperLiveHint")
                                  << QString();
        QTest::newRow("the link's error state") << "ok" << "error" << false << QByteArray("settings.reaperMislukt") << QString();
        QTest::newRow("500 with a JSON body") << "500" << "installed" << false << QByteArray("settings.reaperLiveHint")
                                              << Teksten::tekst("settings.nietToegepastGeweigerd");
    }
    void reaperFailures()
    {
        QFETCH(QString, antwoord);
        QFETCH(QString, staat);
        QFETCH(bool, aan);
        QFETCH(QByteArray, regel);
        QFETCH(QString, fout);
        QVERIFY(begin());
        QVERIFY(Experimenteel::zet(true));
        QCOMPARE(m_motor->post("/_sim/systeem",
                               QJsonObject{{"reaper", QJsonObject{{"state", staat}, {"on", false}, {"answer", antwoord}}}})
                     .status,
                 200);
        SysteemPagina pagina(m_s->motor(), m_s->downloadKnoppen(), m_s->instelZijde(), m_s->reaper());
        pagina.resize(Standplaats::smalsteLadePagina(), 1400);
        pagina.show();
        QVERIFY(QTest::qWaitForWindowExposed(&pagina));
        QTRY_COMPARE_WITH_TIMEOUT(pagina.reaper().antwoorden(), 1, ruimeWacht);
        // A query that comes to nothing is no failure of the operator's.
        QCOMPARE(::tst_systeempagina::fout(pagina.reaperRij()), QString());

        klikInVenster(pagina.reaperSchakelaar());
        QVERIFY(pagina.reaperSchakelaar()->aan());
        QTRY_COMPARE_WITH_TIMEOUT(pagina.reaper().antwoorden(), 2, ruimeWacht);
        QTRY_COMPARE(pagina.reaperSchakelaar()->aan(), aan);
        QCOMPARE(onder(pagina.reaperRij()), Teksten::tekst(regel.constData()));
        QCOMPARE(::tst_systeempagina::fout(pagina.reaperRij()), fout);

        // Closed and opened again, the page still says it; its own query of
        // the link's state is no flip and leaves the line.
        pagina.hide();
        SysteemPagina weer(m_s->motor(), m_s->downloadKnoppen(), m_s->instelZijde(), m_s->reaper());
        weer.resize(Standplaats::smalsteLadePagina(), 1400);
        weer.show();
        QVERIFY(QTest::qWaitForWindowExposed(&weer));
        QTRY_COMPARE(::tst_systeempagina::fout(weer.reaperRij()), fout);
        QTRY_COMPARE_WITH_TIMEOUT(weer.reaper().antwoorden(), 3, ruimeWacht);
        QCOMPARE(::tst_systeempagina::fout(weer.reaperRij()), fout);
    }
};

QN_TEST_MAIN(TstSysteemPagina)

} // namespace tst_systeempagina

#include "tst_systeempagina.moc"
