#include "core/JS.h"
#include "core/MotorKlant.h"
#include "core/SchermOpslag.h"
#include "kit/StandIn.h"
#include "kit/TijdelijkThuis.h"
#include "kit/Wacht.h"
#include "state/SchermStaat.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

#include <mutex>

namespace tst_peer_motoren {

namespace {

// Everything the program logs while a test runs.
std::mutex logSlot;
QStringList logRegels;
QtMessageHandler vorigeHandler = nullptr;

void bewaarLog(QtMsgType type, const QMessageLogContext& context, const QString& tekst)
{
    {
        std::lock_guard lock(logSlot);
        logRegels << tekst;
    }
    if (vorigeHandler)
        vorigeHandler(type, context, tekst);
}

QJsonObject alsObject(const QByteArray& tekst)
{
    return QJsonDocument::fromJson(tekst).object();
}

} // namespace

// This Mac's stand-in on its port, the other Mac's on a second loopback port;
// the screen state reads the other Mac's stream as the app does.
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
        zetMotorBasisURL(QUrl());
    }

    void andereMacVerbindt_data()
    {
        QTest::addColumn<bool>("relay");
        QTest::addColumn<QString>("token");
        QTest::addColumn<QString>("status");
        QTest::newRow("through the relay") << true << "tkB" << "connected";
        QTest::newRow("direct when the engine does not relay") << false << "tkB" << "connected";
        QTest::newRow("direct with a token the other Mac refuses") << false << "fout" << "lost";
    }

    void andereMacVerbindt()
    {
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
        // The other Mac's own channels, as its stream starts.
        RuweStroom eigen(b.poort(), "/events?tk=tkB");
        QVERIFY(eigen.open());
        const std::optional<QJsonObject> config = eigen.wachtOpType("config");
        QVERIFY(config);
        QStringList verwacht;
        for (const QJsonValue& k : config->value("channels").toArray())
            verwacht << QStringLiteral("mac-b:") + JS::idTekst(k.toObject().value("id"));
        QVERIFY(!verwacht.isEmpty());
        eigen.sluit();

        zetMotorBasisURL(QUrl(QStringLiteral("http://127.0.0.1:%1").arg(a.poort())));
        {
            std::lock_guard lock(logSlot);
            logRegels.clear();
        }
        SchermStaat::Opties opties{false, QMap<QString, QString>{}};
        opties.peerStromen = true;
        SchermStaat s(std::move(opties));
        s.lan().verwerkLanStaat(alsObject(R"({"me":{"id":"mac-a","name":"Regie"},
            "peers":[{"id":"mac-b","name":"Studio B","connected":true,"send":null,"versleuteld":false}],
            "hosts":[{"id":"mac-b","name":"Studio B","addr":")" + addr.toUtf8() + R"(","recv":null,"versleuteld":false}]})"));

        const auto groep = [&s]() -> std::optional<SchermStaat::PeerGroep> {
            for (const SchermStaat::PeerGroep& g : s.peerGroepen())
                if (g.hostId == QLatin1String("mac-b"))
                    return g;
            return std::nullopt;
        };
        if (status == QLatin1String("connected")) {
            QTRY_VERIFY_WITH_TIMEOUT(groep() && groep()->kanalen.size() == verwacht.size(), ruimeWacht);
            QCOMPARE(groep()->status, status);
            QCOMPARE(groep()->naam, QStringLiteral("Studio B"));
            // Held here: a range over a member of the returned temporary would outlive it.
            const std::optional<SchermStaat::PeerGroep> g = groep();
            QStringList ids;
            for (const ZijbalkStaat::Kanaal& k : g->kanalen)
                ids << k.id;
            QCOMPARE(ids, verwacht);
        } else {
            QTRY_VERIFY_WITH_TIMEOUT(groep() && groep()->status == status, ruimeWacht);
            QVERIFY(groep()->kanalen.isEmpty());
        }

        // The stream went where it should: through this Mac's engine, or to the other Mac with the token.
        QStringList paden;
        for (const QJsonValue& v : a.verzoeken())
            paden << v.toObject().value("path").toString();
        QVERIFY2(paden.contains("/lan/host_token"), qPrintable(paden.join(' ')));
        QVERIFY(paden.contains("/lan/peer_events"));

        std::lock_guard lock(logSlot);
        for (const QString& regel : std::as_const(logRegels)) {
            QVERIFY2(!regel.contains("tk="), qPrintable(regel));
            QVERIFY2(!regel.contains(token), qPrintable(regel));
        }
    }
};

QN_TEST_MAIN(TstPeerMotoren)

} // namespace tst_peer_motoren

#include "tst_peer_motoren.moc"
