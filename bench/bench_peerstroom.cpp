// Another computer that floods: a burst of 50 000 chat messages with read-aloud on,
// then one line without end of 2 GB. For each: what reached the engine, the
// peak and the kept memory, and the longest time the event loop stood still.
#include "core/MotorKlant.h"
#include "core/SchermOpslag.h"
#include "kit/TijdelijkThuis.h"
#include "kit/VloedServer.h"
#include "Maat.h"
#include "peers/model/PeerHost.h"
#include "peers/model/PeerStroom.h"
#include "peers/model/PeerVerbindingen.h"
#include "state/SchermStaat.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <httplib.h>

#include <atomic>
#include <cstdio>
#include <thread>

namespace {

// The longest gap between two turns of the event loop while it runs.
struct Hartslag {
    QTimer timer;
    QElapsedTimer klok;
    qint64 langste = 0;
    Hartslag()
    {
        timer.setInterval(5);
        QObject::connect(&timer, &QTimer::timeout, [this] {
            langste = std::max(langste, klok.restart());
        });
        klok.start();
        timer.start();
    }
};

// This computer's engine: counts what it is asked to read aloud.
struct Motor {
    httplib::Server server;
    std::atomic<long> voorgelezen{0};
    std::thread draad;
    int poort = 0;
    Motor()
    {
        server.Post("/tts/chat", [this](const httplib::Request&, httplib::Response& r) {
            ++voorgelezen;
            r.set_content("{\"ok\":true}", "application/json");
        });
        poort = server.bind_to_any_port("127.0.0.1");
        draad = std::thread([this] { server.listen_after_bind(); });
    }
    ~Motor()
    {
        server.stop();
        draad.join();
    }
};

// The screen state with one other computer registered, its stream read as the app does.
struct Scherm {
    std::unique_ptr<SchermStaat> s;
    std::shared_ptr<PeerHost> host;
    std::unique_ptr<PeerStroom> stroom;

    explicit Scherm(const QUrl& peer)
    {
        SchermStaat::Opties opties{true, QMap<QString, QString>{}};
        opties.peerStromen = true;
        s = std::make_unique<SchermStaat>(std::move(opties));
        s->lan().verwerkLanStaat(QJsonObject{{"me", QJsonObject{{"id", "mac-a"}}}});
        host = s->lan().neemPeerHostOp("mac-b", "127.0.0.1:9", "t", "Studio B");
        PeerStroom::Terugroep t;
        t.gebeurtenis = [this](const QJsonObject& e) { s->peerVerbindingen()->verwerkPeerGebeurtenis(host, e); };
        stroom = std::make_unique<PeerStroom>(QUrl(peer.toString() + "/lan/peer_events?id=mac-b"), std::nullopt,
                                              std::move(t));
        stroom->start();
    }
};

void draaiTot(const std::function<bool()>& klaar)
{
    while (!klaar())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
}

} // namespace

int main(int argc, char** argv)
{
    TijdelijkThuis thuis;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    SchermOpslag::zetModusVoorTest(true);
    Motor motor;
    zetMotorBasisURL(QUrl(QStringLiteral("http://127.0.0.1:%1").arg(motor.poort)));

    // "vloed" or "regel" runs one of the two, each from a fresh process.
    const QString alleen = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    constexpr long chats = 50'000;
    if (alleen.isEmpty() || alleen == QLatin1String("vloed")) {
        const long voor = priveKiB();
        VloedServer peer({.herhaal = R"(data: {"type":"chat","text":"brand in de zaal, iedereen naar buiten","from":"B","from_id":"mac-b"})"
                                     "\n",
                          .keer = chats});
        Scherm scherm(peer.basis());
        Hartslag hart;
        QElapsedTimer klok;
        klok.start();
        long piek = 0;
        draaiTot([&] {
            piek = std::max(piek, priveKiB());
            return scherm.s->chat().chatTeller() >= chats;
        });
        const qint64 binnen = klok.elapsed();
        // What is still due to the engine goes out, paced: until none came for 2 s.
        QElapsedTimer stil;
        stil.start();
        for (long gezien = motor.voorgelezen.load(); stil.elapsed() < 2'000;) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
            piek = std::max(piek, priveKiB());
            if (const long nu = motor.voorgelezen.load(); nu != gezien) {
                gezien = nu;
                stil.restart();
            }
        }
        std::printf("A burst of %ld chat messages from another machine, read-aloud on\n", chats);
        std::printf("  all in after %lld ms; longest stand-still of the event loop %lld ms\n", binnen, hart.langste);
        std::printf("  read-aloud requests to the engine: %ld (dropped: %lld)\n", motor.voorgelezen.load(),
                    qint64(scherm.s->peerVerbindingen()->inhoud().voorlezen().overgeslagen()));
        std::printf("  private memory %ld KiB before, highest %ld KiB, %ld KiB after\n", voor, piek, priveKiB());
    }
    if (alleen.isEmpty() || alleen == QLatin1String("regel")) {
        constexpr qint64 lengte = 2LL * 1024 * 1024 * 1024;
        const long voor = priveKiB();
        VloedServer peer({.begin = "data: {\"x\":\"", .herhaal = QByteArray(64 * 1024, 'a')});
        Scherm scherm(peer.basis());
        Hartslag hart;
        QElapsedTimer klok;
        klok.start();
        long piek = 0;
        draaiTot([&] {
            piek = std::max(piek, priveKiB());
            return peer.geschreven() >= lengte;
        });
        const qint64 duur = klok.elapsed();
        std::printf("One line without end from another machine: 2 GiB\n");
        std::printf("  taken in %lld ms; longest stand-still of the event loop %lld ms\n", duur, hart.langste);
        std::printf("  private memory %ld KiB before, highest %ld KiB, %ld KiB after\n", voor, piek, priveKiB());
    }
    return 0;
}
