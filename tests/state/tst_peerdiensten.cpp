#include "kit/LanInvoer.h"
#include "kit/TijdelijkThuis.h"
#include "look/ThemaStaat.h"
#include "state/SchermStaat.h"

#include <QJsonArray>
#include <QTest>

namespace tst_peerdiensten {

namespace {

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
        QTest::newRow("laatste verbonden peer")
            << "" << QList{peer("Zaal", true), peer("Toren", true), peer("Weg", false)} << QStringList{} << "Toren";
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
        for (const QString& h : volgorde)
            s.lan().neemPeerHostOp(h, "127.0.0.1:9", "t", h);
        s.lan().peerOntvangst = QMap<QString, QJsonObject>{{QStringLiteral("h1"), {{"name", "Host een"}}}};
        QCOMPARE(s.zijbalk().chatTitel(), verwacht);
    }

    void hostNaamEnKleur_data()
    {
        QTest::addColumn<QString>("host");
        QTest::addColumn<QString>("van");
        QTest::addColumn<QString>("naam");
        QTest::addColumn<QString>("kleur");
        QTest::newRow("eigen bericht") << "" << "Ik" << "Chat" << "#AB72A6";
        QTest::newRow("host met naam en kleur") << "h1" << "Zender" << "Host een" << "#FF8800";
        QTest::newRow("host zonder naam: afzender") << "h2" << "Zender" << "Zender" << "#74A6E2";
        QTest::newRow("host zonder naam, geen afzender") << "h2" << "" << "Chat" << "#74A6E2";
        QTest::newRow("onbekende host") << "h9" << "Zender" << "Zender" << "#74A6E2";
    }
    void hostNaamEnKleur()
    {
        QFETCH(QString, host);
        QFETCH(QString, van);
        QFETCH(QString, naam);
        QFETCH(QString, kleur);
        SchermStaat s;
        s.lan().peerOntvangst = QMap<QString, QJsonObject>{
            {QStringLiteral("h1"), {{"name", "Host een"}, {"color", "#FF8800"}}},
            {QStringLiteral("h2"), {{"name", 3}, {"color", "geen kleur"}}},
        };
        ChatBericht b;
        b.van = van;
        if (!host.isEmpty())
            b.hostId = host;
        const auto [n, k] = s.feed().hostNaamEnKleur(b);
        QCOMPARE(n, naam);
        QCOMPARE(k.toUpper(), kleur);
    }

    void kanaalVoorId()
    {
        SchermStaat s;
        s.zijbalk().neemKanalen({{QStringLiteral("1"), QStringLiteral("Regie"), QStringLiteral("RG"),
                                QStringLiteral("#4F8EF7"), true}});
        QJsonArray kanalen{QJsonObject{{"id", "1"}, {"name", "Zaal"}}};
        s.lan().peerOntvangst =
            QMap<QString, QJsonObject>{{QStringLiteral("h1"), {{"name", "Host"}, {"channels", kanalen}}}};
        QCOMPARE(s.feed().kanaalVoorId(QStringLiteral("1"))->naam, QStringLiteral("Regie"));
        QVERIFY(s.feed().kanaalVoorId(QStringLiteral("h1:1")));
        QCOMPARE(s.feed().kanaalVoorId(QStringLiteral("h1:1"))->id, QStringLiteral("1"));
        QVERIFY(!s.feed().kanaalVoorId(QStringLiteral("h1:2")));
        QVERIFY(!s.feed().kanaalVoorId(QStringLiteral("h2:1")));
        QVERIFY(!s.feed().kanaalVoorId(QStringLiteral("2")));
    }
};

QN_TEST_MAIN(TstPeerDiensten)
} // namespace tst_peerdiensten
#include "tst_peerdiensten.moc"
