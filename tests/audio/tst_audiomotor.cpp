// The audio model against the stand-in engine: what it loads, what it sends and when.
#include "audio/model/AudioModel.h"
#include "core/MotorKlant.h"
#include "kit/AudioInvoer.h"
#include "kit/HandPlanner.h"
#include "kit/StandIn.h"
#include "kit/TijdelijkThuis.h"
#include "NepOmgeving.h"
#include "state/SchermStaat.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>
#include <QThreadPool>

namespace tst_audiomotor {

using namespace std::chrono_literals;
using Rij = AudioModel::Rij;

namespace {

// The JSON bodies of the requests to one path, in the order the engine took them.
QList<QJsonObject> bodies(StandIn& motor, const QString& pad)
{
    // The engine's record holds a body as text, so it is parsed here. A body that is no JSON
    // object still counts, as an empty object, so the size of the result is the number of requests
    // to that path.
    QList<QJsonObject> uit;
    for (const QJsonValue& v : motor.verzoeken()) {
        const QJsonObject r = v.toObject();
        if (r.value("path").toString() == pad)
            uit << QJsonDocument::fromJson(r.value("body").toString().toUtf8()).object();
    }
    return uit;
}

// One entry of the config's speaker list. The rate is fixed at 48000, so a row that shows another
// rate did not get it from here.
QJsonObject spreker(const QString& naam, int index, const QString& apparaat, int ch)
{
    return {{"name", naam}, {"device_index", index}, {"device_name", apparaat}, {"device_sr", 48000},
            {"input_channel", ch}};
}

// Order and duplicates are kept, and an entry without a name gives an empty string. Comparing the
// result therefore checks the count and the order as well.
QStringList namen(const QJsonArray& sprekers)
{
    QStringList uit;
    for (const QJsonValue& v : sprekers)
        uit << v.toObject().value("name").toString();
    return uit;
}

} // namespace

// Drives a real AudioModel against an engine that init makes anew for each test and data row. Two
// kinds of time meet here: pauses the model plans end when the test advances m_planner with
// verstrijk, while requests and answers cross a real socket and need the event loop, hence the
// QTRY checks. A test usually advances the planner first and then waits for the request to arrive.
// Most of them clear the engine's record or count on it being empty, and stop the model before the
// engine goes.
class TstAudioMotor : public QObject {
    Q_OBJECT

    // Declared first: the models plan on it.
    HandPlanner m_planner;
    // Replaced in init and dropped in cleanup, so the recorded requests and simulated modes of one
    // test do not reach the next.
    std::unique_ptr<StandIn> m_motor;

    // Merges modes into the engine's simulated audio side. A failed comparison marks the test as
    // failed but returns from this helper only, so the caller carries on.
    void sim(const QJsonObject& o) { QCOMPARE(m_motor->post("/_sim/audio", o).status, 200); }

    // A model started on `config` whose device list is in.
    std::unique_ptr<AudioModel> gestart(NepOmgeving& omgeving)
    {
        // The model is handed the address of the surroundings, so callers declare those before the
        // model and they are destroyed after it.
        auto m = std::make_unique<AudioModel>();
        m->start(&omgeving, false);
        // Waits in real time, because the list comes over the socket. A timeout only warns and
        // still returns the model; the caller's own checks then fail with more detail.
        if (!QTest::qWaitFor([&] { return !m->apparaten().invoer.ongevolgd().isEmpty(); }, ruimeWacht))
            qWarning("no device list came");
        return m;
    }

private Q_SLOTS:
    void init()
    {
        // The engine must be running before the URL is set, since the port is read from it.
        m_motor = std::make_unique<StandIn>();
        QVERIFY(m_motor->start());
        zetMotorBasisURL(QUrl(QStringLiteral("http://127.0.0.1:%1").arg(m_motor->poort())));
    }
    void cleanup()
    {
        // The URL is reset before the engine goes, so that it does not point at a closed port.
        // This also undoes a URL that a test changed itself, even when that test failed halfway.
        zetMotorBasisURL({});
        m_motor.reset();
    }

    void apparaatLijsten_data()
    {
        // The engine may answer with an object or with a bare array. An array has no place for
        // outputs, so 0 of them are expected while the 2 inputs stay the same.
        QTest::addColumn<bool>("kaleLijst");
        QTest::addColumn<int>("uitgangen");
        QTest::newRow("object with inputs and outputs") << false << 4;
        QTest::newRow("bare array fills inputs, empties outputs") << true << 0;
    }
    void apparaatLijsten()
    {
        QFETCH(bool, kaleLijst);
        QFETCH(int, uitgangen);
        // The mode is set before the model starts, because starting is what fetches the first
        // list.
        sim({{"bare_array", kaleLijst}});
        NepOmgeving omgeving;
        auto m = gestart(omgeving);
        const auto& invoer = m->apparaten().invoer.ongevolgd();
        QCOMPARE(invoer.size(), 2);
        QCOMPARE(invoer.at(1).naam, QStringLiteral("Mackie Onyx 8"));
        QCOMPARE(invoer.at(1).kanaalNamen.size(), 4);
        QCOMPARE(m->apparaten().uitvoer.ongevolgd().size(), uitgangen);
        // A timeout prints the requests the engine did receive, which shows whether the voices
        // were asked for at all. The comparison below is what fails the test.
        if (!QTest::qWaitFor([&] { return m->uitvoer().stemmen.ongevolgd().size() == 2; }, 5000))
            qWarning() << QJsonDocument(m_motor->verzoeken()).toJson();
        QCOMPARE(m->uitvoer().stemmen.ongevolgd().size(), 2);
        m->stop();
    }

    void mislukteLijstVerandertNiets_data()
    {
        QTest::addColumn<QJsonObject>("modus");
        QTest::newRow("status 500") << QJsonObject{{"devices_status", 500}};
        QTest::newRow("not JSON") << QJsonObject{{"devices_not_json", true}};
    }
    // A good list comes in first and the failure is switched on after that, so the two devices
    // checked at the end can only be the ones kept from before.
    void mislukteLijstVerandertNiets()
    {
        QFETCH(QJsonObject, modus);
        NepOmgeving omgeving;
        auto m = gestart(omgeving);
        sim(modus);
        m->vernieuw();
        // Refreshing is marked within the call itself. Without this check the wait below could
        // pass before the refresh had begun.
        QVERIFY(m->vernieuwt.ongevolgd());
        QTRY_VERIFY(!m->vernieuwt.ongevolgd());
        QCOMPARE(m->apparaten().invoer.ongevolgd().size(), 2);
        m->stop();
    }

    // Two interfaces of one name: each row keeps its own while it is there.
    void tweeGelijkeApparaten()
    {
        // The first list has both interfaces, at index 3 and 5; the list after a refresh lacks the
        // first of them.
        sim({{"set", "dubbel"}, {"set_after_refresh", "dubbel-zonder-eerste"}});
        NepOmgeving omgeving;
        omgeving.config = {{"speakers", QJsonArray{spreker("A", 3, "USB Audio Interface", 0),
                                                   spreker("B", 5, "USB Audio Interface", 0),
                                                   spreker("C", 9, "Gone Device", 1)}}};
        auto m = gestart(omgeving);
        // This is a copy, which does not follow the model; it has to be read again after the
        // refresh.
        auto rijen = m->rijen.ongevolgd();
        QCOMPARE(rijen.at(0).devIdx, std::optional<int>(3));
        QCOMPARE(rijen.at(1).devIdx, std::optional<int>(5));
        // The config said 48000, so 44100 shows that the rate is taken from the device found, not
        // from the saved row.
        QCOMPARE(rijen.at(1).sr, 44100.0);
        // An absent device: no index, its name kept, left out of the preview.
        QVERIFY(!rijen.at(2).devIdx);
        QCOMPARE(rijen.at(2).devNaam, QStringLiteral("Gone Device"));
        QCOMPARE(namen(m->sprekersJSON()), (QStringList{"A", "B"}));

        m->vernieuw();
        QTRY_VERIFY(!m->vernieuwt.ongevolgd());
        rijen = m->rijen.ongevolgd();
        QCOMPARE(rijen.at(0).devIdx, std::optional<int>(5)); // its own is gone: the first of the name
        QCOMPARE(rijen.at(1).devIdx, std::optional<int>(5));
        m->stop();
    }

    // Each edit restarts the wait. With W for voorbeeldWacht, the edits fall at 0, 40, 80, 120 and
    // 160 ms, so one preview is due at 160 + W and none before it.
    void vijfBewerkingenEenVoorbeeld()
    {
        NepOmgeving omgeving;
        omgeving.config = {{"speakers", QJsonArray{spreker("Jan", 1, "Mackie Onyx 8", 0)}}};
        auto m = gestart(omgeving);
        // The start's and the device list's previews go first.
        m_planner.verstrijk(AudioModel::voorbeeldWacht);
        QTRY_VERIFY(!bodies(*m_motor, "/preview").isEmpty());
        // Clears the start's previews, so that the count of 1 below is about the edits alone.
        QVERIFY(m_motor->wisVerzoeken());

        for (int i = 1; i <= 5; ++i) {
            auto rijen = m->rijen.ongevolgd();
            // The channel runs from 1 to 5, so the number in the body tells which edit it was
            // built from: 5 is the last.
            rijen[0].ch = i;
            AudioInvoer::zetRijen(*m, rijen);
            m->planVoorbeeld();
            m_planner.verstrijk(40ms);
        }
        // The body is the rows and thresholds at the last call, whatever changes after it:
        // a change of the rows plans a preview of its own, the engine's levels do not.
        // They may have brought a threshold already; a later one must not go out.
        const std::optional<double> voor = m->drempels().bekendeDrempel("Jan");
        // Lies 7 below the known threshold, or at -7 when none is known, so it always differs from
        // what the preview should carry.
        m->drempels().leesNiveauRegel(AudioInvoer::niveauRegel(QMap<QString, double>{{"Jan", voor.value_or(0) - 7}}));
        // The loop ended at 200 ms, 40 ms after the last edit. Adding W - 41 ms stops exactly 1 ms
        // before the preview is due.
        m_planner.verstrijk(AudioModel::voorbeeldWacht - 40ms - 1ms);
        QCOMPARE(m_planner.aantalGepland(), 1); // not yet sent
        m_planner.verstrijk(1ms);
        QTRY_COMPARE(bodies(*m_motor, "/preview").size(), 1);
        const QJsonObject p = bodies(*m_motor, "/preview").first();
        QCOMPARE(p.value("speakers").toArray().first().toObject().value("input_channel").toInt(), 5);
        const QJsonValue d = p.value("speakers").toArray().first().toObject().value("gate_threshold_db");
        // A missing field and an unknown threshold both become nullopt, so the comparison holds
        // whether or not the engine's levels had come in before the last edit.
        QVERIFY((d.isDouble() ? std::optional<double>(d.toDouble()) : std::nullopt) == voor);
        m->stop();
    }

    // A new value restarts the pause of its own channel and leaves the other's alone. A is set at
    // 0, 50 and 120 ms and B at 60 ms, so at 170 ms B alone has gone out. A follows by 220 ms with
    // -40; its -50 and -45 are replaced before they are sent.
    void gateVertraagdPerKanaal()
    {
        NepOmgeving omgeving;
        AudioModel m;
        m.start(&omgeving, false);
        m.drempels().zetDrempel("A", false, -50);
        m_planner.verstrijk(50ms);
        m.drempels().zetDrempel("A", false, -45);
        m_planner.verstrijk(10ms);
        m.drempels().zetDrempel("B", false, -30);
        m_planner.verstrijk(60ms);
        m.drempels().zetDrempel("A", false, -40); // at 120 ms: A waits again
        // The value shows locally at once, although its request is still waiting.
        QCOMPARE(m.drempels().lokaleDrempel.ongevolgd().value("A"), -40.0);
        m_planner.verstrijk(50ms); // 170 ms: B's pause is over
        QTRY_COMPARE(bodies(*m_motor, "/gate").size(), 1);
        QCOMPARE(bodies(*m_motor, "/gate").first(), (QJsonObject{{"channel", "B"}, {"threshold_db", -30}}));
        m_planner.verstrijk(50ms); // 220 ms
        QTRY_COMPARE(bodies(*m_motor, "/gate").size(), 2);
        QCOMPARE(bodies(*m_motor, "/gate").last(), (QJsonObject{{"channel", "A"}, {"threshold_db", -40}}));
        QVERIFY(m.drempels().laatsteDrempel.ongevolgd().isEmpty()); // a debounced send is not final
        m.stop();
    }

    void gateDirect_data()
    {
        QTest::addColumn<bool>("sleeptZelfde");
        QTest::newRow("local value dropped 0.3 s later") << false;
        QTest::newRow("kept while the same channel is dragged") << true;
    }
    // A final value skips the pause: it is sent without advancing the planner and is recorded as
    // the last threshold straight away.
    void gateDirect()
    {
        QFETCH(bool, sleeptZelfde);
        NepOmgeving omgeving;
        AudioModel m;
        m.start(&omgeving, false);
        m.drempels().zetDrempel("A", false, -50);
        m.drempels().zetDrempel("A", true, -42); // cancels the pending one
        QCOMPARE(m.drempels().laatsteDrempel.ongevolgd().value("A"), -42.0);
        QTRY_COMPARE(bodies(*m_motor, "/gate").size(), 1);
        // The drag is on A in one row of the data and on B in the other. Only a drag on A itself
        // keeps A's local value once the time after the send is over.
        m.drempels().sleepBegint(sleeptZelfde ? QStringLiteral("A") : QStringLiteral("B"));
        m_planner.verstrijk(AudioDrempels::lokaalNaGate);
        QCOMPARE(m.drempels().lokaleDrempel.ongevolgd().contains("A"), sleeptZelfde);
        // Still one request: letting the time pass has sent nothing for the cancelled -50.
        QCOMPARE(bodies(*m_motor, "/gate").size(), 1);
        m.stop();
    }

    // An undo goes to the engine at once: a devices-tab step as the whole map,
    // a gate step as one request per channel, without the drag's pause.
    void ongedaanStuurt_data()
    {
        QTest::addColumn<bool>("gates");
        QTest::newRow("devices tab step re-sends the map") << false;
        QTest::newRow("gate step sends each channel at once") << true;
    }
    void ongedaanStuurt()
    {
        QFETCH(bool, gates);
        NepOmgeving omgeving;
        AudioModel m;
        m.start(&omgeving, false);
        AudioInvoer::zetRijen(m, QList<Rij>{{.id = 1, .naam = "A"}, {.id = 2, .naam = "B"}});
        if (gates) {
            // These reported levels are the thresholds known before the drag, so -50 and -40 are
            // what the undo has to send back.
            m.drempels().leesNiveauRegel(AudioInvoer::niveauRegel(QMap<QString, double>{{"A", -50}, {"B", -40}}));
            AudioInvoer::selecteer(m.selectie(), QSet<int>{1, 2});
            // With both rows selected, a drag on A takes B along. The call with -30 is a step of
            // the drag and the one with -20 ends it, after which each channel has its own request.
            m.sleepGate("A", true, false, -30);
            m.sleepGate("A", true, true, -20);
            // Both requests must be in before the record is cleared below, or a late one would be
            // counted as the undo's.
            QTRY_COMPARE(bodies(*m_motor, "/gate").size(), 2);
        } else {
            const auto oud = ApInfo::uitConfig(QJsonObject{{"Desk", QJsonObject{{"ingangen", QJsonArray{1, 2}}}}});
            m.apparaten().toonAp(oud);
            // The step holds the map as it was, and the line after it empties the map on show. The
            // undo then has a real difference to restore.
            m.bewaarOngedaan(AudioModel::Ongedaan::vanAp(oud));
            m.apparaten().toonAp(QMap<QString, ApInfo>{});
        }
        QVERIFY(m_motor->wisVerzoeken());
        QVERIFY(m.ongedaanMaken());
        if (gates) {
            QTRY_COMPARE(bodies(*m_motor, "/gate").size(), 2);
            QList<QJsonObject> b = bodies(*m_motor, "/gate");
            // The two requests may arrive in either order, so they are sorted by channel before
            // they are compared.
            std::sort(b.begin(), b.end(), [](const QJsonObject& x, const QJsonObject& y) {
                return x.value("channel").toString() < y.value("channel").toString();
            });
            QCOMPARE(b, (QList<QJsonObject>{{{"channel", "A"}, {"threshold_db", -50}},
                                            {{"channel", "B"}, {"threshold_db", -40}}}));
        } else {
            QTRY_COMPARE(bodies(*m_motor, "/configure").size(), 1);
            // The config gave only the inputs. The hidden flag and the empty names are filled in
            // on the way through ApInfo, so a device is sent with all three members.
            QCOMPARE(bodies(*m_motor, "/configure").first(),
                     (QJsonObject{{"apparaten", QJsonObject{{"Desk", QJsonObject{{"verborgen", false},
                                                                                 {"ingangen", QJsonArray{1, 2}},
                                                                                 {"namen", QJsonObject{}}}}}}}));
        }
        m.stop();
    }

    // The bulk gate asks the engine at once, for the selected rows only.
    void bulkGateDirect()
    {
        NepOmgeving omgeving;
        AudioModel m;
        m.start(&omgeving, false);
        // Row 2 has no name and is addressed as _p2, made from its id. Row 3 is named but not
        // selected, so nothing may be sent for it.
        AudioInvoer::zetRijen(m, QList<Rij>{{.id = 1, .naam = "A"}, {.id = 2}, {.id = 3, .naam = "C"}});
        AudioInvoer::selecteer(m.selectie(), QSet<int>{1, 2});
        QVERIFY(m_motor->wisVerzoeken());
        // The planner is not advanced after this call, so requests that arrive did not wait for a
        // pause.
        m.zetGateVoorSelectie(-60);
        QTRY_COMPARE(bodies(*m_motor, "/gate").size(), 2);
        QList<QJsonObject> b = bodies(*m_motor, "/gate");
        std::sort(b.begin(), b.end(), [](const QJsonObject& x, const QJsonObject& y) {
            return x.value("channel").toString() < y.value("channel").toString();
        });
        // A comes first because a capital letter sorts before the underscore.
        QCOMPARE(b, (QList<QJsonObject>{{{"channel", "A"}, {"threshold_db", -60}},
                                        {{"channel", "_p2"}, {"threshold_db", -60}}}));
        m.stop();
    }

    void opslaan_data()
    {
        QTest::addColumn<int>("status"); // 0: nothing listens
        QTest::addColumn<bool>("gelukt");
        QTest::addColumn<int>("fout");
        QTest::newRow("200 saves") << 200 << true << int(AudioModel::Fout::geen);
        QTest::newRow("500 could not save") << 500 << false << int(AudioModel::Fout::opslaanMislukt);
        QTest::newRow("no answer is no connection") << 0 << false << int(AudioModel::Fout::geenVerbinding);
    }
    // Saves one list under three outcomes and checks what the user sees (busy, saved, error,
    // unsaved changes) and, where the engine was reached, the body it received.
    void opslaan()
    {
        QFETCH(int, status);
        QFETCH(bool, gelukt);
        QFETCH(int, fout);
        NepOmgeving omgeving;
        omgeving.config = {{"speakers", QJsonArray{spreker("Jan", 1, "Mackie Onyx 8", 0)}}};
        auto m = gestart(omgeving);
        m->drempels().leesNiveauRegel(AudioInvoer::niveauRegel(QMap<QString, double>{{"Jan", -33.0}}));
        auto rijen = m->rijen.ongevolgd();
        // Each added row is a case of its own: "jan" clashes with "Jan" when case is ignored and
        // becomes "jan (2)", Eva's device is absent, and row 102 has neither name nor device and
        // is left out of the save.
        rijen << Rij{.id = 100, .naam = "jan", .devIdx = 1, .devNaam = "Mackie Onyx 8", .ch = 1}
              << Rij{.id = 101, .naam = "Eva", .devNaam = "Gone Device", .ch = 2} << Rij{.id = 102};
        AudioInvoer::zetRijen(*m, rijen);
        if (status == 500)
            sim({{"speakers_status", 500}});
        // Done after the device list is in, so the start succeeds and the save alone finds no
        // listener.
        if (status == 0)
            zetMotorBasisURL(QUrl(QStringLiteral("http://127.0.0.1:9")));

        // Empty means that the callback has not run, which a plain bool could not tell apart from
        // a failed save.
        std::optional<bool> uitkomst;
        m->opslaanEnStarten([&](bool ok) { uitkomst = ok; });
        QVERIFY(m->bezig.ongevolgd());
        QTRY_VERIFY(uitkomst.has_value());
        QCOMPARE(*uitkomst, gelukt);
        QVERIFY(!m->bezig.ongevolgd());
        QCOMPARE(int(m->fout.ongevolgd()), fout);
        QCOMPARE(m->bewaard.ongevolgd(), gelukt);
        // Renamed either way; only a save that worked has nothing left unsaved.
        QCOMPARE(m->rijen.ongevolgd().at(1).naam, QStringLiteral("jan (2)"));
        QCOMPARE(m->heeftWijzigingen(), !gelukt);
        // The engine received nothing in this case, so there is no body to take the last of.
        if (status == 0)
            return m->stop();

        const QJsonArray sprekers = bodies(*m_motor, "/configure").last().value("speakers").toArray();
        QCOMPARE(namen(sprekers), (QStringList{"Jan", "jan (2)", "Eva"}));
        // Checks that the index is sent as an explicit null. A missing key would give Undefined,
        // which is not equal to Null.
        QCOMPARE(sprekers.at(2).toObject().value("device_index"), QJsonValue(QJsonValue::Null));
        // The engine keeps no threshold across a save: it goes along.
        QCOMPARE(sprekers.at(0).toObject().value("gate_threshold_db").toDouble(), -33.0);
        // The threshold was reported for "Jan" and does not carry over to the renamed row. An
        // unknown threshold leaves the key out instead of sending null.
        QVERIFY(!sprekers.at(1).toObject().contains("gate_threshold_db"));
        m->stop();
    }

    // The saved mark counts from the latest save. With saves at 0 and 2000 ms it must still stand
    // at 2000 + bewaardDuur - 1 ms and be gone 1 ms later; an end counted from the first save
    // would come 2000 ms too soon.
    void bewaardNaLaatsteOpslag()
    {
        NepOmgeving omgeving;
        omgeving.config = {{"speakers", QJsonArray{spreker("Jan", 1, "Mackie Onyx 8", 0)}}};
        auto m = gestart(omgeving);
        std::optional<bool> uitkomst;
        m->opslaan([&](bool ok) { uitkomst = ok; });
        QTRY_VERIFY(uitkomst.has_value());
        m_planner.verstrijk(2000ms);
        // Without the reset the next wait would pass at once on the first save's outcome.
        uitkomst.reset();
        m->opslaan([&](bool ok) { uitkomst = ok; });
        QTRY_VERIFY(uitkomst.has_value());
        m_planner.verstrijk(AudioModel::bewaardDuur - 1ms);
        QVERIFY(m->bewaard.ongevolgd());
        m_planner.verstrijk(1ms);
        QVERIFY(!m->bewaard.ongevolgd());
        m->stop();
    }

    void geenTweedeOpslagTerwijlBezig()
    {
        // Holds back the engine's answer, so the first save is still under way when the second is
        // asked for.
        sim({{"speakers_delay_ms", 300}});
        NepOmgeving omgeving;
        omgeving.config = {{"speakers", QJsonArray{spreker("Jan", 1, "Mackie Onyx 8", 0)}}};
        auto m = gestart(omgeving);
        std::optional<bool> eerste, tweede;
        m->opslaan([&](bool ok) { eerste = ok; });
        m->opslaan([&](bool ok) { tweede = ok; });
        // Checked without waiting: the refused save calls its callback with false before
        // returning. It is not queued, as the single request below shows.
        QCOMPARE(tweede, std::optional<bool>(false));
        QTRY_VERIFY(eerste.has_value());
        QVERIFY(*eerste);
        QCOMPARE(bodies(*m_motor, "/configure").size(), 1);
        m->stop();
    }

    // The fire-and-forget writes, each as the engine receives it.
    void instellingen()
    {
        NepOmgeving omgeving;
        AudioModel m;
        m.start(&omgeving, false);
        // Chooses a channel first, so that clearing the device has something to take away.
        AudioInvoer::zetMeldUitvoer(m.uitvoer(), m.uitvoer().meldApparaat.ongevolgd(), QList<int>{1});
        // An empty text means no device. The channels belong to the device, so both go out as null
        // in one request.
        m.uitvoer().zetMeldApparaat("");
        QTRY_COMPARE(bodies(*m_motor, "/configure").size(), 1);
        QCOMPARE(bodies(*m_motor, "/configure").last(),
                 (QJsonObject{{"alert_output_device", QJsonValue::Null}, {"alert_output_channels", QJsonValue::Null}}));
        QVERIFY(!m.uitvoer().meldKanalen.ongevolgd());

        // Pieces that are not numbers are dropped, the empty one included: "1,x,,3" gives 1 and 3.
        m.uitvoer().zetMeldKanalen("1,x,,3");
        QTRY_COMPARE(bodies(*m_motor, "/configure").size(), 2);
        QCOMPARE(bodies(*m_motor, "/configure").last(), (QJsonObject{{"alert_output_channels", QJsonArray{1, 3}}}));
        // When no piece is a number the result is null, not an empty list.
        m.uitvoer().zetMeldKanalen("a,b");
        QTRY_COMPARE(bodies(*m_motor, "/configure").size(), 3);
        QCOMPARE(bodies(*m_motor, "/configure").last(), (QJsonObject{{"alert_output_channels", QJsonValue::Null}}));

        // Only the device is given; the other members get their defaults, so the engine receives a
        // complete entry. Speaking the chat is switched on in the same request.
        m.uitvoer().zetChatTts("peer-7", {{"output_device", 2}});
        QTRY_COMPARE(bodies(*m_motor, "/configure").size(), 4);
        const QJsonObject verwacht{{"enabled", false}, {"voice", QJsonValue::Null}, {"output_device", 2},
                                   {"output_channels", QJsonValue::Null}};
        QCOMPARE(bodies(*m_motor, "/configure").last(),
                 (QJsonObject{{"chat_tts_channels", QJsonObject{{"peer-7", verwacht}}}, {"tts_speak_chat", true}}));
        // A device change resets channels chosen before; other members stay.
        m.uitvoer().zetChatTts("peer-7", {{"output_channels", QJsonArray{1, 2}}, {"extra", 1}});
        QTRY_COMPARE(bodies(*m_motor, "/configure").size(), 5);
        m.uitvoer().zetChatTts("peer-7", {{"output_device", 3}});
        QTRY_COMPARE(bodies(*m_motor, "/configure").size(), 6);
        const QJsonObject laatste =
            bodies(*m_motor, "/configure").last().value("chat_tts_channels").toObject().value("peer-7").toObject();
        // The channels 1 and 2 were chosen for device 2 and are dropped with it, while the
        // unrelated member survives the merge.
        QCOMPARE(laatste.value("output_channels"), QJsonValue(QJsonValue::Null));
        QCOMPARE(laatste.value("extra").toInt(), 1);
        m.stop();
    }

    // The mark joins voice and device with a bar: "nl-1" on 2 gives "nl-1|2", and neither gives
    // "|". The second test starts 1000 ms after the first and must keep its mark for the full
    // testDuur, so the first one's end may not clear it.
    void testStemMarkering()
    {
        NepOmgeving omgeving;
        AudioModel m;
        m.start(&omgeving, false);
        m.uitvoer().testStem(QString("nl-1"), 2, std::nullopt);
        QCOMPARE(m.uitvoer().testSleutel.ongevolgd(), std::optional<QString>("nl-1|2"));
        m_planner.verstrijk(1000ms);
        m.uitvoer().testStem(std::nullopt, std::nullopt, QList<int>{1});
        QCOMPARE(m.uitvoer().testSleutel.ongevolgd(), std::optional<QString>("|"));
        m_planner.verstrijk(AudioUitvoer::testDuur - 1ms);
        QVERIFY(m.uitvoer().testSleutel.ongevolgd());
        m_planner.verstrijk(1ms);
        QVERIFY(!m.uitvoer().testSleutel.ongevolgd());
        // Two requests on their own connections: either may come in first.
        QTRY_COMPARE(bodies(*m_motor, "/tts/preview").size(), 2);
        QVERIFY(bodies(*m_motor, "/tts/preview")
                    .contains(QJsonObject{{"voice", "nl-1"}, {"device", 2}, {"output_channels", QJsonValue::Null}}));
        QVERIFY(bodies(*m_motor, "/tts/preview")
                    .contains(QJsonObject{{"voice", QJsonValue::Null}, {"device", QJsonValue::Null}, {"output_channels", QJsonArray{1}}}));
        m.stop();
    }

    void stopStuurtLeegVoorbeeld()
    {
        NepOmgeving omgeving;
        omgeving.config = {{"speakers", QJsonArray{spreker("Jan", 1, "Mackie Onyx 8", 0)}}};
        auto m = gestart(omgeving);
        // Stopping drops the preview that was still waiting and sends one with no speakers.
        m->stop();
        m_planner.verstrijk(AudioModel::voorbeeldWacht); // the pending preview was cancelled
        QTRY_COMPARE(bodies(*m_motor, "/preview").size(), 1);
        QCOMPARE(bodies(*m_motor, "/preview").first(), (QJsonObject{{"speakers", QJsonArray{}}}));

        // Without surroundings nothing goes out at all.
        AudioModel zonder;
        // This model was never started, so the device changes locally but no request is made.
        zonder.uitvoer().zetMeldApparaat("1");
        zonder.stop();
        QCOMPARE(zonder.uitvoer().meldApparaat.ongevolgd(), std::optional<int>(1));
        // The stopped model still has its surroundings and can send. Once this request is in, a
        // count of 1 shows that the unstarted model sent none.
        m->uitvoer().zetMeldApparaat("2"); // a marker after them
        QTRY_COMPARE(bodies(*m_motor, "/configure").size(), 1);
        QCOMPARE(bodies(*m_motor, "/preview").size(), 1);

        // A preview whose wait ended before the stop is written out away from
        // the window; done after the stop, it must not start the preview again.
        QVERIFY(m_motor->wisVerzoeken());
        m->planVoorbeeld();
        // Ends the wait, so that building the body begins on the thread pool just before the stop.
        m_planner.verstrijk(AudioModel::voorbeeldWacht);
        m->stop();
        // Lets the pool finish, and the next line delivers what it posted to this thread. A late
        // body thus has its chance to be sent before the marker goes out.
        QThreadPool::globalInstance()->waitForDone();
        QCoreApplication::sendPostedEvents();
        m->uitvoer().zetMeldApparaat("3");
        QTRY_COMPARE(bodies(*m_motor, "/configure").size(), 1);
        // The whole list is compared: the stop's empty preview is there and the one with Jan is
        // not.
        QCOMPARE(bodies(*m_motor, "/preview"), (QList<QJsonObject>{QJsonObject{{"speakers", QJsonArray{}}}}));
    }

    // The engine reports levels under the preview's names, and a threshold sent survives a save.
    void niveausVanVoorbeeldEnDrempelNaOpslag()
    {
        NepOmgeving omgeving;
        auto m = gestart(omgeving);
        // A row without a name is previewed as _p with its id, so its levels come back under
        // _p100.
        AudioInvoer::zetRijen(*m, QList<Rij>{{.id = 100, .devIdx = 1, .devNaam = "Mackie Onyx 8"}});
        m->planVoorbeeld();
        m_planner.verstrijk(AudioModel::voorbeeldWacht);
        QTRY_VERIFY(m->drempels().niveaus.ongevolgd().contains("_p100"));

        auto rijen = m->rijen.ongevolgd();
        rijen[0].naam = "Jan";
        AudioInvoer::zetRijen(*m, rijen);
        m->planVoorbeeld();
        m_planner.verstrijk(AudioModel::voorbeeldWacht);
        QTRY_VERIFY(m->drempels().niveaus.ongevolgd().contains("Jan"));
        m->drempels().zetDrempel("Jan", true, -21);
        // Read from the engine's own levels, not from the local value, so it shows that the
        // threshold arrived there.
        QTRY_COMPARE(m->drempels().niveaus.ongevolgd().value("Jan").value("thresh_db").toDouble(), -21.0);

        std::optional<bool> uitkomst;
        m->opslaan([&](bool ok) { uitkomst = ok; });
        QTRY_VERIFY(uitkomst.has_value());
        QVERIFY(*uitkomst);
        m->stop(); // back to the configured speakers
        // An empty level line clears the levels held here. The -21 awaited after the restart must
        // then come from the engine again.
        m->drempels().leesNiveauRegel(AudioInvoer::niveauRegel(QJsonArray{}));
        m->start(&omgeving, false);
        QTRY_COMPARE(m->drempels().niveaus.ongevolgd().value("Jan").value("thresh_db").toDouble(), -21.0);
        QVERIFY(!m->drempels().niveaus.ongevolgd().contains("_p100"));
        m->stop();
    }

    // Through the root: a config event from the engine reaches the model the way it reads it.
    void configViaScherm()
    {
        SchermStaat s(SchermStaat::Opties{true, QMap<QString, QString>{}});
        s.start();
        QTRY_VERIFY(s.motor().configOntvangen.ongevolgd()); // the engine's own first
        // Sends a config event with the given raw config. A failed post returns from this lambda
        // only, not from the test.
        const auto zend = [this](const QJsonObject& raw) {
            QCOMPARE(m_motor->post("/_sim/emit", QJsonObject{{"type", "config"}, {"rawConfig", raw}}).status, 200);
        };
        // Odd values on purpose, each with its own outcome below: neither chat entry is kept,
        // channels given as text count as none, 1 switches speech on, and "x" counts as hidden. An
        // input list containing "x" limits nothing, so channel 5 stays visible although the list
        // names only 1.
        zend({{"speakers", QJsonArray{spreker("Jan", 1, "Mackie Onyx 8", 0)}},
              {"chat_tts_channels", QJsonObject{{"__self__", QJsonObject{}}, {"peer", 3}}},
              {"alert_output_device", 2},
              {"alert_output_channels", "1,2"},
              {"tts_enabled", 1},
              {"apparaten", QJsonObject{{"Mackie Onyx 8", QJsonObject{{"ingangen", QJsonArray{1, "x"}}, {"verborgen", "x"}}}}}});
        // The engine's own config may hold devices already: wait for the one sent here.
        QTRY_COMPARE(s.motor().rawConfig.ongevolgd().value("alert_output_device").toInt(), 2);
        // Started after the config is in, so the checks that follow are about what the model reads
        // at its start.
        s.audio().start(&s.audioOmgeving(), false);
        AudioModel& m = s.audio();
        QCOMPARE(m.rijen.ongevolgd().size(), 1);
        QVERIFY(m.uitvoer().chatTts.ongevolgd().isEmpty());
        QCOMPARE(m.uitvoer().meldApparaat.ongevolgd(), std::optional<int>(2));
        QVERIFY(!m.uitvoer().meldKanalen.ongevolgd());
        QVERIFY(m.uitvoer().ttsAan.ongevolgd());
        QVERIFY(m.apparaten().isVerborgen("Mackie Onyx 8"));
        QVERIFY(m.apparaten().ingangZichtbaar("Mackie Onyx 8", 5));

        // Later events: the device settings and, with nothing edited, the speakers follow;
        // a dropdown open on a row taken away closes.
        m.selectie().wisselMenu(QString::number(m.rijen.ongevolgd().first().id) + QStringLiteral(":dev"));
        zend({{"speakers", QJsonArray{spreker("Kees", 1, "Mackie Onyx 8", 2)}}, {"apparaten", QJsonObject{}}});
        QTRY_COMPARE(m.rijen.ongevolgd().first().naam, QStringLiteral("Kees"));
        QVERIFY(!m.selectie().menuOpen.ongevolgd());
        QVERIFY(!m.apparaten().isVerborgen("Mackie Onyx 8"));
        // Speakers taken over from the engine do not count as the user's edits. If they did, later
        // events would no longer be followed.
        QVERIFY(!m.heeftWijzigingen());
        m.stop();
        s.stop();
    }

    // The engine answers the device tab's write late, and then once more with the value before it.
    void oudeEchoNegeerd()
    {
        const QJsonObject oud{{"Oud", QJsonObject{}}};
        // Stored before the delays are switched on, so that this write is echoed normally and is
        // the value the model starts from.
        QCOMPARE(m_motor->post("/configure", QJsonObject{{"apparaten", oud}}).status, 200);
        sim({{"echo_delay_ms", 200}, {"stale_echo", true}});
        SchermStaat s(SchermStaat::Opties{true, QMap<QString, QString>{}});
        std::chrono::milliseconds nu{100'000};
        // The model's clock is replaced by one that moves by hand, so real time spent waiting on
        // the socket does not use up the window.
        s.audio().apparaten().klok = [&nu] { return nu; };
        s.start();
        QTRY_VERIFY(s.motor().configOntvangen.ongevolgd());
        s.audio().start(&s.audioOmgeving(), false);
        AudioModel& m = s.audio();
        QVERIFY(m.apparaten().ap.ongevolgd().contains("Oud"));

        // Every value of `apparaten` the screen state takes, in order.
        QObject context;
        QList<QJsonValue> gezien;
        // Direct makes it run at each change, so two values in quick succession are both recorded.
        // The context owns the follower and ends it with the test.
        new Waarneming::Volger(&context, [&] { gezien << s.motor().rawConfig().value("apparaten"); },
                               Waarneming::Volger::Moment::direct);
        const QMap<QString, ApInfo> nieuw{{"Mackie Onyx 8", ApInfo{.verborgen = true}}};
        // Three steps make up a write from the devices tab: show the new map, note the time, send
        // it. The noted time is what the echoes are measured against.
        m.apparaten().toonAp(nieuw);
        m.apparaten().apPostOp = nu;
        m.bewaarAp(ApInfo::naarConfig(nieuw));
        // The list has to grow to old, new, old. Without the size check the wait would pass at
        // once, as the first value seen is already the old one.
        QTRY_VERIFY(gezien.size() >= 3 && gezien.last() == QJsonValue(oud));
        QCOMPARE(gezien.at(gezien.size() - 2), QJsonValue(ApInfo::naarConfig(nieuw)));
        // The screen state has ended on the old map, yet the model keeps the new one because the
        // echo fell within the window.
        QCOMPARE(m.apparaten().ap.ongevolgd(), nieuw);

        // A value that changes after the window is taken.
        nu += 1600ms;
        const QJsonObject later{{"Later", QJsonObject{}}};
        QCOMPARE(m_motor->post("/_sim/emit", QJsonObject{{"type", "config"}, {"rawConfig", QJsonObject{{"apparaten", later}}}})
                     .status,
                 200);
        QTRY_VERIFY(m.apparaten().ap.ongevolgd().contains("Later"));
        m.stop();
        s.stop();
    }

    // The level feed on its own connection, read from a script, reopened after 3 s.
    void niveausEnHerstart()
    {
        // An engine of its own, because the script is put in before the start and the one from
        // init is already running.
        StandIn motor;
        motor.scenario().insert("levels_script",
                                QJsonArray{R"(data: {"levels":[{"name":"a","thresh_db":-50},{"name":"a","thresh_db":-40},{"name":"b"}]})" "\n"});
        motor.scenario().insert("levels_every_ms", 1);
        QVERIFY(motor.start());
        zetMotorBasisURL(QUrl(QStringLiteral("http://127.0.0.1:%1").arg(motor.poort())));
        NepOmgeving omgeving;
        AudioModel m;
        m.start(&omgeving, false);
        // b is last in the line, so once it is there both entries of a have been read.
        QTRY_VERIFY(m.drempels().niveaus.ongevolgd().contains("b"));
        QCOMPARE(m.drempels().niveaus.ongevolgd().value("a").value("thresh_db").toDouble(), -40.0); // the later of one name
        QCOMPARE(m.drempels().laatsteDrempel.ongevolgd().value("a"), -40.0);

        // Each opening of the feed is one request to /levels, so this counts how often it was
        // opened. The comparison adds 1 for a match and 0 otherwise.
        const auto levelsVerzoeken = [&motor] {
            int n = 0;
            for (const QJsonValue& v : motor.verzoeken())
                n += v.toObject().value("path") == QJsonValue("/levels");
            return n;
        };
        QCOMPARE(levelsVerzoeken(), 1);
        QCOMPARE(motor.post("/_sim/close_streams", QJsonObject{}).status, 200);
        // The model has to notice the closed stream first. Time advanced before the pause is
        // planned would not count towards it.
        QTRY_VERIFY(m.niveauWacht());
        m_planner.verstrijk(AudioModel::niveauPauze);
        QTRY_COMPARE(levelsVerzoeken(), 2);
        m.stop();
        // The local engine is gone at the end of this function, before cleanup runs, so the URL is
        // reset here.
        zetMotorBasisURL({});
    }
};

QN_TEST_MAIN(TstAudioMotor)
} // namespace tst_audiomotor
#include "tst_audiomotor.moc"
