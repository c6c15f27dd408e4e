/*
 * Feeds JSON engine events to a SchermStaat and checks what comes out: transcript lines, keyword
 * alerts, hits, notes, jumps and the durations they use. Opzet bundles the state with two separate
 * sources of time: op() sets what the state reads as now, and planner.verstrijk() runs its timers,
 * so moving one leaves the other where it was. Most slots send events through stuur(), then read
 * the result directly or flatten it with beeld(). Settings such as timer lengths and keyword
 * groups go in before the events they should affect. Tables pair a _data slot with the slot of the
 * same name.
 */
#include "kit/LanInvoer.h"
#include "kit/HandPlanner.h"
#include "kit/TijdelijkThuis.h"
#include "state/SchermStaat.h"
#include "transcript/model/Duren.h"
#include "transcript/model/Piep.h"

#include <QApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

namespace tst_transcript {

using namespace std::chrono_literals;

namespace {

// A state on clocks the test moves: `klok` for "now", `planner` for its timers.
struct Opzet {
    // Declared before the state so that it is destroyed after it; members go in reverse order.
    HandPlanner planner;
    std::unique_ptr<SchermStaat> s;
    // A fixed start keeps every expected time independent of the machine's clock.
    QDateTime klok = QDateTime(QDate(2026, 3, 1), QTime(20, 0));
    // Copied from klok, so it must stay declared below it. op() counts from here and not from the
    // current klok.
    QDateTime begin = klok;
    // Chimes counted by the player hook set in the constructor.
    int piepen = 0;

    // natief: the native screen is the one in use.
    explicit Opzet(bool natief = true)
        : s(std::make_unique<SchermStaat>(SchermStaat::Opties{natief, QMap<QString, QString>{}}))
    {
        // Holding this is fine because an Opzet cannot be copied or moved: it has a unique_ptr
        // member and its own destructor.
        s->nu = [this] { return klok; };
        // Ten seconds is far beyond the steps the tests take on the planner, so these three stay
        // quiet unless a test sets a shorter value itself.
        s->tijden.waakhond = 10'000ms;
        s->tijden.spreekStop = 10'000ms;
        s->tijden.regelFlits = 10'000ms;
        Piep::speler() = [this](const Weergave::Waarden&, const QJsonObject&) { ++piepen; };
    }
    // The hook is reached without an object and its lambda points at this one, so it is cleared
    // here. Otherwise a later chime would count into a destroyed Opzet. For the same reason two of
    // them should not be alive at once: the second takes over the hook.
    ~Opzet() { Piep::speler() = nullptr; }

    // Absolute, not added up: op(100) followed by op(300) puts the clock at 300 ms after begin. No
    // planner timer runs because of it.
    void op(qint64 ms) { klok = begin.addMSecs(ms); }
    void stuur(const QJsonObject& e) { s->verwerkGebeurtenis(e); }
    void groepen(const QJsonArray& ruw)
    {
        // toObject turns an element that is no object into an empty one, so a wrong entry still
        // arrives as a group without fields.
        QList<QJsonObject> lijst;
        for (const QJsonValue& g : ruw)
            lijst.append(g.toObject());
        s->trefwoorden().trefwoordGroepenUitRuw(lijst);
    }
};

QJsonObject interim(const QString& ch, const QString& text)
{
    // The offset 1.5 differs from the 2.0 in resultaat(), so a test can tell which of the two
    // events a line took it from.
    return {{"type", "interim"}, {"ch", ch}, {"text", text}, {"ts", "20:00:01"}, {"off", 1.5}};
}

// mid is a raw JSON value so that rows can also pass fractions, huge numbers and text. Left out,
// the key is absent from the event and not null.
QJsonObject resultaat(const QString& ch, const QString& text, const QJsonValue& mid = QJsonValue::Undefined)
{
    QJsonObject e{{"type", "result"}, {"ch", ch}, {"text", text}, {"ts", "20:00:02"}, {"off", 2.0}};
    if (!mid.isUndefined())
        e.insert("mid", mid);
    return e;
}

// One line per entry: "id|ch|text|open or dicht", then "|mid=" and "|orig=" when set.
QStringList beeld(const QList<TxRegel>& tx)
{
    QStringList uit;
    for (const TxRegel& r : tx) {
        // Channel, text and state go in through a single arg call after the id, so a text that
        // itself holds something like %4 is not taken for a placeholder.
        QString regel = QStringLiteral("%1|%2|%3|%4").arg(r.id).arg(r.ch, r.text, r.interim ? "open" : "dicht");
        if (r.mid)
            regel += QStringLiteral("|mid=%1").arg(*r.mid);
        if (r.orig)
            regel += QStringLiteral("|orig=") + *r.orig;
        uit.append(regel);
    }
    return uit;
}

} // namespace

// QtTest runs the private slots as tests, and a slot ending in _data fills the table for its
// namesake. Slots that need a state build their own Opzet, so line ids start at 1 again and no
// timers carry over.
class TstTranscript : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Each step: "at" on the test clock, then an engine event, or one of the operations
    // "_pauze" (keep), "_laden" (pause without keep) and "_epoch".
    void draaiboek_data()
    {
        // QFETCH in draaiboek() looks these columns up by name and type, so both sides have to
        // change together.
        QTest::addColumn<QJsonArray>("stappen");
        QTest::addColumn<QStringList>("regels");

        // Takes the event by value, so shared ones such as pauze and upgrade7 can be used at
        // several times without keeping an old "at".
        const auto stap = [](qint64 at, QJsonObject e) {
            e.insert("at", at);
            return e;
        };
        // The underscore types are carried out by draaiboek() as direct calls on the transcript;
        // the state never receives them as events.
        const QJsonObject pauze{{"type", "_pauze"}};
        const QJsonObject laden{{"type", "_laden"}};
        const QJsonObject epoch{{"type", "_epoch"}};
        const QJsonObject upgrade7{{"type", "upgrade"}, {"mid", 7}, {"text", "een twee drie"}};

        QTest::newRow("per kanaal een open regel")
            << QJsonArray{stap(0, interim("a", "hal")), stap(10, interim("b", "ja")), stap(20, interim("a", "hallo")),
                          stap(30, resultaat("a", "Hallo."))}
            << QStringList{"1|a|Hallo.|dicht", "2|b|ja|open"};
        QTest::newRow("resultaat zonder interim")
            << QJsonArray{stap(0, resultaat("a", "Klaar"))} << QStringList{"1|a|Klaar|dicht"};
        // The window lies between 1000 and 1300 ms after a closing. The dropped interim uses no
        // id, as the next line is 2, and does not restart the window: the one at 1300 comes just
        // 300 ms after it and still opens.
        QTest::newRow("interim 1.0 s na resultaat vervalt, 1.3 s opent")
            << QJsonArray{stap(0, resultaat("a", "Een")), stap(1000, interim("a", "weg")), stap(1300, interim("a", "nieuw"))}
            << QStringList{"1|a|Een|dicht", "2|a|nieuw|open"};
        // The result on a at 0 does not hold back b at 100, although a itself would still be
        // suppressed then.
        QTest::newRow("onderdrukking geldt per kanaal")
            << QJsonArray{stap(0, resultaat("a", "Een")), stap(100, interim("b", "ander"))}
            << QStringList{"1|a|Een|dicht", "2|b|ander|open"};
        // The result on b at 10 neither closes the open line of a nor keeps it from growing to
        // "xx" at 20.
        QTest::newRow("open regel gaat voor de onderdrukking")
            << QJsonArray{stap(0, interim("a", "x")), stap(10, resultaat("b", "y")), stap(20, interim("a", "xx"))}
            << QStringList{"1|a|xx|open", "2|b|y|dicht"};
        QTest::newRow("pauze en resultaat na 2.9 s vervolgt")
            << QJsonArray{stap(0, interim("a", "wacht")), stap(100, pauze), stap(3000, resultaat("a", "wacht even"))}
            << QStringList{"1|a|wacht even|dicht"};
        // Here the gap is 3200 - 100 = 3100 ms, so the remembered line has expired and the result
        // gets id 2. The limit lies between the two rows.
        QTest::newRow("pauze en resultaat na 3.1 s is nieuw")
            << QJsonArray{stap(0, interim("a", "wacht")), stap(100, pauze), stap(3200, resultaat("a", "wacht even"))}
            << QStringList{"1|a|wacht|dicht", "2|a|wacht even|dicht"};
        // Without keeping, the pause still closes the line, but a result just 400 ms later can no
        // longer continue it.
        QTest::newRow("laden onthoudt niets")
            << QJsonArray{stap(0, interim("a", "wacht")), stap(100, laden), stap(500, resultaat("a", "later"))}
            << QStringList{"1|a|wacht|dicht", "2|a|later|dicht"};
        QTest::newRow("interim na pauze opent nieuw, resultaat sluit dat")
            << QJsonArray{stap(0, interim("a", "oud")), stap(100, pauze), stap(200, interim("a", "nieuw")),
                          stap(300, resultaat("a", "nieuw af"))}
            << QStringList{"1|a|oud|dicht", "2|a|nieuw af|dicht"};
        // The upgrade carries no channel; mid alone picks the line, and the line with mid 8 is
        // untouched.
        QTest::newRow("upgrade op mid")
            << QJsonArray{stap(0, resultaat("a", "een", 7)), stap(10, resultaat("b", "ander", 8)), stap(20, upgrade7)}
            << QStringList{"1|a|een twee drie|dicht|mid=7", "2|b|ander|dicht|mid=8"};
        // The line still shows mid 7, but it belongs to the epoch before, so the same number
        // arriving now does not match it.
        QTest::newRow("upgrade uit een vorig tijdperk")
            << QJsonArray{stap(0, resultaat("a", "een", 7)), stap(10, epoch), stap(20, upgrade7)}
            << QStringList{"1|a|een|dicht|mid=7"};
        // Neither 7.5 nor the text "7" counts as mid 7: no rounding and no parsing.
        QTest::newRow("upgrade zonder heel getal")
            << QJsonArray{stap(0, resultaat("a", "een", 7)),
                          stap(10, QJsonObject{{"type", "upgrade"}, {"mid", 7.5}, {"text", "x"}}),
                          stap(20, QJsonObject{{"type", "upgrade"}, {"mid", "7"}, {"text", "x"}})}
            << QStringList{"1|a|een|dicht|mid=7"};
        // A fraction, a number beyond the integer range and a text each still give a line, just
        // one without a mid.
        QTest::newRow("onechte mid geeft geen mid")
            << QJsonArray{stap(0, resultaat("a", "half", 7.5)), stap(10, resultaat("b", "groot", 1e300)),
                          stap(20, resultaat("c", "tekst", "3"))}
            << QStringList{"1|a|half|dicht", "2|b|groot|dicht", "3|c|tekst|dicht"};
        // orig holds the text from before the translation, which the plain upgrade in "upgrade op
        // mid" does not set.
        QTest::newRow("vertaling onthoudt het origineel")
            << QJsonArray{stap(0, resultaat("a", "Hallo", 1)),
                          stap(10, QJsonObject{{"type", "upgrade"}, {"mid", 1}, {"text", "Hello"}, {"translated", true}})}
            << QStringList{"1|a|Hello|dicht|mid=1|orig=Hallo"};
        // A text of only whitespace counts as empty, so there is nothing worth keeping as the
        // original.
        QTest::newRow("vertaling van lege tekst zonder origineel")
            << QJsonArray{stap(0, resultaat("a", " \t", 1)),
                          stap(10, QJsonObject{{"type", "upgrade"}, {"mid", 1}, {"text", "Hi"}, {"translated", true}})}
            << QStringList{"1|a|Hi|dicht|mid=1"};
        // The interim at 1500 is past the window of the first result and takes id 2. Clearing
        // removes it for good: the id is not reused, so a comes back as 4. Clearing also opens no
        // window, since that interim follows after 100 ms.
        QTest::newRow("clear_interim haalt alleen open regels van het kanaal weg")
            << QJsonArray{stap(0, resultaat("a", "blijft")), stap(1500, interim("a", "weg")), stap(1600, interim("b", "ook")),
                          stap(1700, QJsonObject{{"type", "clear_interim"}, {"ch", "a"}}), stap(1800, interim("a", "terug"))}
            << QStringList{"1|a|blijft|dicht", "3|b|ook|open", "4|a|terug|open"};
        QTest::newRow("nieuw tijdperk sluit open regels")
            << QJsonArray{stap(0, interim("a", "half")), stap(10, epoch), stap(20, interim("a", "vers"))}
            << QStringList{"1|a|half|dicht", "2|a|vers|open"};
        // An unknown type and a missing one are both ignored, even with a channel and text
        // present.
        QTest::newRow("onbekend en zonder type")
            << QJsonArray{stap(0, QJsonObject{{"type", "interimx"}, {"ch", "a"}, {"text", "x"}}),
                          stap(0, QJsonObject{{"ch", "a"}, {"text", "x"}})}
            << QStringList{};
        QTest::newRow("transcribe uit pauzeert met onthouden")
            << QJsonArray{stap(0, interim("a", "aan")), stap(10, QJsonObject{{"type", "transcribe"}, {"on", false}}),
                          stap(2000, resultaat("a", "aan het eind"))}
            << QStringList{"1|a|aan het eind|dicht"};
    }

    void draaiboek()
    {
        QFETCH(QJsonArray, stappen);
        QFETCH(QStringList, regels);
        // Only klok moves in this table. The planner stands still, so no watchdog or other timer
        // closes a line between steps.
        Opzet o;
        for (const QJsonValue& v : stappen) {
            QJsonObject e = v.toObject();
            // take also removes "at", so the state sees the event as an engine would send it.
            o.op(qint64(e.take("at").toDouble()));
            const QString type = e.value("type").toString();
            if (type == QLatin1String("_pauze"))
                o.s->transcript().pauzeerLiveRegels(true);
            else if (type == QLatin1String("_laden"))
                o.s->transcript().pauzeerLiveRegels(false);
            else if (type == QLatin1String("_epoch"))
                o.s->transcript().nieuwEpoch();
            else
                o.stuur(e);
        }
        QCOMPARE(beeld(o.s->transcript().tx.ongevolgd()), regels);
    }

    // Follows one line from its first interim to its result and checks which fields each event
    // replaces, keeps or clears.
    void interimEnResultaatZettenDeVelden()
    {
        Opzet o;
        QJsonObject e = interim("a", "een");
        e.insert("committed", "e");
        o.stuur(e);
        QCOMPARE(o.s->transcript().interim.ongevolgd()->text, QStringLiteral("een"));
        QVERIFY(o.s->transcript().tx.ongevolgd().at(0).isNew);
        // This second interim has no "committed", and the line must end up without one although
        // the first interim had it.
        o.stuur(interim("a", "een twee"));
        const TxRegel open = o.s->transcript().tx.ongevolgd().at(0);
        QVERIFY(!open.committed);
        QCOMPARE(open.off, 1.5);
        // Both fields have the wrong type but end differently: a numeric ts leaves the time empty,
        // while a text for off leaves the 1.5 from the interim in place.
        o.stuur(QJsonObject{{"type", "result"}, {"ch", "a"}, {"text", "Een twee."}, {"ts", 5}, {"off", "x"}});
        const TxRegel af = o.s->transcript().tx.ongevolgd().at(0);
        QCOMPARE(af.t, QString());
        QCOMPARE(af.off, 1.5);
        QVERIFY(af.isNew && !af.interim);
        QVERIFY(!o.s->transcript().interim.ongevolgd());
        // The moment of closing is stored per channel; the suppression of late interims depends on
        // it.
        QCOMPARE(o.s->transcript().boek().laatsteResultaat.value("a"), o.klok);
        // The result also drops the watchdog, which would otherwise run on for a line that is
        // already closed.
        QVERIFY(o.s->transcript().boek().waakhonden.isEmpty());
    }

    void waakhondSluitNaStilte()
    {
        Opzet o;
        o.s->tijden.waakhond = 150ms;
        o.stuur(interim("a", "een"));
        o.planner.verstrijk(100ms);
        o.stuur(interim("a", "een twee"));
        // By now 249 ms have passed since the first interim, well over the 150, but only 149 since
        // the second.
        o.planner.verstrijk(149ms);
        QVERIFY2(o.s->transcript().tx.ongevolgd().at(0).interim, "every interim re-arms the watchdog");
        o.planner.verstrijk(1ms);
        QVERIFY(!o.s->transcript().tx.ongevolgd().at(0).interim);
        QCOMPARE(o.s->transcript().tx.ongevolgd().at(0).text, QStringLiteral("een twee"));
        QVERIFY(o.s->transcript().boek().liveRegel.isEmpty() && o.s->transcript().boek().waakhonden.isEmpty());
        QVERIFY(!o.s->transcript().interim.ongevolgd());
        // klok has not moved, as verstrijk only runs timers. A watchdog closing is stored like a
        // result and so does start the suppression window.
        QCOMPARE(o.s->transcript().boek().laatsteResultaat.value("a"), o.klok);
        // 1100 ms after that closing an interim is still held back, so the count stays at one
        // line.
        o.op(1100);
        o.stuur(interim("a", "te vroeg"));
        QCOMPARE(o.s->transcript().tx.ongevolgd().size(), 1);
    }

    // Calls the watchdog's end directly with a channel and a line id. It acts only if that id is
    // the channel's open line.
    void waakhondRaaktAlleenZijnRegel()
    {
        Opzet o;
        o.stuur(interim("a", "een"));
        o.stuur(interim("b", "twee"));
        o.s->transcript().waakhondAfgelopen("a", 1);
        // The open line of b has id 2, so 99 stands for a timer left over from another line: b
        // stays open and gets no closing time.
        o.s->transcript().waakhondAfgelopen("b", 99);
        QCOMPARE(beeld(o.s->transcript().tx.ongevolgd()), (QStringList{"1|a|een|dicht", "2|b|twee|open"}));
        // The current interim belongs to b, so closing the line of a must leave it alone.
        QCOMPARE(o.s->transcript().interim.ongevolgd()->ch, QStringLiteral("b"));
        QCOMPARE(o.s->transcript().boek().liveRegel.keys(), QStringList{"b"});
        QVERIFY(!o.s->transcript().boek().laatsteResultaat.contains("b"));
    }

    // A speaking stop clears the speaking mark and the current interim at once, but closes the
    // line only after spreekStop. That leaves the engine time to send the result.
    void sprekenStopSluitLaterDezelfdeRegel()
    {
        Opzet o;
        o.s->tijden.spreekStop = 40ms;
        o.stuur(QJsonObject{{"type", "speaking"}, {"ch", "a"}, {"active", true}});
        QCOMPARE(o.s->transcript().spreekt.ongevolgd().value("a"), o.klok);
        o.stuur(interim("a", "een"));
        o.stuur(QJsonObject{{"type", "speaking"}, {"ch", "a"}, {"active", false}});
        QVERIFY(o.s->transcript().spreekt.ongevolgd().isEmpty());
        QVERIFY(!o.s->transcript().interim.ongevolgd());
        o.planner.verstrijk(39ms);
        QVERIFY(o.s->transcript().tx.ongevolgd().at(0).interim);
        o.planner.verstrijk(1ms);
        QVERIFY(!o.s->transcript().tx.ongevolgd().at(0).interim);
        QVERIFY(o.s->transcript().boek().liveRegel.isEmpty());
        // An interim may therefore follow at the same klok, which the next step relies on.
        QVERIFY2(!o.s->transcript().boek().laatsteResultaat.contains("a"), "a speaking stop opens no suppression window");

        // A result in between closes the line; the timer then leaves the next one alone.
        o.stuur(interim("a", "twee"));
        o.stuur(QJsonObject{{"type", "speaking"}, {"ch", "a"}, {"active", false}});
        o.stuur(resultaat("a", "twee af"));
        // Past the window opened by the result, or "drie" would be dropped.
        o.op(2000);
        o.stuur(interim("a", "drie"));
        o.planner.verstrijk(120ms);
        QCOMPARE(beeld(o.s->transcript().tx.ongevolgd()), (QStringList{"1|a|een|dicht", "2|a|twee af|dicht", "3|a|drie|open"}));
    }

    // Compares what a new epoch throws away with what the two kinds of pause keep.
    void nieuwTijdperkEnPauze()
    {
        Opzet o;
        o.s->tijden.waakhond = 30ms;
        // A hit on a line with a mid is remembered, so its upgrade does not sound again.
        o.groepen(QJsonArray{QJsonObject{{"words", QJsonArray{"cue"}}, {"sound", true}}});
        o.stuur(QJsonObject{{"type", "result"}, {"ch", "c"}, {"text", "cue"}, {"mid", 3}});
        QVERIFY(o.s->transcript().boek().gemeldeMids.contains(3));
        o.stuur(interim("a", "een"));
        o.stuur(QJsonObject{{"type", "speaking"}, {"ch", "a"}, {"active", true}});
        // A config event starts a new epoch unless it says "epoch_reset" false, as the second one
        // below does.
        o.stuur(QJsonObject{{"type", "config"}});
        QCOMPARE(o.s->transcript().boek().epoch, 1);
        // The new epoch empties all the bookkeeping tied to the old one, including remembered
        // mids, since a mid has meaning only within its epoch.
        QVERIFY(o.s->transcript().boek().waakhonden.isEmpty() && o.s->transcript().boek().liveRegel.isEmpty() && o.s->transcript().boek().gemeldeMids.isEmpty());
        QVERIFY(o.s->transcript().spreekt.ongevolgd().isEmpty());
        o.stuur(QJsonObject{{"type", "config"}, {"epoch_reset", false}});
        QCOMPARE(o.s->transcript().boek().epoch, 1);

        // Pausing keeps the watchdog, which later finds no open line.
        o.stuur(interim("b", "twee"));
        o.stuur(QJsonObject{{"type", "speaking"}, {"ch", "b"}, {"active", true}});
        // Without keeping, the speaking mark stays and no line is remembered; the pause with true
        // further down does the opposite on both.
        o.s->transcript().pauzeerLiveRegels(false);
        QCOMPARE(o.s->transcript().spreekt.ongevolgd().size(), 1);
        QVERIFY(o.s->transcript().boek().gepauzeerdeRegel.isEmpty());
        QCOMPARE(o.s->transcript().boek().waakhonden.size(), 1);
        o.planner.verstrijk(30ms);
        QVERIFY(o.s->transcript().boek().waakhonden.isEmpty());
        // Finding no open line, the watchdog stores no closing time. The interim for b right after
        // it, at an unchanged klok, can thus open a line.
        QVERIFY(!o.s->transcript().boek().laatsteResultaat.contains("b"));
        o.stuur(interim("b", "drie"));
        o.s->transcript().pauzeerLiveRegels(true);
        QVERIFY(o.s->transcript().spreekt.ongevolgd().isEmpty());
        QCOMPARE(o.s->transcript().tx.ongevolgd().last().text, QStringLiteral("drie"));
        // The remembered entry holds the line's id and the time of the pause, which is what a
        // later result needs to continue it or not.
        QCOMPARE(o.s->transcript().boek().gepauzeerdeRegel.value("b").id, o.s->transcript().tx.ongevolgd().last().id);
        QCOMPARE(o.s->transcript().boek().gepauzeerdeRegel.value("b").at, o.klok);
    }

    // One result more than the limit drops the oldest line. The ids do not shift: 2 to 2001
    // remain.
    void plafondVanTweeduizend()
    {
        Opzet o;
        for (int i = 0; i < 2001; ++i)
            o.stuur(resultaat(QStringLiteral("k%1").arg(i), "x"));
        QCOMPARE(o.s->transcript().tx.ongevolgd().size(), 2000);
        QCOMPARE(o.s->transcript().tx.ongevolgd().first().id, 2);
        QCOMPARE(o.s->transcript().tx.ongevolgd().last().id, 2001);
    }

    void onthullingLoopt()
    {
        Opzet o;
        // tempo divides the durations, so a test can run them shorter.
        o.s->tijden.tempo = 10;
        o.stuur(resultaat("a", "kort"));
        QVERIFY(o.s->transcript().tx.ongevolgd().at(0).isNew);
        // The 0.2 s for one word is 200 ms, divided by tempo 10 gives 20. Hence the factor 100 and
        // not 1000.
        o.planner.verstrijk(std::chrono::milliseconds(std::llround(Duren::onthulling("kort") * 100)));
        QVERIFY(!o.s->transcript().tx.ongevolgd().at(0).isNew);
    }

    void duren_data()
    {
        QTest::addColumn<QString>("tekst");
        QTest::addColumn<double>("seconden");
        QTest::newRow("leeg") << "" << 0.2;
        // One word takes the same 0.2 s as an empty text, the shortest duration.
        QTest::newRow("een woord") << "een" << 0.2;
        // Runs of spaces and a newline count as one separation, and whitespace at the ends adds no
        // word.
        QTest::newRow("tien woorden met extra wit") << " a b c d e\n f g h i  j " << 0.6;
        // Ten times the words of the row above would be far more than 1.8 s, so long texts are
        // capped.
        QTest::newRow("honderd woorden") << QString("w ").repeated(100) << 1.8;
    }

    void duren()
    {
        QFETCH(QString, tekst);
        QFETCH(double, seconden);
        QCOMPARE(Duren::onthulling(tekst), seconden);
    }

    // The rows fit 0.38 s per pulse plus 0.12, with 0.76 as the minimum: 3 pulses give 1.14 + 0.12
    // = 1.26, while 1 would give 0.50 and is raised to 0.76.
    void schermFlitsDuur_data()
    {
        QTest::addColumn<QJsonValue>("aantal");
        QTest::addColumn<double>("seconden");
        // A JSON null, so the key is present without a usable value; it ends at the minimum, as
        // does the text "3".
        QTest::newRow("geen") << QJsonValue() << 0.76;
        QTest::newRow("tekst") << QJsonValue("3") << 0.76;
        QTest::newRow("0") << QJsonValue(0) << 0.76;
        QTest::newRow("1") << QJsonValue(1) << 0.76;
        QTest::newRow("2") << QJsonValue(2) << 0.88;
        QTest::newRow("3") << QJsonValue(3) << 1.26;
        // Becomes 3 pulses and so 1.26 s, whereas 1.49 rounds down to 1.
        QTest::newRow("2.5 rondt weg van nul") << QJsonValue(2.5) << 1.26;
        QTest::newRow("1.49") << QJsonValue(1.49) << 0.76;
        QTest::newRow("negatief") << QJsonValue(-4) << 0.76;
        // Limited to 10 pulses: 3.80 + 0.12 = 3.92. Without that limit the value would not fit an
        // int.
        QTest::newRow("enorm wordt tien") << QJsonValue(1e300) << 3.92;
    }

    void schermFlitsDuur()
    {
        QFETCH(QJsonValue, aantal);
        QFETCH(double, seconden);
        // The stored count as the display settings read it.
        const int pulsen = Weergave::Waarden(QJsonObject{{"flashCount", aantal}}).flitsAantal();
        // Compared within a small margin because sums of such decimals are not exact in a double.
        QVERIFY2(qAbs(Duren::schermFlits(pulsen) - seconden) < 1e-9, qPrintable(QString::number(Duren::schermFlits(pulsen))));
    }

    // The end of an older flash must not cut off a newer one. The key goes up by one per flash, so
    // two in a row can be told apart.
    void nieuwereFlitsLooptZijnTijd()
    {
        Opzet o;
        o.s->tijden.tempo = 2; // 0.76 s runs as 380 ms
        o.s->trefwoorden().flitsScherm("#111111");
        QCOMPARE(o.s->trefwoorden().schermFlitsSleutel.ongevolgd(), 1);
        o.planner.verstrijk(250ms);
        o.s->trefwoorden().flitsScherm("#222222");
        QCOMPARE(o.s->trefwoorden().schermFlitsSleutel.ongevolgd(), 2);
        // This is 250 + 379 = 629 ms after the first flash, whose 380 ms are long over, and 1 ms
        // before the end of the second.
        o.planner.verstrijk(379ms);
        QCOMPARE(o.s->trefwoorden().schermFlits.ongevolgd(), QStringLiteral("#222222"));
        o.planner.verstrijk(1ms);
        QVERIFY(!o.s->trefwoorden().schermFlits.ongevolgd());
    }

    // Each row: the groups, "alertFlash", the line's channel and whether it is a note.
    void alarmTabel_data()
    {
        QTest::addColumn<QJsonArray>("groepen");
        QTest::addColumn<bool>("alertFlash");
        QTest::addColumn<QString>("ch");
        QTest::addColumn<bool>("notitie");
        // An empty kleur or scherm stands for no value; alarmTabel() turns an absent one into an
        // empty string before comparing.
        QTest::addColumn<QString>("kleur");
        QTest::addColumn<bool>("alert");
        QTest::addColumn<QString>("scherm");
        QTest::addColumn<int>("treffers");
        QTest::addColumn<int>("piepen");
        // Whether the line's alert is expected to go out again after regelFlits.
        QTest::addColumn<bool>("klok");

        // An empty colour or mode leaves the key out, which is not the same as sending an empty
        // string.
        const auto g = [](const QString& kleur, bool flits, bool geluid, const QString& modus) {
            QJsonObject o{{"name", "G"}, {"words", QJsonArray{"fire"}}, {"flash", flits}, {"sound", geluid}};
            if (!kleur.isEmpty())
                o.insert("color", kleur);
            if (!modus.isEmpty())
                o.insert("flashMode", modus);
            return o;
        };
        // Its word is not in the line that alarmTabel() sends, so it must have no effect despite
        // its flash.
        const QJsonObject anders{{"name", "X"}, {"color", "#333333"}, {"words", QJsonArray{"water"}}, {"flash", true}};

        QTest::newRow("geen G") << QJsonArray{anders} << true << "a" << false << "" << false << "" << 0 << 0 << false;
        // A matching group colours the line even when it neither flashes nor sounds, but that
        // alone makes no hit.
        QTest::newRow("G zonder flits of geluid")
            << QJsonArray{g("#111111", false, false, "")} << true << "a" << false << "#111111" << false << "" << 0 << 0 << false;
        // A matching group without a colour gives the line a fixed default.
        QTest::newRow("G zonder kleur") << QJsonArray{g("", false, false, "")} << true << "a" << false << "#E1A33F" << false
                                        << "" << 0 << 0 << false;
        QTest::newRow("alleen geluid") << QJsonArray{g("#111111", false, true, "")} << true << "a" << false << "#111111"
                                       << false << "" << 1 << 1 << false;
        QTest::newRow("flits line") << QJsonArray{g("#111111", true, false, "line")} << true << "a" << false << "#111111"
                                    << true << "" << 1 << 0 << true;
        QTest::newRow("flits both") << QJsonArray{g("#111111", true, true, "both")} << true << "a" << false << "#111111"
                                    << true << "#111111" << 1 << 1 << true;
        // The flash goes to the screen alone: the line has no alert, so there is none to go out
        // later.
        QTest::newRow("flits screen") << QJsonArray{g("#111111", true, false, "screen")} << true << "a" << false
                                      << "#111111" << false << "#111111" << 1 << 0 << false;
        // The flash of the later group does count, but its colour and its screen mode do not: the
        // line gets #111111 and the alert, and the screen stays as it was.
        QTest::newRow("G zonder flits, flits uit een latere groep")
            << QJsonArray{g("#111111", false, false, ""), g("#222222", true, false, "screen")} << true << "a" << false
            << "#111111" << true << "" << 1 << 0 << true;
        // The setting stops both flashes; colour, hit and chime are unaffected.
        QTest::newRow("alertFlash uit") << QJsonArray{g("#111111", true, true, "both")} << false << "a" << false
                                        << "#111111" << false << "" << 1 << 1 << false;
        // The channel name alone makes the line a note, without the flag, and a note gets no
        // colour, alert, hit or chime.
        QTest::newRow("notitie-kanaal") << QJsonArray{g("#111111", true, true, "both")} << true
                                        << QString::fromUtf8("\xF0\x9F\x93\x9D Notitie") << false << "" << false << ""
                                        << 0 << 0 << false;
        QTest::newRow("notitie-vlag") << QJsonArray{g("#111111", true, true, "both")} << true << "a" << true << ""
                                      << false << "" << 0 << 0 << false;
        // "ik" is registered as an own channel in alarmTabel(). Its lines alert as usual but are
        // not listed as hits.
        QTest::newRow("eigen kanaal: alles behalve de treffer")
            << QJsonArray{g("#111111", true, true, "both")} << true << "ik" << false << "#111111" << true << "#111111"
            << 0 << 1 << true;
    }

    void alarmTabel()
    {
        QFETCH(QJsonArray, groepen);
        QFETCH(bool, alertFlash);
        QFETCH(QString, ch);
        QFETCH(bool, notitie);
        QFETCH(QString, kleur);
        QFETCH(bool, alert);
        QFETCH(QString, scherm);
        QFETCH(int, treffers);
        QFETCH(int, piepen);
        QFETCH(bool, klok);

        Opzet o;
        o.s->tijden.regelFlits = 30ms;
        // Groups, setting and own channel are in place before the event, as the line is judged
        // when it arrives.
        o.groepen(groepen);
        o.s->lade().weergave.vervang(QJsonObject{{"alertFlash", alertFlash}});
        o.s->zijbalk().ikKanalenUitRuw(QJsonObject{{"ik", true}});
        QJsonObject e = resultaat(ch, "Fire in the hole", 4);
        if (notitie)
            e.insert("note", true);
        o.stuur(e);

        const TxRegel r = o.s->transcript().tx.ongevolgd().at(0);
        QCOMPARE(r.kwColor.value_or(QString()), kleur);
        QCOMPARE(r.alert, alert);
        // Besides a and ik, the table uses just one other channel, the note one.
        QCOMPARE(r.note, notitie || (ch != QLatin1String("a") && ch != QLatin1String("ik")));
        QCOMPARE(o.s->trefwoorden().schermFlits.ongevolgd().value_or(QString()), scherm);
        QCOMPARE(o.s->trefwoorden().trefwoordTreffers.ongevolgd().size(), treffers);
        QCOMPARE(o.piepen, piepen);
        // The mid from the event is remembered when there was a hit or a chime. On the own channel
        // there is no hit, but the chime is enough.
        QCOMPARE(o.s->transcript().boek().gemeldeMids.contains(4), !notitie && (treffers > 0 || piepen > 0));
        if (klok) {
            o.planner.verstrijk(30ms);
            QVERIFY(!o.s->transcript().tx.ongevolgd().at(0).alert);
        }
        if (treffers) {
            const TrefwoordTreffer t = o.s->trefwoorden().trefwoordTreffers.ongevolgd().at(0);
            QCOMPARE(t.regelId, r.id);
            // Taken from the ts in resultaat(), not from klok, which stands at 20:00:00.
            QCOMPARE(t.tijd, QStringLiteral("20:00:02"));
            // Spelled as in the group, although the line says "Fire".
            QCOMPARE(t.trefwoord, QStringLiteral("fire"));
        }
    }

    // The chime sounds only while the native screen is the one in use, for a
    // keyword in a line and in a chat message alike; the hit is listed either way.
    void piepAlleenOpNatiefScherm_data()
    {
        QTest::addColumn<bool>("natief");
        QTest::addColumn<int>("piepen");
        QTest::newRow("native screen") << true << 2;
        QTest::newRow("web screen") << false << 0;
    }
    void piepAlleenOpNatiefScherm()
    {
        QFETCH(bool, natief);
        QFETCH(int, piepen);
        Opzet o(natief);
        // A chat is told from this computer's own once its id is known.
        LanInvoer::meld(o.s->lan(), {.ik = QJsonObject{{"id", "mij"}}});
        o.groepen({QJsonObject{{"name", "G"}, {"words", QJsonArray{"fire"}}, {"sound", true}}});
        o.stuur(resultaat("a", "fire in the hall", 4));
        // from_id differs from the id given above, so this counts as somebody else's message.
        o.stuur(QJsonObject{{"type", "chat"}, {"text", "fire"}, {"from_id", "iemand"}});
        QCOMPARE(o.piepen, piepen);
        // Two chimes but one hit on the native screen: the keyword in the chat sounds and is not
        // listed.
        QCOMPARE(o.s->trefwoorden().trefwoordTreffers.ongevolgd().size(), 1);
    }

    // An upgrade can raise the alert its line did not have yet, but at most once per mid.
    void upgradeAlarmen()
    {
        Opzet o;
        o.s->tijden.regelFlits = 40ms;
        o.groepen({QJsonObject{{"name", "G"}, {"color", "#111111"}, {"words", QJsonArray{"fire"}}, {"flash", true},
                               {"sound", true}, {"flashMode", "both"}}});
        // No keyword yet, so mid 9 is not remembered and its upgrade may still sound.
        o.stuur(resultaat("a", "calm", 9));
        const QJsonObject upgrade{{"type", "upgrade"}, {"mid", 9}, {"text", "fire now"}};
        o.stuur(upgrade);
        TxRegel r = o.s->transcript().tx.ongevolgd().at(0);
        QVERIFY(r.alert);
        QCOMPARE(r.kwColor, QStringLiteral("#111111"));
        QCOMPARE(o.piepen, 1);
        QCOMPARE(o.s->trefwoorden().schermFlitsSleutel.ongevolgd(), 1);
        QVERIFY2(o.s->trefwoorden().trefwoordTreffers.ongevolgd().isEmpty(), "an upgrade records no hit");
        // Lets the alert go out first, so that a second one from the repeated upgrade would show.
        o.planner.verstrijk(40ms);
        QVERIFY(!o.s->transcript().tx.ongevolgd().at(0).alert);

        o.stuur(upgrade);
        QCOMPARE(o.piepen, 1);
        QCOMPARE(o.s->trefwoorden().schermFlitsSleutel.ongevolgd(), 1);
        QVERIFY(!o.s->transcript().tx.ongevolgd().at(0).alert);

        // An upgrade without a keyword keeps an alert on and the colour.
        o.stuur(resultaat("b", "fire again", 10));
        QVERIFY(o.s->transcript().tx.ongevolgd().at(1).alert);
        o.stuur(QJsonObject{{"type", "upgrade"}, {"mid", 10}, {"text", "quiet"}});
        r = o.s->transcript().tx.ongevolgd().at(1);
        QVERIFY(r.alert);
        QCOMPARE(r.kwColor, QStringLiteral("#111111"));
        // No timer has run since this line came in, and the upgrade did not end its reveal early.
        QVERIFY(r.isNew);

        // An upgrade for a mid with no line still sounds once.
        o.stuur(QJsonObject{{"type", "upgrade"}, {"mid", 99}, {"text", "fire"}});
        // One for the upgrade of 9, one for the result with 10 and one for 99.
        QCOMPARE(o.piepen, 3);
        QVERIFY(o.s->transcript().boek().gemeldeMids.contains(99));
    }

    // Alerted mids are kept for as many lines as the transcript holds, however many come.
    void gemeldeMidsBegrensd_data()
    {
        QTest::addColumn<bool>("metRegel");
        QTest::newRow("resultaten") << true;
        QTest::newRow("upgrades zonder regel") << false;
    }

    void gemeldeMidsBegrensd()
    {
        QFETCH(bool, metRegel);
        Opzet o;
        o.groepen({QJsonObject{{"name", "G"}, {"words", QJsonArray{"fire"}}, {"sound", true}}});
        const qint64 cap = TranscriptStaat::maxRegels;
        // Goes past the limit twice over. With the 2000 lines of plafondVanTweeduizend() this is
        // 4001, leaving mids 2002 to 4001.
        const qint64 n = 2 * cap + 1;
        for (qint64 mid = 1; mid <= n; ++mid)
            o.stuur(metRegel ? resultaat("a", "fire", mid)
                             : QJsonObject{{"type", "upgrade"}, {"mid", mid}, {"text", "fire"}});
        QCOMPARE(o.piepen, int(n));
        QCOMPARE(o.s->transcript().boek().gemeldeMids.size(), cap);
        // The oldest line and the oldest remembered mid are the same number, so a line still in
        // the transcript does not sound again on an upgrade.
        if (metRegel)
            QCOMPARE(o.s->transcript().tx.ongevolgd().first().mid, n - cap + 1);

        // The newest and the oldest still kept sound no second time.
        for (const qint64 mid : {n, n - cap + 1})
            o.stuur(QJsonObject{{"type", "upgrade"}, {"mid", mid}, {"text", "fire again"}});
        QCOMPARE(o.piepen, int(n));
    }

    // Closings are remembered per channel; an engine inventing a new name per line
    // must not make that grow with the show.
    void sluitingenPerKanaalBegrensd()
    {
        Opzet o;
        for (int i = 0; i < 10'000; ++i) {
            // 100 ms apart, about a dozen closings fall within the suppression window at a time,
            // so a limit of 128 need not drop one that still matters.
            o.op(i * 100);
            o.stuur(resultaat(QStringLiteral("ch%1").arg(i), "go"));
        }
        QVERIFY2(o.s->transcript().boek().laatsteResultaat.size() <= 128,
                 qPrintable(QString::number(o.s->transcript().boek().laatsteResultaat.size())));
        // A channel that closed just now still holds back its late interim.
        o.stuur(interim("ch9999", "late"));
        QVERIFY(!o.s->transcript().interim.ongevolgd());
    }

    void treffers()
    {
        Opzet o;
        // A group without words matches nothing, and the two after it both match "fire". The first
        // match supplies keyword and colour.
        o.groepen({QJsonObject{{"name", "leeg"}, {"words", QJsonArray{}}},
                   QJsonObject{{"name", "eerste"}, {"color", ""}, {"words", QJsonArray{"stop", " Fire "}}},
                   QJsonObject{{"name", "tweede"}, {"color", "#222222"}, {"words", QJsonArray{"fire"}}, {"flash", true}}});
        o.s->trefwoorden().registreerTreffer("a", "the fire is out", "t1", 5);
        TrefwoordTreffer t = o.s->trefwoorden().trefwoordTreffers.ongevolgd().at(0);
        // Matching ignores case and outer spaces, but the hit shows the word as it stands in the
        // group.
        QCOMPARE(t.trefwoord, QStringLiteral(" Fire "));
        QVERIFY2(!t.kleur, "an empty group colour is none");
        QCOMPARE(t.id, 1);

        // This call records a hit even when no group matches, with an empty keyword.
        o.s->trefwoorden().registreerTreffer("a", "nothing", "t2", 6);
        QCOMPARE(o.s->trefwoorden().trefwoordTreffers.ongevolgd().at(1).trefwoord, QString());

        // With the two above that makes 201 hits. The list holds 200, so id 1 drops out and the
        // numbering runs on.
        for (int i = 0; i < 199; ++i)
            o.s->trefwoorden().registreerTreffer("a", "fire", "t", i);
        const auto& lijst = o.s->trefwoorden().trefwoordTreffers.ongevolgd();
        QCOMPARE(lijst.size(), 200);
        QCOMPARE(lijst.first().id, 2);
        QCOMPARE(lijst.last().id, 201);
    }

    void fragment_data()
    {
        QTest::addColumn<QString>("tekst");
        QTest::addColumn<QString>("fragment");
        // One character, but two QChars in UTF-16, so a cut can fall in the middle of it.
        const QString vuur = QString::fromUtf8("\xF0\x9F\x94\xA5");
        QTest::newRow("kort") << "fire" << "fire";
        QTest::newRow("200 tekens") << QString(200, u'x') << QString(140, u'x');
        // The limit is 140 QChars and falls between the two halves. The lone first half becomes
        // the replacement character, since half a pair is not valid text.
        QTest::newRow("emoji over de grens") << QString(139, u'x') + vuur << QString(139, u'x') + QChar(0xFFFD);
        // 138 + 2 = 140, so the pair just fits and only the y is cut.
        QTest::newRow("emoji net binnen") << QString(138, u'x') + vuur + "y" << QString(138, u'x') + vuur;
    }

    void fragment()
    {
        QFETCH(QString, tekst);
        QFETCH(QString, fragment);
        QCOMPARE(Duren::fragment(tekst), fragment);
    }

    void notities()
    {
        Opzet o;
        o.op(1234);
        o.s->notities().voegNotitieToe("  call five \n");
        // Blank after trimming, so no note is added and no id is used: b and c below get 2 and 3.
        o.s->notities().voegNotitieToe(" \t\n ");
        QCOMPARE(o.s->notities().snelNotities.ongevolgd().size(), 1);
        const QJsonObject n = o.s->notities().snelNotities.ongevolgd().at(0);
        QCOMPARE(n, (QJsonObject{{"id", 1}, {"ts", o.klok.toMSecsSinceEpoch()}, {"text", "call five"}}));
        o.s->notities().voegNotitieToe("b");
        o.s->notities().voegNotitieToe("c");
        // Replaces the whole list and gives the notes new ids, 4 and 5, whatever ids they came
        // with. Other fields are kept as they are, and a missing text or ts is not filled in.
        o.s->notities().herstelSnelNotities({QJsonObject{{"id", 1}, {"text", "x"}, {"extra", true}}, QJsonObject{{"id", 2}}});
        QCOMPARE(o.s->notities().snelNotities.ongevolgd(),
                 (QList<QJsonObject>{QJsonObject{{"id", 4}, {"text", "x"}, {"extra", true}}, QJsonObject{{"id", 5}}}));
        o.s->notities().herstelSnelNotities({});
        QVERIFY(o.s->notities().snelNotities.ongevolgd().isEmpty());
    }

    void sprongen()
    {
        Opzet o;
        o.s->feed().springNaarRegel(7);
        // The same line again must still count as a new jump, so the second number goes up to 2.
        o.s->feed().springNaarRegel(7);
        QCOMPARE(o.s->feed().sprong.ongevolgd(), (Sprong{7, 2}));

        o.s->tijden.sprongStap = 30ms;
        // With this filter on, a jump first switches back to "all" and follows only after
        // sprongStap. Until then the old jump stands.
        o.s->panelen().kiesFilter(QStringLiteral("__chat__"));
        o.s->feed().springNaarRegel(8);
        QCOMPARE(o.s->panelen().filter.ongevolgd(), QStringLiteral("all"));
        QCOMPARE(o.s->feed().sprong.ongevolgd(), (Sprong{7, 2}));
        o.planner.verstrijk(30ms);
        QCOMPARE(o.s->feed().sprong.ongevolgd(), (Sprong{8, 3}));
    }

    // Clearing empties lines and chat with their bookkeeping, but hits, notes and the id counter
    // live on.
    void wisSessieLaatTreffersEnIdsStaan()
    {
        Opzet o;
        o.s->tijden.waakhond = 30ms;
        o.groepen({QJsonObject{{"name", "G"}, {"words", QJsonArray{"fire"}}, {"sound", true}}});
        o.stuur(resultaat("a", "fire"));
        o.stuur(interim("b", "open"));
        o.stuur(QJsonObject{{"type", "chat"}, {"text", "hoi"}, {"from", "x"}});
        o.s->notities().voegNotitieToe("n");
        o.s->wisSessie();
        QVERIFY(o.s->transcript().tx.ongevolgd().isEmpty() && o.s->chat().chatBerichten.ongevolgd().isEmpty());
        QVERIFY(o.s->transcript().boek().liveRegel.isEmpty() && o.s->transcript().boek().waakhonden.isEmpty());
        QCOMPARE(o.s->trefwoorden().trefwoordTreffers.ongevolgd().size(), 1);
        QCOMPARE(o.s->notities().snelNotities.ongevolgd().size(), 1);
        // Moves well past any suppression window, so the interim is sure to open a line.
        o.op(5000);
        o.stuur(interim("b", "verder"));
        // Ids 1 and 2 went to the cleared lines. Continuing with 3 keeps the remaining hits, which
        // refer to a line by id, from pointing at a new line.
        QCOMPARE(o.s->transcript().tx.ongevolgd().at(0).id, 3);
    }
};

QN_TEST_MAIN(TstTranscript)
} // namespace tst_transcript
#include "tst_transcript.moc"
