// A long run: half a million events through the dispatcher with the transcript and
// the chat at their caps. Speed and private memory must stay flat over the run.
#include "core/SchermOpslag.h"
#include "kit/TijdelijkThuis.h"
#include "look/Palet.h"
#include "Maat.h"
#include "Showregels.h"
#include "state/SchermStaat.h"
#include "transcript/model/Piep.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>

#include <chrono>
#include <cstdio>
#include <malloc.h>
#include <functional>
#include <vector>

using Klok = std::chrono::steady_clock;

using Showregels::groepen;
using Showregels::zin;

int main(int argc, char** argv)
{
    TijdelijkThuis thuis;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    SchermOpslag::zetModusVoorTest(true);
    Piep::speler() = [](const Weergave::Waarden&, const QJsonObject&) {};

    constexpr int kanalen = 8;
    constexpr long totaal = 500'000;
    constexpr long blok = 100'000;
    constexpr long monster = 50'000;

    SchermStaat staat(SchermStaat::Opties{true, QMap<QString, QString>{}});
    staat.trefwoorden().trefwoordGroepenUitRuw(groepen());
    // Both caps full before the run.
    for (qsizetype n = 0; n < TranscriptStaat::maxRegels; ++n)
        staat.verwerkGebeurtenis(QJsonObject{{"type", "result"}, {"ch", "vul"}, {"text", zin(1)}, {"mid", 10'000'000 + n}});
    for (qsizetype n = 0; n < ChatStaat::maxBerichten; ++n)
        staat.verwerkGebeurtenis(QJsonObject{{"type", "chat"}, {"from", "regie"}, {"text", "vul"}});
    QCoreApplication::processEvents();

    long gebeurtenissen = 0;
    std::vector<long> geheugen;
    std::vector<double> perSeconde;
    auto blokBegin = Klok::now();
    const auto tel = [&] {
        ++gebeurtenissen;
        if (gebeurtenissen % monster == 0) {
            const long kib = priveKiB();
            geheugen.push_back(kib);
            std::printf("  %7ld events: Private_Dirty %ld KiB\n", gebeurtenissen, kib);
        }
        if (gebeurtenissen % blok == 0) {
            const double s = std::chrono::duration<double>(Klok::now() - blokBegin).count();
            perSeconde.push_back(double(blok) / s);
            blokBegin = Klok::now();
        }
    };
    for (long n = 0; gebeurtenissen < totaal; ++n) {
        const QString ch = QStringLiteral("kanaal-%1").arg(n % kanalen);
        const QString tekst = zin(int(n));
        const QStringList stukken = tekst.split(u' ');
        for (int i = 1; i <= 2 && gebeurtenissen < totaal; ++i) {
            staat.verwerkGebeurtenis(QJsonObject{{"type", "interim"},
                                                 {"ch", ch},
                                                 {"text", QStringList(stukken.mid(0, stukken.size() * i / 3)).join(u' ')},
                                                 {"ts", "20:15:07"},
                                                 {"off", 1234.5 + double(n)}});
            tel();
        }
        if (gebeurtenissen < totaal) {
            staat.verwerkGebeurtenis(QJsonObject{
                {"type", "result"}, {"ch", ch}, {"text", tekst}, {"ts", "20:15:07"}, {"off", 1234.5 + double(n)}, {"mid", qint64(n)}});
            tel();
        }
        if (n % 50 == 0 && gebeurtenissen < totaal) {
            staat.verwerkGebeurtenis(QJsonObject{{"type", "chat"}, {"from", "regie"}, {"text", QStringLiteral("bericht %1").arg(n)}});
            tel();
        }
        // The main loop turns between bursts, as with a real stream.
        if (n % 64 == 0)
            QCoreApplication::processEvents();
    }

    std::printf("soak: %ld events, %d channels, lines %lld (cap %lld), chat %lld (cap %lld)\n", gebeurtenissen, kanalen,
                qint64(staat.transcript().tx.ongevolgd().size()), qint64(TranscriptStaat::maxRegels),
                qint64(staat.chat().chatBerichten.ongevolgd().size()), qint64(ChatStaat::maxBerichten));
    std::printf("  first 100 000: %.0f events/s, last 100 000: %.0f events/s\n", perSeconde.front(), perSeconde.back());
    // The last third of the memory samples.
    const std::size_t van = geheugen.size() - geheugen.size() / 3;
    long laag = geheugen[van], hoog = geheugen[van];
    for (std::size_t i = van; i < geheugen.size(); ++i) {
        laag = std::min(laag, geheugen[i]);
        hoog = std::max(hoog, geheugen[i]);
    }
    const double spreiding = 100.0 * double(hoog - laag) / double(laag);
    std::printf("  memory over the last third: %ld..%ld KiB, spread %.1f %% (%s)\n", laag, hoog, spreiding,
                spreiding <= 5.0 ? "flat" : "NOT flat");

    // One burst with the caps full: how long until all of it has been acted on.
    const auto burst = [&](const char* naam, const std::function<QJsonObject(long)>& maak) {
        constexpr long n = 100'000;
        const long voor = priveKiB();
        const auto b = Klok::now();
        for (long i = 0; i < n; ++i)
            staat.verwerkGebeurtenis(maak(i));
        QCoreApplication::processEvents();
        const double s = std::chrono::duration<double>(Klok::now() - b).count();
        std::printf("burst of 100 000 %s, caps full: %.2f s, Private_Dirty %ld -> %ld KiB\n", naam, s, voor, priveKiB());
    };
    // Four in a row: memory the first one took is reused, not added to.
    for (long k = 0; k < 4; ++k)
        burst("results", [k](long i) {
            return QJsonObject{
                {"type", "result"}, {"ch", "kanaal-0"}, {"text", zin(int(i))}, {"mid", qint64(20'000'000 + k * 100'000 + i)}};
        });
    burst("chat messages", [](long i) {
        return QJsonObject{{"type", "chat"}, {"from", "regie"}, {"text", QStringLiteral("bericht %1").arg(i)}};
    });
    // Reveals and flashes planned by the burst fall due within seconds; what they held goes then.
    QElapsedTimer wacht;
    wacht.start();
    while (wacht.elapsed() < 6'000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    std::printf("  6 s later: Private_Dirty %ld KiB\n", priveKiB());
    // What stays is the allocator's to hand out again, not ours.
    malloc_trim(0);
    std::printf("  after malloc_trim: Private_Dirty %ld KiB\n", priveKiB());
    return spreiding <= 5.0 ? 0 : 1;
}
