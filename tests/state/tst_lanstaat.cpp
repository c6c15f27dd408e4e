/*
 * Feeds peer reports as JSON into the peer model, either inside a whole SchermStaat or on a bare
 * LanStaat, and checks the lists, identity, dialled hosts, connected names, paused set and
 * drop-out times that come out. Fakes take the place of the subsystem that opens connections and,
 * for the bare model, of the store, and write down what they are asked to do as plain text. A
 * report replaces what the one before it said, so many tests send several in a row and the order
 * matters. The store's mode is set once, before the first test runs. Table tests take their rows
 * from the function of the same name ending in _data.
 */
#include "core/SchermOpslag.h"
#include "kit/LanInvoer.h"
#include "kit/TijdelijkThuis.h"
#include "peers/model/AndereMacs.h"
#include "state/SchermStaat.h"

#include <QTest>

namespace tst_lanstaat {

namespace {

QJsonObject json(const char* tekst)
{
    // Text that does not parse, or whose top level is not an object, gives an empty object and no
    // error, so a typo in a test's JSON acts like the report {}.
    return QJsonDocument::fromJson(tekst).object();
}

// Records the peer-host connections the state opens, as "id|addr|name".
struct NepDiensten : SchermDiensten {
    // In order of the calls and with repeats kept, so a host dialled twice shows up as two
    // entries.
    QStringList verbonden;
    void verbindHost(const QString& id, const QString& addr, const QString& naam) override
    {
        // Empty parts keep their separators: three empty texts are recorded as "||".
        verbonden << id + "|" + addr + "|" + naam;
    }
};

// The peer subsystem and the store as the peer model alone sees them.
struct NepOmgeving : LanOmgeving, Bewaarder {
    QStringList verbonden;
    // The last write for each key. A key is present once it has been written, even with nullopt,
    // which keeps "cleared" apart from "not written".
    QMap<QString, std::optional<QString>> bewaard;
    void verbindHost(const QString& id, const QString& addr, const QString&) override { verbonden << id + "|" + addr; }
    // Leaves verbonden as it is, so that list holds the connections asked for, not those still
    // open.
    void verbreekHost(const QString&) override {}
    void bewaakPeerHosts() override {}
    void bewaar(const QString& k, const std::optional<QString>& w) override { bewaard.insert(k, w); }
};

} // namespace

class TstLanStaat : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // No bundle here: the store would be the web screen's and keep nothing.
    void initTestCase() { SchermOpslag::zetModusVoorTest(true); }

    void lanStaat()
    {
        SchermStaat s;
        // A report without any keys still counts as received, with empty lists.
        s.lan().verwerkLanStaat(json(R"({})"));
        QVERIFY(s.lan().lanOntvangen.ongevolgd());
        QVERIFY(s.lan().lanPeers.ongevolgd().isEmpty());
        QVERIFY(s.lan().lanHosts.ongevolgd().isEmpty());

        s.lan().verwerkLanStaat(json(R"({"me":{"id":"m1","name":"Regie"},"peers":[{"id":"p1"}],
                                   "hosts":[{"id":"h1"}],"discovered":[{"id":"d1"},{"id":"d2"}]})"));
        QCOMPARE(s.lan().eigenMacId(), QStringLiteral("m1"));
        QCOMPARE(s.lan().lanPeers.ongevolgd().size(), 1);
        QCOMPARE(s.lan().lanGevonden.ongevolgd().size(), 2);

        // Without "me", or with "me" of another kind, the identity stays; a list with a text in it empties.
        int meldingen = 0;
        // The callback reads lanIk, which is what makes the follower depend on it. It is declared
        // after s and meldingen, so it is destroyed before the two objects its callback refers to.
        Waarneming::Volger v(this, [&] { s.lan().lanIk(); ++meldingen; }, Waarneming::Volger::Moment::direct);
        s.lan().verwerkLanStaat(json(R"({"me":5,"peers":[{"id":"p1"},"p2"],"hosts":[{"id":"h1"}]})"));
        QCOMPARE(s.lan().eigenMacId(), QStringLiteral("m1"));
        // Counts the runs from the follower's creation up to here, not only those caused by the
        // report.
        QCOMPARE(meldingen, 2);
        QVERIFY(s.lan().lanPeers.ongevolgd().isEmpty());
        QCOMPARE(s.lan().lanHosts.ongevolgd().size(), 1);
        // The second report has no "discovered" at all, and that clears d1 and d2 from the first:
        // a list left out is an empty list, unlike "me", which stays.
        QVERIFY(s.lan().lanGevonden.ongevolgd().isEmpty());
    }

    void toestemmingEnAansluiten()
    {
        // Declared before s, which is given its address, so it outlives s.
        NepDiensten diensten;
        const QStringList& verbonden = diensten.verbonden;
        SchermStaat s(SchermStaat::Opties{false, std::nullopt, &diensten});
        s.lan().verwerkLanPerm(json(R"({"denied":false})"));
        QVERIFY(!s.lan().lanPermHint.ongevolgd());
        s.lan().verwerkLanPerm(json(R"({"denied":true})"));
        QVERIFY(s.lan().lanPermHint.ongevolgd());
        s.lan().verwerkLanPerm(json(R"({"denied":false})"));
        // The hint latches: "denied": false leaves it unset at first, but does not take it down
        // once a denial has been seen.
        QVERIFY(s.lan().lanPermHint.ongevolgd());

        LanInvoer::nodigUit(s.lan(), {{"from_id", "x"}});
        s.lan().verwerkLanJoined(json(R"({"host_id":"h1","addr":"10.0.0.2:8765","host_name":""})"));
        // The host name came in empty, so the id serves as the name: "h1" is in the entry twice.
        QCOMPARE(verbonden, QStringList{"h1|10.0.0.2:8765|h1"});
        // Joining a host also takes down the invitation that was open.
        QCOMPARE(s.lan().lanUitnodiging.ongevolgd(), std::nullopt);
        // A connection already being made is not started twice.
        s.lan().verwerkLanJoined(json(R"({"host_id":"h1","addr":"10.0.0.2:8765","host_name":"FOH"})"));
        QCOMPARE(verbonden.size(), 1);
        s.lan().verwerkLanJoined(json(R"({})"));
        // Missing fields are read as empty texts and the connection is still asked for, whereas a
        // listed host without an address is not dialled.
        QCOMPARE(verbonden.last(), QStringLiteral("||"));
    }

    // The peer model alone: which listed hosts it opens, and what it stores of the paused ones.
    void volgtDeHostlijst_data()
    {
        QTest::addColumn<QByteArray>("lanStaat");
        QTest::addColumn<QStringList>("gepauzeerd");
        QTest::addColumn<bool>("subsysteem");
        QTest::addColumn<QStringList>("verbonden");
        QTest::addColumn<QString>("bewaard"); // qn_paused_peers; "-" when not stored
        const QByteArray twee = R"({"hosts":[{"id":"h1","addr":"10.0.0.2:8765"},{"id":"h2","addr":"10.0.0.3:8765"}]})";
        QTest::newRow("each listed host once, also when listed again")
            << twee << QStringList{} << true << QStringList{"h1|10.0.0.2:8765", "h2|10.0.0.3:8765"} << "-";
        // h1 is still listed, so the paused set does not change and nothing is written.
        QTest::newRow("a paused host stays closed and stays paused")
            << twee << QStringList{"h1"} << true << QStringList{"h2|10.0.0.3:8765"} << "-";
        // "weg" is in no list of the report, so the set shrinks from h1 and weg to h1 alone, and
        // that change is what triggers the write.
        QTest::newRow("a paused Mac listed nowhere is forgotten, and stored so")
            << twee << QStringList{"h1", "weg"} << true << QStringList{"h2|10.0.0.3:8765"} << R"(["h1"])";
        QTest::newRow("a host without an address is not dialled")
            << QByteArray(R"({"hosts":[{"id":"h1"}]})") << QStringList{} << true << QStringList{} << "-";
        // h1 matches "me" and __self__ is refused by its key, although each has an address; only
        // h2 is left to dial.
        QTest::newRow("a host with this Mac's id, or the engine's own key, is not dialled")
            << QByteArray(R"({"me":{"id":"h1"},"hosts":[{"id":"h1","addr":"10.0.0.2:8765"},
                 {"id":"__self__","addr":"10.0.0.4:8765"},{"id":"h2","addr":"10.0.0.3:8765"}]})")
            << QStringList{} << true << QStringList{"h2|10.0.0.3:8765"} << "-";
        QTest::newRow("without the peer subsystem nothing is opened")
            << twee << QStringList{} << false << QStringList{} << "-";
    }

    void volgtDeHostlijst()
    {
        QFETCH(QByteArray, lanStaat);
        QFETCH(QStringList, gepauzeerd);
        QFETCH(bool, subsysteem);
        QFETCH(QStringList, verbonden);
        QFETCH(QString, bewaard);
        // One object plays both roles, the store and the peer subsystem; it must outlive lan,
        // which is built on it.
        NepOmgeving o;
        SchermTijden tijden;
        const SchermNu nu = [] { return QDateTime::fromMSecsSinceEpoch(1700000000000); };
        // A null second argument means there is no peer subsystem; the store is still there.
        LanStaat lan(o, subsysteem ? &o : nullptr, tijden, nu);
        // Has to come before the first report, or h1 would be dialled before it was paused. The
        // rows that pause h1 and expect "-" also rely on this call writing nothing to the store
        // itself.
        LanInvoer::pauzeer(lan, QSet<QString>(gepauzeerd.begin(), gepauzeerd.end()));
        lan.verwerkLanStaat(json(lanStaat.constData()));
        // The same report again: hosts already dialled must not be dialled a second time.
        lan.verwerkLanStaat(json(lanStaat.constData()));
        QCOMPARE(o.verbonden, verbonden);
        // "-" stands for no write at all; a write of nullopt would read as an empty text and so
        // fail a row that expects "-".
        QCOMPARE(o.bewaard.contains("qn_paused_peers") ? o.bewaard.value("qn_paused_peers").value_or("") : "-", bewaard);
    }

    // Another computer that takes this computer's id, or the engine's key for this computer, is
    // no other computer: not listed, not counted as connected, not joined.
    void eigenIdIsGeenAndereMac()
    {
        NepDiensten diensten;
        SchermStaat s(SchermStaat::Opties{false, std::nullopt, &diensten});
        s.lan().verwerkLanStaat(json(R"({"me":{"id":"mac-a","name":"Regie"},
            "peers":[{"id":"mac-a","name":"Nep","connected":true},{"id":"__self__","name":"Nep","connected":true},
                     {"id":"mac-b","name":"Studio B","connected":true}],
            "hosts":[{"id":"mac-a","name":"Nep","addr":"10.0.0.9:8765"}],
            "discovered":[{"id":"mac-a","name":"Nep","addr":"10.0.0.9:8765"},{"id":"mac-c","name":"Zaal"}]})"));
        QStringList ids;
        for (const AndereMac& m : AndereMacs::lijst(s.lan()))
            ids << m.id;
        // Of the three peers two carry an own id and drop out. mac-c is only discovered, and that
        // does not put it in this list.
        QCOMPARE(ids, QStringList{"mac-b"});
        QCOMPARE(s.lan().verbondenMacNamen(), QStringList{"Studio B"});
        // Two were discovered; mac-a is dropped and mac-c stays.
        QCOMPARE(s.lan().lanGevonden.ongevolgd().size(), 1);
        QVERIFY(diensten.verbonden.isEmpty());
        // Joining is a separate way to a connection from the host list, so it has to refuse both
        // own ids as well.
        s.lan().verwerkLanJoined(json(R"({"host_id":"mac-a","addr":"10.0.0.9:8765","host_name":"Nep"})"));
        s.lan().verwerkLanJoined(json(R"({"host_id":"__self__","addr":"10.0.0.9:8765","host_name":"Nep"})"));
        QVERIFY(diensten.verbonden.isEmpty());
    }

    void verbondenMacs_data()
    {
        QTest::addColumn<QByteArray>("peers");
        QTest::addColumn<QByteArray>("hosts"); // {"id": {"name":…, "status": connecting|connected|lost}}
        QTest::addColumn<QStringList>("namen");
        QTest::addColumn<bool>("verbindtOfWeg");
        // "a" is connected both as a peer and as a host, and gives one name, the host's. "b" is
        // not connected and gives none.
        QTest::newRow("connected both ways named once, reception name wins")
            << QByteArray(R"([{"id":"a","name":"FOH","connected":true},{"id":"b","connected":false}])")
            << QByteArray(R"({"a":{"status":"connected","name":"Front of house"}})")
            << QStringList{"Front of house"} << false;
        // "a" has no name, so its id is shown instead.
        QTest::newRow("connected as 1 counts, as text not")
            << QByteArray(R"([{"id":"a","connected":1},{"id":"b","name":"B","connected":"yes"}])")
            << QByteArray(R"({})") << QStringList{"a"} << false;
        // Both entries have id 7, so they are one computer and the name from the last entry, Y,
        // remains.
        QTest::newRow("numeric id as text, later name overwrites")
            << QByteArray(R"([{"id":7,"name":"X","connected":true},{"id":7,"name":"Y","connected":true}])")
            << QByteArray(R"({})") << QStringList{"Y"} << false;
        // The flag is about hosts being connected or lost; one lost host raises it even though
        // another is connected.
        QTest::newRow("lost host is not named and is flagged")
            << QByteArray(R"([])")
            << QByteArray(R"({"a":{"status":"lost","name":"A"},"b":{"status":"connected","name":"B"}})")
            << QStringList{"B"} << true;
        QTest::newRow("connecting host is flagged") << QByteArray(R"([])")
                                                     << QByteArray(R"({"a":{"status":"connecting"}})")
                                                     << QStringList{} << true;
        // Computers are merged by id, not by name, so two ids sharing a name count as two.
        QTest::newRow("same name twice stays twice")
            << QByteArray(R"([{"id":"a","name":"Mac","connected":true},{"id":"b","name":"Mac","connected":true}])")
            << QByteArray(R"({})") << QStringList{"Mac", "Mac"} << false;
    }

    void verbondenMacs()
    {
        QFETCH(QByteArray, peers);
        QFETCH(QByteArray, hosts);
        QFETCH(QStringList, namen);
        QFETCH(bool, verbindtOfWeg);
        SchermStaat s;
        QList<QJsonObject> lijst;
        for (const QJsonValue& v : QJsonDocument::fromJson(peers).array())
            lijst << v.toObject();
        // The peer list goes in first and the hosts follow, so a host's name has to win over one
        // already known.
        LanInvoer::meld(s.lan(), {.peers = lijst});
        using Stand = LanInvoer::Peers::Stand;
        const QMap<QString, Stand> standen{
            {"connecting", Stand::verbindt}, {"connected", Stand::verbonden}, {"lost", Stand::weg}};
        LanInvoer::Peers stromen(s.lan());
        const QJsonObject ruw = QJsonDocument::fromJson(hosts).object();
        for (auto it = ruw.begin(); it != ruw.end(); ++it) {
            const QJsonObject h = it.value().toObject();
            // A host without a name passes its id as the name. A status missing from the map gives
            // the enum's zero value and no error, so a row must spell it exactly.
            stromen.host(it.key(), h.value("name").toString(it.key()), {}, standen.value(h.value("status").toString()));
        }
        QCOMPARE(s.lan().verbondenMacNamen(), namen);
        QCOMPARE(s.lan().aantalVerbondenMacs(), namen.size());
        QCOMPARE(s.lan().macVerbindtOfWeg(), verbindtOfWeg);
    }

    void getalAlsId_data()
    {
        QTest::addColumn<QByteArray>("id"); // as the peer list's JSON holds it
        QTest::addColumn<QString>("tekst");
        QTest::newRow("1.1") << QByteArray("1.1") << "1.1";
        QTest::newRow("42") << QByteArray("42") << "42";
        // The text is not the JSON spelling: the exponent gets a plus sign.
        QTest::newRow("1e21") << QByteArray("1e21") << "1e+21";
        QTest::newRow("-0.5") << QByteArray("-0.5") << "-0.5";
        // A double still holds this whole number exactly, and it must be written out in full
        // digits, without an exponent.
        QTest::newRow("2^53") << QByteArray("9007199254740992") << "9007199254740992";
    }

    void getalAlsId()
    {
        QFETCH(QByteArray, id);
        QFETCH(QString, tekst);
        SchermStaat s;
        // The id is pasted in without quotes, so the JSON holds a number. There is no name, so the
        // name shown is the id's text, which is how the test gets to see the conversion.
        LanInvoer::meld(s.lan(), {.peers = QList<QJsonObject>{json(QByteArray("{\"id\":" + id + ",\"connected\":true}").constData())}});
        QCOMPARE(s.lan().verbondenMacNamen(), QStringList{tekst});
        // The same computer as the host the reception knows under that text: counted once, by its name.
        LanInvoer::Peers stromen(s.lan());
        // Merges with the peer only if the peer's number was turned into exactly this text;
        // otherwise two names would come out.
        stromen.host(tekst, "FOH");
        QCOMPARE(s.lan().verbondenMacNamen(), QStringList{"FOH"});
    }

    void gepauzeerdeMacsDieNergensStaanGaanWeg()
    {
        SchermStaat s;
        LanInvoer::pauzeer(s.lan(), {"host", "peer", "weg"});
        s.lan().verwerkLanStaat(json(R"({"peers":[{"id":"peer"}],"hosts":[{"id":"host"}]})"));
        // The extra parentheses keep the comma inside the braces from splitting the macro's
        // arguments.
        QCOMPARE(s.lan().gepauzeerdeMacs.ongevolgd(), (QSet<QString>{"host", "peer"}));
        SchermOpslag::vergeetVoorTest();
        // A QSet has no fixed order, but the stored text is compared literally, so the ids have to
        // be written in a steady order, here alphabetical.
        QCOMPARE(SchermOpslag::laad().value("qn_paused_peers"), QStringLiteral(R"(["host","peer"])"));
        QVERIFY(s.opslagGewijzigd.ongevolgd());
    }

    void wegSinds()
    {
        SchermStaat s;
        s.lan().verwerkLanStaat(json(R"({"peers":[{"id":"a","connected":false}]})"));
        QVERIFY(s.lan().macWegSinds.ongevolgd().isEmpty()); // never seen connected
        s.lan().verwerkLanStaat(json(R"({"peers":[{"id":"a","connected":true}]})"));
        // Hidden while still connected; the mark must be gone after the reconnection below.
        s.lan().verbergMacWegMelding("a");
        s.lan().verwerkLanStaat(json(R"({"peers":[{"id":"a","connected":false}]})"));
        QVERIFY(s.lan().macWegSinds.ongevolgd().contains("a"));
        const QDateTime eerst = s.lan().macWegSinds.ongevolgd().value("a");
        s.lan().verwerkLanStaat(json(R"({"peers":[{"id":"a","connected":false}]})"));
        // The time belongs to the first report that found the computer gone; a repeat of that
        // report must not restart it.
        QCOMPARE(s.lan().macWegSinds.ongevolgd().value("a"), eerst);
        s.lan().verwerkLanStaat(json(R"({"peers":[{"id":"a","connected":true}]})"));
        // Connecting again clears both the time and the hidden mark, so the next drop-out starts
        // afresh.
        QVERIFY(!s.lan().macWegSinds.ongevolgd().contains("a"));
        QVERIFY(!s.lan().macMeldingWeg.ongevolgd().contains("a"));
        s.lan().verwerkLanStaat(json(R"({"peers":[{"id":"a","connected":false}]})"));
        s.lan().verwerkLanStaat(json(R"({"peers":[]})"));
        // A computer that is no longer listed loses its time too, rather than staying on as
        // dropped out.
        QVERIFY(s.lan().macWegSinds.ongevolgd().isEmpty());
    }

    // A hidden drop-out banner hides that computer alone, and only until it connects again.
    void verborgenWegMeldingTotHerverbinden()
    {
        NepOmgeving o;
        SchermTijden tijden;
        QDateTime klok = QDateTime::fromMSecsSinceEpoch(1700000000000);
        const SchermNu nu = [&klok] { return klok; };
        LanStaat lan(o, nullptr, tijden, nu);
        const auto weg = [&] {
            // Asks as if five seconds had passed since the last report, without moving the clock
            // the model reads.
            QStringList ids;
            for (const AndereMac& m : AndereMacs::weggevallen(lan, klok.addSecs(5)))
                ids << m.id;
            // Sorted, so the comparisons do not depend on the order in which the model returns
            // them.
            ids.sort();
            return ids;
        };
        // Both must be seen connected first, since a computer never seen connected does not count
        // as dropped out.
        lan.verwerkLanStaat(json(R"({"peers":[{"id":"a","connected":true},{"id":"b","connected":true}]})"));
        lan.verwerkLanStaat(json(R"({"peers":[{"id":"a","connected":false},{"id":"b","connected":false}]})"));
        QCOMPARE(weg(), (QStringList{"a", "b"}));

        lan.verbergMacWegMelding("a");
        QCOMPARE(weg(), QStringList{"b"});
        // Another report that "a" is still gone must not bring its banner back.
        lan.verwerkLanStaat(json(R"({"peers":[{"id":"a","connected":false},{"id":"b","connected":false}]})"));
        QCOMPARE(weg(), QStringList{"b"});

        // Only "a" reconnects, which ends its hiding; "b" stays gone throughout and is listed
        // before and after.
        lan.verwerkLanStaat(json(R"({"peers":[{"id":"a","connected":true},{"id":"b","connected":false}]})"));
        lan.verwerkLanStaat(json(R"({"peers":[{"id":"a","connected":false},{"id":"b","connected":false}]})"));
        QCOMPARE(weg(), (QStringList{"a", "b"}));
    }
};

QN_TEST_MAIN(TstLanStaat)
} // namespace tst_lanstaat
#include "tst_lanstaat.moc"
