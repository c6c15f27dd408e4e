/*
 * Tests how the peer model reaches other hosts: it asks the engine for a token, opens an event
 * stream through the engine or directly to the host, and reads the host's channels from that
 * stream. StroomServer plays the engine with scripted answers per path, and the tests judge the
 * result by the requests it received and by the state in the LanStaat book. Network steps finish
 * in the event loop, so they are awaited with QTRY macros, while reconnection delays pass when a
 * test advances the HandPlanner. Scripts must be set before the call that triggers the request.
 */
#include "core/InstelSchrijver.h"
#include "core/MotorKlant.h"
#include "kit/LanInvoer.h"
#include "kit/HandPlanner.h"
#include "kit/StroomServer.h"
#include "kit/TijdelijkThuis.h"
#include "kit/Wacht.h"
#include "peers/model/PeerHost.h"
#include "peers/model/PeerVerbindingen.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

namespace tst_peer_verbinden {

using namespace std::chrono_literals;
using Beurt = StroomServer::Beurt;

namespace {

// Text that is not valid JSON, or whose top level is not an object, gives an empty object instead
// of an error, so a typing mistake in a literal shows up as missing hosts.
QJsonObject alsObject(const QByteArray& tekst)
{
    return QJsonDocument::fromJson(tekst).object();
}

// Builds a complete HTTP answer by hand. Content-Length counts the bytes of the body, so status
// 404 with body {} gives "HTTP/1.1 404 X" and a length of 2. The reason phrase is a dummy.
Beurt jsonBeurt(int status, const QByteArray& body)
{
    Beurt b;
    b.kop = "HTTP/1.1 " + QByteArray::number(status) + " X\r\nContent-Type: application/json\r\nContent-Length: "
            + QByteArray::number(body.size()) + "\r\n\r\n" + body;
    return b;
}

// An event stream that stays open after its last piece. With sluit false the server does not end
// the connection, so a host can remain connected while the test looks at it.
Beurt open(const QList<QByteArray>& stukken)
{
    Beurt b;
    b.stukken = stukken;
    b.sluit = false;
    return b;
}

// Keeps what is stored in memory, one entry per key with the last write winning. A nullopt is kept
// as an entry too, so it differs from a key that was never written.
struct NepBewaarder : Bewaarder {
    QMap<QString, std::optional<QString>> bewaard;
    void bewaar(const QString& k, const std::optional<QString>& w) override { bewaard.insert(k, w); }
};

// The peer model with its connections, against a scripted engine; time runs by hand.
struct Opstelling {
    HandPlanner planner;
    StroomServer motor;
    NepBewaarder bewaarder;
    SchermTijden tijden;
    QDateTime klok = QDateTime::fromMSecsSinceEpoch(1700000000000);
    // Reads klok at each call, so changing klok moves the time that lan sees. The lambda holds
    // this, so an Opstelling must stay where it was built and not be copied or moved.
    SchermNu nu = [this] { return klok; };
    InstelSchrijver schrijver;
    // Members are built in declaration order and destroyed in reverse. What lan is constructed
    // from therefore stands above it, and peers, which refers to lan, stands below it.
    LanStaat lan{bewaarder, nullptr, tijden, nu};
    PeerVerbindingen peers{lan};

    Opstelling()
    {
        // qFatal rather than QVERIFY: QVERIFY merely returns from the current function, so a
        // failed constructor would leave the test running without an engine.
        if (!motor.luister())
            qFatal("no port for the scripted engine");
        // The base URL is set outside this object, so it outlives it unless cleared. The
        // destructor resets it to an empty URL while motor still exists, since its body runs
        // before the members are destroyed.
        zetMotorBasisURL(motor.basis());
        lan.zetSchrijver(schrijver);
        lan.zetOmgeving(&peers);
        // Fixes the random factor in the back-off at 1, so that a wait can be checked to the
        // millisecond.
        peers.toeval = [] { return 1.0; };
    }
    ~Opstelling() { zetMotorBasisURL(QUrl()); }

    // Gives a null pointer for an unknown id, so code that waits for a host to appear must test
    // the pointer before using it. The returned shared pointer keeps the host alive even after the
    // book drops it.
    std::shared_ptr<PeerHost> host(const QString& id) const { return lan.boek().peerHosts.value(id); }
    // Counts by prefix, so a query does not matter: /events?tk=tkB counts for /events.
    // /lan/peer_events does not, because the match starts at the first character.
    int aantal(const QByteArray& pad) const
    {
        int n = 0;
        for (const QByteArray& p : motor.paden())
            n += p.startsWith(pad) ? 1 : 0;
        return n;
    }
};

const QByteArray tokenB = R"({"ok":true,"id":"mac-b","addr":"127.0.0.1:9","token":"tkB","name":"Studio B"})";

} // namespace

class TstPeerVerbinden : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void relayAdres_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QByteArray>("query");
        QTest::newRow("a space, / and & are encoded") << "a b/c&d" << QByteArray("id=a%20b%2Fc%26d");
        // The same set that JavaScript's encodeURIComponent leaves alone.
        QTest::newRow("the unreserved marks pass") << "Az09-_.!~*'()" << QByteArray("id=Az09-_.!~*'()");
        // Left bare, # would start the fragment, % would start an escape, and + is read as a space
        // by form decoders.
        QTest::newRow("= + % ? # are encoded") << "=+%?#" << QByteArray("id=%3D%2B%25%3F%23");
        QTest::newRow("UTF-8 bytes") << QStringLiteral("é") << QByteArray("id=%C3%A9");
    }

    void relayAdres()
    {
        QFETCH(QString, id);
        QFETCH(QByteArray, query);
        const QUrl u = peerRelayAdres(QUrl("http://127.0.0.1:8765"), id);
        // Compares the encoded bytes, because a decoded form could hide whether a character such
        // as the slash was escaped.
        QCOMPARE(u.toEncoded(), "http://127.0.0.1:8765/lan/peer_events?" + query);
    }

    // The address comes from another computer: only one host and one port make a URL.
    void directAdres_data()
    {
        QTest::addColumn<QString>("addr");
        QTest::addColumn<QByteArray>("url"); // empty: no direct address
        QTest::newRow("IPv4 and port") << "127.0.0.2:8765" << QByteArray("http://127.0.0.2:8765/events?tk=a%20b%26c");
        QTest::newRow("host name") << "studio-b.local:8765"
                                   << QByteArray("http://studio-b.local:8765/events?tk=a%20b%26c");
        QTest::newRow("IPv6 in brackets") << "[::1]:8765" << QByteArray("http://[::1]:8765/events?tk=a%20b%26c");
        // Without brackets the last group is ambiguous: 8765 is also a valid hexadecimal group of
        // an IPv6 address.
        QTest::newRow("IPv6 without brackets") << "::1:8765" << QByteArray();
        // A URL parser takes the text before @ as user info and connects to what follows, so the
        // host would not be what the address seems to start with.
        QTest::newRow("a user part") << "evil@127.0.0.1:80" << QByteArray();
        QTest::newRow("a path") << "127.0.0.1:80/x" << QByteArray();
        QTest::newRow("a path before the port") << "127.0.0.1/x:80" << QByteArray();
        QTest::newRow("a query") << "127.0.0.1:80?x=1" << QByteArray();
        QTest::newRow("a fragment") << "127.0.0.1:80#x" << QByteArray();
        // %2f is an escaped slash, which could turn into a path separator once decoded.
        QTest::newRow("percent in the host") << "a%2f:80" << QByteArray();
        QTest::newRow("whitespace") << "127.0.0.1: 80" << QByteArray();
        QTest::newRow("no port") << "127.0.0.1" << QByteArray();
        QTest::newRow("port 0") << "127.0.0.1:0" << QByteArray();
        // One past the largest port; cut to 16 bits it would become 0.
        QTest::newRow("port above 65535") << "127.0.0.1:65536" << QByteArray();
        // Number parsers such as QString::toInt accept a leading plus, so a successful conversion
        // alone does not prove that the port is plain digits.
        QTest::newRow("signed port") << "127.0.0.1:+80" << QByteArray();
        QTest::newRow("no host") << ":8765" << QByteArray();
    }

    void directAdres()
    {
        QFETCH(QString, addr);
        QFETCH(QByteArray, url);
        // The token holds a space and an ampersand on purpose. It must arrive as a%20b%26c, since
        // a bare & would end the tk value after "a b". A refused address gives nullopt, which the
        // comparison turns into the empty array used in the rows.
        const std::optional<QUrl> u = peerDirectAdres(addr, QStringLiteral("a b&c"));
        QCOMPARE(u ? u->toEncoded() : QByteArray(), url);
    }

    // What the engine's token answer has to be for a host to be made.
    void tokenAntwoord_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QStringList>("hosts");
        QTest::newRow("ok") << 200 << tokenB << QStringList{"mac-b"};
        QTest::newRow("ok false") << 200 << QByteArray(R"({"ok":false,"token":"tkB"})") << QStringList{};
        QTest::newRow("ok as a text") << 200 << QByteArray(R"({"ok":"true","token":"tkB"})") << QStringList{};
        QTest::newRow("no token") << 200 << QByteArray(R"({"ok":true})") << QStringList{};
        QTest::newRow("empty token") << 200 << QByteArray(R"({"ok":true,"token":""})") << QStringList{};
        QTest::newRow("a token of another kind") << 200 << QByteArray(R"({"ok":true,"token":5})") << QStringList{};
        QTest::newRow("not an object") << 200 << QByteArray(R"([{"ok":true,"token":"tkB"}])") << QStringList{};
        // The body is the same as in the first row, so the HTTP status alone makes the difference.
        QTest::newRow("a failure status that says ok") << 500 << tokenB << QStringList{};
        // The id in the answer wins over the asked one: mac-b is requested, yet the host is filed
        // under mac-c.
        QTest::newRow("the answer names another host")
            << 200 << QByteArray(R"({"ok":true,"id":"mac-c","token":"tkC"})") << QStringList{"mac-c"};
        QTest::newRow("the answer names this Mac") << 200 << QByteArray(R"({"ok":true,"id":"mac-a","token":"tkA"})")
                                                   << QStringList{};
        QTest::newRow("the answer names the engine's own key")
            << 200 << QByteArray(R"({"ok":true,"id":"__self__","token":"tkA"})") << QStringList{};
        QTest::newRow("missing fields fall back to the asked ones")
            << 200 << QByteArray(R"({"ok":true,"token":"tkB","name":""})") << QStringList{"mac-b"};
    }

    void tokenAntwoord()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QStringList, hosts);
        Opstelling o;
        // Gives this side the id mac-a, which the row that answers with mac-a needs in order to be
        // recognised as this Mac.
        LanInvoer::meld(o.lan, {.ik = QJsonObject{{"id", "mac-a"}}});
        o.motor.zet("/lan/host_token", {jsonBeurt(status, body)});
        o.motor.zet("/lan/peer_events", {open({"data: {}\n"})});
        o.lan.verbindMetHost("mac-b", "127.0.0.1:9", "B");
        o.lan.verbindMetHost("mac-b", "127.0.0.1:9", "B"); // in flight: no second request
        // Checked before the event loop runs, so the id must be marked busy within the call
        // itself. That mark is what holds back the second request.
        QVERIFY(o.lan.boek().peersBezig.contains("mac-b"));
        QTRY_VERIFY_WITH_TIMEOUT(o.lan.boek().peersBezig.isEmpty(), ruimeWacht);
        QCOMPARE(o.aantal("/lan/host_token"), 1);
        QCOMPARE(o.motor.paden().first(), QByteArray("/lan/host_token?id=mac-b"));
        QCOMPARE(o.lan.boek().peerHosts.keys(), hosts);
        QCOMPARE(o.lan.boek().peerVolgorde, hosts);
        for (const QString& h : hosts) {
            // Holds for the rows without addr too: there the asked address is filled in. The name
            // works likewise, and an empty name in the answer counts as missing.
            QCOMPARE(o.host(h)->addr, QStringLiteral("127.0.0.1:9"));
            QVERIFY(!o.host(h)->naam.isEmpty());
            // The busy mark goes when the token answer is handled; the stream connects later, so
            // this needs a wait of its own.
            QTRY_COMPARE_WITH_TIMEOUT(o.host(h)->status, QStringLiteral("connected"), ruimeWacht);
        }
    }

    // A token answer that comes after a new session started is dropped.
    void oudeGeneratie()
    {
        Opstelling o;
        Beurt laat = jsonBeurt(200, tokenB);
        // Holds the answer back until stuurKop, which leaves room to stop the hosts between
        // request and answer.
        laat.houdKop = true;
        o.motor.zet("/lan/host_token", {laat});
        o.lan.verbindMetHost("mac-b", "127.0.0.1:9", "B");
        // Waits until the request has reached the engine. Stopping earlier would not test an
        // answer that is still on its way.
        QTRY_COMPARE_WITH_TIMEOUT(o.aantal("/lan/host_token"), 1, ruimeWacht);
        o.lan.stopAllePeerHosts();
        o.motor.stuurKop();
        QTRY_VERIFY_WITH_TIMEOUT(o.lan.boek().peersBezig.isEmpty(), ruimeWacht);
        QVERIFY(o.lan.boek().peerHosts.isEmpty());
    }

    // Colours and line id ranges: every new host the next; a re-added id is a new host.
    void kleurEnBereik()
    {
        Opstelling o;
        QStringList kleuren;
        // Eleven hosts against ten colours: h10 is the first to wrap round and gets the colour of
        // h0 again.
        for (int i = 0; i < 11; ++i) {
            const QString id = QStringLiteral("h%1").arg(i);
            o.peers.startPeerHost(id, "127.0.0.1:9", "t", id);
            kleuren << o.host(id)->kleur;
        }
        QCOMPARE(kleuren.first(), QStringLiteral("#A18BF3"));
        QCOMPARE(kleuren.at(1), QStringLiteral("#B4DB72"));
        QCOMPARE(kleuren.at(10), QStringLiteral("#A18BF3"));
        QCOMPARE(QSet<QString>(kleuren.begin(), kleuren.end()).size(), 10);
        // Each host numbers its lines from its own multiple of 2^32: h0 starts at 4294967296 and
        // h1 at twice that, so ranges stay apart as long as a host makes fewer than 2^32 lines.
        // The cast comes before the shift because shifting a 32-bit int by 32 is undefined.
        QCOMPARE(o.host("h0")->teller, qint64(1) << 32);
        QCOMPARE(o.host("h2")->teller, qint64(3) << 32);
        QCOMPARE(o.host("h10")->teller, qint64(11) << 32);

        o.peers.verwijderPeerHost("h0");
        QVERIFY(!o.host("h0"));
        QVERIFY(!o.lan.boek().peerVolgorde.contains("h0"));
        o.peers.startPeerHost("h0", "127.0.0.1:9", "t", "h0");
        // The re-added h0 is the twelfth start, index 11, and 11 mod 10 gives the second colour.
        // Its range starts at 12 × 2^32, so new lines cannot take ids from its earlier life. It
        // also moves to the end of the order.
        QCOMPARE(o.host("h0")->kleur, QStringLiteral("#B4DB72"));
        QCOMPARE(o.host("h0")->teller, qint64(12) << 32);
        QCOMPARE(o.lan.boek().peerVolgorde.last(), QStringLiteral("h0"));
    }

    // A host whose stream runs keeps it, whatever a later start says.
    void lopendeTaakBlijft()
    {
        Opstelling o;
        o.motor.zet("/lan/peer_events", {open({"data: {}\n"})});
        o.peers.startPeerHost("mac-b", "127.0.0.1:9", "t1", "B");
        // The raw pointer serves just for comparison: the same address afterwards means that the
        // second start did not replace the stream.
        const PeerStroom* taak = o.host("mac-b")->taak.get();
        o.peers.startPeerHost("mac-b", "127.0.0.2:9", "t2", "Ander");
        QCOMPARE(o.host("mac-b")->taak.get(), taak);
        QCOMPARE(o.host("mac-b")->addr, QStringLiteral("127.0.0.1:9"));
        QCOMPARE(o.host("mac-b")->token, QStringLiteral("t1"));
    }

    // The direct road (plain HTTP with the token) only for a host that does not encrypt.
    void directAlleenOnversleuteld_data()
    {
        QTest::addColumn<QByteArray>("versleuteld");
        QTest::addColumn<QString>("status");
        QTest::newRow("unencrypted goes direct after a 404") << QByteArray("false") << "connected";
        QTest::newRow("encrypted: a 404 is a refusal") << QByteArray("true") << "lost";
        QTest::newRow("unknown counts as encrypted") << QByteArray() << "lost";
    }

    void directAlleenOnversleuteld()
    {
        QFETCH(QByteArray, versleuteld);
        QFETCH(QString, status);
        Opstelling o;
        // The host's address is the scripted engine itself, so a direct connection arrives at the
        // same server and can be counted under /events.
        const QByteArray addr = "127.0.0.1:" + QByteArray::number(o.motor.poort());
        o.motor.zet("/lan/host_token", {jsonBeurt(200, R"({"ok":true,"token":"tkB"})")});
        o.motor.zet("/lan/peer_events", {jsonBeurt(404, "{}")});
        o.motor.zet("/events", {open({"data: {}\n"})});
        QJsonObject host{{"id", "mac-b"}, {"addr", QString::fromLatin1(addr)}};
        // The empty row leaves the field out altogether, which is how an unknown encryption state
        // reaches the model.
        if (!versleuteld.isEmpty())
            host.insert("versleuteld", versleuteld == "true");
        o.lan.verwerkLanStaat(QJsonObject{{"hosts", QJsonArray{host}}});
        // The host does not exist until the token answer is in, hence the null test first. Leaving
        // "connecting" means that the outcome is settled, either way.
        QTRY_VERIFY_WITH_TIMEOUT(o.host("mac-b") && o.host("mac-b")->status != QLatin1String("connecting"),
                                 ruimeWacht);
        QCOMPARE(o.host("mac-b")->status, status);
        // For the lost rows this proves that the token was never sent over the direct road, not
        // merely that the connection failed.
        QCOMPARE(o.aantal("/events"), status == QLatin1String("connected") ? 1 : 0);
        if (o.aantal("/events"))
            QCOMPARE(o.motor.paden().last(), QByteArray("/events?tk=tkB"));
    }

    // Connected: the snapshot holds the host and its channels; a config without channels keeps them.
    void verbondenMetKanalen()
    {
        Opstelling o;
        // Mixes the forms an id can take: the number 1, the text "2", none at all, and 3.5. The
        // entry without an id is dropped, so four entries give three channels. The second config
        // has no channels field and must leave these three in place.
        o.motor.zet("/lan/peer_events",
                    {open({"data: {\"type\":\"config\",\"epoch_reset\":false,\"channels\":[{\"id\":1,\"name\":\"Regie\","
                           "\"short\":\"R\",\"color\":\"#112233\"},{\"id\":\"2\",\"name\":\"\"},{\"name\":\"geen id\"},"
                           "{\"id\":3.5,\"device_ok\":false}]}\n",
                           "data: {\"type\":\"config\",\"epoch_reset\":false}\n", "data: {\"type\":\"ping\"}\n"})});
        // Read before the start, so that the changes made by connecting fall inside the difference
        // checked at the end.
        const qint64 voor = o.lan.peerSnapshotTeller.ongevolgd();
        o.peers.startPeerHost("mac-b", "127.0.0.1:9", "t", "Studio B");
        QTRY_COMPARE_WITH_TIMEOUT(o.host("mac-b")->kanalen.size(), 3, ruimeWacht);
        QTRY_COMPARE_WITH_TIMEOUT(o.aantal("/lan/peer_events"), 1, ruimeWacht);
        const QJsonObject snap = o.lan.peerOntvangst.ongevolgd().value("mac-b");
        QCOMPARE(snap.value("status").toString(), QStringLiteral("connected"));
        QCOMPARE(snap.value("name").toString(), QStringLiteral("Studio B"));
        QCOMPARE(snap.value("color").toString(), QStringLiteral("#A18BF3"));
        QVERIFY(!snap.contains("downSince"));
        const QJsonArray kanalen = snap.value("channels").toArray();
        QCOMPARE(kanalen.size(), 3);
        // The host id is put before the channel id, giving mac-b:1, so equal channel numbers on
        // two hosts do not collide; _origId keeps the host's own id as text. A missing device_ok
        // counts as true.
        QCOMPARE(kanalen.at(0).toObject(), (QJsonObject{{"id", "mac-b:1"}, {"_origId", "1"}, {"name", "Regie"},
                                                         {"short", "R"}, {"color", "#112233"}, {"device_ok", true}}));
        QCOMPARE(kanalen.at(1).toObject(), (QJsonObject{{"id", "mac-b:2"}, {"_origId", "2"}, {"name", ""},
                                                         {"short", ""}, {"color", ""}, {"device_ok", true}}));
        QCOMPARE(kanalen.at(2).toObject().value("id").toString(), QStringLiteral("mac-b:3.5"));
        QVERIFY(!o.host("mac-b")->kanalen.at(2).apparaatOK);
        QCOMPARE(kanalen.at(2).toObject().value("device_ok"), QJsonValue(false));
        QVERIFY(o.host("mac-b")->kanalen.at(0).apparaatOK);
        // A lower bound: the snapshot must have been announced at least three times, and further
        // announcements do no harm.
        QVERIFY(o.lan.peerSnapshotTeller.ongevolgd() >= voor + 3);
    }

    // A refusal marks the host lost and plans a new token request with back-off.
    void weigeringEnHerverbinding()
    {
        Opstelling o;
        o.motor.zet("/lan/host_token", {jsonBeurt(200, R"({"ok":true,"token":"tkB"})")});
        o.motor.zet("/lan/peer_events", {jsonBeurt(500, "{}")});
        o.lan.verwerkLanStaat(alsObject(R"({"hosts":[{"id":"mac-b","addr":"127.0.0.1:9"}]})"));
        // Back-off 0.8 s × 2^mislukt with the random factor at 1: 1.6, 3.2, 6.4 s.
        for (const int ms : {1600, 3200}) {
            QTRY_VERIFY_WITH_TIMEOUT(o.host("mac-b") && o.host("mac-b")->herverbind, ruimeWacht);
            const int tokens = o.aantal("/lan/host_token");
            const auto h = o.host("mac-b");
            QCOMPARE(h->status, QStringLiteral("lost"));
            QVERIFY(h->wegSinds);
            QVERIFY(!h->taak);
            // The id stays busy during the wait as well, so the pending reconnection is not
            // doubled by another token request.
            QVERIFY(o.lan.boek().peersBezig.contains("mac-b"));
            QVERIFY(!o.lan.lanPermHint.ongevolgd());
            // Stops one millisecond short, at 1599 in the first pass, where no request may have
            // come; the next millisecond must bring exactly one.
            o.planner.verstrijk(std::chrono::milliseconds(ms - 1));
            QCOMPARE(o.aantal("/lan/host_token"), tokens);
            o.planner.verstrijk(1ms);
            QTRY_COMPARE_WITH_TIMEOUT(o.aantal("/lan/host_token"), tokens + 1, ruimeWacht);
        }
        // The third refusal of a listed host with none connected: the local-network hint.
        QTRY_COMPARE_WITH_TIMEOUT(o.host("mac-b")->mislukt, qint64(3), ruimeWacht);
        QVERIFY(o.lan.lanPermHint.ongevolgd());
        QCOMPARE(o.lan.peerOntvangst.ongevolgd().value("mac-b").value("status").toString(), QStringLiteral("lost"));
        QVERIFY(o.lan.peerOntvangst.ongevolgd().value("mac-b").contains("downSince"));

        // A host the engine no longer lists goes with its pending reconnection.
        o.lan.verwerkLanStaat(alsObject(R"({"hosts":[]})"));
        QVERIFY(!o.host("mac-b"));
        QVERIFY(o.lan.boek().peersBezig.isEmpty());
        const int tokens = o.aantal("/lan/host_token");
        // Sixty seconds is well past the 6.4 s planned after the third refusal, so a reconnection
        // that was still pending would come due here.
        o.planner.verstrijk(60s);
        QCOMPARE(o.aantal("/lan/host_token"), tokens);
    }
};

QN_TEST_MAIN(TstPeerVerbinden)

} // namespace tst_peer_verbinden

#include "tst_peer_verbinden.moc"
