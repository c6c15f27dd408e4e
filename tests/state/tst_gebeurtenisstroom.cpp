/*
 * Exercises a line splitter, a reader of data lines and a reconnecting event stream, from pure
 * functions up to live sockets. The table cases feed RegelSplitser and leesDataRegel directly; the
 * rest connect a Gebeurtenisstroom over loopback HTTP to a StandIn, or to a bare QTcpServer when
 * the reply has to be withheld. Network traffic runs in real time and is awaited with the QTRY
 * macros, while in tests that hold a HandPlanner the pauses and limits move when the test calls
 * verstrijk. The order is therefore to wait for the network first and then move the hand clock.
 */
#include "core/Gebeurtenisstroom.h"
#include "kit/HandPlanner.h"
#include "kit/NepServer.h"
#include "kit/StandIn.h"
#include "kit/TijdelijkThuis.h"

#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

namespace tst_gebeurtenisstroom {

using namespace std::chrono_literals;

namespace {

// Filled by the callbacks that maakStroom installs, so a test can compare what one stream has
// reported so far.
struct Verloop {
    int verbonden = 0;
    int verbroken = 0;
    // In order of arrival. An event without a text type adds an empty string, so the size still
    // counts each object handed over.
    QStringList types;
};

// The callbacks keep a reference to v, so v must outlive the stream and stay at the same address.
// The default limits of one hour and ten seconds lie far beyond the pauses of at most 100 ms that
// the tests step through; a test of a limit passes its own short one.
std::unique_ptr<Gebeurtenisstroom> maakStroom(quint16 poort, Verloop& v,
                                              std::chrono::milliseconds stilte = 3'600'000ms,
                                              std::chrono::milliseconds antwoord = 10'000ms)
{
    Gebeurtenisstroom::Instelling i;
    i.adres = QUrl(QStringLiteral("http://127.0.0.1:%1/events").arg(poort));
    // Failed attempts in a row double the pause up to the cap: 20, 40, 80, then 160 cut to 100.
    i.terugvalBegin = 20ms;
    i.terugvalMax = 100ms;
    // The pause after a stream that was open and then ended. It equals terugvalBegin, so the first
    // recorded pause is 20 ms whichever way the stream was lost.
    i.naStroomEinde = 20ms;
    i.stilteLimiet = stilte;
    i.antwoordLimiet = antwoord;
    return std::make_unique<Gebeurtenisstroom>(
        i, Gebeurtenisstroom::Terugroep{[&v] { ++v.verbonden; }, [&v] { ++v.verbroken; },
                                        [&v](const QJsonObject& e) { v.types << e.value("type").toString(); }});
}

// A stand-in engine with a stream to it that has connected; the pauses run on the hand clock.
struct Verbonden {
    // The order of these members matters: they are destroyed in reverse, so the stream goes first,
    // while the Verloop its callbacks write to still exists. Tests also unpack them by position.
    HandPlanner planner;
    StandIn motor;
    Verloop v;
    std::unique_ptr<Gebeurtenisstroom> stroom;
};

// Returned on the heap because the stream's callbacks hold the address of d->v, which must not
// move. Failures end in qFatal, since QVERIFY returns without a value and cannot be used in a
// function that has a result.
std::unique_ptr<Verbonden> verbondenStroom()
{
    auto d = std::make_unique<Verbonden>();
    if (!d->motor.start())
        qFatal("the stand-in engine did not start");
    d->stroom = maakStroom(d->motor.poort(), d->v);
    d->stroom->start();
    if (!QTest::qWaitFor([&] { return d->v.types.size() >= 5; }, ruimeWacht))
        qFatal("the stream never connected");
    return d;
}

QList<int> alsMs(const QList<std::chrono::milliseconds>& p)
{
    QList<int> uit;
    for (auto m : p)
        uit << int(m.count());
    return uit;
}

// Sits out the pause the stream just started: it tries again exactly when the pause is over.
bool zitPauzeUit(HandPlanner& planner, const Gebeurtenisstroom& stroom)
{
    // Call this once the pause has been recorded and before any hand time has passed since;
    // otherwise the sums below no longer meet its end.
    if (!stroom.wacht())
        return false;
    // For a pause of 20 ms, 19 ms go by and the stream must still be waiting; the one after that
    // must end the wait. A retry that comes too early and one that comes too late both give false.
    planner.verstrijk(stroom.pauzes().last() - 1ms);
    if (!stroom.wacht())
        return false;
    planner.verstrijk(1ms);
    return !stroom.wacht();
}

} // namespace

// A slot whose name ends in _data fills the table for the slot of the same name, which Qt Test
// then runs once per row. The class has no fields, so nothing carries over between slots through
// it.
class TstGebeurtenisstroom : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void regelsSplitsen_data()
    {
        QTest::addColumn<QList<QByteArray>>("stukken");
        QTest::addColumn<QList<QByteArray>>("regels");
        QTest::newRow("LF") << QList<QByteArray>{"a\nb\n"} << QList<QByteArray>{"a", "b"};
        QTest::newRow("CRLF and CR") << QList<QByteArray>{"a\r\nb\rc\n"} << QList<QByteArray>{"a", "b", "c"};
        // The LF is the second half of a CRLF cut in two by the read. Taken as an ending of its
        // own, it would add an empty line between "a" and "b".
        QTest::newRow("CR ends a chunk, LF starts the next")
            << QList<QByteArray>{"a\r", "\nb\n"} << QList<QByteArray>{"a", "b"};
        // The counterpart: after a CR at the end of a chunk a byte other than LF belongs to the
        // next line and must not be dropped.
        QTest::newRow("CR at a chunk end, then a new line") << QList<QByteArray>{"a\r", "b\n"}
                                                            << QList<QByteArray>{"a", "b"};
        QTest::newRow("line split over chunks") << QList<QByteArray>{"da", "ta: {}", "\n"}
                                                << QList<QByteArray>{"data: {}"};
        // One LF and one CRLF make two endings and so two empty lines, not three.
        QTest::newRow("empty lines count") << QList<QByteArray>{"\n\r\n"} << QList<QByteArray>{"", ""};
        // Text without an ending stays in the splitter and is not returned.
        QTest::newRow("no end yet") << QList<QByteArray>{"data: {"} << QList<QByteArray>{};
    }

    void regelsSplitsen()
    {
        QFETCH(QList<QByteArray>, stukken);
        QFETCH(QList<QByteArray>, regels);
        // One splitter serves all chunks of a row, because the unfinished line and a trailing CR
        // have to carry over from one call to the next.
        RegelSplitser s;
        QList<QByteArray> uit;
        for (const QByteArray& stuk : stukken)
            uit += s.voegToe(stuk);
        QCOMPARE(uit, regels);
    }

    void teLangeRegels_data()
    {
        // Cap of 8 bytes; "vast" is what the splitter still holds at the end.
        QTest::addColumn<QList<QByteArray>>("stukken");
        QTest::addColumn<QList<QByteArray>>("regels");
        QTest::addColumn<int>("overgeslagen");
        QTest::addColumn<bool>("vast");
        // The cap is inclusive: a line of exactly 8 bytes is kept.
        QTest::newRow("at the cap") << QList<QByteArray>{"12345678\n"} << QList<QByteArray>{"12345678"} << 0
                                    << false;
        // The ending does not count towards the cap: 4 and 4 bytes make 8, and the CR after them
        // does not push the line over it.
        QTest::newRow("at the cap over reads, CR then LF")
            << QList<QByteArray>{"1234", "5678\r", "\nok\n"} << QList<QByteArray>{"12345678", "ok"} << 0 << false;
        QTest::newRow("above the cap, next line read")
            << QList<QByteArray>{"123456789\nok\n"} << QList<QByteArray>{"ok"} << 1 << false;
        // The line passes the cap in the second chunk, at 5 + 7 = 12 bytes. The rest up to the
        // CRLF is dropped with it, and the line counts as one skipped line although it spans three
        // chunks.
        QTest::newRow("above over reads, back in step at CRLF")
            << QList<QByteArray>{"12345", "6789abc", "def\r\nok\r", "\nja\n"} << QList<QByteArray>{"ok", "ja"} << 1
            << false;
        QTest::newRow("above, then CR alone") << QList<QByteArray>{"123456789abc\rok\r"}
                                              << QList<QByteArray>{"ok"} << 1 << false;
        // The count stays 0 because the line has not ended, yet nothing of it is held, so a line
        // without end cannot make the memory grow.
        QTest::newRow("endless line holds nothing") << QList<QByteArray>{"1234567", "89abcdef", "ghij", "klmn"}
                                                    << QList<QByteArray>{} << 0 << false;
        QTest::newRow("unfinished short line is held") << QList<QByteArray>{"ok\n12"} << QList<QByteArray>{"ok"} << 0
                                                       << true;
    }

    void teLangeRegels()
    {
        QFETCH(QList<QByteArray>, stukken);
        QFETCH(QList<QByteArray>, regels);
        QFETCH(int, overgeslagen);
        QFETCH(bool, vast);
        RegelSplitser s(8);
        QList<QByteArray> uit;
        for (const QByteArray& stuk : stukken)
            uit += s.voegToe(stuk);
        QCOMPARE(uit, regels);
        QCOMPARE(s.overgeslagen(), overgeslagen);
        // Whether anything is held is what counts here, not how many bytes.
        QCOMPARE(s.vastgehouden() > 0, vast);
    }

    // A line counts when it starts with "data:" in lower case and the rest, once trimmed, is a
    // complete JSON object. Other JSON values and other kinds of line give nothing.
    void dataRegels_data()
    {
        QTest::addColumn<QByteArray>("regel");
        QTest::addColumn<bool>("telt");
        QTest::newRow("plain") << QByteArray(R"(data:{"type":"x"})") << true;
        QTest::newRow("space after the colon, spaces after") << QByteArray("data: {\"type\":\"x\"}  ") << true;
        // C2 A0 is the no-break space in UTF-8. JSON does not accept it as white space, so it has
        // to be trimmed before parsing.
        QTest::newRow("no-break space and tab around") << QByteArray("data:\xC2\xA0\t{\"type\":\"x\"}\t") << true;
        QTest::newRow("capitals") << QByteArray(R"(DATA:{"type":"x"})") << false;
        QTest::newRow("space before") << QByteArray(R"( data:{"type":"x"})") << false;
        QTest::newRow("no colon") << QByteArray(R"(data {"type":"x"})") << false;
        QTest::newRow("array") << QByteArray(R"(data: [1,2])") << false;
        QTest::newRow("bare number") << QByteArray("data: 5") << false;
        QTest::newRow("bare text") << QByteArray(R"(data: "x")") << false;
        QTest::newRow("nothing") << QByteArray("data:") << false;
        QTest::newRow("half an object") << QByteArray(R"(data: {"type":)") << false;
        QTest::newRow("event name line") << QByteArray("event: config") << false;
        QTest::newRow("comment") << QByteArray(": keepalive") << false;
    }

    void dataRegels()
    {
        QFETCH(QByteArray, regel);
        QFETCH(bool, telt);
        QCOMPARE(leesDataRegel(regel).has_value(), telt);
    }

    void verbindtLeestEnVerbindtOpnieuw()
    {
        auto d = verbondenStroom();
        // The names bind by position to the members of Verbonden, so they must follow the order of
        // its declaration.
        auto& [planner, motor, v, stroom] = *d;
        QCOMPARE(v.types.mid(0, 5), (QStringList{"config", "engine", "transcribe", "mic", "perf"}));
        QCOMPARE(v.verbonden, 1);

        // A clean end: disconnected, and one short pause later connected again.
        QVERIFY(motor.post("/_sim/close_streams", QJsonObject{}).status == 200);
        // The close travels over the socket in real time, hence the wait; after it the pause can
        // be read at once.
        QTRY_COMPARE(v.verbroken, 1);
        QCOMPARE(alsMs(stroom->pauzes()), QList<int>{20});
        QVERIFY(zitPauzeUit(planner, *stroom));
        QTRY_COMPARE(v.verbonden, 2);
        // A second greeting shows that the new stream is also read, not merely opened.
        QTRY_COMPARE(v.types.count("config"), 2);
    }

    void grootStukInPlakken()
    {
        // One burst far larger than a slice: all of it arrives, in order, and the
        // event loop turns before the burst is through; once it is, and not for
        // the greeting before it, the memory it took is handed back.
        StandIn motor;
        QVERIFY(motor.start());
        Gebeurtenisstroom::Instelling i;
        i.adres = QUrl(QStringLiteral("http://127.0.0.1:%1/events").arg(motor.poort()));
        // The burst of 3,000 lines needs at least 30 slices of this size.
        i.plakRegels = 100;
        // Slices by count only: on a slow machine the greeting alone can outlast a
        // slice's time, and the burst must be the first thing cut in slices.
        i.plakTijd = std::chrono::hours(1);
        // The locals that the hooks below write to are declared before the stream, so they outlive
        // it. The value -1 means that the hook has not run yet.
        qsizetype naStoot = -1;
        int stoten = 0;
        QStringList gezien;
        int anders = 0;
        qsizetype bijBeurt = -1;
        // Notes how much of the burst had been handed over at the latest call, to be compared with
        // the size of one slice.
        i.naStoot = [&] {
            ++stoten;
            naStoot = gezien.size();
        };
        Gebeurtenisstroom stroom(i, {{}, {}, [&](const QJsonObject& e) {
                                         const QString t = e.value("type").toString();
                                         // None of the greeting's types starts with an n, so this
                                         // keeps the greeting apart from the numbered burst.
                                         if (!t.startsWith(u'n')) {
                                             ++anders;
                                             return;
                                         }
                                         // A zero timer fires when the event loop next turns, and
                                         // notes how many events had arrived by then. Were the
                                         // burst handed over in one go, it would note all 3,000
                                         // and the check that it is below aantal would fail.
                                         if (gezien.isEmpty())
                                             QTimer::singleShot(0, this, [&] { bijBeurt = gezien.size(); });
                                         gezien << t;
                                     }});
        stroom.start();
        QTRY_VERIFY(anders > 0); // open: the stand-in greets a new stream
        // Gives a hook call that might be queued after the greeting the chance to run before the
        // count is checked to be 0.
        QCoreApplication::processEvents();
        QCOMPARE(stoten, 0);
        constexpr int aantal = 3'000;
        QString stuk;
        QStringList verwacht;
        for (int n = 0; n < aantal; ++n) {
            verwacht << QStringLiteral("n%1").arg(n);
            stuk += QStringLiteral("data: {\"type\":\"n%1\"}\n").arg(n);
        }
        QCOMPARE(motor.post("/_sim/raw", QJsonObject{{"data", stuk}}).status, 200);
        QTRY_COMPARE(gezien.size(), aantal);
        QCOMPARE(gezien, verwacht);
        QVERIFY2(bijBeurt >= 0 && bijBeurt < aantal, qPrintable(QString::number(bijBeurt)));
        QTRY_VERIFY(stoten > 0);
        // More than 100 events at the time of the call means the hook came after more than the
        // first slice.
        QVERIFY2(naStoot > i.plakRegels, qPrintable(QString::number(naStoot)));
    }

    void terugvalNaWeigering()
    {
        HandPlanner planner;
        StandIn motor;
        motor.zetScenario({{"events_status", 503}});
        QVERIFY(motor.start());
        Verloop v;
        auto stroom = maakStroom(motor.poort(), v);
        stroom->start();
        // Each round first waits for the real refusal to be recorded as a pause, then sits that
        // pause out on the hand clock, which sets off the next attempt.
        for (qsizetype n = 1; n <= 6; ++n) {
            QTRY_COMPARE(stroom->pauzes().size(), n);
            QVERIFY(zitPauzeUit(planner, *stroom));
        }
        QCOMPARE(alsMs(stroom->pauzes()), (QList<int>{20, 40, 80, 100, 100, 100}));
        // An HTTP error is an answer but not an open stream, so the connected callback stays
        // silent.
        QCOMPARE(v.verbonden, 0);
        QVERIFY(v.types.isEmpty());
    }

    void foutenInDeStroomWordenOvergeslagen()
    {
        auto d = verbondenStroom();
        auto& [planner, motor, v, stroom] = *d;
        // A CR ends the first write; its LF starts the next, read only after "a" was handed over.
        QCOMPARE(motor.post("/_sim/raw", QJsonObject{{"data", "data: {\"type\":\"a\"}\r"}}).status, 200);
        QTRY_COMPARE(v.types.mid(5), QStringList{"a"});
        // Of these seven writes the last alone holds an object that counts. In the fifth, 1e400
        // does not fit a double, so the whole line is lost and not just that number.
        const QStringList stukken = {
            "\ndata: [1]\ndata: 7\n",
            "data: {\"type\":\n",                  // one object over two lines: both lost
            "data: \"x\"}\n",
            "event: speciaal\nretry: 5\n: commentaar\n",
            "data: {\"type\":\"b\", \"n\": 1e400}\n", // out of range: not JSON to us
            "DATA: {\"type\":\"x\"}\n",
            "data:\t{\"type\":\"c\"}\t\r\n",
        };
        for (const QString& stuk : stukken)
            QCOMPARE(motor.post("/_sim/raw", QJsonObject{{"data", stuk}}).status, 200);
        // Because "c" was written last, its arrival proves that all the faulty lines before it
        // have been read and passed over.
        QTRY_COMPARE(v.types.mid(5), (QStringList{"a", "c"}));
        // Bad lines cost themselves and nothing more: the connection stays the same one
        // throughout.
        QCOMPARE(v.verbonden, 1);
        QCOMPARE(v.verbroken, 0);
    }

    void motorWegNaEenOpenStroom()
    {
        auto d = verbondenStroom();
        auto& [planner, motor, v, stroom] = *d;
        motor.post("/_sim/exit", QJsonObject{{"code", 0}});
        // Pause 1 follows the end of the open stream; pauses 2 to 4 follow attempts made with the
        // engine gone.
        for (qsizetype n = 1; n <= 4; ++n) {
            QTRY_COMPARE(stroom->pauzes().size(), n);
            QVERIFY(zitPauzeUit(planner, *stroom));
        }
        // The short pause after an open stream, then doubling from there.
        QCOMPARE(alsMs(stroom->pauzes()), (QList<int>{20, 40, 80, 100}));
    }

    void annulerenTijdensOpenStroom()
    {
        auto d = verbondenStroom();
        auto& [planner, motor, v, stroom] = *d;
        // Empties the request log, so that whatever it holds at the end was sent after the cancel.
        QVERIFY(motor.wisVerzoeken());
        stroom->annuleer();
        // Compared without waiting: annuleer reports the disconnect before it returns.
        QCOMPARE(v.verbroken, 1);
        // Nothing is left to try again: no pause, no silence watch.
        QVERIFY(!stroom->wacht());
        QCOMPARE(planner.aantalGepland(), 0);
        // One hour equals the default silence limit, so a watch left running would go off here.
        planner.verstrijk(1h);
        QCOMPARE(v.verbonden, 1);
        QVERIFY(motor.verzoeken().isEmpty());
    }

    void stilteSluitDeStroom()
    {
        // Answers 200 and then stays silent.
        QTcpServer stil;
        QVERIFY(stil.listen(QHostAddress::LocalHost));
        QList<QTcpSocket*> open;
        connect(&stil, &QTcpServer::newConnection, this, [&] {
            QTcpSocket* s = stil.nextPendingConnection();
            open << s;
            // Any incoming bytes get the reply; the request itself is not looked at.
            connect(s, &QTcpSocket::readyRead, s, [s] {
                s->readAll();
                // Without a Content-Length and with the socket left open, the body has no end. The
                // headers alone are enough for the stream to count as connected.
                s->write("HTTP/1.1 200 OK\r\nContent-Type: text/event-stream\r\n\r\n");
            });
        });
        HandPlanner planner;
        Verloop v;
        auto stroom = maakStroom(stil.serverPort(), v, 150ms);
        stroom->start();
        QTRY_COMPARE(v.verbonden, 1);
        // The hand clock has not moved since the start, so the limit of 150 ms is reached exactly
        // by 149 + 1. The stream must still be open at the first step and be closed within the
        // second call.
        planner.verstrijk(149ms);
        QCOMPARE(v.verbroken, 0);
        planner.verstrijk(1ms);
        QCOMPARE(v.verbroken, 1);
        QCOMPARE(alsMs(stroom->pauzes()), QList<int>{20});
        QVERIFY(zitPauzeUit(planner, *stroom));
        QTRY_COMPARE(v.verbonden, 2);
        stroom->annuleer();
    }

    // An engine that takes the connection and never answers: the attempt is
    // given up after its wait and made again after the pause; a retry asked
    // for cuts the attempt short.
    void zonderAntwoordOpnieuw()
    {
        QTcpServer zwijgt;
        QVERIFY(zwijgt.listen(QHostAddress::LocalHost));
        int verzoeken = 0;
        QList<QTcpSocket*> open;
        connect(&zwijgt, &QTcpServer::newConnection, this, [&] {
            QTcpSocket* s = zwijgt.nextPendingConnection();
            open << s;
            connect(s, &QTcpSocket::readyRead, s, [s, &verzoeken] {
                // Counts requests for the stream, which shows the attempts from the server's side,
                // as no answer lets the client report them.
                if (s->readAll().startsWith("GET /events"))
                    ++verzoeken;
            });
        });
        HandPlanner planner;
        Verloop v;
        // The silence limit stays at an hour, so the answer limit of 150 ms is the one under test.
        auto stroom = maakStroom(zwijgt.serverPort(), v, 3'600'000ms, 150ms);
        stroom->start();
        QTRY_COMPARE(verzoeken, 1);
        planner.verstrijk(149ms);
        QCOMPARE(v.verbroken, 0);
        planner.verstrijk(1ms);
        // An attempt that ran out of time counts as a disconnect even though the stream had not
        // connected.
        QCOMPARE(v.verbroken, 1);
        QCOMPARE(alsMs(stroom->pauzes()), QList<int>{20});
        QVERIFY(zitPauzeUit(planner, *stroom));
        QTRY_COMPARE(verzoeken, 2);

        // The second attempt is still unanswered here. It is replaced by a third at once, without
        // a pause and without a second report of a disconnect.
        stroom->probeerNu();
        QTRY_COMPARE(verzoeken, 3);
        QVERIFY(!stroom->wacht());
        QCOMPARE(v.verbroken, 1);
        QCOMPARE(v.verbonden, 0);
        stroom->annuleer();
    }
};

QN_TEST_MAIN(TstGebeurtenisstroom)
} // namespace tst_gebeurtenisstroom
#include "tst_gebeurtenisstroom.moc"
