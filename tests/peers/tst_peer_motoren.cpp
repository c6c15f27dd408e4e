#include "core/JS.h"
#include "core/MotorKlant.h"
#include "core/SchermOpslag.h"
#include "kit/HandPlanner.h"
#include "kit/LanInvoer.h"
#include "kit/StandIn.h"
#include "kit/Standplaats.h"
#include "kit/TijdelijkThuis.h"
#include "kit/Wacht.h"
#include "peers/model/AndereMacs.h"
#include "peers/model/PeerStroom.h"
#include "peers/view/NetwerkPagina.h"
#include "peers/view/PeerKaart.h"
#include "peers/view/RouteGroep.h"
#include "sidebar/view/Zijbalk.h"
#include "sidebar/view/ZijbalkRij.h"
#include "state/SchermStaat.h"
#include "transcript/model/Piep.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QScopeGuard>
#include <QTest>

#include <mutex>

namespace tst_peer_motoren {

// Everything the program logs while a test runs.
std::mutex logSlot;
// Lines can come from whichever thread logs, so each access holds logSlot. andereMacVerbindt
// empties the list before it builds its screen state, so its scan covers only what was logged from
// then on.
QStringList logRegels;
// Null until initTestCase has stored what qInstallMessageHandler returned. A message logged in
// between finds no handler to forward to, which the null check in bewaarLog covers.
QtMessageHandler vorigeHandler = nullptr;

void bewaarLog(QtMsgType type, const QMessageLogContext& context, const QString& tekst)
{
    {
        // The lock covers only the append. Forwarding happens after it is released, so a slow
        // earlier handler does not hold up other threads that log.
        std::lock_guard lock(logSlot);
        logRegels << tekst;
    }
    if (vorigeHandler)
        vorigeHandler(type, context, tekst);
}

QJsonObject alsObject(const QByteArray& tekst)
{
    // Text that does not parse, or whose root is not an object, gives an empty object. A typo in a
    // test's JSON therefore shows up as missing fields further on, not as a parse error.
    return QJsonDocument::fromJson(tekst).object();
}

int aantalPaden(StandIn& s, const QString& pad)
{
    int n = 0;
    // The recorded path must equal pad as a whole. Connecting already asks for a token, so a test
    // after a later request takes a count first and compares with that, as stilteMaaktVerloren
    // does.
    for (const QJsonValue& v : s.verzoeken())
        n += v.toObject().value("path").toString() == pad ? 1 : 0;
    return n;
}

// The other computer (B) and this computer's engine (A) on two ports, and the screen state
// reading B's stream as the app does, through A's relay or straight from B.
struct TweeMacs {
    StandIn b;
    StandIn a;
    QString addr;
    std::unique_ptr<SchermStaat> s;

    // Stops with false at the first step that fails and leaves s null, so a test must check the
    // result before it touches s. The order matters: B's port is known only once B runs, A needs
    // that port for its host list, and the engine URL has to point at A before the screen state
    // exists.
    bool start(bool relay, bool overstap = false)
    {
        // The same token goes into A's host list below. B refuses a stream with another one, as
        // the last row of andereMacVerbindt_data shows.
        if (!b.start() || b.post("/_sim/peer", QJsonObject{{"stream_token", "tkB"}}).status != 200)
            return false;
        // Two speakers give B two channels. zijbalkToontKanalen and kanalenKiezen wait for exactly
        // that number.
        if (b.post("/configure", QJsonObject{{"speakers", QJsonArray{QJsonObject{{"name", "Regie"}},
                                                                      QJsonObject{{"name", "Podium"}}}}})
                .status
            != 200)
            return false;
        if (!a.start())
            return false;
        addr = QStringLiteral("127.0.0.1:%1").arg(b.poort());
        const QJsonObject hosts{{"mac-b", QJsonObject{{"addr", addr}, {"token", "tkB"}, {"name", "Studio B"}}}};
        if (a.post("/_sim/peer", QJsonObject{{"relay", relay}, {"hosts", hosts}}).status != 200)
            return false;
        zetMotorBasisURL(QUrl(QStringLiteral("http://127.0.0.1:%1").arg(a.poort())));
        SchermStaat::Opties opties{overstap, QMap<QString, QString>{}};
        // Without this no stream test would connect; ontvangLijstInFeed leaves it at its default
        // and puts its lines in by hand.
        opties.peerStromen = true;
        s = std::make_unique<SchermStaat>(std::move(opties));
        return true;
    }
    void lanStaat(const QByteArray& recv = "null")
    {
        // recv is spliced in as raw JSON, so it has to be valid by itself: null for no
        // restriction, or a list such as ["2"]. Broken JSON would make alsObject return an empty
        // object, and the host would be missing. The state goes straight to the screen state and
        // does not pass through A.
        s->lan().verwerkLanStaat(alsObject(R"({"me":{"id":"mac-a","name":"Regie"},
            "peers":[{"id":"mac-b","name":"Studio B","connected":true,"send":null,"versleuteld":false}],
            "hosts":[{"id":"mac-b","name":"Studio B","addr":")" + addr.toUtf8() + R"(","recv":)" + recv
                                           + R"(,"versleuteld":false}]})"));
    }
    QString status() const
    {
        // Gives an empty string as long as mac-b has no entry, so callers can poll it from the
        // start without a check of their own.
        return s->lan().peerOntvangst.ongevolgd().value("mac-b").value("status").toString();
    }
    // Connected, with the channels of its first config.
    bool verbonden()
    {
        // The wait keeps the event loop turning, which the stream needs to deliver, and gives
        // false at the time limit. The status alone is not enough, because callers read the
        // channels right away. On an empty list value(0) gives a default group without channels,
        // so polling before the host is known does no harm.
        return QTest::qWaitFor([this] {
            return status() == QLatin1String("connected") && !s->lan().peerGroepen().value(0).kanalen.isEmpty();
        }, ruimeWacht);
    }
    ~TweeMacs() { zetMotorBasisURL(QUrl()); }
};

// This computer's stand-in on its port, the other computer's on a second loopback port;
// the screen state reads the other computer's stream as the app does.
class TstPeerMotoren : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        SchermOpslag::zetModusVoorTest(true);
        vorigeHandler = qInstallMessageHandler(bewaarLog);
    }

    void cleanupTestCase()
    {
        qInstallMessageHandler(vorigeHandler);
        // andereMacVerbindt sets the engine URL itself and does not put it back, so it is cleared
        // here once more.
        zetMotorBasisURL(QUrl());
    }

    // Another computer with nothing to say still sends pings, so its reader keeps it
    // connected through many spells of silence; comments alone would not count.
    void stilleAndereMacBlijftVerbonden()
    {
        StandIn b;
        QVERIFY(b.start());
        QCOMPARE(b.post("/_sim/peer/fault", QJsonObject{{"ping_ms", 50}}).status, 200);
        int verbonden = 0;
        int onderbroken = 0;
        int pings = 0;
        PeerStroom::Terugroep t;
        t.verbonden = [&] { ++verbonden; };
        t.onderbroken = [&] { ++onderbroken; };
        // A refusal adds to the same counter as a break: either one means the stream did not stay
        // up, and either one ends the wait below early.
        t.geweigerd = [&] { ++onderbroken; };
        t.gebeurtenis = [&](const QJsonObject& o) { pings += o.value("type") == QLatin1String("ping") ? 1 : 0; };
        PeerStroomTijden tijden;
        // Ten ping intervals of 50 ms fit in this limit, so one ping that comes late on a busy
        // machine does not pass for silence.
        tijden.stil = std::chrono::milliseconds(500);
        const QUrl direct(QStringLiteral("http://127.0.0.1:%1/events?tk=tkB").arg(b.poort()));
        // There is no second address to fall back on. The stream is declared after the counters
        // its callbacks refer to, so it is destroyed before them.
        PeerStroom stroom(direct, std::nullopt, std::move(t), tijden);
        stroom.start();
        // Forty pings span four silence limits.
        QTRY_VERIFY_WITH_TIMEOUT(pings >= 40 || onderbroken > 0, ruimeWacht);
        QCOMPARE(onderbroken, 0);
        // Exactly one connection: a stream that broke and quietly came back would have counted a
        // second.
        QCOMPARE(verbonden, 1);
    }

    void andereMacVerbindt_data()
    {
        QTest::addColumn<bool>("relay");
        QTest::addColumn<QString>("token");
        QTest::addColumn<QString>("status");
        QTest::newRow("through the relay") << true << "tkB" << "connected";
        QTest::newRow("direct when the engine does not relay") << false << "tkB" << "connected";
        // The token is also the text the log check searches for, so it should be a word that does
        // not turn up in log lines for another reason.
        QTest::newRow("direct with a token the other Mac refuses") << false << "fout" << "lost";
    }

    void andereMacVerbindt()
    {
        // First reads B's config over a raw stream to learn which channels to expect, then lets
        // the screen state connect and compares ids and their order. TweeMacs does not fit here,
        // because A must be able to hand out a token that differs from B's.
        QFETCH(bool, relay);
        QFETCH(QString, token);
        QFETCH(QString, status);
        StandIn b;
        QVERIFY(b.start());
        QCOMPARE(b.post("/_sim/peer", QJsonObject{{"stream_token", "tkB"}}).status, 200);
        QCOMPARE(b.post("/configure", QJsonObject{{"speakers", QJsonArray{QJsonObject{{"name", "Regie"}},
                                                                          QJsonObject{{"name", "Podium"}}}}})
                     .status,
                 200);
        StandIn a;
        QVERIFY(a.start());
        const QString addr = QStringLiteral("127.0.0.1:%1").arg(b.poort());
        QCOMPARE(a.post("/_sim/peer", QJsonObject{{"relay", relay},
                                                 {"hosts", QJsonObject{{"mac-b", QJsonObject{{"addr", addr},
                                                                                           {"token", token},
                                                                                           {"name", "Studio B"}}}}}})
                     .status,
                 200);
        // The other computer's own channels, as its stream starts.
        RuweStroom eigen(b.poort(), "/events?tk=tkB");
        QVERIFY(eigen.open());
        const std::optional<QJsonObject> config = eigen.wachtOpType("config");
        QVERIFY(config);
        QStringList verwacht;
        // Ids get the host as prefix and are turned into text first, so a numeric id 7 becomes
        // "mac-b:7".
        for (const QJsonValue& k : config->value("channels").toArray())
            verwacht << QStringLiteral("mac-b:") + JS::idTekst(k.toObject().value("id"));
        // With no expected channels the size comparison below would already hold for an empty
        // group and prove nothing.
        QVERIFY(!verwacht.isEmpty());
        eigen.sluit();

        zetMotorBasisURL(QUrl(QStringLiteral("http://127.0.0.1:%1").arg(a.poort())));
        {
            // The lock has its own block so that it is released before the screen state is built.
            // Anything logged on this thread while it is held would block in bewaarLog on the same
            // mutex.
            std::lock_guard lock(logSlot);
            logRegels.clear();
        }
        SchermStaat::Opties opties{false, QMap<QString, QString>{}};
        opties.peerStromen = true;
        SchermStaat s(std::move(opties));
        s.lan().verwerkLanStaat(alsObject(R"({"me":{"id":"mac-a","name":"Regie"},
            "peers":[{"id":"mac-b","name":"Studio B","connected":true,"send":null,"versleuteld":false}],
            "hosts":[{"id":"mac-b","name":"Studio B","addr":")" + addr.toUtf8() + R"(","recv":null,"versleuteld":false}]})"));

        // Looks the group up afresh on each call and returns a copy, so a wait sees the current
        // state. Empty as long as mac-b is not listed.
        const auto groep = [&s]() -> std::optional<LanStaat::PeerGroep> {
            for (const LanStaat::PeerGroep& g : s.lan().peerGroepen())
                if (g.hostId == QLatin1String("mac-b"))
                    return g;
            return std::nullopt;
        };
        if (status == QLatin1String("connected")) {
            QTRY_VERIFY_WITH_TIMEOUT(groep() && groep()->kanalen.size() == verwacht.size(), ruimeWacht);
            QCOMPARE(groep()->status, status);
            QCOMPARE(groep()->naam, QStringLiteral("Studio B"));
            // Held here: a range over a member of the returned temporary would outlive it.
            const std::optional<LanStaat::PeerGroep> g = groep();
            QStringList ids;
            for (const ZijbalkStaat::Kanaal& k : g->kanalen)
                ids << k.id;
            QCOMPARE(ids, verwacht);
        } else {
            QTRY_VERIFY_WITH_TIMEOUT(groep() && groep()->status == status, ruimeWacht);
            QVERIFY(groep()->kanalen.isEmpty());
        }

        // The stream went where it should: through this computer's engine, or to the other computer with the token.
        QStringList paden;
        for (const QJsonValue& v : a.verzoeken())
            paden << v.toObject().value("path").toString();
        // Both paths are expected in the direct rows too: the token comes from A, and the relay is
        // tried before the stream goes straight to B.
        QVERIFY2(paden.contains("/lan/host_token"), qPrintable(paden.join(' ')));
        QVERIFY(paden.contains("/lan/peer_events"));

        std::lock_guard lock(logSlot);
        for (const QString& regel : std::as_const(logRegels)) {
            // The direct address carries the token as "tk=" in its query, so a logged address with
            // its query fails here even if the token itself had been masked.
            QVERIFY2(!regel.contains("tk="), qPrintable(regel));
            QVERIFY2(!regel.contains(token), qPrintable(regel));
        }
    }

    // The other computer goes while its stream runs through the relay: the relay
    // answers for a host it cannot reach with a failure, not a 200 that ends at
    // once, so the host is lost and announced.
    void andereMacWegOverDeRelay()
    {
        TweeMacs m;
        QVERIFY(m.start(true));
        m.lanStaat();
        QVERIFY(m.verbonden());
        QVERIFY(m.b.stop());
        QCOMPARE(m.a.get("/lan/peer_events?id=mac-b").status, 502);
        QTRY_COMPARE_WITH_TIMEOUT(m.status(), QStringLiteral("lost"), ruimeWacht);
        // The notice comes later than the status, a second later in andereMacValtWeg, so it has a
        // wait of its own.
        QTRY_VERIFY_WITH_TIMEOUT(m.s->lan().verlorenMacs.ongevolgd().contains("mac-b"), ruimeWacht);
    }

    // The feed holds another computer's lines back by this computer's receive list, and shows them all once the engine lists no host.
    void ontvangLijstInFeed()
    {
        SchermStaat s(SchermStaat::Opties{false, QMap<QString, QString>{}});
        LanInvoer::Peers peers(s.lan(), s.peerVerbindingen());
        const auto b = peers.host("mac-b", "Studio B");
        peers.regel(b, 1, "een");
        peers.regel(b, 2, "twee");
        // The list holds channel ids as text: "2" lets the line on channel 2 through and holds
        // back the one on channel 1. That line is hidden, not dropped, since it returns once the
        // hosts list is empty.
        s.lan().verwerkLanStaat(alsObject(R"({"hosts":[{"id":"mac-b","recv":["2"]}]})"));
        const auto teksten = [&s] {
            QStringList uit;
            for (const TxRegel& r : s.feed().regelLijst())
                uit << r.text;
            return uit;
        };
        QCOMPARE(teksten(), QStringList{"twee"});
        s.lan().verwerkLanStaat(alsObject(R"({"hosts":[]})"));
        QCOMPARE(teksten(), (QStringList{"een", "twee"}));
    }

    // What the other computer's stand-in sends and how it fails on request.
    void andereMacStroom_data()
    {
        QTest::addColumn<QJsonObject>("fout");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("ziet"); // bytes the raw stream holds
        QTest::newRow("a ping within 5 s of quiet") << QJsonObject{} << 200 << QByteArray("data: {\"type\":\"ping\"}");
        QTest::newRow("the config keeps the epoch") << QJsonObject{} << 200 << QByteArray("\"epoch_reset\":false");
        QTest::newRow("CRLF line ends") << QJsonObject{{"crlf", true}} << 200 << QByteArray("}\r\n\r\n");
        QTest::newRow("next status 403") << QJsonObject{{"next_status", 403}} << 403 << QByteArray();
        QTest::newRow("next status 404") << QJsonObject{{"next_status", 404}} << 404 << QByteArray();
        QTest::newRow("next status 500") << QJsonObject{{"next_status", 500}} << 500 << QByteArray();
        QTest::newRow("next status 302") << QJsonObject{{"next_status", 302}} << 302 << QByteArray();
    }

    void andereMacStroom()
    {
        QFETCH(QJsonObject, fout);
        QFETCH(int, status);
        QFETCH(QByteArray, ziet);
        StandIn b;
        QVERIFY(b.start());
        QCOMPARE(b.post("/_sim/peer", QJsonObject{{"stream_token", "tkB"}}).status, 200);
        QCOMPARE(b.post("/_sim/peer/fault", fout).status, 200);
        RuweStroom stroom(b.poort(), "/events?tk=tkB");
        QVERIFY(stroom.open());
        QCOMPARE(stroom.status(), status);
        // For the rows that answer with another status than 200 the status is the whole check.
        if (ziet.isEmpty())
            return;
        QVERIFY2(stroom.wachtOp([&] { return stroom.ruw().contains(ziet); }), stroom.ruw().constData());
    }

    // A line said on the other computer shows in this computer's feed under its host.
    void regelInFeed_data()
    {
        QTest::addColumn<bool>("relay");
        QTest::newRow("through the relay") << true;
        QTest::newRow("direct") << false;
    }

    void regelInFeed()
    {
        QFETCH(bool, relay);
        TweeMacs m;
        QVERIFY(m.start(relay));
        m.lanStaat();
        QVERIFY(m.verbonden());
        const QString kanaal = m.s->lan().peerGroepen().value(0).kanalen.value(0).id;
        QVERIFY(kanaal.startsWith("mac-b:"));
        // B knows its channels without the host prefix. "mac-b:" has six characters, so mid(6)
        // turns "mac-b:1" into "1"; the check above makes sure the prefix is there to cut.
        QCOMPARE(m.b.post("/_sim/say", QJsonObject{{"ch", kanaal.mid(6)}, {"text", "Doek op"}}).status, 200);
        const auto gevonden = [&] {
            // Interim lines are passed over, so the wait ends only on the final line and not on a
            // provisional one with the same text.
            for (const TxRegel& r : m.s->feed().regelLijst())
                if (r.ch == kanaal && r.text == QLatin1String("Doek op") && !r.interim)
                    return true;
            return false;
        };
        QTRY_VERIFY_WITH_TIMEOUT(gevonden(), ruimeWacht);
        QCOMPARE(m.s->feed().kanaalVoorId(kanaal)->naam, m.s->lan().peerGroepen().value(0).kanalen.value(0).naam);
    }

    // The sidebar lists the other computer's channels under it.
    void zijbalkToontKanalen()
    {
        TweeMacs m;
        QVERIFY(m.start(true));
        // Built from parts of m.s, so it is declared after m and destroyed before it.
        Zijbalk zijbalk(Zijbalk::Modellen{m.s->zijbalk(), m.s->panelen(), m.s->lan(), m.s->transcript(), m.s->lade(), m.s->opdrachten(), m.s->audioOmgeving(), m.s->niveaus, m.s->rondleiding().voorbeeldGroep});
        zijbalk.resize(Standplaats::zijbalk(), 600);
        zijbalk.show();
        m.lanStaat();
        QVERIFY(m.verbonden());
        QTRY_COMPARE_WITH_TIMEOUT(m.s->lan().peerGroepen().value(0).kanalen.size(), 2, ruimeWacht);
        // The loop runs directly over a member of the group that value(0) returns, which keeps
        // that copy alive until the loop ends. The waits inside turn the event loop, and a new
        // config then changes the live list, not this copy.
        for (const ZijbalkStaat::Kanaal& k : m.s->lan().peerGroepen().value(0).kanalen) {
            const QString sleutel = Zijbalk::rijSleutel(QStringLiteral("peer:mac-b"), k.id);
            QTRY_VERIFY2_WITH_TIMEOUT(zijbalk.volgorde().contains(sleutel), qPrintable(zijbalk.volgorde().join(' ')),
                                      ruimeWacht);
            QVERIFY(zijbalk.rij(sleutel));
        }
    }

    // A channel of the other computer whose speaker has no input carries the missing-device mark.
    void kanaalZonderApparaat_data()
    {
        QTest::addColumn<QJsonValue>("deviceOk"); // undefined: not sent
        QTest::addColumn<bool>("mark");
        QTest::newRow("device_ok false") << QJsonValue(false) << true;
        QTest::newRow("device_ok true") << QJsonValue(true) << false;
        QTest::newRow("no device_ok") << QJsonValue(QJsonValue::Undefined) << false;
        // Only a real boolean false sets the mark. Text is treated like a field that was not sent,
        // and that counts as a working device.
        QTest::newRow("device_ok as text counts as absent") << QJsonValue("false") << false;
    }

    void kanaalZonderApparaat()
    {
        QFETCH(QJsonValue, deviceOk);
        QFETCH(bool, mark);
        TweeMacs m;
        QVERIFY(m.start(true));
        Zijbalk zijbalk(Zijbalk::Modellen{m.s->zijbalk(), m.s->panelen(), m.s->lan(), m.s->transcript(), m.s->lade(), m.s->opdrachten(), m.s->audioOmgeving(), m.s->niveaus, m.s->rondleiding().voorbeeldGroep});
        zijbalk.resize(Standplaats::zijbalk(), 600);
        zijbalk.show();
        m.lanStaat();
        QVERIFY(m.verbonden());
        QJsonObject kanaal{{"id", 7}, {"name", "Zaal"}};
        // The Undefined row leaves the key out altogether, so it tests a config without the field
        // and not one with null in it.
        if (!deviceOk.isUndefined())
            kanaal.insert("device_ok", deviceOk);
        QCOMPARE(m.b.post("/_sim/emit", QJsonObject{{"type", "config"}, {"epoch_reset", false},
                                                    {"channels", QJsonArray{kanaal}}})
                     .status,
                 200);
        const QString sleutel = Zijbalk::rijSleutel(QStringLiteral("peer:mac-b"), QStringLiteral("mac-b:7"));
        // The row for channel 7 is the sign that the config just sent has been processed; the
        // checks after it can then read without waiting.
        QTRY_VERIFY_WITH_TIMEOUT(zijbalk.rij(sleutel), ruimeWacht);
        QCOMPARE(m.s->lan().peerGroepen().value(0).kanalen.value(0).apparaatOK, !mark);
        QCOMPARE(zijbalk.rij(sleutel)->inhoud().strip.geenApparaat, mark);
        QCOMPARE(zijbalk.rij(sleutel)->inhoud().puntDekking, mark ? 0.45 : 1.0);
    }

    // A flood of results from the other computer keeps the cap.
    void tweeDuizendResultaten()
    {
        TweeMacs m;
        QVERIFY(m.start(true));
        m.lanStaat();
        QVERIFY(m.verbonden());
        QCOMPARE(m.b.post("/_sim/peer/burst", QJsonObject{{"kind", "results"}, {"n", 2002}}).status, 200);
        // last() may not be called on an empty list, hence the first half. Waiting for the text of
        // the final line, and not for a count, makes sure the whole burst is in.
        QTRY_VERIFY_WITH_TIMEOUT(!m.s->lan().peerRegels.ongevolgd().isEmpty()
                                     && m.s->lan().peerRegels.ongevolgd().last().text == QLatin1String("regel 2002"),
                                 ruimeWacht);
        QCOMPARE(m.s->lan().peerRegels.ongevolgd().size(), 2001);
        QCOMPARE(m.s->lan().peerRegels.ongevolgd().first().text, QStringLiteral("regel 2"));
    }

    // The other computer's chat: into the chat under its host, read aloud once, the alert sound on a keyword.
    void chatVanAndereMac()
    {
        int piepen = 0;
        Piep::speler() = [&](const Weergave::Waarden&, const QJsonObject&) { ++piepen; };
        // The player is global and its lambda refers to the local piepen. The guard sits between
        // the two declarations around it: m is destroyed first, then the player is cleared, and
        // only then does piepen go.
        const auto terug = qScopeGuard([] { Piep::speler() = nullptr; });
        TweeMacs m;
        QVERIFY(m.start(true, true));
        // The group has to exist before the chat message is sent. "brand" occurs in "brand in de
        // zaal", and the group has its sound on, so the message must give one alert.
        m.s->trefwoorden().trefwoordGroepenUitRuw(
            {QJsonObject{{"name", "Nood"}, {"words", QJsonArray{"brand"}}, {"sound", true}}});
        m.lanStaat();
        QVERIFY(m.verbonden());
        QCOMPARE(m.b.post("/_sim/emit", QJsonObject{{"type", "chat"}, {"text", "brand in de zaal"}, {"from", "B"},
                                                    {"from_id", "mac-b"}})
                     .status,
                 200);
        QTRY_COMPARE_WITH_TIMEOUT(m.s->chat().chatBerichten.ongevolgd().size(), 1, ruimeWacht);
        QCOMPARE(m.s->chat().chatBerichten.ongevolgd().first().hostId, std::optional<QString>("mac-b"));
        // Read without a wait: the alert must have been asked for by the time the message is in
        // the chat. The request to read it aloud travels over HTTP to A, so that one is waited
        // for.
        QCOMPARE(piepen, 1);
        QTRY_COMPARE_WITH_TIMEOUT(aantalPaden(m.a, "/tts/chat"), 1, ruimeWacht);
    }

    // A host that falls silent for 16 s is lost, and asks for a new token within the back-off window.
    void stilteMaaktVerloren()
    {
        // Made before the screen state, so that the work it plans lands on this planner and runs
        // only when the test moves it.
        HandPlanner planner;
        TweeMacs m;
        QVERIFY(m.start(true));
        QDateTime klok = QDateTime::currentDateTime();
        // Set before the LAN state goes in, so the times noted for the host come from klok and not
        // from the real clock.
        m.s->nu = [&klok] { return klok; };
        m.lanStaat();
        QVERIFY(m.verbonden());
        QCOMPARE(m.b.post("/_sim/peer/fault", QJsonObject{{"stall", true}}).status, 200);
        const int tokens = aantalPaden(m.a, "/lan/host_token");
        // klok stood still while connecting, so the last sign of life lies at its starting value.
        // Exactly 15 000 ms of silence is still allowed; the limit has to be passed, and 15 001 ms
        // in andereMacValtWeg is enough.
        klok = klok.addMSecs(15'000);
        m.s->lan().bewaakPeerHosts();
        QCOMPARE(m.status(), QStringLiteral("connected"));
        klok = klok.addMSecs(1'000);
        m.s->lan().bewaakPeerHosts();
        QCOMPARE(m.status(), QStringLiteral("lost"));
        // Back-off with no failures: 0.8 s times a factor in [0.5, 1].
        planner.verstrijk(std::chrono::milliseconds(399));
        // At 399 ms the shortest back-off, 0.8 s × 0.5 = 400 ms, has not run out: the retry is
        // planned, but no new token has been asked for.
        QVERIFY(m.s->lan().boek().peersBezig.contains("mac-b"));
        QVERIFY(m.s->lan().boek().peerHosts.value("mac-b")->herverbind);
        QCOMPARE(aantalPaden(m.a, "/lan/host_token"), tokens);
        // 399 + 401 = 800 ms, the longest back-off, so the retry is due whatever factor was drawn.
        // Its request goes over HTTP, so the count is still waited for.
        planner.verstrijk(std::chrono::milliseconds(401));
        QTRY_COMPARE_WITH_TIMEOUT(aantalPaden(m.a, "/lan/host_token"), tokens + 1, ruimeWacht);
        QCOMPARE(m.b.post("/_sim/peer/fault", QJsonObject{{"stall", false}}).status, 200);
    }

    // The other computer dies: lost at the watchdog, announced a second later; dismissing
    // or the computer coming back clears the notice.
    void andereMacValtWeg_data()
    {
        QTest::addColumn<bool>("wegklikken");
        QTest::newRow("dismissed") << true;
        QTest::newRow("comes back") << false;
    }

    void andereMacValtWeg()
    {
        QFETCH(bool, wegklikken);
        HandPlanner planner;
        QDateTime klok = QDateTime::currentDateTime();
        TweeMacs m;
        QVERIFY(m.start(false));
        // The loop below moves the hand clock half a second per look while the other
        // computer's answer is on its way in real time: a slow answer must not pass for silence.
        m.s->peerVerbindingen()->stroomTijden.stil = std::chrono::hours(1);
        m.s->nu = [&klok] { return klok; };
        m.lanStaat();
        QVERIFY(m.verbonden());
        // Kept so that the computer that returns can listen on the same port; A's host list still
        // holds the old address.
        const quint16 poort = m.b.poort();
        QVERIFY(m.b.stop());
        klok = klok.addMSecs(15'001);
        m.s->lan().bewaakPeerHosts();
        QCOMPARE(m.status(), QStringLiteral("lost"));
        // This computer's engine reports the peer gone as well.
        m.s->lan().verwerkLanStaat(alsObject(R"({"me":{"id":"mac-a","name":"Regie"},
            "peers":[{"id":"mac-b","name":"Studio B","connected":false,"versleuteld":false}],
            "hosts":[{"id":"mac-b","name":"Studio B","addr":")" + m.addr.toUtf8() + R"(","versleuteld":false}]})"));
        const auto verloren = [&] { return m.s->lan().verlorenMacs.ongevolgd(); };
        // klok is what the screen state reads as the time, the planner is what lets planned work
        // run. klok goes first, so work that comes due already sees the new time.
        klok = klok.addMSecs(999);
        planner.verstrijk(std::chrono::milliseconds(999));
        QVERIFY(verloren().isEmpty());
        klok = klok.addMSecs(1);
        planner.verstrijk(std::chrono::milliseconds(1));
        QCOMPARE(verloren(), (QMap<QString, QString>{{"mac-b", "Studio B"}}));
        const AndereMac mac = AndereMacs::lijst(m.s->lan()).value(0);
        QCOMPARE(mac.stand, AndereMac::Stand::weg);
        // Since the loss klok moved 999 + 1 = 1000 ms, which is shown as 1s.
        QCOMPARE(wegDuurTekst(mac.wegSinds, klok), QStringLiteral("1s"));

        if (wegklikken) {
            m.s->lan().verlorenMacsWegklikken();
            QVERIFY(verloren().isEmpty());
        }
        StandIn b;
        b.zetPoort(poort);
        QVERIFY(b.start());
        QCOMPARE(b.post("/_sim/peer", QJsonObject{{"stream_token", "tkB"}}).status, 200);
        // The back-off and the stream's pauses run on the hand clock: move it until the host is back.
        QVERIFY(QTest::qWaitFor([&] {
            klok = klok.addMSecs(500);
            planner.verstrijk(std::chrono::milliseconds(500));
            return m.status() == QLatin1String("connected");
        }, ruimeWacht));
        QVERIFY(verloren().isEmpty());
        // Holds for both rows: after the return the dismissal is forgotten as well, not just the
        // notice.
        QVERIFY(!m.s->lan().boek().verlorenWeggeklikt.contains("mac-b"));
    }

    // The operator picks on the other computer's card which of its channels this computer
    // takes: the clicks reach this computer's engine, its LAN state comes back with the
    // choice, and the other computer's lines on a channel switched off stop showing
    // while those on the others keep showing, until the channel is on again.
    void kanalenKiezen()
    {
        TweeMacs m;
        QVERIFY(m.start(true));
        m.s->start();
        const auto stop = qScopeGuard([&m] { m.s->stop(); });
        // A's own stream must be running before the LAN state is posted to A below, since this
        // test wants that state to arrive by that route and not through lanStaat().
        QTRY_VERIFY_WITH_TIMEOUT(m.s->motor().configOntvangen.ongevolgd(), ruimeWacht);
        // This computer's engine reports the other computer, through its own event stream.
        const QJsonObject lan{
            {"me", QJsonObject{{"id", "mac-a"}, {"name", "Regie"}, {"share", true}}},
            {"peers", QJsonArray{QJsonObject{{"id", "mac-b"}, {"name", "Studio B"}, {"connected", true},
                                             {"send", QJsonValue::Null}, {"versleuteld", false}}}},
            {"hosts", QJsonArray{QJsonObject{{"id", "mac-b"}, {"name", "Studio B"}, {"addr", m.addr},
                                             {"recv", QJsonValue::Null}, {"versleuteld", false}}}}};
        QCOMPARE(m.a.post("/_sim/lan", lan).status, 200);
        QVERIFY(m.verbonden());
        QTRY_COMPARE_WITH_TIMEOUT(m.s->lan().peerGroepen().value(0).kanalen.size(), 2, ruimeWacht);
        // The engine's receive list and B's /_sim/say both use ids without the host prefix, so it
        // is cut off here once.
        const QString gekozen = m.s->lan().peerGroepen().value(0).kanalen.value(0).id.mid(6);
        const QString uit = m.s->lan().peerGroepen().value(0).kanalen.value(1).id.mid(6);

        NetwerkPagina pagina({m.s->lan(), m.s->zijbalk(), m.s->panelen(), m.s->nu});
        pagina.resize(Standplaats::smalsteLadePagina(), 900);
        pagina.show();
        QTRY_VERIFY_WITH_TIMEOUT(!pagina.macKaarten().isEmpty(), ruimeWacht);
        auto* kaart = dynamic_cast<MacKaart*>(pagina.macKaarten().first());
        QVERIFY(kaart);
        RouteGroep* ontvang = kaart->ontvangGroep();
        // Looked up again at each use, so a chip that is replaced after a new LAN state is not
        // read through an old pointer. The group itself is held for the whole test.
        const auto chip = [ontvang](const QString& id) { return ontvang->chip(id); };
        QTRY_VERIFY_WITH_TIMEOUT(chip(uit) && chip(uit)->isVisible() && chip(uit)->inhoud().aan, ruimeWacht);

        // Looks at the lines that came in, whereas getoond looks at those the feed shows. A line
        // that was received but not shown is one held back by the receive list.
        const auto ontvangen = [&m](const QString& tekst) {
            for (const TxRegel& r : m.s->lan().peerRegels.ongevolgd())
                if (r.text == tekst && !r.interim)
                    return true;
            return false;
        };
        const auto getoond = [&m](const QString& tekst) {
            for (const TxRegel& r : m.s->feed().regelLijst())
                if (r.text == tekst && !r.interim)
                    return true;
            return false;
        };
        const auto zeg = [&m](const QString& kanaal, const QString& tekst) {
            return m.b.post("/_sim/say", QJsonObject{{"ch", kanaal}, {"text", tekst}}).status;
        };
        const auto routing = [&m] { return m.a.get("/_sim/lan/routing").json().value("requests").toArray(); };
        const auto recvNu = [&m] { return m.s->lan().lanHosts.ongevolgd().value(0).value("recv"); };

        QCOMPARE(zeg(gekozen, "Doek op"), 200);
        QCOMPARE(zeg(uit, "Licht uit"), 200);
        QTRY_VERIFY_WITH_TIMEOUT(getoond("Doek op") && getoond("Licht uit"), ruimeWacht);

        QTest::mouseClick(chip(uit), Qt::LeftButton, {}, chip(uit)->rect().center());
        QTRY_COMPARE_WITH_TIMEOUT(routing().size(), 1, ruimeWacht);
        const QJsonObject body = routing().first().toObject();
        QCOMPARE(body.value("id"), QJsonValue("mac-b"));
        // Switching one channel off turns "everything" (null) into an explicit list of what is
        // still wanted: the other channel and the chat.
        QStringList ids;
        for (const QJsonValue& v : body.value("recv").toArray())
            ids << v.toString();
        // The order of the list is not part of the check. The expected value relies on a channel
        // id that sorts before "_", as digits do.
        ids.sort();
        QCOMPARE(ids, (QStringList{gekozen, "__chat__"}));
        // The engine's own report carries the choice back.
        QTRY_VERIFY_WITH_TIMEOUT(recvNu().isArray(), ruimeWacht);

        QCOMPARE(zeg(uit, "Spot twee"), 200);
        QCOMPARE(zeg(gekozen, "Doek dicht"), 200);
        // Waiting until "Spot twee" has been received gives the next check its meaning: the line
        // is here and hidden, not merely late.
        QTRY_VERIFY_WITH_TIMEOUT(ontvangen("Spot twee") && getoond("Doek dicht"), ruimeWacht);
        QVERIFY(!getoond("Spot twee"));
        // This line was on screen before the click, so the choice also acts on lines already
        // shown.
        QVERIFY(!getoond("Licht uit"));
        QVERIFY(getoond("Doek op"));
        QVERIFY(!chip(uit)->inhoud().aan);

        // On again: everything, so the line held back shows as well.
        QTest::mouseClick(chip(uit), Qt::LeftButton, {}, chip(uit)->rect().center());
        QTRY_COMPARE_WITH_TIMEOUT(routing().size(), 2, ruimeWacht);
        // With all channels on again the request carries null and not a full list, the same state
        // as at the start.
        QVERIFY(routing().at(1).toObject().value("recv").isNull());
        QTRY_VERIFY_WITH_TIMEOUT(recvNu().isNull(), ruimeWacht);
        QVERIFY(getoond("Spot twee") && getoond("Licht uit"));
    }

    // An invitation through this computer's engine: accepting joins the other computer and its
    // stream starts; a failed answer leaves the invitation pending.
    void uitnodiging_data()
    {
        QTest::addColumn<int>("foutStatus"); // 0: the engine answers as it should
        QTest::addColumn<int>("uitkomst");
        QTest::newRow("accepted") << 0 << int(UitnodigingUitkomst::gelukt);
        QTest::newRow("500 is not paired") << 500 << int(UitnodigingUitkomst::algemeen);
    }

    void uitnodiging()
    {
        QFETCH(int, foutStatus);
        QFETCH(int, uitkomst);
        // Not moved in this test, so work planned on it does not come due while the answer is
        // awaited.
        HandPlanner planner;
        TweeMacs m;
        QVERIFY(m.start(true));
        m.s->start();
        const auto stop = qScopeGuard([&m] { m.s->stop(); });
        QTRY_VERIFY_WITH_TIMEOUT(m.s->motor().configOntvangen.ongevolgd(), ruimeWacht);
        // Starts without peers or hosts, so the connection at the end can only result from
        // accepting.
        m.s->lan().verwerkLanStaat(alsObject(R"({"me":{"id":"mac-a","name":"Regie"},"peers":[],"hosts":[]})"));
        QCOMPARE(m.a.post("/_sim/invite", QJsonObject{{"from_id", "mac-b"}, {"from_name", "Studio B"},
                                                      {"code", "482 913"}, {"addr", m.addr}})
                     .status,
                 200);
        QTRY_VERIFY_WITH_TIMEOUT(m.s->lan().lanUitnodiging.ongevolgd().has_value(), ruimeWacht);
        QCOMPARE(m.s->lan().lanUitnodiging.ongevolgd()->value("code"), QStringLiteral("482 913"));
        // The fault is set only once the invitation has arrived, so it touches the answer and not
        // the delivery.
        if (foutStatus)
            QCOMPARE(m.a.post("/_sim/invite/fault",
                              QJsonObject{{"respond_status", foutStatus}, {"body", QJsonObject{{"error", "boom"}}}})
                         .status,
                     200);
        // Stays empty until the callback has run, which keeps "no outcome yet" apart from every
        // real outcome.
        std::optional<UitnodigingUitkomst> kwam;
        QObject ontvanger;
        m.s->lan().beantwoordUitnodiging(true, &ontvanger, [&kwam](UitnodigingUitkomst u) { kwam = u; });
        QTRY_VERIFY_WITH_TIMEOUT(kwam.has_value(), ruimeWacht);
        QCOMPARE(int(*kwam), uitkomst);
        QJsonObject body;
        for (const QJsonValue& v : m.a.verzoeken())
            if (v.toObject().value("path") == QLatin1String("/lan/respond"))
                body = alsObject(v.toObject().value("body").toString().toUtf8());
        QCOMPARE(body.value("from_id"), QJsonValue("mac-b"));
        QCOMPARE(body.value("accept"), QJsonValue(true));
        // Only its presence is checked, as the value is not known to the test.
        QVERIFY(!body.value("nonce").toString().isEmpty());
        if (foutStatus) {
            // After the failure the invitation is still there to be answered again, and no host
            // has been taken on.
            QVERIFY(m.s->lan().lanUitnodiging.ongevolgd().has_value());
            QVERIFY(m.s->lan().boek().peerHosts.isEmpty());
            return;
        }
        // The test posts no LAN state with mac-b itself: the host has to come in through
        // accepting, and its stream has to start from that.
        QVERIFY(m.verbonden());
        QVERIFY(!m.s->lan().lanUitnodiging.ongevolgd().has_value());
    }
};

QN_TEST_MAIN(TstPeerMotoren)

} // namespace tst_peer_motoren

#include "tst_peer_motoren.moc"
