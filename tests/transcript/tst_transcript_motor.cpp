// One scripted minute from the stand-in engine through the stream into the transcript.
#include "core/MotorKlant.h"
#include "kit/HandPlanner.h"
#include "kit/StandIn.h"
#include "kit/TijdelijkThuis.h"
#include "state/SchermStaat.h"
#include "transcript/model/Piep.h"

#include <QApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

namespace tst_transcript_motor {

using namespace std::chrono_literals;

// Plays a scripted minute of speech events against a simulated engine over local HTTP and checks
// what the screen state makes of them. The engine must be running and its address set before
// eenMinuut builds the state, which then receives the events asynchronously. The script therefore
// sets the clock, posts events and waits for a marker before it checks a result. The transcript
// lines, keyword hits, beeps and screen flashes that have built up are compared at the end.
class TstTranscriptMotor : public QObject {
    Q_OBJECT

    std::unique_ptr<StandIn> m_motor;
    HandPlanner m_planner; // the watchdog runs when the script says so
    std::unique_ptr<SchermStaat> m_s;
    QDateTime m_begin;
    QDateTime m_klok;
    int m_piepen = 0;
    int m_sync = 0;

    // Takes an offset from m_begin, not a step: op(20.5) puts the clock 20500 ms after the start,
    // whatever it read before. The watchdog does not run on this clock but on m_planner.
    void op(double seconden) { m_klok = m_begin.addMSecs(qint64(seconden * 1000)); }

    // Status 200 says only that the engine took the event; bijgewerkt tells when the state has
    // handled it.
    void zend(const QJsonObject& e) { QCOMPARE(m_motor->post("/_sim/emit", e).status, 200); }

    // Everything sent before has been handled once this marker is in.
    bool bijgewerkt()
    {
        // A fresh number each time, or the previous marker would still match and the wait would
        // end at once.
        const QString merk = QStringLiteral("sync-%1").arg(++m_sync);
        if (m_motor->post("/_sim/emit", QJsonObject{{"type", "mic"}, {"status", merk}}).status != 200)
            return false;
        return QTest::qWaitFor([&] { return m_s->motor().micStatus.ongevolgd() == merk; }, 5000);
    }

    // Without a mid the default is a JSON null, so isDouble fails and the key is left out, as the
    // interims need.
    QJsonObject regel(const QString& type, const QString& ch, const QString& text, const QJsonValue& mid = {})
    {
        QJsonObject e{{"type", type}, {"ch", ch}, {"text", text}, {"ts", "20:00"}, {"off", 12.5}};
        if (mid.isDouble())
            e.insert("mid", mid);
        return e;
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_motor = std::make_unique<StandIn>();
        // The final comparison lists only lines the script causes, so the engine must not talk by
        // itself.
        m_motor->zetScenario({{"load_ms", 0}, {"talk", false}, {"talk_every_ms", 32}});
        QVERIFY(m_motor->start());
        zetMotorBasisURL(QUrl(QStringLiteral("http://127.0.0.1:%1").arg(m_motor->poort())));
        // Counts beeps instead of playing them. The lambda holds this, so cleanupTestCase has to
        // take it out again.
        Piep::speler() = [this](const Weergave::Waarden&, const QJsonObject&) { ++m_piepen; };
    }

    void cleanupTestCase()
    {
        // Still null when initTestCase failed and eenMinuut never ran.
        if (m_s)
            m_s->stop();
        Piep::speler() = nullptr;
        zetMotorBasisURL({});
    }

    void eenMinuut()
    {
        m_s = std::make_unique<SchermStaat>(SchermStaat::Opties{true, QMap<QString, QString>{}});
        // Near the real time: the boot screen measures from its own start.
        m_klok = m_begin = QDateTime::currentDateTime();
        m_s->nu = [this] { return m_klok; };
        m_s->tijden.waakhond = 150ms;
        m_s->tijden.regelFlits = 60'000ms;
        // The groups differ on purpose: Cues flashes the screen and beeps, Stage only marks its
        // line, and Mics has neither a colour nor a flash.
        m_s->trefwoorden().trefwoordGroepenUitRuw(
            {QJsonObject{{"name", "Cues"}, {"color", "#EE6A6F"}, {"words", QJsonArray{"standby", "go"}}, {"flash", true},
                         {"sound", true}, {"flashMode", "both"}},
             QJsonObject{{"name", "Stage"}, {"color", "#B4DB72"}, {"words", QJsonArray{"fire"}}, {"flash", true}},
             QJsonObject{{"name", "Mics"}, {"words", QJsonArray{"mic 1"}}}});
        m_s->start();
        QTRY_VERIFY(m_s->motor().configOntvangen.ongevolgd());
        QVERIFY(bijgewerkt());
        // Kept as the base for the check after the reset, which expects exactly one more.
        const qint64 epoch = m_s->transcript().boek().epoch;

        // 0 s: the engine says a line with a cue in it.
        const auto gezegd = m_motor->post("/_sim/say", QJsonObject{{"ch", "1"}, {"text", "Standby lights cue five"}});
        QCOMPARE(gezegd.status, 200);
        // The engine picks this id, so the expected lines are built from it rather than from a
        // fixed number.
        const qint64 mid1 = qint64(gezegd.json().value("mid").toDouble());
        QVERIFY(bijgewerkt());
        QCOMPARE(m_s->trefwoorden().schermFlits.ongevolgd(), QStringLiteral("#EE6A6F"));

        // 5 s to 12 s: two channels at once, word boundaries and an upgrade.
        op(5);
        zend(regel("interim", "2", "the fire"));
        zend(regel("interim", "3", "mic 12 check"));
        QVERIFY(bijgewerkt());
        op(6);
        zend(regel("result", "3", "mic 12 check", 101));
        QVERIFY(bijgewerkt());
        op(7);
        zend(regel("interim", "3", "too soon"));
        op(8);
        zend(regel("interim", "3", "mic 1 is"));
        // Here "mic 1" stands as whole words and colours the line; in "mic 12 check" it must not
        // match.
        zend(regel("result", "3", "mic 1 is hot", 102));
        op(10);
        zend(regel("result", "2", "the fire exit is open", 103));
        op(12);
        zend(QJsonObject{{"type", "upgrade"}, {"mid", 103}, {"text", "the fire exit is open now"}});
        QVERIFY(bijgewerkt());

        // 20 s: a line whose interims stop is closed by the watchdog, and the channel stays quiet a moment.
        op(20);
        zend(regel("interim", "4", "hold on"));
        QVERIFY(bijgewerkt());
        // 149 ms and then 1 ms test both sides of the 150 ms set for waakhond.
        m_planner.verstrijk(149ms);
        QVERIFY(!m_s->transcript().boek().liveRegel.isEmpty());
        m_planner.verstrijk(1ms);
        QVERIFY(m_s->transcript().boek().liveRegel.isEmpty());
        op(20.5);
        zend(regel("interim", "4", "dropped"));
        QVERIFY(bijgewerkt());

        // 30 s: transcription paused while a line is open; its result comes 2 s later.
        op(30);
        zend(regel("interim", "5", "pending"));
        zend(QJsonObject{{"type", "transcribe"}, {"on", false}});
        QVERIFY(bijgewerkt());
        op(32);
        // Arrives while transcription is still off, yet must close the pending line under mid 104
        // rather than be lost.
        zend(regel("result", "5", "pending done", 104));
        zend(QJsonObject{{"type", "transcribe"}, {"on", true}});
        QVERIFY(bijgewerkt());

        // 40 s: a new epoch; an upgrade of the old one changes nothing.
        op(40);
        zend(QJsonObject{{"type", "config"}, {"epoch_reset", true}});
        zend(QJsonObject{{"type", "upgrade"}, {"mid", 101}, {"text", "stale"}});
        QVERIFY(bijgewerkt());
        QCOMPARE(m_s->transcript().boek().epoch, epoch + 1);

        // 50 s: raw bytes: a note that names a keyword, with an id no number can hold.
        op(50);
        QCOMPARE(m_motor
                     ->post("/_sim/raw",
                            QJsonObject{{"data", QString::fromUtf8("data: {\"type\":\"result\",\"ch\":\"\xF0\x9F\x93\x9D "
                                                                   "Notitie\",\"text\":\"fire drill at nine\",\"mid\":1e300}\n\n")}})
                     .status,
                 200);
        QVERIFY(bijgewerkt());

        // 60 s: the last cue.
        op(60);
        // The engine's own count goes on from its first line, so this one gets mid1 + 1; the ids
        // 101 to 104 sent by the script do not affect it.
        QCOMPARE(m_motor->post("/_sim/say", QJsonObject{{"ch", "1"}, {"text", "Go"}}).status, 200);
        QVERIFY(bijgewerkt());

        QStringList regels;
        for (const TxRegel& r : m_s->transcript().tx.ongevolgd())
            regels << QStringLiteral("%1|%2|%3|%4|%5|%6")
                          .arg(r.ch, r.text, r.interim ? "open" : "dicht", r.kwColor.value_or("-"),
                               r.alert ? "alert" : "-", r.mid ? QString::number(*r.mid) : "-");
        const QString notitie = QString::fromUtf8("\xF0\x9F\x93\x9D Notitie");
        // Lines stand in the order they were opened, not closed: channel 2 comes before channel 3
        // although its result came later. "hold on" has no mid because the watchdog closed it
        // without a result.
        const QStringList verwacht{
            QStringLiteral("1|Standby lights cue five|dicht|#EE6A6F|alert|%1").arg(mid1),
            "2|the fire exit is open now|dicht|#B4DB72|alert|103",
            "3|mic 12 check|dicht|-|-|101",
            "3|mic 1 is hot|dicht|#E1A33F|-|102",
            "4|hold on|dicht|-|-|-",
            "5|pending done|dicht|-|-|104",
            notitie + "|fire drill at nine|dicht|-|-|-",
            "1|Go|dicht|#EE6A6F|alert|" + QString::number(mid1 + 1),
        };
        QCOMPARE(regels, verwacht);

        QStringList treffers;
        for (const TrefwoordTreffer& t : m_s->trefwoorden().trefwoordTreffers.ongevolgd())
            treffers << t.ch + "|" + t.trefwoord + "|" + t.kleur.value_or("-") + "|" + t.fragment;
        // The coloured "mic 1" line gives no hit, and neither does the note, though it contains
        // "fire".
        QCOMPARE(treffers, (QStringList{"1|standby|#EE6A6F|Standby lights cue five", "2|fire|#B4DB72|the fire exit is open",
                                        "1|go|#EE6A6F|Go"}));
        // Both beeps come from Cues, for "standby" and "go"; "fire" belongs to a group without
        // sound.
        QCOMPARE(m_piepen, 2);
        QCOMPARE(m_s->trefwoorden().schermFlitsSleutel.ongevolgd(), 2);
    }
};

QN_TEST_MAIN(TstTranscriptMotor)
} // namespace tst_transcript_motor
#include "tst_transcript_motor.moc"
