#include "core/MotorKlant.h"
#include "core/SchermOpslag.h"
#include "kit/HandPlanner.h"
#include "kit/NepServer.h"
#include "kit/Stil.h"
#include "kit/TijdelijkThuis.h"
#include "kit/Wacht.h"
#include "peers/model/PeerHost.h"
#include "peers/model/PeerVerbindingen.h"
#include "state/SchermStaat.h"
#include "transcript/model/Piep.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QScopeGuard>
#include <QTest>

namespace tst_peer_chat {

using namespace std::chrono_literals;

namespace {

QList<QJsonObject> objecten(const QByteArray& json)
{
    QList<QJsonObject> uit;
    for (const QJsonValue& v : QJsonDocument::fromJson(json).array())
        uit << v.toObject();
    return uit;
}

// The screen state reading other computers itself, with one of them (mac-b)
// registered; this computer's engine is a canned server and time runs by hand.
struct Opstelling {
    HandPlanner planner;
    NepServer motor;
    int piepen = 0;
    std::unique_ptr<SchermStaat> s;
    std::shared_ptr<PeerHost> host;

    Opstelling()
    {
        if (!motor.luister())
            qFatal("no port for the engine");
        zetMotorBasisURL(motor.basis());
        Piep::speler() = [this](const Weergave::Waarden&, const QJsonObject&) { ++piepen; };
        SchermStaat::Opties opties{true, QMap<QString, QString>{}};
        opties.peerStromen = true;
        s = std::make_unique<SchermStaat>(std::move(opties));
        s->lan().verwerkLanStaat(QJsonObject{{"me", QJsonObject{{"id", "mac-a"}}}});
        host = s->lan().neemPeerHostOp("mac-b", "127.0.0.1:9", "t", "Studio B");
    }
    ~Opstelling()
    {
        Piep::speler() = nullptr;
        zetMotorBasisURL(QUrl());
    }
    void chat(const QString& tekst)
    {
        s->peerVerbindingen()->verwerkPeerGebeurtenis(
            host, QJsonObject{{"type", "chat"}, {"text", tekst}, {"from", "B"}, {"from_id", "mac-b"}});
    }
    QList<QJsonObject> voorgelezen() const
    {
        QList<QJsonObject> uit;
        for (const NepServer::Verzoek& v : motor.verzoeken())
            if (v.regel.startsWith("POST /tts/chat "))
                uit << QJsonDocument::fromJson(v.lichaam).object();
        return uit;
    }
};

// The rows of TstPeerChat::alarm, outside the class: moc misreads a "#" in a raw string inside one.
void rijen()
{
    const QJsonValue nietGezet = QJsonValue(QJsonValue::Undefined);
    const QByteArray aEnB = R"([{"name":"A","words":["brand"],"color":"#3288E0","flash":false},)"
                            R"({"name":"B","words":["zaal"],"color":"#E676C9","flash":true}])";
    QTest::newRow("the first group hit gives the colour, though its flash is off")
        << aEnB << nietGezet << "brand in de zaal" << "#3288E0" << 0;
    QTest::newRow("only the flashing group hit") << aEnB << nietGezet << "de zaal" << "#E676C9" << 0;
    QTest::newRow("a group without colour flashes in the default")
        << QByteArray(R"([{"name":"A","words":["brand"],"flash":true}])") << nietGezet << "brand" << "#E1A33F" << 0;
    QTest::newRow("the line mode of a group still flashes the screen")
        << QByteArray(R"([{"name":"A","words":["brand"],"color":"#3288E0","flash":true,"flashMode":"line"}])")
        << nietGezet << "brand" << "#3288E0" << 0;
    QTest::newRow("a group with sound on sounds, no flash")
        << QByteArray(R"([{"name":"A","words":["brand"],"sound":true}])") << nietGezet << "brand" << "" << 1;
    QTest::newRow("alertFlash off: no flash, the sound still plays")
        << QByteArray(R"([{"name":"A","words":["brand"],"flash":true,"sound":true}])") << QJsonValue(false)
        << "brand" << "" << 1;
    QTest::newRow("no word of any group: nothing")
        << QByteArray(R"([{"name":"A","words":["brand"],"flash":true,"sound":true}])") << nietGezet << "rustig"
        << "" << 0;
}

} // namespace

class TstPeerChat : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { SchermOpslag::zetModusVoorTest(true); }

    // Another computer's chat against the keyword groups: the screen flash and the alert sound.
    void alarm_data()
    {
        QTest::addColumn<QByteArray>("groepen");
        QTest::addColumn<QJsonValue>("alertFlash"); // undefined: not set
        QTest::addColumn<QString>("tekst");
        QTest::addColumn<QString>("flits"); // empty: none
        QTest::addColumn<int>("piepen");
        rijen();
    }

    void alarm()
    {
        QFETCH(QByteArray, groepen);
        QFETCH(QJsonValue, alertFlash);
        QFETCH(QString, tekst);
        QFETCH(QString, flits);
        QFETCH(int, piepen);
        Opstelling o;
        o.s->trefwoorden().trefwoordGroepenUitRuw(objecten(groepen));
        if (!alertFlash.isUndefined())
            o.s->lade().weergave.vervang(QJsonObject{{"alertFlash", alertFlash}});
        o.chat(tekst);
        QCOMPARE(o.s->chat().chatBerichten.ongevolgd().size(), 1);
        QCOMPARE(o.s->trefwoorden().schermFlits.ongevolgd().value_or(QString()), flits);
        QCOMPARE(o.piepen, piepen);
        // A chat records no hit for the side panel.
        QVERIFY(o.s->trefwoorden().trefwoordTreffers.ongevolgd().isEmpty());
    }

    // This computer's chat and the other computers' share one list of 500 and one id counter.
    void gedeeldePlafond()
    {
        Opstelling o;
        for (int i = 0; i < 499; ++i)
            o.s->verwerkGebeurtenis(QJsonObject{{"type", "chat"}, {"text", QString::number(i)}, {"from_id", "mac-a"}});
        o.chat("b1");
        QCOMPARE(o.s->chat().chatBerichten.ongevolgd().size(), 500);
        QCOMPARE(o.s->chat().chatBerichten.ongevolgd().first().tekst, QStringLiteral("0"));
        o.chat("b2");
        o.chat("b3");
        const QList<ChatBericht>& lijst = o.s->chat().chatBerichten.ongevolgd();
        QCOMPARE(lijst.size(), 500);
        QCOMPARE(lijst.first().tekst, QStringLiteral("2"));
        QCOMPARE(lijst.last().id, QStringLiteral("c501"));
        QCOMPARE(lijst.last().hostId, std::optional<QString>("mac-b"));
        QCOMPARE(lijst.at(496).hostId, std::nullopt);
        QCOMPARE(lijst.at(497).tekst, QStringLiteral("b1"));
    }

    // A burst of chat from another computer: one request to read aloud at a time, each
    // after the answer and a pause, at most a queue's worth waiting; the rest is
    // dropped and counted.
    void voorlezenBijEenVloed()
    {
        Opstelling o;
        Voorleesrij& rij = o.s->peerVerbindingen()->inhoud().voorlezen();
        const int n = 100;
        for (int i = 0; i < n; ++i)
            o.chat(QStringLiteral("bericht %1").arg(i));
        QCOMPARE(o.s->chat().chatBerichten.ongevolgd().size(), n);
        QVERIFY(wachtTotStil());
        QCOMPARE(o.voorgelezen().size(), 1);
        QCOMPARE(rij.overgeslagen(), n - 1 - Voorleesrij::maxWachtend);
        // The answer alone does not send the next.
        o.planner.verstrijk(rij.abstand - 1ms);
        QVERIFY(wachtTotStil());
        QCOMPARE(o.voorgelezen().size(), 1);
        for (int gestuurd = 2; gestuurd <= 1 + Voorleesrij::maxWachtend; ++gestuurd) {
            o.planner.verstrijk(rij.abstand);
            QTRY_COMPARE_WITH_TIMEOUT(o.voorgelezen().size(), gestuurd, ruimeWacht);
            QVERIFY(wachtTotStil());
        }
        o.planner.verstrijk(10s);
        QVERIFY(wachtTotStil());
        const QList<QJsonObject> gelezen = o.voorgelezen();
        QCOMPARE(gelezen.size(), 1 + Voorleesrij::maxWachtend);
        // The first ones, in order.
        for (qsizetype i = 0; i < gelezen.size(); ++i)
            QCOMPARE(gelezen.at(i), (QJsonObject{{"text", QStringLiteral("bericht %1").arg(i)}, {"from_id", "mac-b"}}));
        // Once the queue is free, a new message is read at once.
        o.chat("daarna");
        QTRY_COMPARE_WITH_TIMEOUT(o.voorgelezen().size(), 2 + Voorleesrij::maxWachtend, ruimeWacht);
    }
};

QN_TEST_MAIN(TstPeerChat)

} // namespace tst_peer_chat

#include "tst_peer_chat.moc"
