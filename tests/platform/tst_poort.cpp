/*
 * Tests three questions about a TCP port: whether the program's own engine answers the health
 * request there, which user owns the listener, and whether something listens on IPv6 loopback. The
 * health rows go through the plain check of status and body first and then through a real HTTP
 * exchange with a local server. The owner is first read out of table texts built line by line, and
 * after that asked about a socket the test itself opens. The probe answers through a callback, so
 * the tests turn it into a plain value by running the event loop.
 */
#include "kit/NepServer.h"
#include "kit/TijdelijkThuis.h"
#include "platform/Poort.h"

#include <QTest>

#include <unistd.h>

namespace tst_poort {

namespace {

// The first line of each table, as the kernel writes it.
const QByteArray kKop4 = "  sl  local_address rem_address   st tx_queue rx_queue tr tm->when retrnsmt   uid  timeout inode\n";
const QByteArray kKop6 = "  sl  local_address                         remote_address                        st tx_queue "
                         "rx_queue tr tm->when retrnsmt   uid  timeout inode\n";

// One socket line; 8765 is 223D, 127.0.0.1 reads 0100007F on this (little-endian) machine.
QByteArray sok(const char* lokaal, const char* staat, const char* uid, const char* ander = "00000000:0000")
{
    // Slot, queues, timers and inode are the same on each line, so the rows differ in addresses,
    // state and uid alone. State 0A is a listening socket, 01 an established connection.
    return QByteArray("   3: ") + lokaal + ' ' + ander + ' ' + staat
        + " 00000000:00000000 00:00000000 00000000  " + uid + "        0 41234 1 0000000000000000 100 0 0 10 0\n";
}

// The kernel prints an IPv6 address as four 32-bit words in machine byte order. The last word of
// ::1 is 00000001 and so reads 01000000 here.
const char* const kLoopback6 = "00000000000000000000000001000000:223D";

} // namespace

class TstPoort : public QObject {
    Q_OBJECT

private:
    // Runs the health probe against the port and waits for its answer.
    std::optional<bool> peil(quint16 poort, int limietMs = 1500)
    {
        // The outer optional tells whether the callback has run, the inner one is its answer. An
        // empty answer still fills the outer one, so "no engine" is not mistaken for "not yet
        // answered".
        std::optional<std::optional<bool>> uit;
        Poort::peilGezondheid(this, [&](std::optional<bool> a) { uit = a; }, poort, limietMs);
        // The callback writes into a local of this frame. Ending the process when it stays out,
        // instead of returning, keeps a late call from writing there after the frame is gone.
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
        // The status has to be 200 exactly: neither another success code nor an error is made good
        // by the right body.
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
        // HTTP gives a 204 no body, so the server is not handed one for that row.
        server.zetAntwoord({status, status == 204 ? QByteArray() : body});
        // A wrong answer is false, not nullopt: something did answer. Nullopt is for a port that
        // gave no answer within the limit.
        QCOMPARE(peil(server.poort()), std::optional<bool>(status == 204 ? false : onze));
    }

    void nietsLuistert()
    {
        DichtePoort dicht;
        QCOMPARE(peil(dicht.nummer()), std::nullopt);
    }

    void teLaatAntwoordTeltAlsGeen()
    {
        NepServer server;
        QVERIFY(server.luister(QHostAddress::LocalHost));
        // Status and body are right, so lateness alone decides: 800 ms against the limit of 200 ms
        // below.
        server.zetAntwoord({200, R"({"app":"quillarn-chat"})", "application/json", 800});
        QCOMPARE(peil(server.poort(), 200), std::nullopt);
    }

    void eigenaarUitDeTabellen_data()
    {
        QTest::addColumn<QByteArray>("tcp");
        QTest::addColumn<QByteArray>("tcp6");
        QTest::addColumn<int>("eigenaar"); // -1: none
        QTest::newRow("listener on 127.0.0.1") << kKop4 + sok("0100007F:223D", "0A", "1000") << kKop6 << 1000;
        QTest::newRow("another user's on the wildcard") << kKop4 + sok("00000000:223D", "0A", "1001") << kKop6 << 1001;
        QTest::newRow("listener on another port") << kKop4 + sok("0100007F:1F90", "0A", "1000") << kKop6 << -1;
        // 3D22 is 223D with its bytes swapped, port 15650. The address is printed in machine order
        // but the port is not, so swapping both would find a listener here.
        QTest::newRow("port is plain hex, not swapped") << kKop4 + sok("0100007F:3D22", "0A", "1000") << kKop6 << -1;
        // The first line has our port as its local side, the second as its remote side. Neither is
        // in state 0A, so the port has no listening owner.
        QTest::newRow("connections only")
            << kKop4 + sok("0100007F:223D", "01", "1001", "0100007F:9C40") + sok("0100007F:9C40", "01", "1000", "0100007F:223D")
            << kKop6 << -1;
        QTest::newRow("addresses a loopback caller never reaches")
            << kKop4 + sok("0200007F:223D", "0A", "1001") + sok("0501A8C0:223D", "0A", "1001") << kKop6 << -1;
        QTest::newRow("IPv6 loopback") << kKop4 << kKop6 + sok(kLoopback6, "0A", "1000") << 1000;
        QTest::newRow("IPv4-mapped loopback")
            << kKop4 << kKop6 + sok("0000000000000000FFFF00000100007F:223D", "0A", "1001") << 1001;
        QTest::newRow("IPv6 wildcard") << kKop4 << kKop6 + sok("00000000000000000000000000000000:223D", "0A", "1002") << 1002;
        QTest::newRow("IPv6 link-local") << kKop4 << kKop6 + sok("000080FE000000000000000001000000:223D", "0A", "1001") << -1;
        // One fault per line: too few fields, a uid with a letter, a negative uid, a uid one past
        // 32 bits, seven address digits, a G among the hex, a plus sign, no colon, and a state
        // with a 0x prefix. The plus sign and the prefix are there because lenient number parsers
        // accept them.
        const QByteArray kapot = kKop4 + "garbage\n" + "   0: 0100007F:223D 00000000:0000 0A\n"
            + sok("0100007F:223D", "0A", "10x0") + sok("0100007F:223D", "0A", "-1") + sok("0100007F:223D", "0A", "4294967296")
            + sok("100007F:223D", "0A", "1001") + sok("0100007G:223D", "0A", "1001") + sok("0100007F:+23D", "0A", "1001")
            + sok("0100007F223D", "0A", "1001") + sok("0100007F:223D", "0x0A", "1001") + "\n\n";
        QTest::newRow("malformed lines") << kapot << kKop6 << -1;
        QTest::newRow("a good line among malformed ones") << kapot + sok("0100007F:223D", "0A", "1000") << kKop6 << 1000;
        QTest::newRow("same owner in both files")
            << kKop4 + sok("0100007F:223D", "0A", "1000") << kKop6 + sok(kLoopback6, "0A", "1000") << 1000;
        // Equal owners count as one, as in the row above; with two different ones there is no
        // single answer, and none is given instead of the first found.
        QTest::newRow("two owners share the port")
            << kKop4 + sok("0100007F:223D", "0A", "1000") << kKop6 + sok(kLoopback6, "0A", "1001") << -1;
        QTest::newRow("empty tables") << QByteArray() << QByteArray() << -1;
    }

    void eigenaarUitDeTabellen()
    {
        QFETCH(QByteArray, tcp);
        QFETCH(QByteArray, tcp6);
        QFETCH(int, eigenaar);
        const std::optional<uint> verwacht = eigenaar < 0 ? std::nullopt : std::optional<uint>(uint(eigenaar));
        QCOMPARE(Poort::luisteraarEigenaar({tcp, tcp6}, 8765), verwacht);
        // The order of the tables does not matter.
        QCOMPARE(Poort::luisteraarEigenaar({tcp6, tcp}, 8765), verwacht);
    }

    void eigenaarVanEenEchteLuisteraar_data()
    {
        QTest::addColumn<QString>("adres"); // empty: nothing listens
        QTest::newRow("127.0.0.1") << "127.0.0.1";
        QTest::newRow("::1") << "::1";
        QTest::newRow("nothing") << "";
    }

    void eigenaarVanEenEchteLuisteraar()
    {
        QFETCH(QString, adres);
        NepServer server;
        DichtePoort dicht;
        quint16 poort = dicht.nummer();
        if (!adres.isEmpty()) {
            QVERIFY(server.luister(QHostAddress(adres)));
            poort = server.poort();
        }
        // The server runs inside the test process, so the kernel lists its socket under the uid of
        // the test.
        QCOMPARE(Poort::eigenaarOpPoort(poort),
                 adres.isEmpty() ? std::nullopt : std::optional<uint>(uint(::getuid())));
    }

    void poortProbeKijktAlleenNaarIPv6()
    {
        NepServer v6;
        QVERIFY(v6.luister(QHostAddress::LocalHostIPv6));
        QVERIFY(Poort::bezetOpIPv6(v6.poort()));

        NepServer v4;
        // v6 is still listening at this point, so a probe that looked for just some IPv6 listener,
        // and not one on this port, would fail the check below.
        QVERIFY(v4.luister(QHostAddress::LocalHost, vrijePoort()));
        QVERIFY(!Poort::bezetOpIPv6(v4.poort()));
    }
};

QN_TEST_MAIN(TstPoort)
} // namespace tst_poort
#include "tst_poort.moc"
