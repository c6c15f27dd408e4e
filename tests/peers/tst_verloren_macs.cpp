/*
 * Checks when a lost computer is announced, when that notice goes away, and how the engine's
 * answer to an invitation becomes an outcome. Opstelling ties LanStaat and PeerVerbindingen
 * together: a test adds a host, feeds it failures, answers or events, moves time by hand and reads
 * the announced names with gemeld(). Hosts, announcement timers and running attempts are kept in
 * the state's boek(), which tests inspect directly. Resuming a host is tested with NepLan instead,
 * which only records the connections asked for.
 */
#include "core/MotorKlant.h"
#include "kit/LanInvoer.h"
#include "kit/HandPlanner.h"
#include "kit/StilleBewaarder.h"
#include "kit/TijdelijkThuis.h"
#include "peers/model/PeerHost.h"
#include "peers/model/PeerVerbindingen.h"
#include "peers/model/Uitnodiging.h"

#include <QJsonDocument>
#include <QTest>

namespace tst_verloren_macs {

using namespace std::chrono_literals;

namespace {

// Text that is no JSON object gives an empty object and no error.
QJsonObject object(const QByteArray& tekst)
{
    return QJsonDocument::fromJson(tekst).object();
}

// The connections a host is asked for, without an engine.
struct NepLan : LanOmgeving {
    // One entry for each request, as id|address|name, so an empty address stays visible: "b||b".
    QStringList verbonden;
    QStringList verbroken;
    std::function<void(const QString&)> bijVerbreek;
    void verbindHost(const QString& id, const QString& addr, const QString& naam) override
    {
        verbonden << id + u'|' + addr + u'|' + naam;
    }
    void verbreekHost(const QString& id) override
    {
        verbroken << id;
        // Calling an empty std::function throws, so the hook runs only when a test has set one.
        if (bijVerbreek)
            bijVerbreek(id);
    }
    void bewaakPeerHosts() override {}
};

// The peer model with its connections; time runs by hand and no engine answers.
struct Opstelling {
    // The order of these members matters. lan is built from the store, times and clock above it,
    // and peers is built from lan; destruction runs the other way, so peers goes before lan.
    HandPlanner planner;
    StilleBewaarder bewaarder;
    SchermTijden tijden;
    // A fixed moment, so no result depends on the machine's clock.
    QDateTime klok = QDateTime::fromMSecsSinceEpoch(1700000000000);
    // Reads klok anew at each call, so moving klok is enough to change the time the model sees. It
    // holds this object's address, so an Opstelling must stay where it was made.
    SchermNu nu = [this] { return klok; };
    // The environment starts as null because peers, which fills that role, needs lan to exist
    // first; the constructor sets it afterwards.
    LanStaat lan{bewaarder, nullptr, tijden, nu};
    PeerVerbindingen peers{lan};

    Opstelling()
    {
        zetMotorBasisURL(QUrl("http://127.0.0.1:1"));
        lan.zetOmgeving(&peers);
        // A constant in place of chance keeps the timing of new attempts the same in each run.
        peers.toeval = [] { return 1.0; };
    }
    ~Opstelling() { zetMotorBasisURL(QUrl()); }

    // Sets the status directly instead of going through a connection, and counts as heard from
    // just now, so silence is measured from this moment.
    std::shared_ptr<PeerHost> voegToe(const QString& id, const QString& status = QStringLiteral("connected"))
    {
        auto h = lan.neemPeerHostOp(id, "127.0.0.1:9", "t", QStringLiteral("Studio ") + id);
        h->status = status;
        h->laatsteRx = klok;
        return h;
    }
    // The clock moves before the planner, so work that falls due during this step already sees the
    // new time.
    void verstrijk(std::chrono::milliseconds d)
    {
        klok = klok.addMSecs(d.count());
        planner.verstrijk(d);
    }
    QStringList gemeld() const { return lan.verlorenMacs.ongevolgd().values(); }
};

// The ways in which the first test loses a host. The table stores them as int, hence the casts.
enum class Weg { geweigerd, stilte, nooitVerbonden };

} // namespace

class TstVerlorenMacs : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Every road to a lost host announces it one second later, and only then.
    void eenSecondeNaVerloren_data()
    {
        QTest::addColumn<int>("weg");
        QTest::addColumn<int>("terugNaMs"); // the host connects again after this long; -1: never
        QTest::addColumn<bool>("gemeld");
        QTest::newRow("stream refused") << int(Weg::geweigerd) << -1 << true;
        QTest::newRow("silent past the watchdog") << int(Weg::stilte) << -1 << true;
        QTest::newRow("never connected, idle") << int(Weg::nooitVerbonden) << -1 << true;
        QTest::newRow("back within the second") << int(Weg::geweigerd) << 500 << false;
    }

    void eenSecondeNaVerloren()
    {
        QFETCH(int, weg);
        QFETCH(int, terugNaMs);
        QFETCH(bool, gemeld);
        Opstelling o;
        const auto h = o.voegToe("b", weg == int(Weg::nooitVerbonden) ? "connecting" : "connected");
        if (weg == int(Weg::geweigerd)) {
            // A refused stream makes the host lost at once, without the watchdog having to look.
            o.peers.peerMislukt(h);
        } else {
            // Only the clock jumps here, not the planner, so no planned work runs. The watchdog
            // call below then finds the host 15.001 s silent, or still unconnected after 2.001 s,
            // and the second before the notice starts there.
            o.klok = o.klok.addMSecs(weg == int(Weg::stilte) ? 15'001 : 2'001);
            o.peers.bewaakPeerHosts();
        }
        QCOMPARE(h->status, QStringLiteral("lost"));
        // The host returns after 500 ms. The 2 s that follow go well past the moment of the
        // notice, so a timer left running would show up as an announced name.
        if (terugNaMs >= 0) {
            o.verstrijk(std::chrono::milliseconds(terugNaMs));
            o.peers.peerVerbonden(h);
            o.verstrijk(2s);
            QVERIFY(o.gemeld().isEmpty());
            return;
        }
        // The two steps meet at exactly 1000 ms: nothing at 999, the name at 1000.
        o.verstrijk(999ms);
        QVERIFY(o.gemeld().isEmpty());
        o.verstrijk(1ms);
        QCOMPARE(o.gemeld(), (gemeld ? QStringList{"Studio b"} : QStringList{}));
    }

    // A relay that answers 200 and closes at once every 3 s while the other
    // computer is gone: those answers are no sign of life. The host is lost 15 s
    // after the last answer that followed an event and announced; the answers
    // after that neither connect it nor take the notice away. An event does.
    void antwoordZonderGebeurtenis()
    {
        Opstelling o;
        const QJsonObject ping = object(R"({"type":"ping"})");
        const auto h = o.voegToe("b", "connecting");
        o.peers.peerVerbonden(h);
        // The event is what makes the host count as alive; the answer before it is not enough for
        // that.
        o.peers.verwerkPeerGebeurtenis(h, ping);
        QCOMPARE(h->status, QStringLiteral("connected"));
        // Ten rounds make 30 s. The answer at 3 s still follows an event, so the 15 s run out at
        // 18 s, which leaves time for the notice and for more answers after it. Each answer comes
        // before the watchdog looks, so it would keep the host alive if it counted.
        for (int i = 0; i < 10; ++i) {
            o.verstrijk(3s);
            o.peers.peerVerbonden(h);
            o.peers.bewaakPeerHosts();
        }
        QVERIFY(h->status != QLatin1String("connected"));
        QCOMPARE(o.gemeld(), QStringList{"Studio b"});
        // No time passes after this event: the status and the notice both change at once.
        o.peers.verwerkPeerGebeurtenis(h, ping);
        QCOMPARE(h->status, QStringLiteral("connected"));
        QVERIFY(o.gemeld().isEmpty());
    }

    // A host neither lost nor connected counts as lost only after 2.5 s away.
    void connectingTeltNa2Punt5Seconde()
    {
        Opstelling o;
        const auto h = o.voegToe("b", "connecting");
        // Exactly 2.5 s away is not yet enough, so no timer starts. With 100 ms more it is 2.6 s
        // and one does, and the notice follows a further second later.
        h->wegSinds = o.klok.addMSecs(-2'500);
        o.lan.werkVerlorenMacsBij();
        QVERIFY(o.lan.boek().verlorenTimers.isEmpty());
        o.klok = o.klok.addMSecs(100);
        o.lan.werkVerlorenMacsBij();
        QVERIFY(o.lan.boek().verlorenTimers.contains("b"));
        o.verstrijk(1s);
        QCOMPARE(o.gemeld(), QStringList{"Studio b"});
    }

    // A dismissed notice stays away until that computer has been connected once more.
    void wegklikkenTotWeerVerbonden()
    {
        Opstelling o;
        const auto b = o.voegToe("b");
        const auto c = o.voegToe("c");
        o.peers.peerMislukt(b);
        o.peers.peerMislukt(c);
        o.verstrijk(1s);
        QCOMPARE(o.gemeld().size(), 2);
        o.lan.verlorenMacsWegklikken();
        QVERIFY(o.gemeld().isEmpty());
        // Both hosts are still lost, so a new evaluation would announce them again if the
        // dismissal were not remembered.
        o.lan.werkVerlorenMacsBij();
        o.verstrijk(2s);
        QVERIFY(o.gemeld().isEmpty());
        // Only b connects and fails again. c has not been back, so its dismissal still holds and
        // b's name appears alone.
        o.peers.peerVerbonden(b);
        o.peers.peerMislukt(b);
        o.verstrijk(1s);
        QCOMPARE(o.gemeld(), QStringList{"Studio b"});
    }

    // Pausing, removing and a new session take a host's notice and timer with it.
    void hostGaat_data()
    {
        QTest::addColumn<QString>("actie");
        // True lets the second pass before the action, so a notice is up; false acts while the
        // timer is still running.
        QTest::addColumn<bool>("alGemeld");
        QTest::newRow("paused while announced") << "pauze" << true;
        QTest::newRow("paused while timing") << "pauze" << false;
        QTest::newRow("removed while announced") << "weg" << true;
        QTest::newRow("removed while timing") << "weg" << false;
        QTest::newRow("new session") << "sessie" << true;
    }

    void hostGaat()
    {
        QFETCH(QString, actie);
        QFETCH(bool, alGemeld);
        Opstelling o;
        const auto b = o.voegToe("b");
        o.peers.peerMislukt(b);
        if (alGemeld)
            o.verstrijk(1s);
        QCOMPARE(o.gemeld().isEmpty(), !alGemeld);
        const qint64 generatie = o.lan.boek().peerGeneratie;
        if (actie == "pauze") {
            // Pausing takes two calls: this one marks the id as paused, and the next takes the
            // host and its timer out of the books.
            LanInvoer::pauzeer(o.lan, {"b"});
            o.lan.pauzeerPeerHost("b");
        } else if (actie == "weg") {
            o.peers.verwijderPeerHost("b");
        } else {
            o.lan.stopAllePeerHosts();
            // Ending the session also raises the generation by exactly one, besides emptying the
            // books.
            QCOMPARE(o.lan.boek().peerGeneratie, generatie + 1);
        }
        QVERIFY(o.lan.boek().peerHosts.isEmpty());
        QVERIFY(o.lan.boek().verlorenTimers.isEmpty());
        QVERIFY(o.gemeld().isEmpty());
        // A timer that survived the action would fire within these 2 s and bring the name back.
        o.verstrijk(2s);
        QVERIFY(o.gemeld().isEmpty());
    }

    // A paused host is never announced, however long it stays lost.
    void gepauzeerdNooitGemeld()
    {
        Opstelling o;
        const auto b = o.voegToe("b");
        // Marked as paused while its host stays in place. The failure that follows may not even
        // start a timer, so the notice is not merely held back at the end.
        LanInvoer::pauzeer(o.lan, {"b"});
        o.peers.peerMislukt(b);
        o.verstrijk(3s);
        QVERIFY(o.gemeld().isEmpty());
        QVERIFY(o.lan.boek().verlorenTimers.isEmpty());
    }

    // Resuming takes the address and name from the first host entry, else none and the id.
    void hervat_data()
    {
        QTest::addColumn<QByteArray>("hosts");
        QTest::addColumn<QString>("verbonden");
        // The id is listed twice on purpose: the first entry wins, and the "x" of the second is
        // not used.
        QTest::newRow("listed") << QByteArray(R"([{"id":"b","addr":"10.0.0.2:8765","name":"FOH"},{"id":"b","addr":"x"}])")
                                << "b|10.0.0.2:8765|FOH";
        QTest::newRow("not listed") << QByteArray("[]") << "b||b";
        // A number as address and null as name count as missing, so the result equals that of an
        // unlisted host: no address, and the id as name.
        QTest::newRow("values of the wrong type") << QByteArray(R"([{"id":"b","addr":5,"name":null}])") << "b||b";
    }

    void hervat()
    {
        QFETCH(QByteArray, hosts);
        QFETCH(QString, verbonden);
        StilleBewaarder bewaarder;
        SchermTijden tijden;
        SchermNu nu = [] { return QDateTime::fromMSecsSinceEpoch(1700000000000); };
        // Declared before lan, which is given its address and must not outlive it.
        NepLan omgeving;
        LanStaat lan{bewaarder, &omgeving, tijden, nu};
        QList<QJsonObject> lijst;
        for (const QJsonValue& v : QJsonDocument::fromJson(hosts).array())
            lijst << v.toObject();
        // The list has to be known before resuming, because that is where the address and name are
        // looked up.
        LanInvoer::meld(lan, {.hosts = lijst});
        lan.hervatPeerHost("b");
        QCOMPARE(omgeving.verbonden, QStringList{verbonden});
    }

    // Reconnecting drops the attempt in flight and asks again; an unlisted id changes nothing.
    void verbindOpnieuw()
    {
        Opstelling o;
        const auto b = o.voegToe("b");
        // The failure plans a new attempt in herverbind and marks the id in peersBezig; both are
        // checked before the reconnect is asked for.
        o.peers.peerMislukt(b);
        QVERIFY(b->herverbind);
        QVERIFY(o.lan.boek().peersBezig.contains("b"));
        // voegToe() made a host but did not put it in the reported list, so there is no entry to
        // connect from yet and the planned attempt has to survive.
        o.lan.verbindOpnieuw("b");
        QVERIFY(o.lan.boek().peersBezig.contains("b"));
        QVERIFY(b->herverbind); // not listed: still the planned one

        LanInvoer::meld(o.lan, {.hosts = QList<QJsonObject>{object(R"({"id":"b","addr":"127.0.0.1:9","name":"FOH"})")}});
        o.lan.verbindOpnieuw("b");
        QVERIFY(!b->herverbind);
        QVERIFY(o.lan.boek().peersBezig.contains("b")); // the new attempt
    }

    // A 2xx answer that does not say it failed succeeds; every failure keeps the engine's reason.
    void uitkomst_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body"); // empty: no JSON object
        QTest::addColumn<int>("uitkomst");
        using U = UitnodigingUitkomst;
        QTest::newRow("ok") << 200 << QByteArray(R"({"ok":true})") << int(U::gelukt);
        QTest::newRow("500 that says ok") << 500 << QByteArray(R"({"ok":true})") << int(U::algemeen);
        QTest::newRow("500 with an error") << 500 << QByteArray(R"({"error":"boom"})") << int(U::algemeen);
        QTest::newRow("500 without a body") << 500 << QByteArray() << int(U::algemeen);
        QTest::newRow("empty object") << 200 << QByteArray("{}") << int(U::gelukt);
        // Only the boolean false says no. A text in "ok", whatever it reads, does not turn a 200
        // into a failure.
        QTest::newRow("ok as text") << 200 << QByteArray(R"({"ok":"no"})") << int(U::gelukt);
        QTest::newRow("not an object") << 200 << QByteArray() << int(U::gelukt);
        QTest::newRow("204") << 204 << QByteArray() << int(U::gelukt);
        // Without an "ok", an "error" is enough to make a 200 fail.
        QTest::newRow("200 giving a reason") << 200 << QByteArray(R"({"error":"boom"})") << int(U::algemeen);
        // Status 0 stands for no answer at all and gives the same outcome as the code "_app"
        // below.
        QTest::newRow("no answer") << 0 << QByteArray() << int(U::app);
        QTest::newRow("_app") << 200 << QByteArray(R"({"ok":false,"code":"_app"})") << int(U::app);
        QTest::newRow("expired, as 410") << 410 << QByteArray(R"({"ok":false,"code":"expired"})") << int(U::verlopen);
        QTest::newRow("not found") << 200 << QByteArray(R"({"ok":false,"code":"notfound"})") << int(U::nietGevonden);
        // A same_net of false decides before the reason is looked at; the next row has the same
        // reason with true and gets the outcome for a refusal.
        QTest::newRow("other network whatever the reason")
            << 200 << QByteArray(R"({"ok":false,"code":"unreachable","same_net":false,"reden":"refused"})")
            << int(U::anderNetwerk);
        QTest::newRow("refused on the same network")
            << 200 << QByteArray(R"({"ok":false,"code":"unreachable","same_net":true,"reden":"refused"})")
            << int(U::geweigerd);
        QTest::newRow("no route") << 200 << QByteArray(R"({"ok":false,"code":"unreachable","reden":"no_route"})")
                                  << int(U::geenRoute);
        // The text "false" is not the boolean, so this is not taken for another network. With no
        // reason given either, the general unreachable outcome is left.
        QTest::newRow("same_net as text") << 200
                                          << QByteArray(R"({"ok":false,"code":"unreachable","same_net":"false"})")
                                          << int(U::onbereikbaar);
        QTest::newRow("unknown code") << 200 << QByteArray(R"({"ok":false,"code":"what"})") << int(U::algemeen);
        QTest::newRow("ok false alone") << 200 << QByteArray(R"({"ok":false})") << int(U::algemeen);
    }

    void uitkomst()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(int, uitkomst);
        // An empty column means no JSON object, and both calls must hear the same: std::nullopt
        // for the first, an empty object for the second.
        const MotorUitslag uitslag = motorUitslag(status, body.isEmpty() ? std::nullopt : std::optional(body));
        QCOMPARE(int(uitnodigingUitkomst(uitslag, body.isEmpty() ? QJsonObject() : object(body))), uitkomst);
    }
};

QN_TEST_MAIN(TstVerlorenMacs)

} // namespace tst_verloren_macs

#include "tst_verloren_macs.moc"
