// Keywords and vocabulary between the screen and the engine: the bodies the
// engine receives, and engine answers that must not wipe the operator's words.
#include "core/MotorKlant.h"
#include "kit/StandIn.h"
#include "kit/TijdelijkThuis.h"
#include "platform/Netwerk.h"
#include "state/SchermStaat.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkReply>
#include <QTest>

namespace tst_trefwoordmotor {

namespace {

// Polls with the event loop running, so pending requests can go out and finish meanwhile. It is
// true once the shared session holds no reply object any more, and false when ruimeWacht runs out
// first. A test calls it before reading the request log.
bool stilNu()
{
    return QTest::qWaitFor([] { return Netwerk::sessie().findChildren<QNetworkReply*>().isEmpty(); }, ruimeWacht);
}

} // namespace

class TstTrefwoordMotor : public QObject {
    Q_OBJECT

    std::unique_ptr<StandIn> m_motor;

    // The log lines of one path since the last clear.
    QList<QJsonObject> log(const QString& pad)
    {
        QList<QJsonObject> uit;
        // The path must match exactly. The lines keep the order of the engine's log, so index 0 is
        // the oldest request to that path.
        for (const QJsonValue& v : m_motor->verzoeken())
            if (v.toObject().value("path").toString() == pad)
                uit << v.toObject();
        return uit;
    }
    static QJsonObject body(const QJsonObject& regel)
    {
        // The log holds a body as text within the JSON line, so it is parsed a second time here.
        // Text that is not a JSON object gives an empty object, which fails a comparison with a
        // filled one.
        return QJsonDocument::fromJson(regel.value("body").toString().toUtf8()).object();
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_motor = std::make_unique<StandIn>();
        QVERIFY(m_motor->start());
        // The port is asked for only after start() has succeeded, and the address has to be set
        // before a test builds its SchermStaat and sends something.
        zetMotorBasisURL(QUrl(QStringLiteral("http://127.0.0.1:%1").arg(m_motor->poort())));
    }
    void init()
    {
        // The last row of motorAntwoorden leaves this switch on true, so it is put back before
        // each test. The log is wiped after that, and a test counts only its own requests.
        QVERIFY(m_motor->post("/_sim/vocab", QJsonObject{{"config_without_vocab", false}}).status == 200);
        QVERIFY(m_motor->wisVerzoeken());
    }
    void cleanupTestCase() { zetMotorBasisURL({}); }

    // A preset load publishes the groups and merges its words into the vocabulary.
    void groepUitPreset()
    {
        SchermStaat s{SchermStaat::Opties{true, QMap<QString, QString>{}}};
        QMap<QString, std::optional<QString>> geschreven;
        s.zetOpslaan([&](const QString& k, const std::optional<QString>& w) { geschreven.insert(k, w); });
        s.motor().zetVocab(QStringList{"cue"});
        // These two lines only set the scene. The counts of one request per path below also hold
        // them to sending nothing themselves.
        s.trefwoorden().trefwoordGroepenUitRuw({QJsonObject{{"id", 1}, {"words", QJsonArray{"go"}}}});
        // "CUE" differs from the known "cue" in case only. The keywords keep it as typed and give
        // go, Drums, CUE, while the vocabulary takes it for a duplicate and grows by Drums alone.
        s.trefwoorden().nieuweTrefwoordGroep(QJsonObject{{"name", "Band"}, {"words", QJsonArray{"Drums", "CUE"}}});
        QVERIFY(stilNu());

        const auto trefwoorden = log("/keywords");
        QCOMPARE(trefwoorden.size(), 1);
        QCOMPARE(body(trefwoorden[0]), (QJsonObject{{"keywords", QJsonArray{"go", "Drums", "CUE"}}}));
        QCOMPARE(trefwoorden[0].value("keywords_key"), QJsonValue("keywords"));
        const auto vocab = log("/vocab");
        QCOMPARE(vocab.size(), 1);
        QCOMPARE(body(vocab[0]), (QJsonObject{{"vocab", QJsonArray{"cue", "Drums"}}}));
        QCOMPARE(s.motor().vocab.ongevolgd(), (QStringList{"cue", "Drums"}));
        QCOMPARE(geschreven.value("qn_vocab"), std::optional<QString>(R"(["cue","Drums"])"));
        const QJsonArray opgeslagen = QJsonDocument::fromJson(geschreven.value("qn_hlGroups")->toUtf8()).array();
        // The group with id 1 was there first, so the new one is at index 1.
        QCOMPARE(opgeslagen.size(), 2);
        QCOMPARE(opgeslagen[1].toObject().value("name"), QJsonValue("Band"));
    }

    // The engine's own answers: a vocab event replaces the list, a config without
    // one leaves it whole.
    void motorAntwoorden_data()
    {
        QTest::addColumn<bool>("zonderVocab");
        QTest::newRow("config carries the list") << false;
        QTest::newRow("config without vocab") << true;
    }

    void motorAntwoorden()
    {
        QFETCH(bool, zonderVocab);
        SchermStaat s{SchermStaat::Opties{true, QMap<QString, QString>{}}};
        RuweStroom stroom(m_motor->poort());
        QVERIFY(stroom.open());
        QVERIFY(stroom.wachtOpType("config").has_value());

        s.motor().zetVocab(QStringList{"Anna"});
        s.woordenschat().voegToe({"Bob"});
        // The count is taken before stilNu() lets the request out, so the answer to it lies at
        // index na or later and an earlier event cannot be taken for it.
        const int na = int(stroom.gebeurtenissen().size());
        // The stream's wait reads its socket only: the request goes out first.
        QVERIFY(stilNu());
        const auto vocab = stroom.wachtOpType("vocab", na);
        QVERIFY(vocab);
        QCOMPARE(vocab->value("list").toArray(), (QJsonArray{"Anna", "Bob"}));
        // The raw stream is the test's own, so the test hands the event to the screen itself.
        s.verwerkGebeurtenis(*vocab);
        QCOMPARE(s.motor().vocab.ongevolgd(), (QStringList{"Anna", "Bob"}));

        QVERIFY(m_motor->post("/_sim/vocab", QJsonObject{{"config_without_vocab", zonderVocab}}).status == 200);
        const int voor = int(stroom.gebeurtenissen().size());
        QCOMPARE(m_motor->post("/configure", QJsonObject{{"language", QJsonValue::Null}}).status, 200);
        const auto config = stroom.wachtOpType("config", voor);
        QVERIFY(config);
        // Checks the scene first: without this a row could pass while the engine sent the other
        // kind of config.
        QCOMPARE(config->contains("vocab"), !zonderVocab);
        QCOMPARE(config->value("epoch_reset"), QJsonValue(false));
        // A missing key would read as undefined, which is not equal to null, so this also shows
        // that the key is present.
        QCOMPARE(config->value("rawConfig").toObject().value("language"), QJsonValue(QJsonValue::Null));
        s.verwerkGebeurtenis(*config);
        QCOMPARE(s.motor().vocab.ongevolgd(), (QStringList{"Anna", "Bob"}));

        // The next word is added to the whole list, not to an emptied one.
        QVERIFY(m_motor->wisVerzoeken());
        s.woordenschat().voegToe({"Carla"});
        QVERIFY(stilNu());
        // value(0) gives an empty object when nothing was logged, so a missing request fails the
        // comparison instead of reading past the list.
        QCOMPARE(body(log("/vocab").value(0)), (QJsonObject{{"vocab", QJsonArray{"Anna", "Bob", "Carla"}}}));
    }

    void motorWeigertVreemdeLijst_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("no list") << QByteArray(R"({"vocab":"Anna"})");
        QTest::newRow("a number in it") << QByteArray(R"({"vocab":["Anna",3]})");
        QTest::newRow("under another key") << QByteArray(R"({"words":["Anna"]})");
    }

    void motorWeigertVreemdeLijst()
    {
        QFETCH(QByteArray, body);
        QCOMPARE(m_motor->post("/vocab", body).status, 400);
    }
};

QN_TEST_MAIN(TstTrefwoordMotor)
} // namespace tst_trefwoordmotor
#include "tst_trefwoordmotor.moc"
