#include "core/MotorKlant.h"
#include "controls/view/BevestigDialoog.h"
#include "controls/view/DialoogHouder.h"
#include "controls/view/FoutRegel.h"
#include "controls/view/Knop.h"
#include "core/SchermOpslag.h"
#include "kit/LanInvoer.h"
#include "kit/HandPlanner.h"
#include "kit/Ingekort.h"
#include "kit/StandIn.h"
#include "kit/Standplaats.h"
#include "kit/Stil.h"
#include "kit/TijdelijkThuis.h"
#include "kit/TijdelijkeTaal.h"
#include "kit/Vind.h"
#include "kit/Wacht.h"
#include "look/TekstLijn.h"
#include "peers/model/KanaalRoutering.h"
#include "peers/view/LanIndeling.h"
#include "peers/view/LanKnop.h"
#include "peers/view/PeerKaart.h"
#include "platform/Bundel.h"
#include "peers/view/RouteGroep.h"
#include "state/SchermStaat.h"
#include "texts/Teksten.h"
#include "texts/Vertaler.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

namespace tst_mac_kaart {

using namespace std::chrono_literals;

// A fixed starting instant. The state's clock is this plus what the planner has counted, so no
// result depends on the hour the test runs.
const QDateTime begin = QDateTime::fromMSecsSinceEpoch(1700000000000);

QJsonObject alsObject(const QByteArray& json)
{
    // Malformed JSON gives an empty object here, not an error, so a typing mistake in a test's
    // JSON shows up later as missing keys.
    return QJsonDocument::fromJson(json).object();
}

// A set as a sorted text: the engine takes the ids in any order.
QString setTekst(const QJsonValue& v)
{
    // Null has to be caught first: toArray() turns it into an empty array, and "everything" (null)
    // would then read the same as "nothing" ([]).
    if (v.isNull())
        return QStringLiteral("null");
    // toString() gives an empty text for an element that is not a string, so an id sent as the
    // number 2 would not match an expected "2".
    QStringList ids;
    for (const QJsonValue& e : v.toArray())
        ids << e.toString();
    // The sort is by character, and digits come before the underscore: the ids __chat__ and 2
    // become "[2,__chat__]". Expected texts in the tables must be written in that order.
    ids.sort();
    return u'[' + ids.join(u',') + u']';
}

// Sends the click straight to the widget, whatever lies over it. QVERIFY by default only leaves
// this helper: the failure is recorded, but the calling test carries on with its next statement.
void klik(QAbstractButton* knop)
{
    QVERIFY(knop);
    QVERIFY(knop->isVisible());
    QTest::mouseClick(knop, Qt::LeftButton, {}, knop->rect().center());
}

// This computer (two channels) with one other computer, its card on screen, this
// computer's stand-in taking the requests, time moved by hand.
struct Opstelling {
    // Members are destroyed from the last to the first. The state's callbacks read planner and
    // write opslag, so both are declared before s and outlive it.
    HandPlanner planner;
    StandIn motor;
    // What the state has stored, by key. maakStaat() does not clear it, so a test can hand it back
    // as herstel to imitate a restart.
    QMap<QString, QString> opslag;
    std::unique_ptr<SchermStaat> s;
    // The other computer's stream, read by this state; it goes before the state does.
    std::unique_ptr<LanInvoer::Peers> stromen;
    // The choices made on the chips. Declared before venster, so it is still there while the
    // window and the card that was given it are destroyed.
    std::unique_ptr<RouteKeuzes> keuzes;
    std::unique_ptr<QWidget> venster;
    // Made with venster as its parent, so it is not deleted here. Null until toon() and again
    // after maakStaat().
    MacKaart* kaart = nullptr;

    bool start()
    {
        if (!motor.start())
            return false;
        // The port is asked for after motor.start() has succeeded, and it becomes the address for
        // the program's own requests.
        zetMotorBasisURL(QUrl(QStringLiteral("http://127.0.0.1:%1").arg(motor.poort())));
        return true;
    }
    // Can be called again in the same test to act as a restart: herstel is what the new state
    // finds stored, and without it the state starts with nothing stored.
    void maakStaat(std::optional<QMap<QString, QString>> herstel = std::nullopt)
    {
        // Taken down from the outside in: the window with its card, then the choices and the
        // stream, which were built on the old state. The state itself goes last, when s is
        // assigned below.
        kaart = nullptr;
        venster.reset();
        keuzes.reset();
        stromen.reset();
        SchermStaat::Opties opties;
        opties.overstapAan = false;
        opties.opslag = herstel.value_or(QMap<QString, QString>{});
        s = std::make_unique<SchermStaat>(std::move(opties));
        // Set before RouteKeuzes is made, as that is given this clock. After verstrijk(2000ms) it
        // reads begin plus 2000 ms.
        s->nu = [this] { return begin.addMSecs(planner.nu().count()); };
        // No value means the key is removed, while an empty list is a value like any other and
        // stays stored as "[]". pauzeBlijft relies on that difference.
        s->zetOpslaan([this](const QString& sleutel, const std::optional<QString>& waarde) {
            if (waarde)
                opslag.insert(sleutel, *waarde);
            else
                opslag.remove(sleutel);
        });
        // This computer's own channels, which become the chips of the send direction beside
        // __chat__. The receive chips come from the channels given to ontvangst() instead.
        s->zijbalk().neemKanalen(QList<ZijbalkStaat::Kanaal>{{"1", "Regie", "R", "#E5484D", true},
                                                           {"2", "Podium", "P", "#46A758", true}});
        keuzes = std::make_unique<RouteKeuzes>(s->lan(), s->nu);
        stromen = std::make_unique<LanInvoer::Peers>(s->lan(), s->peerVerbindingen());
    }
    // Needs maakStaat() first, since s is null before it; the same goes for ontvangst() and
    // toon().
    void lan(const QByteArray& json) { s->lan().verwerkLanStaat(alsObject(json)); }
    // This computer reads the other one's stream: "connected" or "lost", with the channels of its config.
    void ontvangst(const QString& status, const QByteArray& kanalen = "[]")
    {
        QList<QJsonObject> lijst;
        for (const QJsonValue& v : QJsonDocument::fromJson(kanalen).array())
            lijst << v.toObject();
        using Stand = LanInvoer::Peers::Stand;
        // Any status but "lost" counts as connected, an empty one too. A test that wants no stream
        // at all must therefore leave the call out, as kop and kopPast do.
        stromen->host("mac-b", "Studio B", lijst, status == QLatin1String("lost") ? Stand::weg : Stand::verbonden);
    }
    // Returns without waiting for layout or drawing, so the tests poll before they read or click
    // the card.
    void toon()
    {
        venster = std::make_unique<QWidget>();
        venster->resize(Standplaats::smalsteLadeBlok(), 400);
        // The card is for "mac-b", the id that the LAN reports and ontvangst() use as well; with
        // another id in one of them the card would miss that part.
        kaart = new MacKaart(s->lan(), s->zijbalk(), s->panelen(), "mac-b", *keuzes, venster.get());
        kaart->setGeometry(venster->rect());
        venster->show();
    }
    // Every text other than "send" gives the receive group.
    RouteGroep* groep(const QString& richting) const
    {
        return richting == QLatin1String("send") ? kaart->verzendGroep() : kaart->ontvangGroep();
    }
    // "alles" stands for the button that switches the whole group, any other text is a chip id.
    // The tests look the button up again on each poll and take null as not there yet.
    QAbstractButton* knop(const QString& richting, const QString& chip) const
    {
        RouteGroep* g = groep(richting);
        if (chip == QLatin1String("alles"))
            return g->allesKnop();
        return g->chip(chip);
    }
    // The routing requests the stand-in took, in arrival order.
    QJsonArray routing() { return motor.get("/_sim/lan/routing").json().value("requests").toArray(); }
    int aantal(const QString& pad)
    {
        int n = 0;
        for (const QJsonValue& v : motor.verzoeken())
            n += v.toObject().value("path").toString() == pad ? 1 : 0;
        return n;
    }
    ~Opstelling() { zetMotorBasisURL(QUrl()); }
};

// The send set sits in the peers entry and the receive set in the hosts entry; mac-b is in both,
// which makes the link two-way. The placeholders stand without quotes because raw JSON replaces
// them, null or an array.
const QByteArray tweeRichting = R"({"me":{"id":"mac-a","share":true},
    "peers":[{"id":"mac-b","name":"Studio B","connected":true,"send":%SEND%}],
    "hosts":[{"id":"mac-b","name":"Studio B","addr":"127.0.0.1:9","recv":%RECV%}]})";

QByteArray lanMet(const QByteArray& send, const QByteArray& recv)
{
    // replace() changes the text in place, so it works on a copy and the template stays whole for
    // the next call. lanMet(R"(["1"])", "null") gives "send":["1"] and "recv":null.
    QByteArray j = tweeRichting;
    return j.replace("%SEND%", send).replace("%RECV%", recv);
}

// The header rows for one computer name, in every language and state.
void kopRijen(const char* naam)
{
    // Every "@" is replaced by the computer's name when the rows are added, so the sign must not
    // be used for anything else in these texts.
    const QByteArray host = R"("hosts":[{"id":"mac-b","name":"@","addr":"127.0.0.1:9"}])";
    const QByteArray beide = R"({"me":{"id":"mac-a"},"peers":[{"id":"mac-b","name":"@",
        "connected":true}],)" + host + "}";
    // The peers entry has no name here; only the hosts entry carries one.
    const QByteArray nietVerbonden = R"({"me":{"id":"mac-a"},"peers":[{"id":"mac-b","connected":false}],)" + host + "}";
    const QByteArray alleenHost = R"({"me":{"id":"mac-a"},"peers":[],)" + host + "}";
    struct Stand {
        const char* naam;
        QByteArray lan;
        const char* status;
        bool gepauzeerd;
    };
    // An empty status means the stream is never reported, which is different from "lost".
    const Stand standen[] = {
        {"two-way", beide, "connected", false},
        {"paused", beide, "connected", true},
        {"connecting", beide, "lost", false},
        {"send only, reconnect", beide, "", false},
        {"receive only", alleenHost, "connected", false},
        {"not connected, reconnect", nietVerbonden, "", false},
    };
    // Seven languages times six states gives 42 rows for each name. The values must follow the
    // columns of kopPast_data in order and type. The name is part of the row's title, so that rows
    // of different names stay apart.
    for (const char* taal : {"nl", "en", "de", "fr", "es", "it", "pt"})
        for (const Stand& s : standen)
            QTest::addRow("%s, %s, %s", naam, taal, s.naam)
                << QString::fromLatin1(taal) << QByteArray(s.lan).replace("@", naam) << QString::fromLatin1(s.status)
                << s.gepauzeerd;
}

// QTest runs each private slot as a test, apart from the init and cleanup slots and those ending
// in _data. Each run builds its own Opstelling, so stored values and logged requests do not pass
// from one row to the next.
class TstMacKaart : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Runs once, before the first test. QN_TEST_STAGE has to come from the build as a string
    // literal, because QStringLiteral takes nothing else.
    void initTestCase()
    {
        SchermOpslag::zetModusVoorTest(true);
        // The translation files as the program ships them.
        Bundel::zetWortel(QStringLiteral(QN_TEST_STAGE));
        Vertaler::herstelVoorTest();
    }
    void cleanupTestCase() { zetMotorBasisURL(QUrl()); }

    // Each click sends one request, in click order, each starting from the
    // choice before it, and the set collapses as the engine expects.
    void klikken_data()
    {
        // Used twice: it picks the group to click in, and it is the key under which the request
        // must carry the set.
        QTest::addColumn<QString>("richting");
        // The set the engine reports for that direction, as raw JSON; null means everything is on.
        QTest::addColumn<QByteArray>("motorSet");
        QTest::addColumn<QByteArray>("kanalen"); // the other computer's, as its config sends them
        QTest::addColumn<QStringList>("klikken");
        // One expected set for each click, written the way setTekst() writes it.
        QTest::addColumn<QStringList>("bodies");
        // The ids are numbers here, as the other computer sends them, while the requests must
        // carry them as strings.
        const QByteArray twee = R"([{"id":1,"name":"Zaal"},{"id":2,"name":"Foyer"}])";
        QTest::newRow("no send set: one chip off sends every other id")
            << "send" << QByteArray("null") << twee << QStringList{"1"} << QStringList{"[2,__chat__]"};
        QTest::newRow("everything on: all sends an empty list")
            << "send" << QByteArray("null") << twee << QStringList{"alles"} << QStringList{"[]"};
        // Only channel 1 is on, so the button switches everything on, and everything is written as
        // null, not as [1,2,__chat__].
        QTest::newRow("anything off: all sends null")
            << "send" << QByteArray(R"(["1"])") << twee << QStringList{"alles"} << QStringList{"null"};
        QTest::newRow("the last chip on sends null, not the full list")
            << "send" << QByteArray(R"(["1","2"])") << twee << QStringList{"__chat__"} << QStringList{"null"};
        // An empty list and null are opposites: nothing is on against everything is on. Switching
        // off the last chip must therefore not fall back to null.
        QTest::newRow("the only chip on off sends an empty list")
            << "send" << QByteArray(R"(["2"])") << twee << QStringList{"2"} << QStringList{"[]"};
        // From everything, 1 off leaves [2,__chat__], 2 off leaves [__chat__], and 1 on again
        // gives [1,__chat__]. Had the second click started from the engine's null, it would have
        // sent [1,__chat__] already.
        QTest::newRow("a second click starts from the first")
            << "send" << QByteArray("null") << twee << QStringList{"1", "2", "1"}
            << QStringList{"[2,__chat__]", "[__chat__]", "[1,__chat__]"};
        QTest::newRow("off and on again collapses")
            << "send" << QByteArray("null") << twee << QStringList{"__chat__", "__chat__"}
            << QStringList{"[1,2]", "null"};
        QTest::newRow("receive: a channel goes under its own id")
            << "recv" << QByteArray("null") << twee << QStringList{"1"} << QStringList{"[2,__chat__]"};
        // Id 9 has no chip, yet it stays in the set while something listed is off. Once 1, 2 and
        // __chat__ are all on the set becomes null, which covers 9 as well.
        QTest::newRow("receive keeps ids it does not list")
            << "recv" << QByteArray(R"(["9"])") << twee << QStringList{"1", "2", "__chat__"}
            << QStringList{"[1,9]", "[1,2,9]", "null"};
        // With no channels known the chat is the only chip. Switching it on again must send
        // [__chat__]: null would also switch on channels that the card does not show.
        QTest::newRow("receive without channels: chat alone, never null")
            << "recv" << QByteArray("null") << QByteArray("[]") << QStringList{"__chat__", "__chat__"}
            << QStringList{"[]", "[__chat__]"};
    }
    void klikken()
    {
        QFETCH(QString, richting);
        QFETCH(QByteArray, motorSet);
        QFETCH(QByteArray, kanalen);
        QFETCH(QStringList, klikken);
        QFETCH(QStringList, bodies);
        Opstelling o;
        QVERIFY(o.start());
        o.maakStaat();
        const bool send = richting == QLatin1String("send");
        // The set under test goes to the clicked direction and the other one gets null, so that a
        // mix-up of the two directions shows in the bodies.
        o.lan(lanMet(send ? motorSet : "null", send ? "null" : motorSet));
        o.ontvangst("connected", kanalen);
        o.toon();
        qsizetype gestuurd = 0;
        for (const QString& k : klikken) {
            // Polled because the chip may be missing or not yet laid out just after toon() or
            // after an earlier click.
            QTRY_VERIFY_WITH_TIMEOUT(o.knop(richting, k) && o.knop(richting, k)->isVisible(), ruimeWacht);
            klik(o.knop(richting, k));
            // Quick clicks may send only the newest set: each is waited for, so each set is seen.
            ++gestuurd;
            QTRY_COMPARE_WITH_TIMEOUT(o.routing().size(), gestuurd, ruimeWacht);
        }
        // Counted once more after the last click, so that a request too many is caught before the
        // sets are compared.
        QCOMPARE(o.routing().size(), bodies.size());
        QStringList kregen;
        for (const QJsonValue& v : o.routing()) {
            const QJsonObject b = v.toObject();
            QCOMPARE(b.value("id").toString(), QStringLiteral("mac-b"));
            QVERIFY2(!b.value("overlap").toBool(), "a request went before the one before it was answered");
            // Without this check a request lacking the key would read as "[]" in setTekst(), the
            // same as a real empty set.
            QVERIFY(b.contains(richting));
            kregen << setTekst(b.value(richting));
        }
        QCOMPARE(kregen, bodies);
    }

    // A later request waits for the answer to the one before it.
    void eenNaHetAnder()
    {
        Opstelling o;
        QVERIFY(o.start());
        o.maakStaat();
        o.lan(lanMet("null", "null"));
        o.toon();
        QTRY_VERIFY_WITH_TIMEOUT(o.knop("send", "1"), ruimeWacht);
        QCOMPARE(o.motor.post("/_sim/lan/routing_hold", QJsonObject{{"on", true}}).status, 200);
        klik(o.knop("send", "1"));
        klik(o.knop("send", "2"));
        // The other direction has its own line and does not wait.
        QTRY_VERIFY_WITH_TIMEOUT(o.knop("recv", "__chat__"), ruimeWacht);
        // No channels were given for the other computer, so the chat is the chip to use in the
        // receive direction.
        klik(o.knop("recv", "__chat__"));
        // Two are in: the first send and the receive request. With one line for both directions
        // there would be only one, as the receive request would wait behind the open send.
        QTRY_COMPARE_WITH_TIMEOUT(o.routing().size(), 2, ruimeWacht);
        QCOMPARE(o.motor.post("/_sim/lan/routing_hold", QJsonObject{{"on", false}}).status, 200);
        QTRY_COMPARE_WITH_TIMEOUT(o.routing().size(), 3, ruimeWacht);
        QStringList volgorde;
        for (const QJsonValue& v : o.routing()) {
            const QJsonObject b = v.toObject();
            QVERIFY(!b.value("overlap").toBool());
            volgorde << (b.contains("send") ? "send " + setTekst(b.value("send")) : "recv " + setTekst(b.value("recv")));
        }
        // The first two travel independently and may arrive in either order, so only the third
        // place is fixed: the second send click, which took 2 out of [2,__chat__].
        QCOMPARE(volgorde.at(2), QStringLiteral("send [__chat__]"));
        QVERIFY(volgorde.indexOf("send [2,__chat__]") < 2);
    }

    // A choice shows for three seconds whatever the engine says, and a newer
    // one starts the three seconds again; then the engine's set shows again.
    void houdTijd()
    {
        Opstelling o;
        QVERIFY(o.start());
        o.maakStaat();
        o.lan(lanMet("null", "null"));
        o.toon();
        // Reads the chip without a null check, so the first wait below tests that both chips exist
        // before it calls this.
        const auto aan = [g = o.kaart->verzendGroep()](const char* k) { return g->chip(k)->inhoud().aan; };
        QTRY_VERIFY_WITH_TIMEOUT(o.knop("send", "1") && o.knop("send", "2") && aan("1"), ruimeWacht);
        klik(o.knop("send", "1"));
        QTRY_VERIFY_WITH_TIMEOUT(!aan("1"), ruimeWacht);
        o.planner.verstrijk(2000ms);
        klik(o.knop("send", "2"));
        QTRY_VERIFY_WITH_TIMEOUT(!aan("2"), ruimeWacht);
        QTRY_COMPARE_WITH_TIMEOUT(o.routing().size(), 2, ruimeWacht);
        // The clicks were at 0 and 2000 ms, so the hold now ends at 5000 and this stops at 4999.
        // Chip 1 is long past 3000 ms after its own click, and still being off shows that the
        // second click extended the hold for the whole set.
        o.planner.verstrijk(2999ms);
        QCoreApplication::processEvents();
        QVERIFY(!aan("1"));
        QVERIFY(!aan("2"));
        // Nothing else changes: the card redraws because the choice ran out.
        o.planner.verstrijk(1ms);
        // No new LAN report came in, so the engine's set is still null and both chips go back on.
        QTRY_VERIFY_WITH_TIMEOUT(aan("1") && aan("2"), ruimeWacht);
    }

    // A refused or unanswered change does not pretend to have worked.
    void mislukt_data()
    {
        QTest::addColumn<QJsonObject>("fout"); // empty: no engine at all
        QTest::newRow("500") << QJsonObject{{"status", 500}, {"body", QJsonObject{{"error", "kapot"}}}};
        // The HTTP status alone is not enough: a 200 whose body says ok false counts as a refusal
        // too.
        QTest::newRow("ok false on 200") << QJsonObject{{"status", 200}, {"body", QJsonObject{{"ok", false}}}};
        QTest::newRow("404") << QJsonObject{{"status", 404}};
        QTest::newRow("no answer") << QJsonObject{};
    }
    void mislukt()
    {
        QFETCH(QJsonObject, fout);
        Opstelling o;
        QVERIFY(o.start());
        o.maakStaat();
        o.lan(lanMet(R"(["1","2","__chat__"])", "null"));
        o.toon();
        // Without an answer to give, requests go to port 1 on localhost, where the test counts on
        // nothing listening. In the other rows the fault is never cleared before the second click,
        // so it is expected to hit one request only.
        if (fout.isEmpty())
            zetMotorBasisURL(QUrl(QStringLiteral("http://127.0.0.1:1")));
        else
            QCOMPARE(o.motor.post("/_sim/lan/routing_fault", fout).status, 200);
        RouteGroep* g = o.kaart->verzendGroep();
        QTRY_VERIFY_WITH_TIMEOUT(g->chip("1") && g->chip("1")->inhoud().aan, ruimeWacht);
        QVERIFY(!g->misluktMark()->isVisible());
        klik(g->chip("1"));
        // Back to the engine's value at once, not after the hold; the mark says why.
        QTRY_VERIFY_WITH_TIMEOUT(g->misluktMark()->isVisible(), ruimeWacht);
        // The planner has not moved since the click, so the chip cannot be back on because the
        // hold ran out; the failure itself must have done it.
        QVERIFY(g->chip("1")->inhoud().aan);
        QCOMPARE(g->misluktMark()->inhoud().tekst, Teksten::tekst("network.routeMislukt"));
        // The mark belongs to one direction: a failed send leaves the receive group alone.
        QVERIFY(!o.kaart->ontvangGroep()->misluktMark()->isVisible());
        // The next choice that goes through takes the mark away.
        zetMotorBasisURL(QUrl(QStringLiteral("http://127.0.0.1:%1").arg(o.motor.poort())));
        klik(g->chip("1"));
        QTRY_VERIFY_WITH_TIMEOUT(!g->misluktMark()->isVisible() && !g->chip("1")->inhoud().aan, ruimeWacht);
        QTRY_VERIFY_WITH_TIMEOUT(!o.routing().isEmpty(), ruimeWacht);
        // Lets events still waiting be handled, so that a mark returning late would be seen by the
        // check after it.
        QCoreApplication::processEvents();
        QVERIFY(!g->misluktMark()->isVisible());
    }

    // A computer this one only receives from stays paused over a restart and a new
    // LAN state; resuming the only paused computer stores an empty list.
    void pauzeBlijft()
    {
        Opstelling o;
        QVERIFY(o.start());
        o.maakStaat();
        const QByteArray alleenHost = R"({"me":{"id":"mac-a"},"peers":[],
            "hosts":[{"id":"mac-b","name":"Studio B","addr":"127.0.0.1:9"}]})";
        o.lan(alleenHost);
        o.toon();
        QTRY_VERIFY_WITH_TIMEOUT(o.kaart->pauzeKnop()->isVisible(), ruimeWacht);
        klik(o.kaart->pauzeKnop());
        // Compared without a wait, so the pause has to be stored within the click itself.
        QCOMPARE(o.opslag.value("qn_paused_peers"), QStringLiteral(R"(["mac-b"])"));
        QTRY_VERIFY_WITH_TIMEOUT(o.kaart->hervatKnop()->isVisible() && !o.kaart->pauzeKnop()->isVisible(), ruimeWacht);
        QCOMPARE(o.kaart->standRegel()->inhoud().tekst, Teksten::tekst("network.gepauzeerd"));
        // There is no stream from this computer, and still no reconnect is offered: while it is
        // paused, resuming is the way back.
        QVERIFY(!o.kaart->herverbindKnop()->isVisible());

        // The restart: a new state that starts from what the old one stored. It also removes the
        // card, so toon() is needed again.
        o.maakStaat(o.opslag);
        o.lan(alleenHost);
        // Read before there is a card, so the pause comes from the stored value and has survived
        // the LAN report just given.
        QCOMPARE(o.s->lan().gepauzeerdeMacs.ongevolgd(), QSet<QString>{"mac-b"});
        o.toon();
        QTRY_VERIFY_WITH_TIMEOUT(o.kaart->hervatKnop()->isVisible(), ruimeWacht);
        QCOMPARE(o.kaart->standRegel()->inhoud().tekst, Teksten::tekst("network.gepauzeerd"));
        klik(o.kaart->hervatKnop());
        // The key must still be there with an empty list; a removed key would read as an empty
        // text and fail.
        QCOMPARE(o.opslag.value("qn_paused_peers"), QStringLiteral("[]"));
        QTRY_VERIFY_WITH_TIMEOUT(o.kaart->pauzeKnop()->isVisible(), ruimeWacht);
        // Pausing and resuming are this computer's own: the engine hears nothing.
        QCOMPARE(o.aantal("/lan/forget") + o.routing().size(), 0);
    }

    // Removing the link asks first: Cancel in the question sends nothing, Delete
    // sends exactly one request. Pressed through the window, as the operator does.
    void vergeten()
    {
        Opstelling o;
        QVERIFY(o.start());
        o.maakStaat();
        o.lan(lanMet("null", "null"));
        o.toon();
        // The question over the window, as the main screen lays it.
        DialoogHouder houder(o.venster.get(), o.s->panelen());
        QTRY_VERIFY_WITH_TIMEOUT(o.kaart->vergeetKnop()->isVisible(), ruimeWacht);
        // Clicks on the window at the widget's place, not on the widget itself as klik() does, so
        // whatever lies on top there gets the click. A question covering the card is thus tested
        // as the operator meets it.
        const auto druk = [&o](QWidget* w) {
            QVERIFY(w && w->isVisible());
            QTest::mouseClick(o.venster->windowHandle(), Qt::LeftButton, {},
                              w->mapTo(o.venster.get(), w->rect().center()));
        };
        // Finds a visible button of the question by its label. Null when there is none, which the
        // check in druk reports.
        const auto knop = [&houder](const QString& tekst) -> QWidget* {
            for (Knop* k : alle<Knop>(houder.dialoog()))
                if (k->isVisible() && k->text() == tekst)
                    return k;
            return nullptr;
        };

        druk(o.kaart->vergeetKnop());
        QTRY_VERIFY_WITH_TIMEOUT(houder.dialoog() && houder.dialoog()->isVisible(), ruimeWacht);
        // A copy, so that the label of its confirm button can still be used below, after this
        // first question has closed.
        const std::optional<DialoogVraag> vraag = o.s->panelen().dialoog.ongevolgd();
        QVERIFY(vraag.has_value());
        QVERIFY(vraag->titel.contains(QLatin1String("Studio B")));
        druk(knop(Teksten::tekst("modals.annuleren")));
        QTRY_VERIFY_WITH_TIMEOUT(!o.s->panelen().dialoog.ongevolgd().has_value(), ruimeWacht);
        // A count of zero proves something only once a request set off by the click has had time
        // to arrive.
        QVERIFY(wachtTotStil());
        QCOMPARE(o.aantal("/lan/forget"), 0);

        druk(o.kaart->vergeetKnop());
        QTRY_VERIFY_WITH_TIMEOUT(houder.dialoog() && houder.dialoog()->isVisible(), ruimeWacht);
        druk(knop(vraag->ok.tekst));
        QTRY_VERIFY_WITH_TIMEOUT(!o.s->panelen().dialoog.ongevolgd().has_value(), ruimeWacht);
        QTRY_COMPARE_WITH_TIMEOUT(o.aantal("/lan/forget"), 1, ruimeWacht);
        // The count before this guarantees that one entry matches, so the body is really compared.
        // The log keeps it as text, hence the parsing.
        for (const QJsonValue& v : o.motor.verzoeken())
            if (v.toObject().value("path") == QLatin1String("/lan/forget"))
                QCOMPARE(alsObject(v.toObject().value("body").toString().toUtf8()),
                         (QJsonObject{{"id", "mac-b"}, {"kind", "peer"}}));
        QVERIFY(wachtTotStil());
        QCOMPARE(o.aantal("/lan/forget"), 1);
    }

    // A removal the engine refuses or leaves unanswered: the card stays, as the
    // computer is still linked, and says under its header that it did not take.
    // Removed again with the engine taking it, the line goes.
    void vergetenNietGenomen_data()
    {
        QTest::addColumn<QJsonValue>("antwoord");
        QTest::addColumn<QByteArray>("regel");
        QTest::newRow("500") << QJsonValue(500) << QByteArray("settings.nietToegepastGeweigerd");
        QTest::newRow("200 saying ok false") << QJsonValue(200) << QByteArray("settings.nietToegepastGeweigerd");
        QTest::newRow("no answer") << QJsonValue("close") << QByteArray("settings.nietToegepastGeenAntwoord");
    }
    void vergetenNietGenomen()
    {
        QFETCH(QJsonValue, antwoord);
        QFETCH(QByteArray, regel);
        Opstelling o;
        QVERIFY(o.start());
        o.maakStaat();
        o.lan(lanMet("null", "null"));
        o.toon();
        QCOMPARE(o.motor.post("/_sim/set", QJsonObject{{"fail_paths", QJsonObject{{"/lan/forget", antwoord}}}}).status, 200);
        // No DialoogHouder exists in this test: the question is taken from the state and its
        // confirm action called directly, without a dialog on screen.
        const auto vergeet = [&o] {
            klik(o.kaart->vergeetKnop());
            const std::optional<DialoogVraag> vraag = o.s->panelen().dialoog.ongevolgd();
            QVERIFY(vraag.has_value());
            vraag->ok.actie();
        };
        QTRY_VERIFY_WITH_TIMEOUT(o.kaart->vergeetKnop()->isVisible(), ruimeWacht);
        QVERIFY(!o.kaart->vergeetFout()->isVisibleTo(o.kaart));
        // Kept to compare after the refusal, when the card must still report the same kind of
        // link.
        const MacKaartStand::Soort stand = o.kaart->stand().soort;
        vergeet();
        QTRY_VERIFY_WITH_TIMEOUT(o.kaart->vergeetFout()->isVisibleTo(o.kaart), ruimeWacht);
        QCOMPARE(o.kaart->vergeetFout()->tekst(), Teksten::tekst(regel.constData()));
        // The accessible name has to carry the same sentence, so that a screen reader tells it
        // too.
        QCOMPARE(o.kaart->vergeetFout()->accessibleName(), Teksten::tekst(regel.constData()));
        QCOMPARE(int(o.kaart->stand().soort), int(stand));
        QVERIFY(o.kaart->vergeetKnop()->isVisible());

        // An empty map ends the failure, so the next removal is accepted.
        QCOMPARE(o.motor.post("/_sim/set", QJsonObject{{"fail_paths", QJsonObject{}}}).status, 200);
        vergeet();
        // Two in all: the refused or unanswered one and this one.
        QTRY_COMPARE_WITH_TIMEOUT(o.aantal("/lan/forget"), 2, ruimeWacht);
        QVERIFY(wachtTotStil());
        QVERIFY(!o.kaart->vergeetFout()->isVisibleTo(o.kaart));
    }

    // The header and the sections follow the lists, the snapshot and the share flag.
    void kop_data()
    {
        QTest::addColumn<QByteArray>("lanJson");
        QTest::addColumn<QString>("status"); // of its stream here: connected, lost, or none
        // The key of the state text, looked up in the test, so the row does not depend on the
        // language.
        QTest::addColumn<QString>("sleutel");
        // Empty means that the glyph is hidden, not that it shows an empty text.
        QTest::addColumn<QString>("glyph");
        QTest::addColumn<bool>("herverbind");
        QTest::addColumn<bool>("verzend");
        QTest::addColumn<bool>("ontvang");
        QTest::addColumn<bool>("gedimd");
        const QByteArray host = R"("hosts":[{"id":"mac-b","name":"Studio B","addr":"127.0.0.1:9"}])";
        // Across these rows the send section follows the peers list and the receive section the
        // hosts list; the stream decides between the state texts.
        QTest::newRow("two-way") << lanMet("null", "null") << "connected" << "network.tweeRichtingVerbonden"
                                 << "\u21C4" << false << true << true << false;
        // Both lists name the computer but no stream is reported, so only sending counts as
        // working and reconnect is offered.
        QTest::newRow("send only, host listed, not receiving")
            << lanMet("null", "null") << "" << "network.alleenVerzenden" << "\u2192" << true << true << true << false;
        QTest::newRow("connecting hides reconnect")
            << lanMet("null", "null") << "lost" << "network.verbindenEllipsis" << "" << false << true << true << false;
        QTest::newRow("receive only, no send section")
            << QByteArray(R"({"me":{"id":"mac-a"},"peers":[],)" + host + "}") << "connected"
            << "network.alleenOntvangen" << "\u2190" << false << false << true << false;
        // The hosts list is empty, so there is no receive section; the send section stays visible
        // but dimmed.
        QTest::newRow("only a peer, sharing off dims the send section")
            << QByteArray(R"({"me":{"id":"mac-a","share":false},"peers":[{"id":"mac-b","connected":false}],"hosts":[]})")
            << "" << "network.nietVerbonden" << "" << false << true << false << true;
    }
    void kop()
    {
        QFETCH(QByteArray, lanJson);
        QFETCH(QString, status);
        QFETCH(QString, sleutel);
        QFETCH(QString, glyph);
        QFETCH(bool, herverbind);
        QFETCH(bool, verzend);
        QFETCH(bool, ontvang);
        QFETCH(bool, gedimd);
        Opstelling o;
        o.maakStaat();
        o.lan(lanJson);
        if (!status.isEmpty())
            o.ontvangst(status);
        o.toon();
        QTRY_COMPARE_WITH_TIMEOUT(o.kaart->standRegel()->inhoud().tekst, Teksten::tekst(sleutel), ruimeWacht);
        QCOMPARE(o.kaart->glyphRegel()->isVisible(), !glyph.isEmpty());
        if (!glyph.isEmpty())
            QCOMPARE(o.kaart->glyphRegel()->inhoud().tekst, glyph);
        QCOMPARE(o.kaart->herverbindKnop()->isVisible(), herverbind);
        QCOMPARE(o.kaart->verzendGroep()->isVisible(), verzend);
        QCOMPARE(o.kaart->ontvangGroep()->isVisible(), ontvang);
        // Dimming is read from the tooltip, which must be there exactly when the section is
        // dimmed.
        QCOMPARE(o.kaart->verzendGroep()->toolTip().isEmpty(), !gedimd);
        if (verzend) {
            // Dimmed or not, the chips still work.
            klik(o.kaart->verzendGroep()->chip("__chat__"));
            // The choice is kept under the computer's id and the direction, and it is there
            // straight after the click, before any answer.
            QVERIFY(o.keuzes->keuzes.ongevolgd().contains("mac-b:send"));
        }
    }

    // The header in every language and state, from a narrow card to a wide one:
    // the name shows whole wherever the card holds it beside the monitor, else
    // elided with its whole text as tooltip but never shorter than a few words;
    // the state and the buttons are never cut; nothing overlaps and all of it
    // lies inside the card.
    void kopPast_data()
    {
        QTest::addColumn<QString>("taal");
        QTest::addColumn<QByteArray>("lanJson");
        QTest::addColumn<QString>("status"); // of its stream here: connected, lost, or none
        QTest::addColumn<bool>("gepauzeerd");
        for (const char* naam : {"Regiekamer boven de zaal", "Lichtregie Zaal 2"})
            kopRijen(naam);
    }
    void kopPast()
    {
        QFETCH(QString, taal);
        QFETCH(QByteArray, lanJson);
        QFETCH(QString, status);
        QFETCH(bool, gepauzeerd);
        // Set before the card is built and declared before o, so the language stays in force until
        // the widgets are gone.
        TijdelijkeTaal zo(taal);
        Opstelling o;
        o.maakStaat();
        o.lan(lanJson);
        if (!status.isEmpty())
            o.ontvangst(status);
        if (gepauzeerd)
            LanInvoer::pauzeer(o.s->lan(), {"mac-b"});
        o.toon();
        QTRY_VERIFY_WITH_TIMEOUT(!o.kaart->standRegel()->inhoud().tekst.isEmpty(), ruimeWacht);
        const QString naam = o.kaart->stand().naam;
        QWidget* kop = o.kaart->naamRegel()->parentWidget();
        // 27 widths, from 300 to 560 in steps of 10, on the same card, so that the header must
        // also lay itself out again as it grows.
        for (int breedte = 300; breedte <= 560; breedte += 10) {
            o.kaart->setGeometry(0, 0, breedte, 400);
            QCoreApplication::processEvents();
            const QString waar = taal + u' ' + QString::number(breedte);
            QCOMPARE(kop->width(), breedte);
            // The height needed depends on the width, so the card has to give the header at least
            // what it asks for at this one, or its lower part would be cut off.
            QVERIFY2(kop->height() >= kop->heightForWidth(breedte), qPrintable(waar));
            const Regel* naamRegel = o.kaart->naamRegel();
            const int heel = naamRegel->sizeHint().width();
            // The lower of the two counts: a name shorter than naamMin needs no more than its own
            // width.
            QVERIFY2(naamRegel->width() >= std::min(heel, PeerKaartKop::naamMin), qPrintable(waar));
            // The name must be whole as soon as it fits from where it starts: at x 40 with a full
            // width of 200, from a header of 240 on.
            if (naamRegel->x() + heel <= breedte) {
                QVERIFY2(naamRegel->width() >= heel, qPrintable(waar + u' ' + naam));
                // Checked at normal and double pixel density, as a width that is enough at one may
                // fall just short at the other.
                for (const qreal schaal : {1.0, 2.0}) {
                    const QStringList ingekort = ingekorteTeksten(const_cast<Regel*>(naamRegel), {naam}, schaal);
                    QVERIFY2(ingekort.isEmpty(), qPrintable(waar + QStringLiteral(" %1x: ").arg(schaal) + ingekort.join(u' ')));
                }
            }
            QCOMPARE(naamRegel->toolTip(), naamRegel->width() < heel ? naam : QString());
            QList<QWidget*> delen{o.kaart->glyphRegel(), o.kaart->standRegel(), o.kaart->herverbindKnop(),
                                  o.kaart->pauzeKnop(), o.kaart->hervatKnop(), o.kaart->vergeetKnop()};
            // Drops the parts this state does not use, which would otherwise be measured at a
            // meaningless place.
            delen.removeIf([](QWidget* w) { return w->isHidden(); });
            for (QWidget* w : std::as_const(delen)) {
                QVERIFY2(w->width() >= w->sizeHint().width(), qPrintable(waar));
                // The last button may reach past the end with its padding; its label may not.
                const auto* knop = dynamic_cast<LanKnop*>(w);
                // labelVak() is in the button's own coordinates; moving it by pos() puts it in
                // those of the parent, like geometry().
                const QRect inhoud = knop ? knop->labelVak().toRect().translated(w->pos()) : w->geometry();
                // QRect::right() is the last pixel inside, so a part that fills a header of 300
                // ends at 299 and passes.
                QVERIFY2(inhoud.left() >= 0 && inhoud.right() < breedte, qPrintable(waar));
            }
            // The name joins only now: it may be narrower than its size hint, which the checks
            // above forbid, but it may not overlap anything.
            delen.append(const_cast<Regel*>(naamRegel));
            // Starting j after i compares each pair once and no part with itself.
            for (qsizetype i = 0; i < delen.size(); ++i)
                for (qsizetype j = i + 1; j < delen.size(); ++j)
                    QVERIFY2(!delen[i]->geometry().intersects(delen[j]->geometry()), qPrintable(waar));
        }
    }
};

QN_TEST_MAIN(TstMacKaart)

} // namespace tst_mac_kaart

#include "tst_mac_kaart.moc"
