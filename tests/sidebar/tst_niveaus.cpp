#include "core/MotorKlant.h"
#include "kit/HandPlanner.h"
#include "kit/NepServer.h"
#include "kit/StandIn.h"
#include "kit/TijdelijkThuis.h"
#include "sidebar/model/Niveaus.h"

#include <QTest>

namespace tst_niveaus {

using namespace std::chrono_literals;

using Kaart = Niveaus::Kaart;
using Waarneming::Volger;

Niveaus::Niveau nv(double rms, bool open)
{
    return {rms, open};
}

// Every map the store told its readers about, in order.
struct Meldingen {
    explicit Meldingen(Niveaus& n)
    {
        // The callback has to run once at construction, while the map is still untouched, because
        // eerste swallows that run. Moment::direct matters as well: two snapshots that arrive in
        // one write must give two entries here, not one entry with the last map.
        new Volger(&context, [this, &n] {
            const Kaart& k = n.per();
            if (eerste)
                eerste = false; // the first run only reads
            else
                kaarten << k;
        }, Volger::Moment::direct);
    }

    QObject context;
    bool eerste = true;
    QList<Kaart> kaarten;
};

// Comparing text instead of maps makes a failed QCOMPARE print the contents. kaartA followed by an
// empty map reads {a=0.25/1} {}.
QString alsTekst(const QList<Kaart>& kaarten)
{
    QStringList uit;
    for (const Kaart& k : kaarten) {
        QStringList kanalen;
        for (auto it = k.begin(); it != k.end(); ++it)
            kanalen << QStringLiteral("%1=%2/%3").arg(it.key()).arg(it->rms).arg(it->gateOpen);
        uit << u'{' + kanalen.join(u',') + u'}';
    }
    return uit.join(u' ');
}

// Counts from the engine's side, so it shows connections really made. The path must match exactly,
// which keeps the /health and /_sim/set calls of the tests out of the number.
int aantalLevelsVerzoeken(StandIn& motor)
{
    int n = 0;
    for (const QJsonValue& v : motor.verzoeken())
        if (v.toObject().value("path") == QJsonValue("/levels"))
            ++n;
    return n;
}

// The two snapshots carry no line ending; each script adds its own, so the same text serves for
// LF, CRLF and CR. A has a threshold that kaartA leaves out, which the threshold row below relies
// on.
const QString A = QStringLiteral(R"(data: {"levels":[{"name":"a","rms":0.25,"gate_open":true,"thresh_db":-50}]})");
const QString B = QStringLiteral(R"(data: {"levels":[{"name":"b","rms":0.5,"gate_open":false}]})");
const Kaart kaartA{{"a", nv(0.25, true)}};
const Kaart kaartB{{"b", nv(0.5, false)}};

class TstNiveaus : public QObject {
    Q_OBJECT

    // A stand-in engine that plays `script` on every level stream, and the store reading it.
    struct Opstelling {
        // The order of these members matters. The store is not handed the planner, yet its pause
        // follows it, so the planner comes first. The recorder refers to the store and so comes
        // last, and destruction runs the other way: recorder, store, engine, planner.
        HandPlanner planner;
        StandIn motor;
        Niveaus niveaus;
        Meldingen meldingen{niveaus};
    };

    // Builds everything but does not start the store; the test does that. The result lives on the
    // heap because the recorder's callback holds its own address and a reference to the store, so
    // an Opstelling must not move. Keys in extra add to the scenario, but levels_script and
    // levels_every_ms are overwritten here.
    static std::unique_ptr<Opstelling> opstelling(const QStringList& script, QJsonObject extra = {})
    {
        auto o = std::make_unique<Opstelling>();
        extra.insert("levels_script", QJsonArray::fromStringList(script));
        extra.insert("levels_every_ms", 1);
        o->motor.scenario() = extra;
        // QVERIFY cannot be used here, since on failure it returns without a value.
        if (!o->motor.start())
            qFatal("the stand-in engine did not start");
        // The port is known only after start(), so the URL cannot be set earlier.
        zetMotorBasisURL(QUrl(QStringLiteral("http://127.0.0.1:%1").arg(o->motor.poort())));
        return o;
    }

private Q_SLOTS:
    // QTest calls this after every data row too, so no later test inherits the port of an engine
    // that is gone.
    void cleanup() { zetMotorBasisURL({}); }

    void regels_data()
    {
        QTest::addColumn<QByteArray>("regel");
        QTest::addColumn<bool>("telt");
        QTest::addColumn<Kaart>("kaart");

        QTest::newRow("all three keys") << A.toUtf8() << true << kaartA;
        // The space after the colon is optional, and a missing gate_open counts as closed.
        QTest::newRow("no space after the colon") << QByteArray(R"(data:{"levels":[{"name":"a","rms":0.5}]})") << true
                                                  << Kaart{{"a", nv(0.5, false)}};
        QTest::newRow("spaces and tabs around") << QByteArray("data: \t {\"levels\":[]} \t") << true << Kaart{};
        // C2 A0 is a no-break space in UTF-8. QString::trimmed would strip it after decoding, so
        // this row fails if the trimming is ever moved from bytes to text.
        QTest::newRow("no-break space is not trimmed")
            << QByteArray("data:\xC2\xA0{\"levels\":[]}") << false << Kaart{};
        QTest::newRow("capitals") << QByteArray(R"(DATA: {"levels":[]})") << false << Kaart{};
        QTest::newRow("space before") << QByteArray(R"( data: {"levels":[]})") << false << Kaart{};
        QTest::newRow("comment") << QByteArray(": keepalive") << false << Kaart{};
        QTest::newRow("empty line") << QByteArray() << false << Kaart{};
        QTest::newRow("event name") << QByteArray("event: levels") << false << Kaart{};
        QTest::newRow("invalid JSON") << QByteArray(R"(data: {"levels":[)") << false << Kaart{};
        QTest::newRow("array") << QByteArray(R"(data: [{"name":"a"}])") << false << Kaart{};
        QTest::newRow("no levels") << QByteArray(R"(data: {"niveaus":[{"name":"a"}]})") << false << Kaart{};
        QTest::newRow("levels an object") << QByteArray(R"(data: {"levels":{"name":"a"}})") << false << Kaart{};
        // One element that is not an object rejects the whole line, though the first element is
        // fine. An object without a text name is milder: it is skipped and the rest counts, as the
        // row after next shows.
        QTest::newRow("one element a number") << QByteArray(R"(data: {"levels":[{"name":"a"},3]})") << false << Kaart{};
        // An empty list is a valid answer and gives an empty map, unlike a missing or misshapen
        // levels, which gives no map at all.
        QTest::newRow("empty levels") << QByteArray(R"(data: {"levels":[]})") << true << Kaart{};
        QTest::newRow("element without a text name")
            << QByteArray(R"(data: {"levels":[{"naam":"x","rms":1},{"name":7},{"name":"b","rms":0.5}]})") << true
            << Kaart{{"b", nv(0.5, false)}};
        // Text is not converted to a number: "0.5" gives 0. A Boolean is converted, as the next
        // row shows.
        QTest::newRow("rms as text, threshold as text")
            << QByteArray(R"(data: {"levels":[{"name":"a","rms":"0.5","thresh_db":"-50"}]})") << true
            << Kaart{{"a", nv(0, false)}};
        QTest::newRow("rms as Boolean")
            << QByteArray(R"(data: {"levels":[{"name":"a","rms":true},{"name":"b","rms":false}]})") << true
            << Kaart{{"a", nv(1, false)}, {"b", nv(0, false)}};
        // Null, empty text, 0 and a missing key are closed. Other values are open, including the
        // text "false" and an empty list or object.
        QTest::newRow("gate_open the tolerant way")
            << QByteArray(R"(data: {"levels":[{"name":"null","gate_open":null},{"name":"tekst","gate_open":"false"},)"
                          R"({"name":"leeg","gate_open":""},{"name":"nul","gate_open":0},)"
                          R"({"name":"twee","gate_open":2},{"name":"lijst","gate_open":[]},)"
                          R"({"name":"object","gate_open":{}},{"name":"geen"}]})")
            << true
            << Kaart{{"null", nv(0, false)},  {"tekst", nv(0, true)}, {"leeg", nv(0, false)},  {"nul", nv(0, false)},
                     {"twee", nv(0, true)},   {"lijst", nv(0, true)}, {"object", nv(0, true)}, {"geen", nv(0, false)}};
        // The later element replaces the earlier one as a whole. The open gate of the first does
        // not survive, because the second has no gate_open.
        QTest::newRow("one name twice: the later wins")
            << QByteArray(R"(data: {"levels":[{"name":"a","rms":0.1,"gate_open":true},{"name":"a","rms":0.2}]})")
            << true << Kaart{{"a", nv(0.2, false)}};
        QTest::newRow("other keys beside")
            << QByteArray(R"(data: {"type":"x","levels":[{"name":"a","peak":1,"level":0.9}]})") << true
            << Kaart{{"a", nv(0, false)}};
    }

    void regels()
    {
        QFETCH(QByteArray, regel);
        QFETCH(bool, telt);
        QFETCH(Kaart, kaart);
        const std::optional<Kaart> uit = Niveaus::leesRegel(regel);
        // Presence is checked before contents, so an empty map and no map stay distinct. For rows
        // that do not count, the kaart column is not looked at.
        QCOMPARE(uit.has_value(), telt);
        if (uit)
            QCOMPARE(alsTekst({*uit}), alsTekst({kaart}));
    }

    void stroom_data()
    {
        // What the engine writes, cut in pieces of `stuk` bytes (0: whole
        // writes), and every map the store told about. Each script ends with B,
        // so the test knows when all of it was read.
        QTest::addColumn<QStringList>("script");
        QTest::addColumn<int>("stuk");
        QTest::addColumn<QList<Kaart>>("meldingen");

        QTest::newRow("two snapshots") << QStringList{A + "\n\n", B + "\n\n"} << 0 << QList<Kaart>{kaartA, kaartB};
        // The third write gets a second space after "data: ", so its bytes differ while its map is
        // equal. Four writes give two announcements, which means the parsed maps are compared and
        // not the lines.
        QTest::newRow("an equal snapshot tells nobody")
            << QStringList{A + "\n\n", A + "\n\n", A.left(6) + " " + A.mid(6) + "\n", B + "\n"} << 0
            << QList<Kaart>{kaartA, kaartB};
        QTest::newRow("a threshold that moves alone tells nobody")
            << QStringList{A + "\n", QString(A).replace("-50", "-42") + "\n",
                           QString(A).replace(",\"thresh_db\":-50", "") + "\n", B + "\n"}
            << 0 << QList<Kaart>{kaartA, kaartB};
        // B ends in a lone CR with nothing scripted after it. The row passes only if a CR
        // completes a line by itself, without waiting to see whether an LF follows.
        QTest::newRow("CRLF and CR") << QStringList{A + "\r\n\r\n", B + "\r"} << 0 << QList<Kaart>{kaartA, kaartB};
        // If one of these lines were taken as a snapshot, an extra map would show up between
        // kaartA and kaartB. The line DATA: with an empty list, for example, would empty the map.
        QTest::newRow("malformed lines change nothing")
            << QStringList{A + "\n",
                           "data: {\"levels\":[{\"name\":\"x\"},1]}\n",
                           "data: {\"levels\":\n",
                           "DATA: {\"levels\":[]}\n",
                           ": {\"levels\":[]}\n",
                           "event: levels\nid: 4\nretry: 10\n\n",
                           "data: {\"niveaus\":[]}\n",
                           B + "\n"}
            << 0 << QList<Kaart>{kaartA, kaartB};
        // The first empty list changes the map and is announced; the second equals it and is not.
        // Four writes give three entries.
        QTest::newRow("empty levels empties the map")
            << QStringList{A + "\n", "data: {\"levels\":[]}\n", "data: {\"levels\":[]}\n", B + "\n"} << 0
            << QList<Kaart>{kaartA, Kaart{}, kaartB};
        // The second d wins with rms false and gate_open 1, so it ends as 0 and open.
        QTest::newRow("Boolean and text rms, one name twice")
            << QStringList{"data: {\"levels\":[{\"name\":\"w\",\"rms\":true},{\"name\":\"t\",\"rms\":\"0.5\"},"
                           "{\"name\":\"d\",\"rms\":0.1},{\"name\":\"d\",\"rms\":false,\"gate_open\":1}]}\n",
                           B + "\n"}
            << 0 << QList<Kaart>{Kaart{{"w", nv(1, false)}, {"t", nv(0, false)}, {"d", nv(0, true)}}, kaartB};
        QTest::newRow("several lines in one write") << QStringList{A + "\n\n" + A + "\n\n" + B + "\n\n"} << 0
                                                    << QList<Kaart>{kaartA, kaartB};
        // The ë takes two bytes and the microphone four, so one-byte pieces split both. Decoding
        // has to wait until the line is complete, or the name comes out damaged.
        const QString zoe = QStringLiteral(R"(data: {"levels":[{"name":"Zoë 🎤","rms":0.5,"gate_open":true}]})");
        QTest::newRow("pieces of one byte, cut inside characters")
            << QStringList{zoe + "\r\n\r\n", B + "\n"} << 1
            << QList<Kaart>{Kaart{{QStringLiteral("Zoë 🎤"), nv(0.5, true)}}, kaartB};
    }

    void stroom()
    {
        QFETCH(QStringList, script);
        QFETCH(int, stuk);
        QFETCH(QList<Kaart>, meldingen);
        auto o = opstelling(script, {{"levels_split_bytes", stuk}});
        o->niveaus.start();
        // Each script ends in kaartB, so once the store holds it the recorded list is final and
        // can be compared in one go.
        QTRY_VERIFY_WITH_TIMEOUT(o->niveaus.per.ongevolgd() == kaartB, ruimeWacht);
        QCOMPARE(alsTekst(o->meldingen.kaarten), alsTekst(meldingen));
        o->niveaus.stop();
    }

    void teLangeRegel()
    {
        // The line above the cap is dropped, and reading goes on after it.
        const QString lang = QStringLiteral(R"(data: {"levels":[{"name":"%1"}]})")
                                 .arg(QString(Niveaus::maxRegel, u'x'));
        // The name alone is maxRegel characters long, so the line around it is certainly over the
        // cap. It is otherwise well formed: if it got through, a third map would appear between
        // kaartA and kaartB.
        auto o = opstelling({A + "\n", lang + "\n", B + "\n"});
        o->niveaus.start();
        QTRY_VERIFY_WITH_TIMEOUT(o->niveaus.per.ongevolgd() == kaartB, ruimeWacht);
        QCOMPARE(alsTekst(o->meldingen.kaarten), alsTekst({kaartA, kaartB}));
    }

    void eindeLeegtEnDrieSecondenLaterOpnieuw_data()
    {
        // How a connection ends: after its writes, or at once with an error status.
        QTest::addColumn<QJsonObject>("scenario");
        QTest::addColumn<QList<Kaart>>("meldingen");
        QTest::newRow("engine ends the stream")
            << QJsonObject{{"levels_close_after", 2}} << QList<Kaart>{kaartA, kaartB, Kaart{}};
        // No line is read before the error, and the map was empty already, so there is nothing to
        // announce.
        QTest::newRow("HTTP 500") << QJsonObject{{"levels_status", 500}} << QList<Kaart>{};
    }

    void eindeLeegtEnDrieSecondenLaterOpnieuw()
    {
        QFETCH(QJsonObject, scenario);
        QFETCH(QList<Kaart>, meldingen);
        auto o = opstelling({A + "\n", B + "\n"}, scenario);
        o->niveaus.start();
        QTRY_VERIFY_WITH_TIMEOUT(o->niveaus.wacht(), ruimeWacht);
        QCOMPARE(alsTekst(o->meldingen.kaarten), alsTekst(meldingen));
        QCOMPARE(aantalLevelsVerzoeken(o->motor), 1);

        // The engine is fine again; the store waits out its pause all the same.
        QCOMPARE(o->motor.post("/_sim/set", QJsonObject{{"levels_status", 200}, {"levels_close_after", QJsonValue()}})
                     .status,
                 200);
        // One millisecond short of the pause nothing may happen; the next millisecond ends it.
        // Together the two steps pin the length exactly.
        o->planner.verstrijk(Niveaus::wachtNaEinde - 1ms);
        QVERIFY(o->niveaus.wacht());
        o->planner.verstrijk(1ms);
        QVERIFY(!o->niveaus.wacht());
        QTRY_VERIFY_WITH_TIMEOUT(o->niveaus.per.ongevolgd() == kaartB, ruimeWacht);
        QCOMPARE(aantalLevelsVerzoeken(o->motor), 2);
        // The first connection's entries are skipped, so both rows share this check. The script
        // was left in place, so the second stream plays A and B again.
        QCOMPARE(o->meldingen.kaarten.mid(meldingen.size()), (QList<Kaart>{kaartA, kaartB}));
    }

    void motorStopt()
    {
        // The engine goes away under an open stream: the map empties, the store waits to try again.
        auto o = opstelling({A + "\n"});
        o->niveaus.start();
        QTRY_VERIFY_WITH_TIMEOUT(o->niveaus.per.ongevolgd() == kaartA, ruimeWacht);
        QVERIFY(o->motor.stop());
        QTRY_VERIFY_WITH_TIMEOUT(o->niveaus.wacht(), ruimeWacht);
        // This is checked without retrying: by the time the store reports that it is waiting, the
        // map must already be empty.
        QVERIFY(o->niveaus.per.ongevolgd().isEmpty());
        QCOMPARE(alsTekst(o->meldingen.kaarten), alsTekst({kaartA, Kaart{}}));
    }

    void zonderMotorElkeDrieSeconden()
    {
        // Nobody listens: every attempt fails, and the next follows the pause.
        HandPlanner planner;
        DichtePoort dicht;
        zetMotorBasisURL(QUrl(QStringLiteral("http://127.0.0.1:%1").arg(dicht.nummer())));
        Niveaus n;
        Meldingen m(n);
        n.start();
        // Each round waits in real time for the attempt to fail, then passes the pause on the
        // planner. After the third round a fourth attempt is under way, and that is when stop()
        // comes.
        for (int poging = 0; poging < 3; ++poging) {
            QTRY_VERIFY_WITH_TIMEOUT(n.wacht(), ruimeWacht);
            planner.verstrijk(Niveaus::wachtNaEinde - 1ms);
            QVERIFY(n.wacht());
            planner.verstrijk(1ms);
            QVERIFY(!n.wacht());
        }
        QVERIFY(m.kaarten.isEmpty());
        n.stop();
        QCOMPARE(planner.aantalGepland(), 0);
    }

    void startTweemaalEenStroom()
    {
        auto o = opstelling({A + "\n"});
        o->niveaus.start();
        o->niveaus.start();
        QTRY_VERIFY_WITH_TIMEOUT(o->niveaus.per.ongevolgd() == kaartA, ruimeWacht);
        // The extra round trip gives a second stream request, if start() had sent one, time to
        // reach the engine before the count.
        QCOMPARE(o->motor.get("/health").status, 200);
        QCOMPARE(aantalLevelsVerzoeken(o->motor), 1);
    }

    void stopInDePauze()
    {
        auto o = opstelling({A + "\n"}, {{"levels_close_after", 1}});
        o->niveaus.start();
        QTRY_VERIFY_WITH_TIMEOUT(o->niveaus.wacht(), ruimeWacht);
        o->niveaus.stop();
        QVERIFY(!o->niveaus.loopt());
        QCOMPARE(o->planner.aantalGepland(), 0);
        // An hour is far beyond the pause. A retry left behind by stop() would fire here and raise
        // the count below to 2.
        o->planner.verstrijk(1h);
        QVERIFY(o->niveaus.per.ongevolgd().isEmpty());
        QCOMPARE(o->motor.get("/health").status, 200);
        QCOMPARE(aantalLevelsVerzoeken(o->motor), 1);
    }

    void stopDoorEenLezer()
    {
        // A reader that stops the store on the first snapshot: nothing after it lands in the map.
        auto o = opstelling({A + "\n" + B + "\n"});
        // This calls stop() while kaartA is still being announced, with B already sent in the same
        // write. The isEmpty() test skips both the first run and the run caused by stop() emptying
        // the map.
        Volger stopper(&o->meldingen.context, [&] {
            if (!o->niveaus.per().isEmpty())
                o->niveaus.stop();
        }, Volger::Moment::direct);
        o->niveaus.start();
        QTRY_VERIFY_WITH_TIMEOUT(!o->niveaus.loopt(), ruimeWacht);
        // The recorder subscribed before the stopper and still sees kaartA. Had the stopper run
        // first, the recorder would have read a map that was already emptied.
        QCOMPARE(alsTekst(o->meldingen.kaarten), alsTekst({kaartA, Kaart{}}));
        QVERIFY(o->niveaus.per.ongevolgd().isEmpty());
    }

    void tweeLezersTegelijk()
    {
        // The sidebar and the audio page each hold a stream of their own; both get the engine's snapshots.
        StandIn motor;
        QVERIFY(motor.start());
        zetMotorBasisURL(QUrl(QStringLiteral("http://127.0.0.1:%1").arg(motor.poort())));
        const QJsonArray sprekers{QJsonObject{{"name", "Regie"}, {"gate_threshold_db", -40}},
                                  QJsonObject{{"name", "Licht"}}};
        QCOMPARE(motor.post("/configure", QJsonObject{{"speakers", sprekers}}).status, 200);
        Niveaus zijbalk;
        Niveaus audio;
        zijbalk.start();
        audio.start();
        // The names stand in the map's key order, not in the order in which they were configured.
        const QStringList namen{"Licht", "Regie"};
        QTRY_COMPARE_WITH_TIMEOUT(zijbalk.per.ongevolgd().keys(), namen, ruimeWacht);
        QTRY_COMPARE_WITH_TIMEOUT(audio.per.ongevolgd().keys(), namen, ruimeWacht);
    }
};

QN_TEST_MAIN(TstNiveaus)
} // namespace tst_niveaus
#include "tst_niveaus.moc"
