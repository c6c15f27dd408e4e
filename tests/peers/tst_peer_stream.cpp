#include "kit/HandPlanner.h"
#include "kit/NepServer.h"
#include "kit/StroomServer.h"
#include "kit/TijdelijkThuis.h"
#include "kit/VloedServer.h"
#include "kit/Wacht.h"
#include "peers/model/PeerStroom.h"

#include <QJsonDocument>
#include <QTest>

namespace tst_peer_stream {

using namespace std::chrono_literals;
using Beurt = StroomServer::Beurt;

// What one stream task did, in order.
struct Verloop {
    int verbonden = 0;
    int geweigerd = 0;
    int onderbroken = 0;
    QList<QByteArray> gebeurtenissen; // each object in compact JSON
};

struct Opstelling {
    HandPlanner planner; // before the stream, which plans on it
    StroomServer server;
    Verloop v;
    std::unique_ptr<PeerStroom> stroom;

    QUrl relay() const { return QUrl(server.basis().toString() + QStringLiteral("/lan/peer_events?id=mac-b")); }
    QUrl direct() const { return QUrl(server.basis().toString() + QStringLiteral("/events?tk=tkB")); }

    void start(bool metDirect = true, PeerStroom::Tijden tijden = {})
    {
        if (!server.luister())
            qFatal("no port for the stream server");
        PeerStroom::Terugroep t;
        t.verbonden = [this] { ++v.verbonden; };
        t.geweigerd = [this] { ++v.geweigerd; };
        t.onderbroken = [this] { ++v.onderbroken; };
        t.gebeurtenis = [this](const QJsonObject& o) {
            v.gebeurtenissen << QJsonDocument(o).toJson(QJsonDocument::Compact);
        };
        stroom = std::make_unique<PeerStroom>(relay(), metDirect ? std::optional<QUrl>(direct()) : std::nullopt,
                                              std::move(t), tijden);
        stroom->start();
    }
};

Beurt stroomMet(QList<QByteArray> stukken, bool sluit = true)
{
    Beurt b;
    b.stukken = std::move(stukken);
    b.sluit = sluit;
    return b;
}

Beurt antwoordMet(int code, const QByteArray& meer = {})
{
    Beurt b;
    b.kop = StroomServer::kop(code, meer);
    return b;
}

Beurt stil()
{
    Beurt b;
    b.zwijg = true;
    return b;
}

class TstPeerStream : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Bytes of one stream that closes after them, and the objects handed on.
    void regels_data()
    {
        QTest::addColumn<QList<QByteArray>>("stukken");
        QTest::addColumn<QList<QByteArray>>("gebeurtenissen");
        const QByteArray lang = "data: {\"x\":\"" + QByteArray(300'000, 'a') + "\"}\n";
        QTest::newRow("CRLF gives one event per line, not two")
            << QList<QByteArray>{"data: {\"a\":1}\r\n\r\ndata: {\"a\":2}\r\n\r\n"}
            << QList<QByteArray>{"{\"a\":1}", "{\"a\":2}"};
        QTest::newRow("CR alone ends a line") << QList<QByteArray>{"data:{\"a\":1}\rdata:{\"a\":2}\r"}
                                              << QList<QByteArray>{"{\"a\":1}", "{\"a\":2}"};
        QTest::newRow("ch as number and as text passes as sent")
            << QList<QByteArray>{"data: {\"ch\":1}\n\ndata: {\"ch\":\"2\"}\n\n"}
            << QList<QByteArray>{"{\"ch\":1}", "{\"ch\":\"2\"}"};
        QTest::newRow("comment, event: and id: lines are skipped")
            << QList<QByteArray>{": hallo\nevent: config\nid: 7\ndata: {\"a\":1}\n\n"}
            << QList<QByteArray>{"{\"a\":1}"};
        QTest::newRow("data lines are never joined")
            << QList<QByteArray>{"data: {\"a\":\ndata: 1}\n\n"} << QList<QByteArray>{};
        QTest::newRow("bare data:, an array and a number are skipped, {} passes")
            << QList<QByteArray>{"data:\ndata: [1]\ndata: 5\ndata: {}\n"} << QList<QByteArray>{"{}"};
        QTest::newRow("data: not at column 0 is skipped") << QList<QByteArray>{" data: {\"a\":1}\n"}
                                                          << QList<QByteArray>{};
        QTest::newRow("a line split over writes") << QList<QByteArray>{"da", "ta: {\"a\"", ":1}\r", "\n"}
                                                  << QList<QByteArray>{"{\"a\":1}"};
        QTest::newRow("a 300 000-byte line is dropped whole, the next one read")
            << QList<QByteArray>{lang.left(100'000), lang.mid(100'000), "data: {\"a\":2}\n"}
            << QList<QByteArray>{"{\"a\":2}"};
        QTest::newRow("an unterminated last line is dropped")
            << QList<QByteArray>{"data: {\"a\":1}\ndata: {\"a\":2}"} << QList<QByteArray>{"{\"a\":1}"};
    }

    void regels()
    {
        QFETCH(QList<QByteArray>, stukken);
        QFETCH(QList<QByteArray>, gebeurtenissen);
        Opstelling o;
        o.server.zet("/lan/peer_events", {stroomMet(stukken)});
        o.start();
        QTRY_COMPARE_WITH_TIMEOUT(o.v.onderbroken, 1, ruimeWacht);
        QCOMPARE(o.v.gebeurtenissen, gebeurtenissen);
        QCOMPARE(o.v.verbonden, 1);
        QCOMPARE(o.v.geweigerd, 0);
    }

    // A thread held up past a slice's budget before its first line (a loaded machine)
    // still hands the lines over and sees the end, once.
    void plakZonderTijd()
    {
        Opstelling o;
        o.server.zet("/lan/peer_events", {stroomMet({"data: {\"a\":1}\ndata: {\"a\":2}\n"})});
        o.start(false, {.plakTijd = 0ms});
        QTRY_COMPARE_WITH_TIMEOUT(o.v.onderbroken, 1, ruimeWacht);
        QCOMPARE(o.v.gebeurtenissen, (QList<QByteArray>{"{\"a\":1}", "{\"a\":2}"}));
        o.planner.verstrijk(3s);
        QTRY_COMPARE_WITH_TIMEOUT(o.v.onderbroken, 2, ruimeWacht);
        QCOMPARE(o.server.paden().size(), 2);
    }

    // The first answers of a task and where it ends up.
    void status_data()
    {
        QTest::addColumn<QList<Beurt>>("relay");
        QTest::addColumn<QList<Beurt>>("direct");
        QTest::addColumn<bool>("metDirect");
        QTest::addColumn<QList<QByteArray>>("paden");
        QTest::addColumn<int>("verbonden");
        QTest::addColumn<bool>("geweigerd");
        const QByteArray r = "/lan/peer_events?id=mac-b";
        const QByteArray d = "/events?tk=tkB";
        const Beurt open = stroomMet({"data: {}\n"}, false);
        QTest::newRow("200 on the relay") << QList<Beurt>{open} << QList<Beurt>{} << true << QList<QByteArray>{r}
                                          << 1 << false;
        QTest::newRow("404 on the relay goes direct at once")
            << QList<Beurt>{antwoordMet(404)} << QList<Beurt>{open} << true << QList<QByteArray>{r, d} << 1 << false;
        QTest::newRow("404 on the relay without a direct address is a refusal")
            << QList<Beurt>{antwoordMet(404)} << QList<Beurt>{} << false << QList<QByteArray>{r} << 0 << true;
        QTest::newRow("404 on the direct address is a refusal")
            << QList<Beurt>{antwoordMet(404)} << QList<Beurt>{antwoordMet(404)} << true << QList<QByteArray>{r, d} << 0 << true;
        QTest::newRow("403 (a bad token) is a refusal")
            << QList<Beurt>{antwoordMet(404)} << QList<Beurt>{antwoordMet(403)} << true << QList<QByteArray>{r, d} << 0 << true;
        QTest::newRow("500 is a refusal") << QList<Beurt>{antwoordMet(500)} << QList<Beurt>{} << true
                                          << QList<QByteArray>{r} << 0 << true;
        QTest::newRow("201 is not 200") << QList<Beurt>{antwoordMet(201)} << QList<Beurt>{} << true
                                        << QList<QByteArray>{r} << 0 << true;
        QTest::newRow("302 is a refusal and is not followed")
            << QList<Beurt>{antwoordMet(302, "Location: /elders\r\n")} << QList<Beurt>{} << true << QList<QByteArray>{r}
            << 0 << true;
    }

    void status()
    {
        QFETCH(QList<Beurt>, relay);
        QFETCH(QList<Beurt>, direct);
        QFETCH(bool, metDirect);
        QFETCH(QList<QByteArray>, paden);
        QFETCH(int, verbonden);
        QFETCH(bool, geweigerd);
        Opstelling o;
        o.server.zet("/lan/peer_events", relay);
        if (!direct.isEmpty())
            o.server.zet("/events", direct);
        o.server.zet("/elders", {stroomMet({"data: {\"elders\":1}\n"}, false)});
        o.start(metDirect);
        QTRY_VERIFY_WITH_TIMEOUT(o.v.verbonden + o.v.geweigerd > 0, ruimeWacht);
        QCOMPARE(o.v.verbonden, verbonden);
        QCOMPARE(o.v.geweigerd, geweigerd ? 1 : 0);
        QCOMPARE(o.server.paden(), paden);
        QCOMPARE(o.stroom->isGeannuleerd(), geweigerd);
        QCOMPARE(o.server.verzoeken().first().koppen.value("accept"), QByteArray("text/event-stream"));
        // Nothing more is asked for after a refusal, however long one waits.
        if (geweigerd) {
            o.planner.verstrijk(60s);
            QCOMPARE(o.server.paden().size(), paden.size());
        }
    }

    // A stream that ends after it was open is asked for again on the same address after 3 s, without limit.
    void eindeVanStroomProbeertOpnieuw()
    {
        Opstelling o;
        o.server.zet("/lan/peer_events", {antwoordMet(404)});
        o.server.zet("/events", {stroomMet({"data: {}\n"})});
        o.start();
        for (int ronde = 1; ronde <= 4; ++ronde) {
            QTRY_COMPARE_WITH_TIMEOUT(o.v.onderbroken, ronde, ruimeWacht);
            QCOMPARE(o.server.paden().size(), ronde + 1);
            o.planner.verstrijk(2'999ms);
            QCOMPARE(o.server.paden().size(), ronde + 1);
            o.planner.verstrijk(1ms);
            // The paths in the message tell a second retry from a stray request.
            QTRY_VERIFY2_WITH_TIMEOUT(o.server.paden().size() == ronde + 2, o.server.paden().join(' ').constData(),
                                      ruimeWacht);
            QCOMPARE(o.server.paden().last(), QByteArray("/events?tk=tkB"));
        }
        QCOMPARE(o.v.geweigerd, 0);
    }

    // Transport failures before any 200: a socket that never answers, a refused port.
    void nooitBeantwoord_data()
    {
        QTest::addColumn<bool>("poortDicht");
        QTest::newRow("a socket that never answers") << false;
        QTest::newRow("nothing listens") << true;
    }

    void nooitBeantwoord()
    {
        QFETCH(bool, poortDicht);
        Opstelling o;
        o.server.zet("/lan/peer_events", {stil()});
        o.start(false);
        DichtePoort poort;
        if (poortDicht) {
            // A task on a port nothing listens on.
            const QUrl dicht = QUrl(QStringLiteral("http://127.0.0.1:%1/lan/peer_events?id=x").arg(poort.nummer()));
            PeerStroom::Terugroep t;
            t.geweigerd = [&o] { ++o.v.geweigerd; };
            t.onderbroken = [&o] { ++o.v.onderbroken; };
            o.stroom->annuleer();
            o.stroom = std::make_unique<PeerStroom>(dicht, std::nullopt, std::move(t));
            o.stroom->start();
        }
        for (int fout = 1; fout < PeerStroom::foutenVoorWeigering; ++fout) {
            if (!poortDicht) {
                QTRY_COMPARE_WITH_TIMEOUT(o.server.paden().size(), fout, ruimeWacht);
                o.planner.verstrijk(20s);
            }
            QTRY_COMPARE_WITH_TIMEOUT(o.v.onderbroken, fout, ruimeWacht);
            QCOMPARE(o.v.geweigerd, 0);
            o.planner.verstrijk(3s);
        }
        if (!poortDicht) {
            QTRY_COMPARE_WITH_TIMEOUT(o.server.paden().size(), 3, ruimeWacht);
            o.planner.verstrijk(20s);
        }
        // The third failure marks the host refused instead of another pause.
        QTRY_COMPARE_WITH_TIMEOUT(o.v.geweigerd, 1, ruimeWacht);
        QCOMPARE(o.v.onderbroken, PeerStroom::foutenVoorWeigering - 1);
        QVERIFY(o.stroom->isGeannuleerd());
    }

    // A head that comes late but inside the wait connects; a stall after it breaks the stream, which retries.
    void lateKopEnStilstand()
    {
        Opstelling o;
        Beurt laat = stroomMet({"data: {\"a\":1}\n"}, false);
        laat.houdKop = true;
        o.server.zet("/lan/peer_events", {laat, stroomMet({}, false)});
        o.start(false);
        QTRY_COMPARE_WITH_TIMEOUT(o.server.paden().size(), 1, ruimeWacht);
        o.planner.verstrijk(19s);
        o.server.stuurKop();
        QTRY_COMPARE_WITH_TIMEOUT(o.v.gebeurtenissen.size(), 1, ruimeWacht);
        QCOMPARE(o.v.verbonden, 1);
        // No byte, no ping: after 20 s the stream counts as broken and is asked for again.
        o.planner.verstrijk(19s);
        QCOMPARE(o.v.onderbroken, 0);
        o.planner.verstrijk(1s);
        QCOMPARE(o.v.onderbroken, 1);
        o.planner.verstrijk(3s);
        QTRY_COMPARE_WITH_TIMEOUT(o.v.verbonden, 2, ruimeWacht);
        // Once open, stalls never turn into a refusal.
        for (int i = 0; i < 4; ++i) {
            o.planner.verstrijk(20s);
            o.planner.verstrijk(3s);
            QTRY_COMPARE_WITH_TIMEOUT(o.v.verbonden, 3 + i, ruimeWacht);
        }
        QCOMPARE(o.v.geweigerd, 0);
    }

    // A burst of events is handed over in slices with the event loop turning in
    // between, so the window keeps answering while a peer floods.
    void vloedInPlakken()
    {
        const int n = 20'000;
        const QByteArray regel = "data: {\"type\":\"chat\"}\n";
        VloedServer server({.begin = regel, .herhaal = regel, .keer = n});
        QVERIFY(server.luistert());
        QObject ontvanger;
        int ontvangen = 0;
        int sindsDraai = 0;
        int langsteReeks = 0;
        bool proefOnderweg = false;
        PeerStroom::Terugroep t;
        t.gebeurtenis = [&](const QJsonObject&) {
            // The whole burst is in before the first event is through, as when the window was busy.
            if (++ontvangen == 1)
                server.wachtOp(regel.size() * (n + 1), 2s);
            langsteReeks = std::max(langsteReeks, ++sindsDraai);
            // Delivered once the event loop turns.
            if (!std::exchange(proefOnderweg, true))
                QMetaObject::invokeMethod(&ontvanger, [&] {
                    sindsDraai = 0;
                    proefOnderweg = false;
                }, Qt::QueuedConnection);
        };
        PeerStroom stroom(QUrl(server.basis().toString() + QStringLiteral("/lan/peer_events?id=x")), std::nullopt,
                          std::move(t));
        stroom.start();
        QTRY_COMPARE_WITH_TIMEOUT(ontvangen, n + 1, ruimeWacht);
        QVERIFY2(langsteReeks <= PeerStroom::Tijden{}.plakRegels, qPrintable(QString::number(langsteReeks)));
    }

    // A peer that sends one line without end as fast as it can: while this computer does
    // not read, Qt takes no more than its bound, so the peer cannot push the line
    // into memory; once reading goes on, the line is skipped and the stream stays up.
    void eindelozeRegel()
    {
        constexpr qint64 vloed = 256 * 1024 * 1024;
        VloedServer server({.begin = "data: {\"a\":1}\ndata: {\"x\":\"", .herhaal = QByteArray(64 * 1024, 'a')});
        QVERIFY(server.luistert());
        bool vloedBinnen = true;
        PeerStroom::Terugroep t;
        int n = 0;
        t.gebeurtenis = [&](const QJsonObject&) {
            // This thread stands still, as it does while the window is busy.
            if (++n == 1)
                vloedBinnen = server.wachtOp(vloed, 2s);
        };
        PeerStroom stroom(QUrl(server.basis().toString() + QStringLiteral("/lan/peer_events?id=x")), std::nullopt,
                          std::move(t));
        stroom.start();
        QTRY_COMPARE_WITH_TIMEOUT(n, 1, ruimeWacht);
        QVERIFY2(!vloedBinnen, qPrintable(QStringLiteral("%1 bytes taken unread").arg(server.geschreven())));
        const qint64 voor = server.geschreven();
        QTRY_VERIFY_WITH_TIMEOUT(server.geschreven() > voor + 64 * 1024 * 1024, ruimeWacht);
        QCOMPARE(n, 1);
        QVERIFY(!stroom.isGeannuleerd());
    }

    // The handler may let the task go from inside its own call (its host was removed):
    // nothing after that is handed on, and the task is deleted once the call returned.
    void loslatenInDeHandler()
    {
        StroomServer server;
        if (!server.luister())
            QFAIL("no port for the stream server");
        server.zet("/lan/peer_events", {stroomMet({"data: {\"a\":1}\ndata: {\"a\":2}\n"}, false)});
        int n = 0;
        std::shared_ptr<PeerStroom> taak;
        PeerStroom::Terugroep t;
        t.gebeurtenis = [&](const QJsonObject&) {
            ++n;
            taak.reset();
        };
        taak = std::shared_ptr<PeerStroom>(
            new PeerStroom(QUrl(server.basis().toString() + QStringLiteral("/lan/peer_events?id=x")), std::nullopt,
                           std::move(t)),
            [](PeerStroom* p) {
                p->annuleer();
                p->deleteLater();
            });
        QPointer<PeerStroom> volg = taak.get();
        taak->start();
        QTRY_VERIFY_WITH_TIMEOUT(!volg, ruimeWacht);
        QCOMPARE(n, 1);
    }

};

QN_TEST_MAIN(TstPeerStream)

} // namespace tst_peer_stream

#include "tst_peer_stream.moc"
