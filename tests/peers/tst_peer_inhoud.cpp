/*
 * Feeds JSON events of another computer into the peer model and checks what they leave behind:
 * transcript lines, channels, chat, typing marks, speaking marks and connection state. Opstelling
 * builds the model with one host and a clock that stands still until a test moves it; its zend
 * functions pass an event to verwerkPeerGebeurtenis, after which a test reads the host itself, the
 * merged list in lan, or both. Most tests are tables: a function ending in _data gives the rows,
 * and its namesake fetches the columns by name and builds a fresh model for each row. The chat
 * test also runs a local server, to count the requests that reading aloud sends.
 */
#include "core/InstelSchrijver.h"
#include "core/MotorKlant.h"
#include "kit/LanInvoer.h"
#include "kit/HandPlanner.h"
#include "kit/StilleBewaarder.h"
#include "kit/StroomServer.h"
#include "kit/Wacht.h"
#include "peers/model/PeerHost.h"
#include "peers/model/PeerVerbindingen.h"
#include "transcript/model/Feed.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QScopeGuard>
#include <QTest>

namespace tst_peer_inhoud {

using namespace std::chrono_literals;

namespace {

// Text that does not parse, or is not an object, comes back as an empty object. A typing error in
// a script row therefore shows up as an event without a type, not as a parse failure.
QJsonObject object(const QByteArray& tekst)
{
    return QJsonDocument::fromJson(tekst).object();
}

// Token requests that are never answered: an attempt stays in flight.
struct OpenTokens : LanOmgeving {
    // With an empty body no outcome ever comes back, so the attempt that waakhond starts through
    // verbindMetHost is still pending when the sweep runs.
    void verbindHost(const QString&, const QString&, const QString&) override {}
    void verbreekHost(const QString&) override {}
    void bewaakPeerHosts() override {}
};

// Stands in for the application around the model: it keeps each chat with the host id it came
// under, and answers the read-aloud question from a field that a test can switch.
struct NepOmgeving : PeerOmgeving {
    QList<std::pair<QJsonObject, QString>> berichten;
    bool voorlezen = true;
    void peerChat(const QJsonObject& b, const QString& hostId) override { berichten.append({b, hostId}); }
    bool leesChatVoor() const override { return voorlezen; }
};

// The peer model with one registered host, mac-b; time runs by hand.
struct Opstelling {
    // Members are built in the order they are declared. lan is constructed from bewaarder, tijden
    // and nu, and peers from lan, so those have to stay above the member that uses them.
    HandPlanner planner;
    StilleBewaarder bewaarder;
    SchermTijden tijden;
    // A fixed start, so that no age or limit in these tests depends on the real time.
    QDateTime klok = QDateTime::fromMSecsSinceEpoch(1700000000000);
    // Reads klok at the moment of each call, so a test that assigns klok moves the model's time at
    // once. The lambda holds this, so the fixture has to stay where it was built.
    SchermNu nu = [this] { return klok; };
    InstelSchrijver schrijver;
    LanStaat lan{bewaarder, nullptr, tijden, nu};
    PeerVerbindingen peers{lan};
    NepOmgeving omgeving;
    // Shared ownership keeps the host readable after the model has removed it; nieuwNaVerwijderen
    // and vervangenHost look at such a host.
    std::shared_ptr<PeerHost> host;

    Opstelling()
    {
        lan.zetSchrijver(schrijver);
        // A constant instead of a random draw, so that whatever the model derives from it is the
        // same in every run.
        peers.toeval = [] { return 1.0; };
        peers.inhoud().zetOmgeving(&omgeving);
        // This has to be the first host added: regels() subtracts peerIdBegin(0), the start of the
        // first host's range, to get small line numbers.
        host = voegToe(QStringLiteral("mac-b"));
        // Gives this computer the id mac-a. The chat and typing rows that send from_id mac-a rely
        // on it to pose as this computer.
        lan.verwerkLanStaat(object(R"({"me":{"id":"mac-a"}})"));
    }

    // The host as the engine's token answer records it: each one the next line range.
    std::shared_ptr<PeerHost> voegToe(const QString& id) { return lan.neemPeerHostOp(id, "127.0.0.1:9", "t", id); }
    // Passes on the held pointer and not an id, so an event goes to this very host object even if
    // the model has registered another one under the same id.
    void zend(const QByteArray& e) { peers.verwerkPeerGebeurtenis(host, object(e)); }
    void zend(const QJsonObject& e) { peers.verwerkPeerGebeurtenis(host, e); }
    void verstrijk(std::chrono::milliseconds d)
    {
        // The clock moves before the planner, so a delayed step that comes due within d already
        // reads the later time. A test that changes only klok makes time pass without running such
        // steps.
        klok = klok.addMSecs(d.count());
        planner.verstrijk(d);
    }

    // The host's lines as "n ch text" with n the id within the host's range, I for an
    // open line and Fm for a final one with its message id m.
    QString regels() const
    {
        // mid(6) cuts off "mac-b:", so this works for that host only; a line without a channel
        // shows an empty place, as in "0  a I". The last three values go into one arg call, which
        // fills them in a single pass, so a percent sign with a digit in a line's text is not
        // taken for a placeholder.
        QStringList uit;
        for (const TxRegel& r : host->regels)
            uit << QStringLiteral("%1 %2 %3 %4")
                           .arg(r.id - peerIdBegin(0))
                           .arg(r.ch.mid(6), r.text,
                                r.interim ? QStringLiteral("I")
                                          : QStringLiteral("F") + (r.mid ? QString::number(*r.mid) : QString()));
        return uit.join(QStringLiteral("; "));
    }
    QString open() const
    {
        // The rows of regels_data leave at most one open line each, so the order of these keys
        // does not matter there.
        QStringList uit;
        for (auto it = host->liveRegel.cbegin(); it != host->liveRegel.cend(); ++it)
            uit << it.key().mid(6);
        return uit.join(u',');
    }
};

// ch is a JSON value and not a string, so a caller can send a channel as a number or as a text.
QJsonObject regel(const char* type, const QJsonValue& ch, const QString& tekst)
{
    return QJsonObject{{"type", type}, {"ch", ch}, {"text", tekst}};
}

} // namespace

// Qt Test runs each private slot as a test, except that a slot ending in _data only supplies rows
// to its namesake. Tests that need the model build their own Opstelling, so no row sees what an
// earlier one left.
class TstPeerInhoud : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The transcript events of another computer, each row a short script with the lines it leaves.
    void regels_data()
    {
        // The script's events are sent in order. The next two columns use the formats of
        // Opstelling::regels() and open(); the last one is the host's single latest interim as
        // "channel=text", empty when there is none.
        QTest::addColumn<QList<QByteArray>>("script");
        QTest::addColumn<QString>("regels");
        QTest::addColumn<QString>("open");
        QTest::addColumn<QString>("interim");
        QTest::newRow("a first interim opens a line")
            << QList<QByteArray>{R"({"type":"interim","ch":1,"text":"a"})"} << "0 1 a I" << "1" << "mac-b:1=a";
        // The line number stays 0: the second event changes the text of the existing line and adds
        // none.
        QTest::newRow("a later interim replaces it in place")
            << QList<QByteArray>{R"({"type":"interim","ch":1,"text":"a"})", R"({"type":"interim","ch":1,"text":"ab"})"}
            << "0 1 ab I" << "1" << "mac-b:1=ab";
        QTest::newRow("ch as a number and as a text is one channel")
            << QList<QByteArray>{R"({"type":"interim","ch":3,"text":"a"})", R"({"type":"interim","ch":"3","text":"b"})"}
            << "0 3 b I" << "3" << "mac-b:3=b";
        QTest::newRow("no ch: the host id and a colon")
            << QList<QByteArray>{R"({"type":"interim","text":"a"})"} << "0  a I" << "" << "mac-b:=a";
        // The number stays 0 from interim to result, so whoever follows the line by its id sees it
        // become final instead of seeing one line vanish and another appear.
        QTest::newRow("the result closes the open line under its id")
            << QList<QByteArray>{R"({"type":"interim","ch":1,"text":"a"})",
                                 R"({"type":"result","ch":1,"text":"a b","mid":7})"}
            << "0 1 a b F7" << "" << "";
        QTest::newRow("a result with no open line takes a new id")
            << QList<QByteArray>{R"({"type":"result","ch":1,"text":"x"})", R"({"type":"interim","ch":1,"text":"y"})"}
            << "0 1 x F; 1 1 y I" << "1" << "mac-b:1=y";
        QTest::newRow("a fractional mid drops its fraction")
            << QList<QByteArray>{R"({"type":"result","ch":1,"text":"x","mid":7.9})"} << "0 1 x F" << "" << "";
        // 1e300 fits no integer type, and in C++ converting such a double is undefined, so the
        // range has to be checked before the conversion. The line is still added, as a bare F.
        QTest::newRow("a mid out of range is absent")
            << QList<QByteArray>{R"({"type":"result","ch":1,"text":"x","mid":1e300})"} << "0 1 x F" << "" << "";
        QTest::newRow("an upgrade by its mid in the current epoch")
            << QList<QByteArray>{R"({"type":"result","ch":1,"text":"x","mid":7})",
                                 R"({"type":"upgrade","mid":7,"text":"y"})"}
            << "0 1 y F7" << "" << "";
        QTest::newRow("an upgrade without mid changes nothing")
            << QList<QByteArray>{R"({"type":"interim","ch":1,"text":"a"})", R"({"type":"upgrade","text":"z"})"}
            << "0 1 a I" << "1" << "mac-b:1=a";
        // Were 7.5 cut down to 7, this upgrade would overwrite the line that has mid 7.
        QTest::newRow("an upgrade with a fractional mid changes nothing")
            << QList<QByteArray>{R"({"type":"result","ch":1,"text":"x","mid":7})",
                                 R"({"type":"upgrade","mid":7.5,"text":"y"})"}
            << "0 1 x F7" << "" << "";
        // A config without epoch_reset counts as a reset. A mid belongs to the epoch it was given
        // in, so mid 7 sent after the config no longer means the line stored before it.
        QTest::newRow("an upgrade after the epoch moved changes nothing")
            << QList<QByteArray>{R"({"type":"result","ch":1,"text":"x","mid":7})", R"({"type":"config"})",
                                 R"({"type":"upgrade","mid":7,"text":"y"})"}
            << "0 1 x F7" << "" << "";
        QTest::newRow("a config that keeps the epoch keeps the upgrade")
            << QList<QByteArray>{R"({"type":"result","ch":1,"text":"x","mid":7})",
                                 R"({"type":"config","epoch_reset":false})", R"({"type":"upgrade","mid":7,"text":"y"})"}
            << "0 1 y F7" << "" << "";
        // Channel 2 keeps its line and its number 1, yet the last column is empty: the host has
        // one latest interim, not one per channel, and clearing channel 1 empties it although
        // channel 2 wrote it last.
        QTest::newRow("clear_interim of one channel")
            << QList<QByteArray>{R"({"type":"interim","ch":1,"text":"a"})", R"({"type":"interim","ch":2,"text":"b"})",
                                 R"({"type":"clear_interim","ch":1})"}
            << "1 2 b I" << "2" << "";
        QTest::newRow("clear_interim with ch null clears every open line, finals stay")
            << QList<QByteArray>{R"({"type":"result","ch":1,"text":"x"})", R"({"type":"interim","ch":2,"text":"b"})",
                                 R"({"type":"interim","ch":3,"text":"c"})", R"({"type":"clear_interim","ch":null})"}
            << "0 1 x F" << "" << "";
        // Two different things are checked: the shared latest interim goes, while channel 1's open
        // line stays, because the event names channel 2.
        QTest::newRow("speaking off clears the interim of another channel")
            << QList<QByteArray>{R"({"type":"interim","ch":1,"text":"a"})",
                                 R"({"type":"speaking","ch":2,"active":false})"}
            << "0 1 a I" << "1" << "";
        // The number 5 is not converted to "5"; the line is added with an empty text, which leaves
        // two spaces in the expected value.
        QTest::newRow("a text of another kind is empty")
            << QList<QByteArray>{R"({"type":"result","ch":1,"text":5})"} << "0 1  F" << "" << "";
    }

    void regels()
    {
        QFETCH(QList<QByteArray>, script);
        QFETCH(QString, regels);
        QFETCH(QString, open);
        QFETCH(QString, interim);
        Opstelling o;
        for (const QByteArray& e : script)
            o.zend(e);
        QCOMPARE(o.regels(), regels);
        QCOMPARE(o.open(), open);
        // An absent interim is compared as an empty string, which differs from an interim with
        // empty text: that one would still give its channel and the equals sign.
        const auto& i = o.host->interim;
        QCOMPARE(i ? i->first + u'=' + i->second : QString(), interim);
        // The merged list is what the feed reads.
        QCOMPARE(o.lan.peerRegels.ongevolgd(), o.host->regels);
    }

    // A result's line stays new for a while that grows with its words.
    void nieuwDuur_data()
    {
        // The rows fix three points: 200 ms for no words, 600 ms for ten and 1800 ms for fifty. A
        // change in the time per word has to keep all three or change them here.
        QTest::addColumn<int>("woorden");
        QTest::addColumn<int>("ms");
        QTest::newRow("empty: the floor") << 0 << 200;
        QTest::newRow("ten words") << 10 << 600;
        QTest::newRow("fifty words: the ceiling") << 50 << 1800;
    }

    void nieuwDuur()
    {
        QFETCH(int, woorden);
        QFETCH(int, ms);
        Opstelling o;
        QStringList w;
        for (int i = 0; i < woorden; ++i)
            w << QStringLiteral("w");
        // With zero words the join gives an empty text, which is the row for the floor.
        o.zend(regel("result", 1, w.join(u' ')));
        QVERIFY(o.host->regels.first().isNew);
        // Checks both sides of the limit: for ten words the line is still new after 599 ms and no
        // longer after 600. These checks read the merged list, so the change has to get there as
        // well as into the host.
        o.verstrijk(std::chrono::milliseconds(ms - 1));
        QVERIFY(o.lan.peerRegels.ongevolgd().first().isNew);
        o.verstrijk(1ms);
        QVERIFY(!o.lan.peerRegels.ongevolgd().first().isNew);
    }

    // A delayed step finds its host by id: a host removed meanwhile is left alone.
    void nieuwNaVerwijderen()
    {
        Opstelling o;
        o.zend(regel("result", 1, "x"));
        o.peers.verwijderPeerHost("mac-b");
        // Two seconds is beyond the 1800 ms ceiling, so the step has come due by now. The removed
        // host still says isNew afterwards, which shows that the step did not touch it.
        o.verstrijk(2s);
        QVERIFY(o.lan.peerRegels.ongevolgd().isEmpty());
        QVERIFY(o.host->regels.first().isNew);
    }

    // What a flood from another computer can grow to.
    void kappen_data()
    {
        // The last two columns count all lines and the open lines. Speaking events make no lines,
        // so that row has zeros here and kappen checks its marks separately.
        QTest::addColumn<QString>("soort");
        QTest::addColumn<int>("n");
        QTest::addColumn<int>("regels");
        QTest::addColumn<int>("open");
        QTest::newRow("65 open channels: the 65th is dropped") << "interim" << 65 << 64 << 64;
        QTest::newRow("2002 results keep the newest 2001") << "result" << 2002 << 2001 << 0;
        QTest::newRow("65 speaking channels: 64 marks") << "speaking" << 65 << 0 << 0;
    }

    void kappen()
    {
        QFETCH(QString, soort);
        QFETCH(int, n);
        QFETCH(int, regels);
        QFETCH(int, open);
        Opstelling o;
        for (int i = 1; i <= n; ++i) {
            // Results all go to channel 1, so that the cap on lines is what they meet; the other
            // kinds use a new channel each time to meet the cap on channels. The text is the
            // sequence number, which shows later which lines were kept.
            QJsonObject e = regel(soort.toLatin1().constData(), soort == QLatin1String("result") ? 1 : i,
                                  QString::number(i));
            // The speaking row sets its marks with active; one loop serves all three kinds, so the
            // other events carry the field too.
            e.insert("active", true);
            o.zend(e);
        }
        QCOMPARE(o.host->regels.size(), regels);
        QCOMPARE(o.host->liveRegel.size(), open);
        QCOMPARE(o.lan.peerRegels.ongevolgd(), o.host->regels);
        if (soort == QLatin1String("speaking"))
            QCOMPARE(o.host->spreekt.size(), 64);
        if (soort == QLatin1String("result")) {
            // Of the texts "1" to "2002" only "1" is gone: a full list drops its oldest line and
            // still takes the newest.
            QCOMPARE(o.host->regels.first().text, QStringLiteral("2"));
            QCOMPARE(o.host->regels.last().text, QStringLiteral("2002"));
        }
        if (soort == QLatin1String("interim")) {
            // An open channel still takes its text.
            o.zend(regel("interim", 1, "nog"));
            // Channel 1 was opened first and is still open, so its text changes in the first line.
            // The cap refuses new channels, not updates to those already open.
            QCOMPARE(o.host->regels.first().text, QStringLiteral("nog"));
        }
    }

    // Lines of two hosts taking turns, with one host full: the merged list, kept step
    // by step, is the list a walk over every host gives.
    void samenvoegen()
    {
        // Every third event pair goes to mac-c: of 4200 that is 1400, and 2800 go to mac-b, which
        // passes its cap of 2001. Old lines therefore drop out of the merged list while the other
        // host's lines are still coming in.
        Opstelling o;
        const std::shared_ptr<PeerHost> c = o.voegToe("mac-c");
        for (int i = 0; i < 4200; ++i) {
            const auto h = i % 3 == 2 ? c : o.host;
            o.peers.verwerkPeerGebeurtenis(h, regel("interim", i % 5, QString::number(i)));
            o.peers.verwerkPeerGebeurtenis(h, regel("result", i % 5, QString::number(i)));
        }
        // Each interim above was followed by its result on the same channel, so no line is open
        // any more and the counts below stay as they are.
        o.zend(R"({"type":"clear_interim"})");
        QCOMPARE(o.host->regels.size(), 2001);
        const QList<TxRegel> stap = o.lan.peerRegels.ongevolgd();
        // The version is taken before the full rebuild and compared after it. If it has not moved,
        // the rebuild found nothing to change in the list that was kept step by step.
        const qint64 versie = o.lan.peerRegels.versie();
        o.lan.werkPeerRegelsBij();
        QCOMPARE(o.lan.peerRegels.versie(), versie);
        QCOMPARE(stap.size(), 2001 + 1400);
    }

    // A config's channels and epoch.
    void config_data()
    {
        // tweede is the second config. The first one leaves epoch 1 and two channels, so an
        // expected epoch of 2 means the second moved it and 2 channels means it left them alone.
        QTest::addColumn<QByteArray>("tweede");
        QTest::addColumn<int>("kanalen");
        QTest::addColumn<int>("epoch");
        // An empty list is still a list and replaces the two channels with none, unlike a config
        // that has no channels field.
        QTest::newRow("epoch_reset false keeps the epoch") << QByteArray(R"({"type":"config","epoch_reset":false,"channels":[]})") << 0 << 1;
        QTest::newRow("epoch_reset true moves it") << QByteArray(R"({"type":"config","epoch_reset":true,"channels":[]})") << 0 << 2;
        // Only the JSON value false keeps the epoch; the text "false" does not count as that.
        QTest::newRow("epoch_reset as a text moves it") << QByteArray(R"({"type":"config","epoch_reset":"false"})") << 2 << 2;
        QTest::newRow("no channels keeps the channels") << QByteArray(R"({"type":"config","epoch_reset":false})") << 2 << 1;
        QTest::newRow("channels of another kind keep them") << QByteArray(R"({"type":"config","epoch_reset":false,"channels":{}})") << 2 << 1;
    }

    void config()
    {
        QFETCH(QByteArray, tweede);
        QFETCH(int, kanalen);
        QFETCH(int, epoch);
        Opstelling o;
        // One id is a number and the other a text; both give a channel, which the expected count
        // of 2 in later rows depends on.
        o.zend(R"({"type":"config","channels":[{"id":1},{"id":"2"}]})");
        QCOMPARE(o.host->epoch, 1);
        o.zend(tweede);
        QCOMPARE(o.host->kanalen.size(), kanalen);
        QCOMPARE(o.host->epoch, epoch);
    }

    void zeventigKanalen()
    {
        Opstelling o;
        QJsonArray lijst;
        for (int i = 1; i <= 70; ++i)
            lijst.append(QJsonObject{{"id", i}});
        o.zend(QJsonObject{{"type", "config"}, {"channels", lijst}});
        QCOMPARE(o.host->kanalen.size(), 64);
        // The cap keeps the front of the list: channels 65 to 70 are dropped. The stored id
        // carries the host id in front, so equal channel numbers on two computers stay apart.
        QCOMPARE(o.host->kanalen.last().id, QStringLiteral("mac-b:64"));
    }

    // Events of a host that is no longer the registered one change nothing.
    void vervangenHost()
    {
        Opstelling o;
        const std::shared_ptr<PeerHost> oud = o.host;
        // Dropped and added again: the id is a new host's now.
        o.peers.verwijderPeerHost("mac-b");
        o.lan.neemPeerHostOp("mac-b", "a:1", "t", "B");
        // The event comes in through the old pointer while its id is registered again, so
        // comparing ids would let it through; only comparing the host objects tells the two apart.
        o.peers.verwerkPeerGebeurtenis(oud, regel("interim", 1, "a"));
        QVERIFY(oud->regels.isEmpty());
        // Not even the sign of life is recorded, so the check on the host comes before anything in
        // the event is handled.
        QVERIFY(!oud->laatsteRx);
        QVERIFY(o.lan.peerRegels.ongevolgd().isEmpty());
    }

    // Chat from another computer: what is added, what is read aloud, and the typing marks.
    void chat_data()
    {
        QTest::addColumn<QByteArray>("recv"); // a hosts entry's recv; empty: no entry
        QTest::addColumn<bool>("voorlezen");
        QTest::addColumn<QByteArray>("event");
        // The number of chats handed to NepOmgeving::peerChat; the next column counts the requests
        // to /tts/chat that the server received.
        QTest::addColumn<int>("berichten");
        QTest::addColumn<int>("voorgelezen");
        const QByteArray chat = R"({"type":"chat","text":"hoi","from":"B","from_id":"mac-b","ts":5})";
        QTest::newRow("a host with no entry: accepted") << QByteArray() << true << chat << 1 << 1;
        // null is put into the state as the JSON value null, so the entry exists but has no list.
        // That counts as accepting everything, just like having no entry.
        QTest::newRow("an entry without recv: accepted") << QByteArray("null") << true << chat << 1 << 1;
        QTest::newRow("routed with chat") << QByteArray(R"(["1","__chat__"])") << true << chat << 1 << 1;
        // A list that does exist is strict: chat needs its own "__chat__" in it, and having
        // channel 1 does not bring chat along.
        QTest::newRow("routed without chat: dropped") << QByteArray(R"(["1"])") << true << chat << 0 << 0;
        QTest::newRow("read-aloud off: shown only") << QByteArray() << false << chat << 1 << 0;
        QTest::newRow("sent as this Mac: shown, never read as it")
            << QByteArray() << true << QByteArray(R"({"type":"chat","text":"hoi","from_id":"mac-a"})") << 1 << 0;
        QTest::newRow("sent as the engine's own reader: not read")
            << QByteArray() << true << QByteArray(R"({"type":"chat","text":"hoi","from_id":"__self__"})") << 1 << 0;
    }

    void chat()
    {
        QFETCH(QByteArray, recv);
        QFETCH(bool, voorlezen);
        QFETCH(QByteArray, event);
        QFETCH(int, berichten);
        QFETCH(int, voorgelezen);
        StroomServer motor;
        QVERIFY(motor.luister());
        zetMotorBasisURL(motor.basis());
        // The base address outlives this test, and a failing check returns from the function at
        // once. The guard puts the address back on either path, and does so before motor is
        // destroyed, since motor was declared earlier.
        const auto terug = qScopeGuard([] { zetMotorBasisURL(QUrl()); });
        Opstelling o;
        o.omgeving.voorlezen = voorlezen;
        // recv is pasted in as raw JSON, so a row can give any kind of value. An empty column
        // skips this step, which leaves mac-b without an entry.
        if (!recv.isEmpty())
            o.lan.verwerkLanStaat(object(R"({"me":{"id":"mac-a"},"hosts":[{"id":"mac-b","recv":)" + recv + "}]}"));
        o.zend(event);
        // A ping after it: when that is through, a request would have been sent.
        QCOMPARE(o.omgeving.berichten.size(), berichten);
        QTRY_COMPARE_WITH_TIMEOUT(motor.paden().count("/tts/chat"), voorgelezen, ruimeWacht);
        // When 0 is expected, the wait above succeeds at its first look and proves nothing about a
        // request still on its way. Waiting for /na first gives such a request the time to arrive
        // before the count is taken again.
        if (voorgelezen == 0) {
            motorPost(QStringLiteral("na"), {});
            QTRY_VERIFY_WITH_TIMEOUT(motor.paden().contains("/na"), ruimeWacht);
            QCOMPARE(motor.paden().count("/tts/chat"), 0);
        }
        // The id comes from the host that sent the event, not from the event's from_id, so it is
        // mac-b even in the rows where from_id says mac-a.
        if (berichten)
            QCOMPARE(o.omgeving.berichten.first().second, QStringLiteral("mac-b"));
    }

    void chatVelden()
    {
        Opstelling o;
        // No server runs in this test, so reading aloud is turned off to keep a request from being
        // made.
        o.omgeving.voorlezen = false;
        o.zend(QJsonObject{{"type", "chat"}, {"text", QString(5000, u'x')}, {"from", 3}, {"ts", "12:00"}});
        const QJsonObject b = o.omgeving.berichten.first().first;
        // 5000 characters are cut to 4000 and the chat is still delivered. A from that is a number
        // becomes an empty text, not "3".
        QCOMPARE(b.value("text").toString().size(), 4000);
        QCOMPARE(b.value("from").toString(), QString());
        // A ts sent as text counts as absent: the chat takes the time of arrival.
        QVERIFY(!b.contains("ts"));
    }

    void typen_data()
    {
        QTest::addColumn<QByteArray>("recv");
        QTest::addColumn<QList<QByteArray>>("script");
        QTest::addColumn<QStringList>("typers");
        QTest::newRow("active sets the mark")
            << QByteArray() << QList<QByteArray>{R"({"type":"chat_typing","from_id":"mac-b","active":true})"}
            << QStringList{"mac-b"};
        // An empty from_id still needs a key, or the mark could not be cleared later; the sending
        // host's own id serves as one.
        QTest::newRow("no from_id: keyed by the host")
            << QByteArray() << QList<QByteArray>{R"({"type":"chat_typing","from_id":"","active":true})"}
            << QStringList{"mac-b"};
        // Without active the event counts as active false, so the mark set for x by the first
        // event goes away.
        QTest::newRow("active absent clears it")
            << QByteArray()
            << QList<QByteArray>{R"({"type":"chat_typing","from_id":"x","active":true})",
                                 R"({"type":"chat_typing","from_id":"x"})"}
            << QStringList{};
        QTest::newRow("this Mac's id is not another Mac's to set")
            << QByteArray() << QList<QByteArray>{R"({"type":"chat_typing","from_id":"mac-a","active":true})"}
            << QStringList{};
        QTest::newRow("nor the engine's reader")
            << QByteArray() << QList<QByteArray>{R"({"type":"chat_typing","from_id":"__self__","active":true})"}
            << QStringList{};
        // Typing marks follow the same receive list as chat: without "__chat__" in it no mark is
        // set.
        QTest::newRow("routed without chat: dropped")
            << QByteArray(R"(["1"])") << QList<QByteArray>{R"({"type":"chat_typing","from_id":"x","active":true})"}
            << QStringList{};
    }

    void typen()
    {
        QFETCH(QByteArray, recv);
        QFETCH(QList<QByteArray>, script);
        QFETCH(QStringList, typers);
        Opstelling o;
        if (!recv.isEmpty())
            o.lan.verwerkLanStaat(object(R"({"me":{"id":"mac-a"},"hosts":[{"id":"mac-b","recv":)" + recv + "}]}"));
        for (const QByteArray& e : script)
            o.zend(e);
        QCOMPARE(o.lan.chatTypers.ongevolgd().keys(), typers);
    }

    // Every event that reaches the registered host is a sign of life, known or not.
    void levensteken_data()
    {
        QTest::addColumn<QByteArray>("event");
        QTest::newRow("ping") << QByteArray(R"({"type":"ping"})");
        QTest::newRow("no type") << QByteArray("{}");
        QTest::newRow("a type of another kind") << QByteArray(R"({"type":5})");
        QTest::newRow("an unknown type") << QByteArray(R"({"type":"later"})");
    }

    void levensteken()
    {
        QFETCH(QByteArray, event);
        Opstelling o;
        // Taken after the fixture is built, because building it may already have moved the
        // counter.
        const qint64 teller = o.lan.peerSnapshotTeller.ongevolgd();
        // The clock moves three seconds so that laatsteRx has to come from this event. Only klok
        // changes; no planned steps run.
        o.klok = o.klok.addSecs(3);
        o.zend(event);
        QCOMPARE(o.host->laatsteRx, std::optional<QDateTime>(o.klok));
        // An event that brings nothing to show must not count as a new snapshot, or every ping
        // would make readers of the counter work for nothing.
        QCOMPARE(o.lan.peerSnapshotTeller.ongevolgd(), teller);
    }

    // The sweep: a silent connected host is lost, an idle unconnected one retried.
    void waakhond_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<int>("stilMs");   // since the last sign of life; -1: none
        QTest::addColumn<int>("pogingMs"); // since the last attempt
        QTest::addColumn<bool>("bezig");
        QTest::addColumn<bool>("gepauzeerd");
        QTest::addColumn<QString>("wordt");
        QTest::addColumn<int>("mislukt");
        QTest::newRow("connected, silent 15.0 s: stays") << "connected" << 15000 << 0 << false << false << "connected" << 0;
        // The limit itself is still allowed: at 15000 ms the host stays, at 15001 it is lost.
        // mislukt stays 0, because a connection that fell silent is not counted as a failed
        // attempt.
        QTest::newRow("connected, silent just over 15 s: lost") << "connected" << 15001 << 0 << false << false << "lost" << 0;
        QTest::newRow("connected, never heard: left alone") << "connected" << -1 << 60000 << false << false << "connected" << 0;
        QTest::newRow("connecting, idle 2.0 s: waits") << "connecting" << -1 << 2000 << false << false << "connecting" << 0;
        // The same kind of limit at 2000 ms, but here mislukt becomes 1: the attempt that led
        // nowhere counts as a failure.
        QTest::newRow("connecting, idle just over 2 s: retried") << "connecting" << -1 << 2001 << false << false << "lost" << 1;
        // 60000 ms is far beyond the two seconds, so in this row only the pending attempt can hold
        // the retry back; in the next row only the pause can.
        QTest::newRow("an attempt in flight is not retried") << "connecting" << -1 << 60000 << true << false << "connecting" << 0;
        QTest::newRow("a paused host is not retried") << "connecting" << -1 << 60000 << false << true << "connecting" << 0;
    }

    void waakhond()
    {
        QFETCH(QString, status);
        QFETCH(int, stilMs);
        QFETCH(int, pogingMs);
        QFETCH(bool, bezig);
        QFETCH(bool, gepauzeerd);
        QFETCH(QString, wordt);
        QFETCH(int, mislukt);
        // Declared before the fixture and so destroyed after it, because lan is given a pointer to
        // it.
        OpenTokens tokens;
        Opstelling o;
        o.zend(regel("result", 1, "blijft"));
        o.zend(regel("interim", 2, "open"));
        // The two events above have already set laatsteRx, so the row's state has to be written
        // after them or they would overwrite it.
        o.host->status = status;
        o.host->laatsteRx.reset();
        if (stilMs >= 0)
            o.host->laatsteRx = o.klok.addMSecs(-stilMs);
        o.host->laatstePoging = o.klok.addMSecs(-pogingMs);
        if (bezig) {
            // The environment has to be in place before verbindMetHost, since that call makes the
            // request that must stay unanswered.
            o.lan.zetOmgeving(&tokens);
            o.lan.verbindMetHost("mac-b", "127.0.0.1:9", "mac-b");
        }
        if (gepauzeerd)
            LanInvoer::pauzeer(o.lan, {"mac-b"});
        // Read after all preparation, so that the comparison at the end sees only what the sweep
        // did.
        const qint64 teller = o.lan.peerSnapshotTeller.ongevolgd();
        o.peers.bewaakPeerHosts();
        QCOMPARE(o.host->status, wordt);
        QCOMPARE(o.host->mislukt, mislukt);
        const bool verloren = wordt == QLatin1String("lost");
        // A host that was lost, or whose attempt was given up, has a reconnect planned and a time
        // since when it is gone; a host left alone has neither.
        QCOMPARE(bool(o.host->herverbind), verloren);
        QCOMPARE(o.host->wegSinds.has_value(), verloren);
        // Open lines of a lost host have no end coming: they go, the final ones stay.
        QCOMPARE(o.regels(), verloren ? QStringLiteral("0 1 blijft F") : QStringLiteral("0 1 blijft F; 1 2 open I"));
        QCOMPARE(o.lan.peerRegels.ongevolgd().size(), o.host->regels.size());
        // A sweep that changes nothing leaves the snapshot alone (the open line's mark is fresh).
        QCOMPARE(o.lan.peerSnapshotTeller.ongevolgd() > teller, verloren);
    }

    void spreekVerval()
    {
        Opstelling o;
        o.zend(R"({"type":"speaking","ch":1,"active":true})");
        o.klok = o.klok.addMSecs(100);
        o.zend(R"({"type":"speaking","ch":2,"active":true})");
        o.klok = o.klok.addMSecs(1400);
        // Puts the last sign of life at this moment, so that silence plays no part in the sweep.
        o.host->laatsteRx = o.klok;
        o.peers.bewaakPeerHosts();
        // At the sweep channel 1's mark is 1500 ms old and channel 2's 1400 ms. The first is gone
        // and the second stays, so the time a mark lasts lies between those two.
        QCOMPARE(o.host->spreekt.keys(), QStringList{"mac-b:2"});
    }

    // Which of another computer's lines the feed shows under this computer's receive lists.
    void ontvangen_data()
    {
        QTest::addColumn<QString>("ch");
        QTest::addColumn<bool>("past");
        QTest::newRow("a received channel") << "mac-b:2" << true;
        QTest::newRow("a channel not received") << "mac-b:1" << false;
        // A list with only "__chat__" is still a list, so it holds back every channel. Compare the
        // host with no list below, whose lines all pass.
        QTest::newRow("a host with only the chat received") << "mac-c:1" << false;
        QTest::newRow("a host with no list") << "mac-d:1" << true;
        // The first colon gives host mac-b and channel "2:x", which is not in its list. Splitting
        // at the last one would give host "mac-b:2", which has no list, and the line would be
        // shown.
        QTest::newRow("split at the first colon") << "mac-b:2:x" << false;
    }

    void ontvangen()
    {
        QFETCH(QString, ch);
        QFETCH(bool, past);
        Feed::Keuze k;
        k.ontvang = {{"mac-b", {"2", "__chat__"}}, {"mac-c", {"__chat__"}}};
        TxRegel r;
        r.ch = ch;
        // The second argument says whether the line comes from another computer; only then does
        // the receive list count.
        QCOMPARE(Feed::regelPast(r, true, k), past);
        // This computer's own lines are never held back by another computer's list.
        QVERIFY(Feed::regelPast(r, false, k));
    }

    // What the screen reads of the hosts.
    void opzoeken()
    {
        Opstelling o;
        const std::shared_ptr<PeerHost> c = o.voegToe("mac-c");
        o.zend(R"({"type":"speaking","ch":1,"active":true})");
        o.klok = o.klok.addMSecs(100);
        o.zend(R"({"type":"speaking","ch":2,"active":true})");
        o.peers.verwerkPeerGebeurtenis(c, object(R"({"type":"interim","ch":9,"text":"c"})"));
        // One channel per host, the one marked last: for mac-b channel 2, marked 100 ms after
        // channel 1. mac-c got no speaking event, so its interim alone made the mark.
        QCOMPARE(o.lan.sprekendePeerKanalen(), (QSet<QString>{"mac-b:2", "mac-c:9"}));
        // This call gives all marks, not one per host: two of mac-b and one of mac-c.
        QCOMPARE(o.lan.peerSpreekMarkeringen().size(), 3);
        QCOMPARE(o.lan.peerInterim()->first, QStringLiteral("mac-c:9"));
        o.zend(R"({"type":"interim","ch":1,"text":"b"})");
        // The first host in display order wins.
        QCOMPARE(o.lan.peerInterim()->second, QStringLiteral("b"));
        // Ids never meet across hosts.
        QVERIFY(c->regels.first().id > o.host->regels.first().id + 1'000'000);
    }

    // The first hosts entry decides; a later one with the same id is not read.
    void ontvangLijst()
    {
        Opstelling o;
        o.lan.verwerkLanStaat(object(R"({"hosts":[{"id":"mac-b","recv":["1"]},{"id":"mac-b","recv":["2"]},
            {"id":"mac-c","recv":["1",2]}]})"));
        // The result is exactly the first list: the second entry neither replaces it nor adds its
        // "2".
        QCOMPARE(o.lan.ontvangLijst("mac-b"), std::optional<QSet<QString>>(QSet<QString>{"1"}));
        // The number 2 in this list is not a text, which makes the whole list count as absent
        // instead of leaving only "1".
        QVERIFY(!o.lan.ontvangLijst("mac-c"));
        QVERIFY(!o.lan.ontvangLijst("mac-d"));
    }

    // The groups the sidebar and the feed show: the hosts in the order they were added,
    // each keeping only the channels this computer receives of it. A row's hosts come
    // from their token answers (mac-b again, under its new name), their streams' configs
    // and their states; %1, %2, %3 are the palette's colours in that order.
    void peerGroepen_data()
    {
        // verwacht gives each group as id, name, colour and status, then its channels as
        // id/name/short name/colour, with + or - for the device. Groups are separated by a bar.
        QTest::addColumn<QByteArray>("hosts"); // [{"id", "name", "stand", "channels"}]
        QTest::addColumn<QByteArray>("lan");
        QTest::addColumn<QString>("verwacht");
        // mac-0 would come first if the hosts were sorted by id; it is last because it was added
        // last. mac-c has no stand and is therefore shown as connecting.
        QTest::newRow("volgorde") << QByteArray(R"([{"id":"mac-b","name":"B","stand":"connected"},
            {"id":"mac-c","name":"C"},{"id":"mac-0","name":"Nul","stand":"lost"}])") << QByteArray("{}")
                                  << "mac-b B %1 connected: | mac-c C %2 connecting: | mac-0 Nul %3 lost:";
        // Channel 1 is not in the receive list and disappears. A channel without a name shows its
        // bare id, which gives "mac-b:2/2", and a missing device_ok counts as fine.
        QTest::newRow("ontvangen") << QByteArray(R"([{"id":"mac-b","name":"B","stand":"connected",
            "channels":[{"id":1},{"id":2},{"id":"__chat__"}]}])")
                                   << QByteArray(R"({"hosts":[{"id":"mac-b","recv":["2","__chat__"]}]})")
                                   << "mac-b B %1 connected: mac-b:2/2///+ mac-b:__chat__/__chat__///+";
        // The channel without an id is left out. A name that is a number falls back to the id, and
        // only the JSON value false turns the device mark to a minus, so "nee" still gives a plus.
        QTest::newRow("velden") << QByteArray(R"([{"id":"mac-b","name":"Koor","stand":"connected",
            "channels":[{"name":"zonder id"},{"id":1,"name":"Zang","short":"Z","color":"sage","device_ok":false},
            {"id":"2","name":1,"device_ok":"nee"}]}])")
                                << QByteArray("{}") << "mac-b Koor %1 connected: mac-b:1/Zang/Z/sage/- mac-b:2/2///+";
    }

    void peerGroepen()
    {
        QFETCH(QByteArray, hosts);
        QFETCH(QByteArray, lan);
        QFETCH(QString, verwacht);
        using Stand = LanInvoer::Peers::Stand;
        Opstelling o;
        LanInvoer::Peers peers(o.lan, &o.peers);
        for (const QJsonValue& v : QJsonDocument::fromJson(hosts).array()) {
            const QJsonObject h = v.toObject();
            QList<QJsonObject> kanalen;
            for (const QJsonValue& k : h.value("channels").toArray())
                kanalen << k.toObject();
            // A missing stand gives an empty text, which matches neither comparison below and ends
            // up as connecting.
            const QString stand = h.value("stand").toString();
            peers.host(h.value("id").toString(), h.value("name").toString(), kanalen,
                       stand == QLatin1String("connected") ? Stand::verbonden
                       : stand == QLatin1String("lost")    ? Stand::weg
                                                           : Stand::verbindt);
        }
        // The receive lists arrive after the channels are stored, so the groups must also filter
        // channels that were already known.
        o.lan.verwerkLanStaat(object(lan));
        QStringList groepen;
        for (const LanStaat::PeerGroep& g : o.lan.peerGroepen()) {
            QStringList kanalen;
            for (const ZijbalkStaat::Kanaal& k : g.kanalen)
                kanalen << QStringList{k.id, k.naam, k.kort, k.kleur, k.apparaatOK ? "+" : "-"}.join('/');
            groepen << QStringList{g.hostId, g.naam, g.kleur, g.status + ":", kanalen.join(' ')}.join(' ').trimmed();
        }
        const QStringList& kleuren = LanStaat::peerKleuren();
        // at() may not be called beyond the end of a list, so a palette with fewer than three
        // colours has to fail here first.
        QVERIFY(kleuren.size() >= 3);
        for (int i = 0; i < 3; ++i)
            verwacht.replace(u'%' + QString::number(i + 1), kleuren.at(i));
        QCOMPARE(groepen.join(" | "), verwacht);
    }
};

// The class has Q_OBJECT inside a .cpp file, so the generated .moc file is included below, after
// the full class definition that it needs.
QN_TEST_MAIN(TstPeerInhoud)

} // namespace tst_peer_inhoud

#include "tst_peer_inhoud.moc"
