/*
 * Checks which name, colour or channel the screen comes up with when chats, messages and channels
 * can belong to other hosts as well as to this one. Each run builds a fresh SchermStaat, feeds it
 * through its sidebar and its lan(), and then asks the sidebar or the feed for the answer. Most
 * cases are about the fallback: what is shown when a name is absent, a host has gone or an id is
 * unknown.
 */
#include "kit/LanInvoer.h"
#include "kit/TijdelijkThuis.h"
#include "look/ThemaStaat.h"
#include "state/SchermStaat.h"

#include <QTest>

namespace tst_peerdiensten {

namespace {

// Takes raw JSON values so that a row can also pass a null name or a connected flag of the wrong
// type.
QJsonObject peer(const QJsonValue& naam, const QJsonValue& verbonden)
{
    return {{QStringLiteral("name"), naam}, {QStringLiteral("connected"), verbonden}};
}

} // namespace

class TstPeerDiensten : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void chatTitel_data()
    {
        QTest::addColumn<QString>("chatNaam");
        QTest::addColumn<QList<QJsonObject>>("peers");
        QTest::addColumn<QStringList>("volgorde");
        QTest::addColumn<QString>("verwacht");
        const QList<QJsonObject> geen;
        QTest::newRow("eigen naam wint") << "Regie" << QList{peer("Zaal", true)} << QStringList{} << "Regie";
        // Weg comes last but is not connected, so it is passed over and Toren, the last connected
        // one, gives the title.
        QTest::newRow("laatste verbonden peer")
            << "" << QList{peer("Zaal", true), peer("Toren", true), peer("Weg", false)} << QStringList{} << "Toren";
        // The nameless peer is the last connected one. The search does not go back to Zaal, and
        // the title falls to "Chat".
        QTest::newRow("verbonden zonder naam stopt daar")
            << "" << QList{peer("Zaal", true), peer(QJsonValue(), true)} << QStringList{} << "Chat";
        QTest::newRow("verbonden als tekst telt niet") << "" << QList{peer("Zaal", "true")} << QStringList{} << "Chat";
        QTest::newRow("eerste host in volgorde") << "" << geen << QStringList{"h1", "h2"} << "Host een";
        QTest::newRow("niets") << "" << geen << QStringList{} << "Chat";
    }
    void chatTitel()
    {
        QFETCH(QString, chatNaam);
        QFETCH(QList<QJsonObject>, peers);
        QFETCH(QStringList, volgorde);
        QFETCH(QString, verwacht);
        SchermStaat s;
        s.zijbalk().herstel({{"qn_chatName", chatNaam}});
        LanInvoer::meld(s.lan(), {.peers = peers});
        const QMap<QString, QString> namen{{"h1", "Host een"}, {"h2", "Host twee"}};
        // Hosts are added in the row's order, not the map's, since the title comes from the first
        // one added.
        for (const QString& h : volgorde)
            s.lan().neemPeerHostOp(h, "127.0.0.1:9", "t", namen.value(h));
        QCOMPARE(s.zijbalk().chatTitel(), verwacht);
    }

    void hostNaamEnKleur_data()
    {
        QTest::addColumn<QString>("host");
        QTest::addColumn<QString>("van");
        QTest::addColumn<QString>("naam");
        QTest::addColumn<QString>("kleur"); // empty: the host's own, as its snapshot has it
        // For an own message the chat name is shown, not the sender "Ik".
        QTest::newRow("eigen bericht") << "" << "Ik" << "Regie" << "#AB72A6";
        QTest::newRow("host met naam en kleur") << "h1" << "Zender" << "Host een" << "";
        QTest::newRow("host die weg is: afzender") << "h2" << "Zender" << "Zender" << "#74A6E2";
        QTest::newRow("host die weg is, geen afzender") << "h2" << "" << "Regie" << "#74A6E2";
        QTest::newRow("onbekende host") << "h9" << "Zender" << "Zender" << "#74A6E2";
    }
    void hostNaamEnKleur()
    {
        QFETCH(QString, host);
        QFETCH(QString, van);
        QFETCH(QString, naam);
        QFETCH(QString, kleur);
        SchermStaat s;
        // A chat name of its own: the chat's title is then not the first host's name.
        s.zijbalk().herstel({{"qn_chatName", "Regie"}});
        LanInvoer::Peers peers(s.lan());
        peers.host("h1", "Host een");
        // Its messages stay in the chat after the host went.
        peers.host("h2", "Host twee");
        // h2 was known and then removed, while h9 never existed; the rows expect the same fallback
        // for both.
        peers.verbindingen().verwijderPeerHost("h2");
        ChatBericht b;
        b.van = van;
        // For an own message hostId stays unset instead of being set to an empty text.
        if (!host.isEmpty())
            b.hostId = host;
        const auto [n, k] = s.feed().hostNaamEnKleur(b);
        QCOMPARE(n, naam);
        const QString verwacht =
            kleur.isEmpty() ? s.lan().peerOntvangst().value(host).value("color").toString() : kleur;
        // Without this, a host lacking a colour could pass by matching one empty text with
        // another.
        QVERIFY(!verwacht.isEmpty());
        QCOMPARE(k.toUpper(), verwacht.toUpper());
    }

    void kanaalVoorId()
    {
        // The own channel and the host's channel both have id 1 on purpose: the bare id must find
        // the own one, and the host's is reached only as "h1:1".
        SchermStaat s;
        s.zijbalk().neemKanalen({{QStringLiteral("1"), QStringLiteral("Regie"), QStringLiteral("RG"),
                                QStringLiteral("#4F8EF7"), true}});
        LanInvoer::Peers peers(s.lan());
        peers.host("h1", "Host", {QJsonObject{{"id", "1"}, {"name", "Zaal"}}});
        QCOMPARE(s.feed().kanaalVoorId(QStringLiteral("1"))->naam, QStringLiteral("Regie"));
        QVERIFY(s.feed().kanaalVoorId(QStringLiteral("h1:1")));
        // The channel found carries the prefixed id, although the host sent it as plain "1".
        QCOMPARE(s.feed().kanaalVoorId(QStringLiteral("h1:1"))->id, QStringLiteral("h1:1"));
        QCOMPARE(s.feed().kanaalVoorId(QStringLiteral("h1:1"))->naam, QStringLiteral("Zaal"));
        // In turn: a known host without that channel, an unknown host, and a bare id that is not
        // among the own channels.
        QVERIFY(!s.feed().kanaalVoorId(QStringLiteral("h1:2")));
        QVERIFY(!s.feed().kanaalVoorId(QStringLiteral("h2:1")));
        QVERIFY(!s.feed().kanaalVoorId(QStringLiteral("2")));
    }
};

QN_TEST_MAIN(TstPeerDiensten)
} // namespace tst_peerdiensten
#include "tst_peerdiensten.moc"
