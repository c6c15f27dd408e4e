#include "core/Instelling.h"
#include "core/MotorKlant.h"
#include "core/MotorStaat.h"
#include "kit/NepServer.h"
#include "kit/StandIn.h"
#include "kit/TijdelijkThuis.h"
#include "platform/Netwerk.h"
#include "state/SchermStaat.h"

#include <QTest>

#include <limits>
#include <memory>

namespace tst_motorklant {

using Query = QMap<QString, QString>;
using Body = std::optional<QJsonValue>;

// Requests to the engine as the stand-in (or a bare socket) sees them, and
// what comes back when the engine answers badly or not at all.
class TstMotorklant : public QObject {
    Q_OBJECT

private:
    // Started once in initTestCase() and shared by the tests; init() empties its log before each
    // one.
    std::unique_ptr<StandIn> m_motor;

    static QUrl basis(quint16 poort) { return QUrl(QStringLiteral("http://127.0.0.1:%1").arg(poort)); }

    // A QNetworkReply is a child of the manager that made it until it is deleted. The count
    // therefore covers requests still under way as well as finished replies that were not cleaned
    // up.
    static qsizetype openAntwoorden() { return Netwerk::sessie().findChildren<QNetworkReply*>().size(); }

    // Sends one request and runs the event loop until the callback has come. The callback writes
    // into a local variable, so this must not return while the request is still open; after five
    // seconds qFatal ends the whole run instead.
    JS::Antwoord vraag(const QString& methode, const QString& pad, const Query& query = {}, const Body& body = {})
    {
        std::optional<JS::Antwoord> uit;
        JS::motorVraag(methode, pad, query, body, this, [&](JS::Antwoord a) { uit = std::move(a); });
        if (!QTest::qWaitFor([&] { return uit.has_value(); }, 5000))
            qFatal("the engine request never finished");
        return *uit;
    }

    // The one request the stand-in logged since init().
    QJsonObject gelogd()
    {
        QJsonArray log;
        if (!QTest::qWaitFor([&] { return !(log = m_motor->verzoeken()).isEmpty(); }, 5000))
            qFatal("the stand-in logged no request");
        // More than one is as wrong as none: a request sent twice must not pass because its first
        // copy looks right.
        if (log.size() != 1)
            qFatal("the stand-in logged %d requests", int(log.size()));
        return log.first().toObject();
    }

    // The request target as it came over the wire.
    static QByteArray doel(const NepServer::Verzoek& v) { return v.regel.split(' ').value(1); }

private Q_SLOTS:
    void initTestCase()
    {
        m_motor = std::make_unique<StandIn>();
        QVERIFY(m_motor->start());
    }

    void init()
    {
        // Emptying the log comes before any request of the test, since gelogd() counts on finding
        // just that one.
        QVERIFY(m_motor->wisVerzoeken());
        zetMotorBasisURL(basis(m_motor->poort()));
    }

    void cleanup()
    {
        // An empty URL brings back the default base, as basisURL() checks.
        zetMotorBasisURL({});
        zetMotorTijdslimietMs(0);
        // Replies are deleted through the event loop, so this waits. A test that leaves one behind
        // fails here itself, instead of spoiling the count in a later test.
        QTRY_COMPARE(openAntwoorden(), 0);
    }

    void basisURL()
    {
        zetMotorBasisURL({});
        QCOMPARE(motorBasisURL().toString(), QStringLiteral("http://127.0.0.1:8765"));
        zetMotorBasisURL(QUrl(QStringLiteral("http://127.0.0.1:1234")));
        QCOMPARE(motorBasisURL().toString(), QStringLiteral("http://127.0.0.1:1234"));
    }

    void motorPost_data()
    {
        QTest::addColumn<QString>("pad");
        QTest::addColumn<QJsonObject>("body");
        QTest::addColumn<QString>("verwacht");
        // QJsonObject keeps its keys sorted, so text, n, x goes out as n, text, x. The slash is
        // sent as it is, without a backslash.
        QTest::newRow("compact JSON") << "lan/chat"
                                      << QJsonObject{{"text", "a/b c"}, {"n", 1}, {"x", QJsonArray{true, QJsonValue::Null}}}
                                      << R"({"n":1,"text":"a/b c","x":[true,null]})";
        QTest::newRow("empty object") << "lan/chat" << QJsonObject() << "{}";
        // JSON has no form for infinity. The request still goes out, with an empty body, and
        // motorPost() expects the JSON content type for this row too.
        QTest::newRow("non-finite: no body, header stays")
            << "showfile/move" << QJsonObject{{"x", std::numeric_limits<double>::infinity()}} << "";
    }

    // The slot has the same name as the function it tests, so the call needs its leading "::".
    // Without it the lookup would stop at this slot, which takes no arguments.
    void motorPost()
    {
        QFETCH(QString, pad);
        QFETCH(QJsonObject, body);
        QFETCH(QString, verwacht);
        ::motorPost(pad, body);
        const QJsonObject v = gelogd();
        QCOMPARE(v.value("method").toString(), QStringLiteral("POST"));
        QCOMPARE(v.value("path").toString(), "/" + pad);
        QCOMPARE(v.value("query").toObject(), QJsonObject());
        QCOMPARE(v.value("content_type").toString(), QStringLiteral("application/json"));
        QCOMPARE(v.value("body").toString(), verwacht);
        // cleanup(): the answer is dropped, not left behind.
    }

    void motorPostZonderMotor()
    {
        DichtePoort dicht;
        zetMotorBasisURL(basis(dicht.nummer()));
        ::motorPost(QStringLiteral("lan/chat"), {{"text", "x"}});
        // There is no callback to wait for; that the reply disappears is the one sign that the
        // failed request was cleaned up.
        QTRY_COMPARE_WITH_TIMEOUT(openAntwoorden(), 0, ruimeWacht);
    }

    void configuratieSchrijven()
    {
        // The callback holds a reference to this local, so the test ends by waiting for the
        // outcome.
        std::optional<MotorUitslag> uitslag;
        ::motorSchrijf(QStringLiteral("configure"), {{"lang", "nl"}, {"keywords", QJsonArray{"regie"}}}, this,
                       [&](MotorUitslag u) { uitslag = u; });
        const QJsonObject v = gelogd();
        QCOMPARE(v.value("method").toString(), QStringLiteral("POST"));
        QCOMPARE(v.value("path").toString(), QStringLiteral("/configure"));
        // The stand-in logs a request before it handles it.
        const auto config = [this] {
            // The file is read anew at each poll. One that is missing or only half written gives
            // an empty object, and the wait below simply tries again.
            QFile f(m_motor->configBestand());
            return f.open(QIODevice::ReadOnly) ? QJsonDocument::fromJson(f.readAll()).object() : QJsonObject();
        };
        QTRY_COMPARE(config().value("lang").toString(), QStringLiteral("nl"));
        // No second wait is needed: lang and keywords went out in one body.
        QCOMPARE(config().value("keywords"), QJsonValue(QJsonArray{"regie"}));
        // The optional itself is compared, so "no outcome yet" keeps the wait going and is never
        // dereferenced.
        QTRY_COMPARE(uitslag, std::optional<MotorUitslag>(MotorUitslag::genomen));
    }

    void vraagVorm_data()
    {
        QTest::addColumn<QString>("methode");
        QTest::addColumn<QString>("pad");
        QTest::addColumn<Body>("body");
        QTest::addColumn<QString>("verwachtBody");
        QTest::addColumn<QJsonValue>("verwachtType");
        // The content type is compared as a JSON value, not as text. A request without a body must
        // be logged with null, and a key absent from the log would not equal null either.
        const QJsonValue json(QStringLiteral("application/json"));
        const QJsonValue geen(QJsonValue::Null);
        QTest::newRow("GET without body") << "GET" << "models/status" << Body() << "" << geen;
        QTest::newRow("DELETE without body") << "DELETE" << "showfile/oud" << Body() << "" << geen;
        // The value must be wrapped in Body: QTest checks at run time that what a row holds has
        // exactly the type of its column.
        QTest::newRow("POST object") << "POST" << "configure" << Body(QJsonObject{{"lang", "en"}})
                                     << R"({"lang":"en"})" << json;
        QTest::newRow("POST array") << "POST" << "keywords" << Body(QJsonArray{"a/b", 1}) << R"(["a/b",1])" << json;
        // NaN cannot be written as JSON either. The body goes out empty, but the header still says
        // JSON, which tells this row from the ones without a body.
        QTest::newRow("POST non-finite") << "POST" << "transcribe"
                                         << Body(QJsonObject{{"on", std::numeric_limits<double>::quiet_NaN()}}) << ""
                                         << json;
    }

    void vraagVorm()
    {
        QFETCH(QString, methode);
        QFETCH(QString, pad);
        QFETCH(Body, body);
        QFETCH(QString, verwachtBody);
        QFETCH(QJsonValue, verwachtType);
        const JS::Antwoord a = vraag(methode, pad, {}, body);
        // Any real status will do, an error too: this test is about the form of the request, and 0
        // stands for no answer at all.
        QVERIFY(a.status != 0);
        QVERIFY(a.body.has_value());
        const QJsonObject v = gelogd();
        QCOMPARE(v.value("method").toString(), methode);
        QCOMPARE(v.value("path").toString(), "/" + pad);
        QCOMPARE(v.value("body").toString(), verwachtBody);
        QCOMPARE(v.value("content_type"), verwachtType);
    }

    void queryKomtHeelAan()
    {
        // Characters that would change the meaning of a query if sent bare: & would start a new
        // item, # would cut the target off, and + is often read as a space. The item without a
        // value must arrive as well.
        const Query query{{"id", "a b"}, {"q", QString::fromUtf8("x+y&z=1%/é#")}, {"leeg", ""}};
        vraag(QStringLiteral("GET"), QStringLiteral("lan/host_token"), query);
        const QJsonObject v = gelogd();
        QCOMPARE(v.value("path").toString(), QStringLiteral("/lan/host_token"));
        // The whole object is compared, so a lost item or an extra one fails too.
        QCOMPARE(v.value("query").toObject(), QJsonObject({{"id", "a b"}, {"q", query.value("q")}, {"leeg", ""}}));
    }

    void verzoekdoel_data()
    {
        QTest::addColumn<QString>("pad");
        QTest::addColumn<Query>("query");
        QTest::addColumn<QByteArray>("verwacht");
        QTest::newRow("empty query: no question mark") << "models/status" << Query() << QByteArray("/models/status");
        // A space travels as %20, not as a plus sign.
        QTest::newRow("space in value") << "lan/host_token" << Query{{"id", "a b"}}
                                        << QByteArray("/lan/host_token?id=a%20b");
        QTest::newRow("two items") << "x" << Query{{"a", "1"}, {"b", "2"}} << QByteArray("/x?a=1&b=2");
        // The path is taken literally: its question mark becomes %3F and cannot start a query.
        QTest::newRow("question mark in path") << "a?b=1" << Query() << QByteArray("/a%3Fb=1");
        // A path that is already encoded gets encoded again, %20 becoming %2520, so callers must
        // pass it plain.
        QTest::newRow("percent in path") << "a%20b" << Query() << QByteArray("/a%2520b");
    }

    void verzoekdoel()
    {
        QFETCH(QString, pad);
        QFETCH(Query, query);
        QFETCH(QByteArray, verwacht);
        NepServer server;
        QVERIFY(server.luister());
        zetMotorBasisURL(server.basis());
        vraag(QStringLiteral("GET"), pad, query);
        // The count is checked before first() is used, which needs a list that is not empty.
        QCOMPARE(server.verzoeken().size(), 1);
        QCOMPARE(doel(server.verzoeken().first()), verwacht);
    }

    void antwoordMetStatus_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        // Error statuses are expected to come through just like 200, with their body. The rows
        // with an empty body expect a body that is present and empty, which differs from the
        // nullopt of a request without an answer.
        QTest::newRow("200") << 200 << QByteArray(R"({"engines":[]})");
        QTest::newRow("200 empty") << 200 << QByteArray();
        QTest::newRow("204") << 204 << QByteArray();
        QTest::newRow("400") << 400 << QByteArray(R"({"error":"bad"})");
        QTest::newRow("401") << 401 << QByteArray("nee");
        QTest::newRow("404") << 404 << QByteArray(R"({"error":"not found"})");
        QTest::newRow("409") << 409 << QByteArray("conflict");
        QTest::newRow("418") << 418 << QByteArray("teapot");
        QTest::newRow("500") << 500 << QByteArray("boom");
        QTest::newRow("503") << 503 << QByteArray("later");
    }

    void antwoordMetStatus()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        NepServer server;
        QVERIFY(server.luister());
        server.zetAntwoord({status, body});
        zetMotorBasisURL(server.basis());
        const JS::Antwoord a = vraag(QStringLiteral("GET"), QStringLiteral("mlx"));
        QCOMPARE(a.status, status);
        // Dereferencing an empty optional is undefined. QVERIFY leaves the slot when it fails, so
        // the next line runs only with a body.
        QVERIFY(a.body.has_value());
        QCOMPARE(*a.body, body);
    }

    void nietsLuistert()
    {
        DichtePoort dicht;
        zetMotorBasisURL(basis(dicht.nummer()));
        const JS::Antwoord a = vraag(QStringLiteral("POST"), QStringLiteral("configure"), {}, QJsonObject{{"a", 1}});
        // Status 0 together with no body is how the caller learns that there was no answer.
        QCOMPARE(a.status, 0);
        QCOMPARE(a.body, std::nullopt);
    }

    void zwijgendeMotorNaTijdslimiet()
    {
        NepServer server;
        QVERIFY(server.luister());
        NepServer::Antwoord stil;
        stil.zwijg = true;
        server.zetAntwoord(stil);
        zetMotorBasisURL(server.basis());
        // The limit must stay well below the five seconds that vraag() waits, or qFatal would end
        // the run before the time limit shows its effect.
        zetMotorTijdslimietMs(200);
        const JS::Antwoord a = vraag(QStringLiteral("GET"), QStringLiteral("models/status"));
        // The engine heard the question and never closes: only the time limit ends it.
        QCOMPARE(a.status, 0);
        QCOMPARE(a.body, std::nullopt);
        // One request also shows that the question was not sent again after the time limit.
        QCOMPARE(server.verzoeken().size(), 1);
    }

    // The engine may have acted on a request before the connection closed:
    // one that changes its state goes once and ends without an answer.
    void nietTweemaalNaSluiten_data()
    {
        QTest::addColumn<QString>("methode");
        QTest::addColumn<Body>("body");
        // The rows without a body matter too: such a request can change the engine's state just as
        // well, so it may not be repeated either.
        QTest::newRow("POST") << "POST" << Body(QJsonObject{{"engine", "whisper"}});
        QTest::newRow("POST without body") << "POST" << Body();
        QTest::newRow("PUT") << "PUT" << Body(QJsonObject{{"a", 1}});
        QTest::newRow("PATCH") << "PATCH" << Body(QJsonObject{{"a", 1}});
        QTest::newRow("DELETE") << "DELETE" << Body();
    }

    void nietTweemaalNaSluiten()
    {
        QFETCH(QString, methode);
        QFETCH(Body, body);
        NepServer server;
        QVERIFY(server.luister());
        NepServer::Antwoord dicht;
        dicht.sluit = true;
        server.zetAntwoord(dicht);
        zetMotorBasisURL(server.basis());
        const JS::Antwoord a = vraag(methode, QStringLiteral("configure"), {}, body);
        QCOMPARE(a.status, 0);
        // The server counts each request it reads, so a silent second try by the client would show
        // up here as 2.
        QCOMPARE(server.verzoeken().size(), 1);
    }

    void afgebrokenAntwoordTeltAlsGeen()
    {
        // Status and half the body, then the engine goes away.
        QTcpServer server;
        // Without a port number the system picks a free one, which is why serverPort() is read
        // only after this.
        QVERIFY(server.listen(QHostAddress::LocalHost));
        connect(&server, &QTcpServer::newConnection, this, [&server] {
            QTcpSocket* s = server.nextPendingConnection();
            // The socket is the context of its own handler, so the connection ends together with
            // it.
            connect(s, &QTcpSocket::readyRead, s, [s] {
                // The header promises 100 bytes and only 11 follow.
                s->write("HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\n{\"engines\":");
                // Writes out what is pending before it closes. The client thus gets the status 200
                // and the 11 bytes first, and then the end.
                s->disconnectFromHost();
            });
        });
        zetMotorBasisURL(basis(server.serverPort()));
        const JS::Antwoord a = vraag(QStringLiteral("GET"), QStringLiteral("models/status"));
        // Though the status line said 200, the caller gets 0 and no part of the body.
        QCOMPARE(a.status, 0);
        QCOMPARE(a.body, std::nullopt);
    }

    void contextWegVoorHetAntwoord()
    {
        NepServer server;
        QVERIFY(server.luister());
        // The answer is held back, so the request is certain to be open when its owner goes.
        server.houdVast(true);
        zetMotorBasisURL(server.basis());

        bool geroepen = false;
        auto* eigenaar = new QObject;
        JS::motorVraag(QStringLiteral("GET"), QStringLiteral("mlx"), {}, {}, eigenaar,
                       [&geroepen](JS::Antwoord) { geroepen = true; });
        // The owner may go only once the server has the request; deleted earlier, it would not
        // test a question that is already on its way.
        QTRY_COMPARE(server.verzoeken().size(), 1);
        delete eigenaar;
        // Aborted at once rather than left open until the time-out, and never reported.
        QTRY_COMPARE_WITH_TIMEOUT(openAntwoorden(), 0, ruimeWacht);
        // Checked after the last reply is gone, when no callback can follow any more.
        QVERIFY(!geroepen);
    }

    // A setting that shows at once is in the copy at once; one the engine does
    // not take gets back what the engine last took, present or not, and the
    // rest of the copy stays.
    void configSchrijven_data()
    {
        QTest::addColumn<int>("eerste");  // status of the first write's answer; 0 for no engine
        QTest::addColumn<int>("tweede");  // of the second's; -1 for no second write
        QTest::addColumn<QJsonObject>("verwacht");
        const QJsonObject begin{{"tts_enabled", false}};
        const QString veld = Instel::eersteWoord.veld();
        QTest::newRow("taken") << 200 << -1 << QJsonObject{{"tts_enabled", false}, {veld, 1}};
        // The field was not in the copy before the write, so after the refusal it must be absent
        // again, not null or 0.
        QTest::newRow("refused: back, the absent key gone") << 500 << -1 << begin;
        QTest::newRow("no engine") << 0 << -1 << begin;
        // Traced: 1 is written and taken, then 2 is written and refused. The copy goes back to 1,
        // the last value taken, and not to the start without the field.
        QTest::newRow("a refusal goes back to the write taken before it")
            << 200 << 500 << QJsonObject{{"tts_enabled", false}, {veld, 1}};
        // Traced: 1 is refused and the field disappears, then 2 is taken and stays.
        QTest::newRow("taken after a refusal") << 500 << 200 << QJsonObject{{"tts_enabled", false}, {veld, 2}};
    }
    void configSchrijven()
    {
        QFETCH(int, eerste);
        QFETCH(int, tweede);
        QFETCH(QJsonObject, verwacht);
        const SchermTijden tijden;
        MotorStaat m(tijden);
        // This is what the engine counts as having taken before the first write, so it is what a
        // refusal falls back to.
        m.neemConfig(QJsonObject{{"tts_enabled", false}});
        NepServer server;
        QVERIFY(server.luister());
        DichtePoort dicht;
        const auto schrijf = [&](int status, int waarde) {
            server.zetAntwoord({status, R"({"ok":true})"});
            // Status 0 stands for no engine: the URL then points at the closed port instead of the
            // server.
            zetMotorBasisURL(status ? server.basis() : basis(dicht.nummer()));
            std::optional<MotorUitslag> uitslag;
            m.schrijf(Instel::eersteWoord, waarde, [&](MotorUitslag u) { uitslag = u; });
            // No event loop has run since the write, so no answer can have come in yet: the copy
            // shows the new value ahead of the engine.
            QCOMPARE(m.rawConfig.ongevolgd(), (QJsonObject{{"tts_enabled", false}, {Instel::eersteWoord.veld(), waarde}}));
            // This wait keeps the two writes apart. The second starts only when the first is
            // settled, unlike in configSchrijvenOudeWeigering().
            QTRY_VERIFY(uitslag.has_value());
            QCOMPARE(*uitslag == MotorUitslag::genomen, status == 200);
        };
        schrijf(eerste, 1);
        if (tweede >= 0)
            schrijf(tweede, 2);
        QCOMPARE(m.rawConfig.ongevolgd(), verwacht);
    }

    // Of quick writes to one key the newest decides: it waits while the older
    // one is on its way, and the older one's refusal puts nothing back.
    void configSchrijvenOudeWeigering()
    {
        const SchermTijden tijden;
        MotorStaat m(tijden);
        NepServer server;
        QVERIFY(server.luister());
        // This one answer serves both writes, so each is refused.
        server.zetAntwoord({500, {}});
        server.houdVast(true);
        zetMotorBasisURL(server.basis());
        bool oudBinnen = false;
        bool nieuwBinnen = false;
        m.schrijf(Instel::voorlezen, true, [&](MotorUitslag) { oudBinnen = true; });
        m.schrijf(Instel::voorlezen, false, [&](MotorUitslag) { nieuwBinnen = true; });
        // Two writes were made but one request is out: the second is waiting for the first to be
        // answered.
        QTRY_COMPARE(server.verzoeken().size(), 1);
        server.antwoordNu();
        QTRY_VERIFY(oudBinnen);
        // The first write is refused here. Undoing it would remove the field, yet the copy keeps
        // the false of the newer write.
        QCOMPARE(m.rawConfig.ongevolgd(), (QJsonObject{{"tts_enabled", false}}));
        QTRY_COMPARE(server.verzoeken().size(), 2);
        // Only now does the second write go out, with its own value.
        QCOMPARE(server.verzoeken().at(1).lichaam, QByteArray(R"({"tts_enabled":false})"));
        server.antwoordNu();
        QTRY_VERIFY(nieuwBinnen);
        // With the newest write refused as well, the field goes altogether. It does not return to
        // true, which the engine never took.
        QCOMPARE(m.rawConfig.ongevolgd(), QJsonObject{});
    }

    void modelStatusVerversen()
    {
        SchermStaat staat;
        zetMotorBasisURL(basis(m_motor->poort()));
        staat.motor().verversModelStatus();
        // Both replies come in separately and in no fixed order. The lines below dereference both
        // optionals, so both must be filled first.
        QTRY_VERIFY(staat.motor().mlxInfo.ongevolgd().has_value() && staat.motor().modelStatus.ongevolgd().has_value());
        QCOMPARE(staat.motor().mlxInfo.ongevolgd()->value("min_speech"), QJsonValue(6));
        QVERIFY(staat.motor().modelStatus.ongevolgd()->value("engines").isArray());

        // A failing mlx keeps its earlier value; the other reply is still taken.
        NepServer slecht;
        QVERIFY(slecht.luister());
        slecht.zetAntwoord({200, R"({"engines":[],"downloading":true})"});
        // An answer for one path goes before the general one set above, so the two requests of a
        // single refresh end differently.
        slecht.zetAntwoord("/mlx", {500, R"({"min_speech":2})"});
        zetMotorBasisURL(slecht.basis());
        staat.motor().verversModelStatus();
        QTRY_COMPARE(staat.motor().modelStatus.ongevolgd()->value("downloading"), QJsonValue(true));
        QTRY_COMPARE(slecht.verzoeken().size(), 2);
        QTRY_COMPARE(openAntwoorden(), 0); // both answers are in
        // The failed reply carried 2, so 6 shows that its body was not used. Without the waits
        // above this could pass merely because that reply had not come in yet.
        QCOMPARE(staat.motor().mlxInfo.ongevolgd()->value("min_speech"), QJsonValue(6));
    }
};

QN_TEST_MAIN(TstMotorklant)
} // namespace tst_motorklant
#include "tst_motorklant.moc"
