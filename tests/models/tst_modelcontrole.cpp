// The start-up model check: which status replies bring the model download
// screen, which leave the program as if the models were there, and how long
// the check waits for the engine's configuration.
#include "core/MotorKlant.h"
#include "core/MotorStaat.h"
#include "kit/HandPlanner.h"
#include "kit/NepServer.h"
#include "kit/Stil.h"
#include "models/model/ModelControle.h"
#include "models/model/ModelDownload.h"

#include <QTest>

namespace tst_modelcontrole {

using namespace std::chrono_literals;

namespace {

// Gives the download screen as little as it can: neither a status nor a free-space figure. The
// reply under test thus reaches the program only through the server in Opstelling, not through
// this object.
struct StilleOmgeving : ModelDownloadOmgeving {
    std::optional<QJsonObject> modelStatus() const override { return std::nullopt; }
    QString modelTaal() const override { return QStringLiteral("nl"); }
    std::optional<double> vrijeRuimteMB() const override { return std::nullopt; }
    void modelDownloadAfgerond() override {}
    InstelSchrijver& schrijver() override { return m_schrijver; }
    InstelSchrijver m_schrijver;
};

// The engine's state and the download screen, with an engine that answers
// models/status as told, or nobody at all.
struct Opstelling {
    // Members are built in this order and destroyed in reverse. tijden must precede motor and
    // download, and omgeving must precede download, since their initialisers use them.
    HandPlanner planner;
    NepServer server;
    DichtePoort dicht;
    SchermTijden tijden;
    MotorStaat motor{tijden};
    StilleOmgeving omgeving;
    ModelDownload download{omgeving, tijden};
    // Empty until start(), so a test can deliver the configuration before the check exists or
    // while it is already waiting.
    std::unique_ptr<ModelControle> controle;

    Opstelling(int status, const QByteArray& body, bool geenMotor = false)
    {
        server.luister();
        server.zetAntwoord("/models/status", {status, body});
        // The base URL is set through a free function and not kept in this object, so it has to be
        // in place before start() and cleared again afterwards. With geenMotor the address points
        // at the port held by dicht, so the reply prepared above is never fetched.
        zetMotorBasisURL(geenMotor ? QUrl(QStringLiteral("http://127.0.0.1:%1").arg(dicht.nummer())) : server.basis());
    }
    ~Opstelling()
    {
        // The check is destroyed by hand because members are only destroyed after this body;
        // otherwise it would still exist while the base URL is being cleared.
        controle.reset();
        zetMotorBasisURL({});
    }
    void start() { controle = std::make_unique<ModelControle>(motor, download); }
    void config(const QString& engine)
    {
        // An empty engine gives a configuration without the "engine" key, not one with an empty
        // name. It is still reported as received, which differs from a configuration that never
        // comes.
        motor.neemConfig(engine.isEmpty() ? QJsonObject{} : QJsonObject{{"engine", engine}});
        motor.configIsOntvangen();
    }
    // The screen counts as shown while modelDownloadKlaar is false. This also reads as "no screen"
    // before the check has decided, so the tests settle the requests and move the clock before
    // relying on it.
    bool scherm() const { return !motor.modelDownloadKlaar.ongevolgd(); }
};

} // namespace

class TstModelControle : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The configuration is already there: the reply alone decides.
    void beslissing_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("geenMotor");
        QTest::addColumn<QString>("engine"); // the configured engine
        QTest::addColumn<bool>("bewaard");   // the reply is kept as the model status
        QTest::addColumn<bool>("scherm");

        const QByteArray alleenApple = R"({"engines":[{"id":"parakeet_turbo","ready":false},{"id":"apple","ready":true}]})";
        QTest::newRow("a model is ready") << 200 << QByteArray(R"({"engines":[{"id":"whisper_gpu","ready":true}]})")
                                          << false << "parakeet_turbo" << true << false;
        // A ready "apple" entry counts only when "apple" is the configured engine. The same body
        // gives the screen here and in the next row, and no screen in the row after that.
        QTest::newRow("only apple ready, another engine configured")
            << 200 << alleenApple << false << "parakeet_turbo" << true << true;
        QTest::newRow("only apple ready, no engine configured") << 200 << alleenApple << false << "" << true << true;
        QTest::newRow("only apple ready and configured") << 200 << alleenApple << false << "apple" << true << false;
        QTest::newRow("apple configured but not ready")
            << 200 << QByteArray(R"({"engines":[{"id":"apple","ready":false}]})") << false << "apple" << true << true;
        QTest::newRow("apple configured and ready, but a download runs")
            << 200 << QByteArray(R"({"engines":[{"id":"apple","ready":true}],"downloading":true})") << false << "apple"
            << true << true;
        // "downloading" is read by truth value, so the number 1 weighs as much as true and
        // overrides the ready model.
        QTest::newRow("a model is ready, but a download runs")
            << 200 << QByteArray(R"({"engines":[{"id":"whisper_gpu","ready":true}],"downloading":1})") << false
            << "parakeet_turbo" << true << true;
        QTest::newRow("downloading false")
            << 200 << QByteArray(R"({"engines":[{"id":"whisper_gpu","ready":true}],"downloading":false})") << false
            << "parakeet_turbo" << true << false;
        QTest::newRow("ready as 0 is not ready")
            << 200 << QByteArray(R"({"engines":[{"id":"whisper_gpu","ready":0}]})") << false << "" << true << true;
        QTest::newRow("a ready entry without an id counts")
            << 200 << QByteArray(R"({"engines":[{"ready":"yes"}]})") << false << "" << true << false;
        QTest::newRow("no engines") << 200 << QByteArray(R"({"downloading":false})") << false << "" << true << true;
        QTest::newRow("engines not a list") << 200 << QByteArray(R"({"engines":{"id":"whisper_gpu","ready":true}})")
                                            << false << "" << true << true;
        // The 5 makes the whole list unusable, including the ready entry before it, so the outcome
        // equals that of an empty list. The object itself is valid and is still kept as the
        // status.
        QTest::newRow("one stray element voids the list")
            << 200 << QByteArray(R"({"engines":[{"id":"whisper_gpu","ready":true},5]})") << false << "" << true << true;
        // From here on no usable status comes in: nothing is kept and the screen stays away. A
        // failed check therefore does not hold the user up.
        QTest::newRow("status 500") << 500 << QByteArray(R"({"engines":[]})") << false << "" << false << false;
        QTest::newRow("not JSON") << 200 << QByteArray("{engines") << false << "" << false << false;
        QTest::newRow("JSON that is no object") << 200 << QByteArray("[]") << false << "" << false << false;
        QTest::newRow("no answer") << 200 << QByteArray() << true << "" << false << false;
    }
    void beslissing()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(bool, geenMotor);
        QFETCH(QString, engine);
        QFETCH(bool, bewaard);
        QFETCH(bool, scherm);

        Opstelling o(status, body, geenMotor);
        o.config(engine);
        o.start();
        QVERIFY(wachtTotStil());
        // Exactly one request means that a failed reply is not followed by a second try. Without
        // an engine the request goes to another port, so the server's count says nothing.
        if (!geenMotor)
            QCOMPARE(o.server.verzoeken().size(), 1);
        QCOMPARE(o.motor.modelStatus.ongevolgd().has_value(), bewaard);
        QCOMPARE(o.scherm(), scherm);
        // Nothing is left to decide later.
        o.planner.verstrijk(1h);
        QCOMPARE(o.scherm(), scherm);
    }

    // The check waits for the configuration, looking every 100 ms, and goes on
    // without it after 3 s with what it holds then.
    void wachtOpConfiguratie_data()
    {
        QTest::addColumn<int>("komtNaMs"); // -1: never
        QTest::addColumn<QString>("engine");
        QTest::addColumn<int>("beslistNaMs");
        QTest::addColumn<bool>("scherm");

        QTest::newRow("never comes: decided at 3 s") << -1 << "" << 3000 << true;
        // Looks fall on multiples of 100 ms, so a configuration arriving at 450 ms is first seen
        // at 500 ms.
        QTest::newRow("comes at 0.45 s: decided at the next look") << 450 << "parakeet_turbo" << 500 << true;
        QTest::newRow("comes naming the engine that is ready") << 450 << "apple" << 500 << false;
    }
    void wachtOpConfiguratie()
    {
        QFETCH(int, komtNaMs);
        QFETCH(QString, engine);
        QFETCH(int, beslistNaMs);
        QFETCH(bool, scherm);

        // Only "apple" is ready, so the configured name alone decides: "apple" means no screen,
        // while another name or none means the screen.
        Opstelling o(200, R"({"engines":[{"id":"apple","ready":true}]})");
        o.start();
        QVERIFY(wachtTotStil());
        // The status is stored before the decision falls, which shows that only the configuration
        // is still being waited for.
        QVERIFY(o.motor.modelStatus.ongevolgd().has_value());
        if (komtNaMs >= 0) {
            o.planner.verstrijk(std::chrono::milliseconds(komtNaMs));
            o.config(engine);
        }
        // Stops 1 ms before the expected decision, counted from the time already passed. In the
        // 450 ms row this moves the clock by 500 - 450 - 1 = 49 ms.
        o.planner.verstrijk(std::chrono::milliseconds(beslistNaMs) - o.planner.nu() - 1ms);
        QVERIFY(!o.scherm());
        // A decision against the screen changes nothing visible, so its moment cannot be pinned
        // down. Instead an hour passes, and the empty schedule shows that the check has stopped
        // looking.
        if (!scherm) {
            o.planner.verstrijk(1h);
            QVERIFY(!o.scherm());
            QCOMPARE(o.planner.aantalGepland(), 0);
            return;
        }
        // This last millisecond reaches the decision time exactly, so a check that decides later
        // than beslistNaMs fails here.
        o.planner.verstrijk(1ms);
        QVERIFY(o.scherm());
        QCOMPARE(o.planner.aantalGepland(), 0);
    }
};

QN_TEST_MAIN(TstModelControle)

} // namespace tst_modelcontrole

#include "tst_modelcontrole.moc"
