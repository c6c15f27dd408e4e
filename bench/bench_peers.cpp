// Transcript events into the feed: this computer's 8 channels alone, then the same
// beside 3 other computers with 8 channels each, events taking turns between this computer
// and the others. Events per second of each run, and the private memory over the
// mixed run, which the caps must hold flat.
#include "core/SchermOpslag.h"
#include "kit/TijdelijkThuis.h"
#include "Maat.h"
#include "peers/model/PeerHost.h"
#include "peers/model/PeerVerbindingen.h"
#include "state/SchermStaat.h"

#include <QApplication>
#include <QJsonArray>

#include <cstdio>
#include <memory>
#include <vector>

namespace {

constexpr int kanalen = 8;
constexpr int peers = 3;
constexpr long aantal = 200'000;

// The n-th event of one channel: two interims, then the result that closes the line.
QJsonObject gebeurtenis(const QJsonValue& ch, long n)
{
    const long stap = n % 3;
    QJsonObject o{{"type", stap == 2 ? "result" : "interim"},
                  {"ch", ch},
                  {"text", QStringLiteral("Standby lichtcue %1, follow spot twee pakt de zanger op").arg(n / 3)},
                  {"ts", "20:15:07"},
                  {"off", 1234.5 + double(n)}};
    if (stap == 2)
        o.insert("mid", qint64(n / 3));
    return o;
}

struct Uitkomst {
    double perSeconde = 0;
    std::vector<long> geheugen; // KiB, at 30 points of the run
};

Uitkomst draai(bool metPeers)
{
    SchermStaat::Opties opties{false, QMap<QString, QString>{}};
    opties.peerStromen = true;
    SchermStaat s(std::move(opties));
    std::vector<std::shared_ptr<PeerHost>> hosts;
    if (metPeers) {
        PeerVerbindingen& pv = *s.peerVerbindingen();
        for (int p = 0; p < peers; ++p) {
            const QString id = QStringLiteral("mac-%1").arg(p);
            auto h = s.lan().neemPeerHostOp(id, "127.0.0.1:9", "t", id);
            QJsonArray lijst;
            for (int k = 1; k <= kanalen; ++k)
                lijst.append(QJsonObject{{"id", k}, {"name", QStringLiteral("K%1").arg(k)}});
            pv.verwerkPeerGebeurtenis(h, QJsonObject{{"type", "config"}, {"epoch_reset", false}, {"channels", lijst}});
            hosts.push_back(h);
        }
    }
    const int bronnen = metPeers ? peers + 1 : 1;
    Uitkomst u;
    const auto begin = Klok::now();
    for (long i = 0; i < aantal; ++i) {
        const int bron = int(i % bronnen);
        const long n = i / bronnen;
        const int kanaal = int(n % kanalen) + 1;
        // Each channel runs its own interim, interim, result.
        const QJsonObject e = gebeurtenis(QString::number(kanaal), n / kanalen);
        if (bron == 0)
            s.verwerkGebeurtenis(e);
        else
            s.peerVerbindingen()->verwerkPeerGebeurtenis(hosts[std::size_t(bron - 1)], e);
        if (s.feed().aantalRegels() < 0)
            std::abort();
        // Now and then the main loop turns, as between real events: the delayed steps run.
        if ((i + 1) % 1000 == 0)
            QCoreApplication::processEvents();
        if ((i + 1) % (aantal / 30) == 0)
            u.geheugen.push_back(priveKiB());
    }
    const double sec = std::chrono::duration<double>(Klok::now() - begin).count();
    u.perSeconde = double(aantal) / sec;
    return u;
}

} // namespace

int main(int argc, char** argv)
{
    TijdelijkThuis thuis;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    SchermOpslag::zetModusVoorTest(true);

    const Uitkomst alleen = draai(false);
    const Uitkomst samen = draai(true);
    std::printf("200 000 transcript events into the feed\n");
    std::printf("  this Mac only (8 channels):           %9.0f events/s\n", alleen.perSeconde);
    std::printf("  this Mac + 3 other Macs (4 x 8 ch.):  %9.0f events/s  (%.2f x)\n", samen.perSeconde,
                samen.perSeconde / alleen.perSeconde);
    const std::vector<long>& g = samen.geheugen;
    if (g.size() >= 3) {
        const auto laatsteDerde = g.begin() + std::ptrdiff_t(g.size() * 2 / 3);
        const long laag = *std::min_element(laatsteDerde, g.end());
        const long hoog = *std::max_element(laatsteDerde, g.end());
        std::printf("  private memory, mixed run (KiB):");
        for (const long k : g)
            std::printf(" %ld", k);
        std::printf("\n");
        std::printf("  private memory, mixed run: start %ld KiB, end %ld KiB; last third %ld..%ld KiB (%.1f %%)\n",
                    g.front(), g.back(), laag, hoog, 100.0 * double(hoog - laag) / double(laag));
    }
    return 0;
}
