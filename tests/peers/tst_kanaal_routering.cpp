/*
 * Checks table by table how a set of channel ids is switched, read from JSON and written back, and
 * how peers, hosts and receive snapshots combine into one card's state. A routing set has three
 * meanings that must stay apart: null is everything, an empty list is nothing, and a filled list
 * is just those ids. Nothing here needs an engine or an event loop; each slot feeds plain values
 * to a function and compares the result. Sets are compared as sorted text, so a failure shows null
 * and [] as different words.
 */
#include "peers/model/KanaalRoutering.h"
#include "peers/model/MacKaartStand.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

namespace tst_kanaal_routering {

namespace {

// Gives a set that holds a list, even when that list is empty. lijst({}) is therefore "nothing",
// while RouteSet() is null and means "everything"; swapping them in a row reverses its meaning.
RouteSet lijst(QStringList ids)
{
    return RouteSet(std::move(ids));
}

// Sets compare without their order, which the engine does not care about.
QString alsTekst(const RouteSet& s)
{
    // Null gets its own word before the list is touched, since a set without a value has nothing
    // to dereference.
    if (!s)
        return QStringLiteral("null");
    // A copy, because sort() works in place and the caller's set is const.
    QStringList ids = *s;
    ids.sort();
    return u'[' + ids.join(u',') + u']';
}

// An entry that is no object becomes an empty object and keeps its place; text that does not parse
// as an array gives an empty list.
QList<QJsonObject> objecten(const QByteArray& json)
{
    QList<QJsonObject> uit;
    for (const QJsonValue& v : QJsonDocument::fromJson(json).array())
        uit.append(v.toObject());
    return uit;
}

} // namespace

// The pure rules of routing sets and of a card's state line.
class TstKanaalRoutering : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void wissel_data()
    {
        QTest::addColumn<RouteSet>("voor");
        QTest::addColumn<QStringList>("alleIds");
        QTest::addColumn<QString>("id");
        QTest::addColumn<bool>("inklappen");
        QTest::addColumn<QString>("na");
        const QStringList drie{"1", "2", "__chat__"};
        // Null has to be written out before one id can leave it: all of 1, 2 and __chat__, minus
        // 1, gives [2,__chat__].
        QTest::newRow("everything on: one off leaves the others") << RouteSet() << drie << "1" << true << "[2,__chat__]";
        QTest::newRow("the last one on collapses to null") << lijst({"2", "__chat__"}) << drie << "1" << true << "null";
        // Removing the only id leaves an empty list. It must not turn into null, which would
        // switch everything on.
        QTest::newRow("the only one on off is an empty list") << lijst({"2"}) << drie << "2" << true << "[]";
        // The set becomes 9 and 1. It lacks 2 and __chat__, so it does not collapse, and the
        // unknown 9 is carried along.
        QTest::newRow("an id the lists lack stays") << lijst({"9"}) << drie << "1" << true << "[1,9]";
        // Collapsing asks whether every listed id is present, not whether the sets are equal: 9,
        // 2, __chat__ plus 1 covers all three, and the extra 9 disappears into null.
        QTest::newRow("a full set with an unknown id still collapses")
            << lijst({"9", "2", "__chat__"}) << drie << "1" << true << "null";
        // With no channels listed, holding __chat__ covers the whole list, yet that says nothing
        // about channels still unknown. With inklappen false the set stays [__chat__] instead of
        // widening to everything.
        QTest::newRow("receive without channels never collapses")
            << lijst({}) << QStringList{"__chat__"} << "__chat__" << false << "[__chat__]";
        QTest::newRow("receive without channels: chat off is an empty list")
            << lijst({"__chat__"}) << QStringList{"__chat__"} << "__chat__" << false << "[]";
        // Null is written out from the ids at hand, here only __chat__, so taking that one away
        // leaves an empty list.
        QTest::newRow("receive without channels from null switches only chat off")
            << RouteSet() << QStringList{"__chat__"} << "__chat__" << false << "[]";
    }
    void wissel()
    {
        QFETCH(RouteSet, voor);
        QFETCH(QStringList, alleIds);
        QFETCH(QString, id);
        QFETCH(bool, inklappen);
        QFETCH(QString, na);
        QCOMPARE(alsTekst(Routering::wissel(voor, alleIds, id, inklappen)), na);
    }

    void alles_data()
    {
        QTest::addColumn<RouteSet>("set");
        QTest::addColumn<bool>("telLijst");
        QTest::addColumn<bool>("alles");
        QTest::addColumn<QString>("knop"); // what the all button sends
        QTest::newRow("null is all") << RouteSet() << true << true << "[]";
        QTest::newRow("a list with every id is all") << lijst({"__chat__", "2", "1"}) << true << true << "[]";
        QTest::newRow("chat missing is not all") << lijst({"1", "2"}) << true << false << "null";
        // The set covers the one id offered, but with telLijst false a list is never accepted as
        // all; only null is.
        QTest::newRow("without listed channels a full list is not all") << lijst({"__chat__"}) << false << false << "null";
        QTest::newRow("without listed channels null is all") << RouteSet() << false << true << "[]";
    }
    void alles()
    {
        QFETCH(RouteSet, set);
        QFETCH(bool, telLijst);
        QFETCH(bool, alles);
        QFETCH(QString, knop);
        // Without telLijst the chat is the only id on offer, as when a receiving side has not
        // listed its channels.
        const QStringList ids = telLijst ? QStringList{"1", "2", "__chat__"} : QStringList{"__chat__"};
        const bool is = Routering::isAlles(set, ids, telLijst);
        QCOMPARE(is, alles);
        // The button does the opposite of the present state: when all is on it sends the empty
        // list, otherwise null. The result of isAlles goes straight in, so the pair is tested as
        // it is used together.
        QCOMPARE(alsTekst(Routering::allesKeuze(is)), knop);
    }

    void sets_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("set");
        QTest::newRow("missing") << QByteArray("{}") << "null";
        QTest::newRow("null") << QByteArray(R"({"send":null})") << "null";
        QTest::newRow("a list of texts") << QByteArray(R"({"send":["1","__chat__"]})") << "[1,__chat__]";
        QTest::newRow("an empty list is nothing") << QByteArray(R"({"send":[]})") << "[]";
        // One wrong entry rejects the whole list instead of being skipped: ["1",2] does not become
        // [1] but null, which counts as everything on.
        QTest::newRow("a number in the list voids it") << QByteArray(R"({"send":["1",2]})") << "null";
        QTest::newRow("a text is no list") << QByteArray(R"({"send":"1"})") << "null";
    }
    void sets()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, set);
        // value() gives an undefined value for a missing key and a null value for an explicit
        // null; leesSet has to read both as the null set.
        QCOMPARE(alsTekst(Routering::leesSet(QJsonDocument::fromJson(json).object().value("send"))), set);
    }

    void body()
    {
        // Null is written out as a JSON null under the key and not left away, and the empty list
        // as []. The direction picks the key: send or recv.
        QCOMPARE(Routering::body(Routering::Richting::verzenden, RouteSet()),
                 QJsonObject({{"send", QJsonValue::Null}}));
        QCOMPARE(Routering::body(Routering::Richting::ontvangen, lijst({})), QJsonObject({{"recv", QJsonArray()}}));
    }

    void peerKanalen_data()
    {
        QTest::addColumn<QByteArray>("channels");
        QTest::addColumn<QStringList>("ids");
        QTest::addColumn<QStringList>("namen");
        QTest::newRow("_origId wins") << QByteArray(R"([{"id":"mac-b:1","_origId":"7","name":"Regie"}])")
                                      << QStringList{"7"} << QStringList{"Regie"};
        // With no _origId the id loses the prefix of the peer asked for, "mac-b:", leaving 3. With
        // no name either, that shortened id also serves as the name.
        QTest::newRow("the peer prefix goes") << QByteArray(R"([{"id":"mac-b:3"}])") << QStringList{"3"} << QStringList{"3"};
        // Only the prefix of the peer asked for is cut, so mac-c:3 stays whole. The name 5 is a
        // number and not a text, so the id takes its place.
        QTest::newRow("another Mac's prefix stays") << QByteArray(R"([{"id":"mac-c:3","name":5}])")
                                                    << QStringList{"mac-c:3"} << QStringList{"mac-c:3"};
        QTest::newRow("no id is an empty id") << QByteArray(R"([{"name":"X"}])") << QStringList{""} << QStringList{"X"};
    }
    void peerKanalen()
    {
        QFETCH(QByteArray, channels);
        QFETCH(QStringList, ids);
        QFETCH(QStringList, namen);
        const QJsonObject ontvangst{{"channels", QJsonDocument::fromJson(channels).array()}};
        QStringList kregenIds;
        QStringList kregenNamen;
        for (const Routering::PeerKanaal& k : Routering::peerKanalen(ontvangst, "mac-b")) {
            kregenIds << k.id;
            kregenNamen << k.naam;
        }
        QCOMPARE(kregenIds, ids);
        QCOMPARE(kregenNamen, namen);
    }

    void kaartIds()
    {
        const auto peers = objecten(R"([{"id":"b"},{"id":"a"},{"id":3},{"name":"x"}])");
        const auto hosts = objecten(R"([{"id":"c"},{"id":"a"}])");
        // Peers come first in their own order, then hosts not yet seen: a is in both and appears
        // once, at its peer position. The numeric id and the entry without an id give no card.
        QCOMPARE(Routering::kaartIds(peers, hosts), (QStringList{"b", "a", "c"}));
    }

    void stand_data()
    {
        QTest::addColumn<QByteArray>("peers");
        QTest::addColumn<QByteArray>("hosts");
        QTest::addColumn<QString>("status"); // the receive snapshot's; empty: none
        QTest::addColumn<bool>("gepauzeerd");
        // The kind travels as an int, so each row casts its enum value and the check casts the
        // result the same way.
        QTest::addColumn<int>("soort");
        QTest::addColumn<QString>("naam");
        QTest::addColumn<bool>("herverbind");
        using S = MacKaartStand::Soort;
        const QByteArray peer = R"([{"id":"m","name":"Peer","connected":true}])";
        const QByteArray peerUit = R"([{"id":"m","name":"Peer","connected":false}])";
        const QByteArray host = R"([{"id":"m","name":"Host","addr":"10.0.0.2:8765"}])";
        QTest::newRow("paused wins over sending") << peer << host << "connected" << true << int(S::gepauzeerd) << "Peer" << false;
        QTest::newRow("two-way") << peer << host << "connected" << false << int(S::tweeRichting) << "Peer" << false;
        QTest::newRow("sending while connecting is connecting") << peer << host << "connecting" << false << int(S::verbinden) << "Peer" << false;
        QTest::newRow("sending while lost is connecting") << peer << host << "lost" << false << int(S::verbinden) << "Peer" << false;
        // Reconnect is offered because a host entry exists and nothing is being received; the next
        // row drops the host and the offer goes with it.
        QTest::newRow("send only offers reconnect") << peer << host << "" << false << int(S::verzenden) << "Peer" << true;
        QTest::newRow("only a peer never offers reconnect") << peer << QByteArray("[]") << "" << false << int(S::verzenden) << "Peer" << false;
        QTest::newRow("receive only") << peerUit << host << "connected" << false << int(S::ontvangen) << "Peer" << false;
        QTest::newRow("only a host: its name, reconnect")
            << QByteArray("[]") << host << "" << false << int(S::nietVerbonden) << "Host" << true;
        // Only a JSON true counts as connected; the number 1 does not. With no name in either
        // list, the id m is shown.
        QTest::newRow("connected as a number is not sending")
            << QByteArray(R"([{"id":"m","connected":1}])") << QByteArray("[]") << "" << false << int(S::nietVerbonden) << "m" << false;
        QTest::newRow("an empty peer name takes the host's")
            << QByteArray(R"([{"id":"m","name":""}])") << host << "" << false << int(S::nietVerbonden) << "Host" << true;
        QTest::newRow("no names: the id") << QByteArray(R"([{"id":"m","name":""}])")
                                          << QByteArray(R"([{"id":"m","name":7}])") << "" << false << int(S::nietVerbonden) << "m" << true;
        // The second entry with id m is connected, but the first one decides both the name and the
        // state, so the card is not sending.
        QTest::newRow("the first entry of an id counts")
            << QByteArray(R"([{"id":"m","name":"Een","connected":false},{"id":"m","name":"Twee","connected":true}])")
            << QByteArray("[]") << "" << false << int(S::nietVerbonden) << "Een" << false;
    }
    void stand()
    {
        QFETCH(QByteArray, peers);
        QFETCH(QByteArray, hosts);
        QFETCH(QString, status);
        QFETCH(bool, gepauzeerd);
        QFETCH(int, soort);
        QFETCH(QString, naam);
        QFETCH(bool, herverbind);
        QMap<QString, QJsonObject> ontvangst;
        // An empty status leaves the map without an entry for m, which stands for no snapshot at
        // all and not for a snapshot with an empty status.
        if (!status.isEmpty())
            ontvangst.insert("m", {{"status", status}});
        const MacKaartStand s = MacKaartStand::van("m", objecten(peers), objecten(hosts), ontvangst,
                                                   gepauzeerd ? QSet<QString>{"m"} : QSet<QString>{});
        QCOMPARE(int(s.soort), soort);
        QCOMPARE(s.naam, naam);
        QCOMPARE(s.herverbindKnop(), herverbind);
    }
};

QN_TEST_MAIN(TstKanaalRoutering)

} // namespace tst_kanaal_routering

#include "tst_kanaal_routering.moc"
