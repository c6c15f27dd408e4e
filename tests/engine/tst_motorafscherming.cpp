#include "kit/StandIn.h"
#include "kit/TijdelijkThuis.h"

#include <QTest>

namespace tst_motorafscherming {

// What any web page in the operator's browser can send the stand-in: requests
// under a name of its own (a rebound DNS name), changes from its own origin
// and bodies a form can send. Our client and web screen still get through,
// and the test controls exist only when a scenario turns them on.
class TstMotorafscherming : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The refusals fall into three groups: 421 for a wrong, missing or doubled Host, 403 for a
    // change from a foreign Origin, and 415 for a body whose type is not JSON. Apart from the
    // first group, the rows use a valid Host, so that the status can be traced to one cause.
    void verzoeken_data()
    {
        QTest::addColumn<QByteArray>("methode");
        QTest::addColumn<QByteArray>("doel");
        QTest::addColumn<QByteArray>("kop"); // header lines; %p is the engine's port
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("status");

        const QByteArray eigen = "Host: 127.0.0.1:%p\r\n";
        const QByteArray json = "Content-Type: application/json\r\n";
        const QByteArray lang = "{\"lang\":\"en\"}";
        QTest::newRow("loopback host") << QByteArray("GET") << QByteArray("/health") << eigen << QByteArray() << 200;
        QTest::newRow("localhost") << QByteArray("GET") << QByteArray("/health") << QByteArray("Host: localhost:%p\r\n")
                                   << QByteArray() << 200;
        // The port is right here and the connection does arrive at loopback, so nothing but the
        // name in Host can lead to the 421.
        QTest::newRow("rebound name at our port") << QByteArray("GET") << QByteArray("/health")
                                                  << QByteArray("Host: quillarn.example:%p\r\n") << QByteArray() << 421;
        QTest::newRow("our name without the port") << QByteArray("GET") << QByteArray("/health")
                                                   << QByteArray("Host: localhost\r\n") << QByteArray() << 421;
        QTest::newRow("our address at another port") << QByteArray("GET") << QByteArray("/health")
                                                     << QByteArray("Host: 127.0.0.1:80\r\n") << QByteArray() << 421;
        QTest::newRow("no host") << QByteArray("GET") << QByteArray("/health") << QByteArray() << QByteArray() << 421;
        // The first Host line is a good one; a check that stops at the first line would let this
        // request through.
        QTest::newRow("a second host") << QByteArray("GET") << QByteArray("/health")
                                       << eigen + "Host: quillarn.example:%p\r\n" << QByteArray() << 421;
        // Reading with a foreign Origin is answered; the same Origin on POST and DELETE further
        // down gives 403.
        QTest::newRow("foreign origin reading") << QByteArray("GET") << QByteArray("/health")
                                                << eigen + "Origin: https://quillarn.example\r\n" << QByteArray() << 200;

        QTest::newRow("native client, no origin") << QByteArray("POST") << QByteArray("/configure") << eigen + json
                                                  << lang << 200;
        QTest::newRow("first start at localhost") << QByteArray("POST") << QByteArray("/configure")
                                                  << "Host: localhost:%p\r\n" + json << lang << 200;
        QTest::newRow("web screen at localhost") << QByteArray("POST") << QByteArray("/configure")
                                                 << "Host: localhost:%p\r\nOrigin: http://localhost:%p\r\n" + json
                                                 << lang << 200;
        QTest::newRow("web screen at loopback") << QByteArray("POST") << QByteArray("/configure")
                                                << eigen + "Origin: http://127.0.0.1:%p\r\n" + json << lang << 200;
        QTest::newRow("foreign host, no origin") << QByteArray("POST") << QByteArray("/configure")
                                                 << "Host: quillarn.example:%p\r\n" + json << lang << 421;
        QTest::newRow("foreign origin") << QByteArray("POST") << QByteArray("/configure")
                                        << eigen + "Origin: https://quillarn.example\r\n" + json << lang << 403;
        // Browsers send the word null for an origin they will not name, such as a sandboxed frame.
        // It must not count as a missing Origin, which is accepted for the native client.
        QTest::newRow("opaque origin") << QByteArray("POST") << QByteArray("/configure")
                                       << eigen + "Origin: null\r\n" + json << lang << 403;
        QTest::newRow("another server of ours") << QByteArray("POST") << QByteArray("/configure")
                                                << eigen + "Origin: http://localhost\r\n" + json << lang << 403;
        QTest::newRow("foreign origin deleting") << QByteArray("DELETE") << QByteArray("/showfile?path=a.qnshow")
                                                 << eigen + "Origin: https://quillarn.example\r\n" << QByteArray()
                                                 << 403;
        // The body is the same valid JSON as in the accepted rows, so the declared type alone
        // causes the 415. A web form can send this type and the next one to another origin without
        // the browser asking first.
        QTest::newRow("form body as text") << QByteArray("POST") << QByteArray("/configure")
                                           << eigen + "Content-Type: text/plain\r\n" << lang << 415;
        QTest::newRow("form body encoded")
            << QByteArray("POST") << QByteArray("/configure")
            << eigen + "Content-Type: application/x-www-form-urlencoded\r\n" << lang << 415;
        QTest::newRow("body without a type") << QByteArray("POST") << QByteArray("/configure") << eigen << lang << 415;
        // Media types ignore case and may carry parameters, so comparing the whole header with
        // "application/json" would wrongly refuse this row.
        QTest::newRow("JSON with a charset") << QByteArray("POST") << QByteArray("/configure")
                                             << eigen + "Content-Type: Application/JSON; charset=utf-8\r\n" << lang
                                             << 200;
    }

    void verzoeken()
    {
        QFETCH(QByteArray, methode);
        QFETCH(QByteArray, doel);
        QFETCH(QByteArray, kop);
        QFETCH(QByteArray, body);
        QFETCH(int, status);
        StandIn motor;
        QVERIFY(motor.start());
        // Empties the log after start-up, so that the single entry expected below is the request
        // of this row.
        QVERIFY(motor.wisVerzoeken());

        QByteArray verzoek = methode + ' ' + doel + " HTTP/1.1\r\n" + kop;
        // POST and DELETE state their length even when it is 0; a GET without a body leaves the
        // header out. The lang body gives 13. The length is taken before %p is replaced, so a body
        // must not contain %p itself.
        if (!body.isEmpty() || methode != "GET")
            verzoek += "Content-Length: " + QByteArray::number(body.size()) + "\r\n";
        verzoek += "Connection: close\r\n\r\n" + body;
        // Replaces every %p at once: with port 40123 the row "web screen at localhost" gets that
        // number in both its Host and its Origin line.
        verzoek.replace("%p", QByteArray::number(motor.poort()));
        const StandIn::Antwoord a = motor.ruwVerzoek(verzoek);
        QCOMPARE(a.status, status);

        // A refused change leaves the settings alone; none are written at start-up.
        const bool veranderd = doel == "/configure" && status == 200;
        // An accepted GET must not create the file either: veranderd is true just for /configure
        // with status 200.
        QCOMPARE(QFile::exists(motor.configBestand()), veranderd);
        const QJsonArray log = motor.verzoeken();
        QCOMPARE(log.size(), 1);
        if (status == 200) {
            QVERIFY(!log[0].toObject().contains("refused"));
            return;
        }
        QCOMPARE(a.header("Content-Type"), QByteArray("application/json"));
        QCOMPARE(a.json().value("ok"), QJsonValue(false));
        QVERIFY(!a.json().value("error").toString().isEmpty());
        // The log keeps refused requests too, with the status they got under "refused"; for an
        // accepted request that key is absent.
        QCOMPARE(log[0].toObject().value("refused"), QJsonValue(status));
        QVERIFY(motor.draait());
    }

    void testbediening_data()
    {
        QTest::addColumn<QJsonValue>("sim"); // undefined: no scenario file at all
        QTest::addColumn<int>("status");
        QTest::newRow("as shipped") << QJsonValue(QJsonValue::Undefined) << 404;
        QTest::newRow("turned off") << QJsonValue(false) << 404;
        QTest::newRow("turned on") << QJsonValue(true) << 200;
    }

    void testbediening()
    {
        QFETCH(QJsonValue, sim);
        QFETCH(int, status);
        StandIn motor;
        if (sim.isUndefined()) {
            // A directory made just now holds no scenario to find. TMPDIR has to be set before
            // start(), because a process gets its environment when it starts.
            const QString leeg = motor.map() + "/leeg";
            QVERIFY(QDir().mkpath(leeg));
            motor.zetVariabele("TMPDIR", leeg);
        } else {
            motor.scenario().insert("sim", sim);
        }
        QVERIFY(motor.start());
        RuweStroom stroom(motor.poort());
        QVERIFY(stroom.open());
        // The five greeting events show that the stream is connected. An event emitted earlier
        // could miss it, and the wait for "proef" would then fail.
        QVERIFY(stroom.wachtOpAantal(5));

        QCOMPARE(motor.get("/_sim/log").status, status);
        QCOMPARE(motor.post("/_sim/emit", QJsonObject{{"type", "proef"}}).status, status);
        // Comes last of the three, because in the "turned on" row it ends the process that has to
        // answer the others.
        QCOMPARE(motor.post("/_sim/exit", QJsonObject{{"code", 0}}).status, status);
        if (status == 200) {
            QVERIFY(stroom.wachtOpType("proef"));
            QVERIFY(motor.wachtOpEinde(5000));
            return;
        }
        // A 404 must also mean that nothing happened: the exit asked for above has not stopped the
        // engine.
        QCOMPARE(motor.get("/health").status, 200);
        QVERIFY(motor.draait());
    }
};

QN_TEST_MAIN(TstMotorafscherming)
} // namespace tst_motorafscherming
#include "tst_motorafscherming.moc"
