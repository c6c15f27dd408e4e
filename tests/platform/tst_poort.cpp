#include "kit/NepServer.h"
#include "kit/TijdelijkThuis.h"
#include "platform/Poort.h"

#include <QTest>

class TstPoort : public QObject {
    Q_OBJECT

private:
    // Runs the health probe against the port and waits for its answer.
    std::optional<bool> peil(quint16 poort, int limietMs = 1500)
    {
        std::optional<std::optional<bool>> uit;
        Poort::peilGezondheid(this, [&](std::optional<bool> a) { uit = a; }, poort, limietMs);
        if (!QTest::qWaitFor([&] { return uit.has_value(); }, 5000))
            qFatal("health probe never answered");
        return *uit;
    }

private Q_SLOTS:
    void vasteWaarden()
    {
        QCOMPARE(Poort::nummer(), 8765);
        QCOMPARE(Poort::gezondURL().toString(), QStringLiteral("http://127.0.0.1:8765/health"));
    }

    void gezondheidsantwoord_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("onze");
        QTest::newRow("ours") << 200 << QByteArray(R"({"app":"quillarn-chat"})") << true;
        QTest::newRow("ours with more keys") << 200 << QByteArray(R"({"pid":3,"app":"quillarn-chat","v":1})") << true;
        QTest::newRow("other letter case") << 200 << QByteArray(R"({"app":"Quillarn-Chat"})") << false;
        QTest::newRow("trailing space") << 200 << QByteArray(R"({"app":"quillarn-chat "})") << false;
        QTest::newRow("number") << 200 << QByteArray(R"({"app":7})") << false;
        QTest::newRow("no app") << 200 << QByteArray(R"({"name":"quillarn-chat"})") << false;
        QTest::newRow("array") << 200 << QByteArray(R"(["quillarn-chat"])") << false;
        QTest::newRow("html") << 200 << QByteArray("<html>quillarn-chat</html>") << false;
        QTest::newRow("204 right body") << 204 << QByteArray(R"({"app":"quillarn-chat"})") << false;
        QTest::newRow("503 right body") << 503 << QByteArray(R"({"app":"quillarn-chat"})") << false;
    }

    void gezondheidsantwoord()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(bool, onze);
        QCOMPARE(Poort::isOnzeMotor(status, body), onze);

        // The same answer over the wire.
        NepServer server;
        QVERIFY(server.luister(QHostAddress::LocalHost));
        server.zetAntwoord({status, status == 204 ? QByteArray() : body});
        QCOMPARE(peil(server.poort()), std::optional<bool>(status == 204 ? false : onze));
    }

    void nietsLuistert()
    {
        QCOMPARE(peil(vrijePoort()), std::nullopt);
    }

    void teLaatAntwoordTeltAlsGeen()
    {
        NepServer server;
        QVERIFY(server.luister(QHostAddress::LocalHost));
        server.zetAntwoord({200, R"({"app":"quillarn-chat"})", "application/json", 800});
        QCOMPARE(peil(server.poort(), 200), std::nullopt);
    }

    void poortProbeKijktAlleenNaarIPv6()
    {
        NepServer v6;
        QVERIFY(v6.luister(QHostAddress::LocalHostIPv6));
        QVERIFY(Poort::bezetOpIPv6(v6.poort()));

        NepServer v4;
        QVERIFY(v4.luister(QHostAddress::LocalHost, vrijePoort()));
        QVERIFY(!Poort::bezetOpIPv6(v4.poort()));
    }
};

QN_TEST_MAIN(TstPoort)
#include "tst_poort.moc"
