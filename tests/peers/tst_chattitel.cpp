// The chat's title as the network gives it, from the model alone.
#include "kit/LanInvoer.h"
#include "kit/StilleBewaarder.h"
#include "kit/TijdelijkThuis.h"
#include "peers/model/LanStaat.h"

#include <QTest>

namespace tst_chattitel {

namespace {

// Both values come in as QJsonValue instead of QString and bool, so a row can give "connected" as
// the text "true" and show that it does not count as connected.
QJsonObject peer(const QJsonValue& naam, const QJsonValue& verbonden)
{
    return {{QStringLiteral("name"), naam}, {QStringLiteral("connected"), verbonden}};
}

} // namespace

class TstChatTitel : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void titel_data()
    {
        QTest::addColumn<QList<QJsonObject>>("peers");
        QTest::addColumn<QStringList>("volgorde"); // the peer hosts in the order they were added
        QTest::addColumn<QString>("verwacht");
        const QList<QJsonObject> geen;
        QTest::newRow("nobody") << geen << QStringList{} << "Chat";
        QTest::newRow("the last connected one")
            << QList{peer("Zaal", true), peer("Toren", true), peer("Weg", false)} << QStringList{} << "Toren";
        // The last connected peer decides even when its name is empty: the title becomes "Chat"
        // and does not go back to "Zaal".
        QTest::newRow("connected with an empty name") << QList{peer("Zaal", true), peer("", true)} << QStringList{}
                                                      << "Chat";
        QTest::newRow("connected wins over the hosts") << QList{peer("Zaal", true)} << QStringList{"h1"} << "Zaal";
        QTest::newRow("connected as text: the first host")
            << QList{peer("Zaal", "true")} << QStringList{"h1", "h2"} << "Host een";
        // The hosts go in as h2, h1, while sorted ids would put h1 first, so "Host twee" can only
        // come from the order of adding.
        QTest::newRow("the first host added, not the first by id")
            << geen << QStringList{"h2", "h1"} << "Host twee";
    }
    void titel()
    {
        QFETCH(QList<QJsonObject>, peers);
        QFETCH(QStringList, volgorde);
        QFETCH(QString, verwacht);
        StilleBewaarder bewaarder;
        SchermTijden tijden;
        // A fixed moment, so the outcome cannot depend on when the test runs.
        const SchermNu nu = [] { return QDateTime::fromMSecsSinceEpoch(1'700'000'000'000); };
        LanStaat lan(bewaarder, nullptr, tijden, nu);
        LanInvoer::meld(lan, {.peers = peers});
        const QMap<QString, QString> namen{{"h1", "Host een"}, {"h2", "Host twee"}};
        // Walks the row's list and not the map: a QMap iterates by key, which would lose the order
        // under test.
        for (const QString& h : volgorde)
            lan.neemPeerHostOp(h, "127.0.0.1:9", "t", namen.value(h));
        QCOMPARE(lan.chatTitel(), verwacht);
    }
};

QN_TEST_MAIN(TstChatTitel)

} // namespace tst_chattitel

#include "tst_chattitel.moc"
