// Transcript events through the dispatcher into lines, with five keyword groups of ten words.
#include "core/SchermOpslag.h"
#include "kit/TijdelijkThuis.h"
#include "look/Palet.h"
#include "Maat.h"
#include "Showregels.h"
#include "state/SchermStaat.h"
#include "transcript/model/Markeren.h"
#include "transcript/model/Piep.h"

#include <QApplication>
#include <QJsonArray>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

using Showregels::groepen;
using Showregels::zin;

// Works in three stages: the store is filled untimed, a mixed stream of events is timed both one
// by one and as a whole, and last the marking of a single row is timed apart from the dispatcher.
int main(int argc, char** argv)
{
    TijdelijkThuis thuis;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    SchermOpslag::zetModusVoorTest(true);
    // Set before the first event goes in, so that a call through this hook during the run does
    // nothing and adds no time of its own.
    Piep::speler() = [](const Weergave::Waarden&, const QJsonObject&) {};

    constexpr int kanalen = 16;
    constexpr int interimsPerRegel = 3;

    SchermStaat staat(SchermStaat::Opties{true, QMap<QString, QString>{}});
    staat.trefwoorden().trefwoordGroepenUitRuw(groepen());

    // Fill the store to its cap first, so every lookup scans a full list.
    for (int n = 0; n < 2000; ++n)
        staat.verwerkGebeurtenis(QJsonObject{{"type", "result"}, {"ch", "vul"}, {"text", zin(1)}, {"mid", 1'000'000 + n}});
    // Work queued by the fill is handled here, before the clock starts, and so is not charged to
    // the measured stream.
    QCoreApplication::processEvents();

    // Every channel talks in turn: interims, a result, an upgrade of the line before.
    Maat interim, resultaat, upgrade;
    // Ends at 99,999: four events for each of the 20,000 lines, plus an upgrade for every line but
    // the first.
    long gebeurtenissen = 0;
    const int regels = 20000;
    const auto begin = Klok::now();
    for (int n = 0; n < regels; ++n) {
        // Neighbouring lines land on different channels: n = 17 goes to kanaal-1, and that
        // channel's next turn is n = 33.
        const QString ch = QStringLiteral("kanaal-%1").arg(n % kanalen);
        const QString tekst = zin(n);
        const QStringList stukken = tekst.split(u' ');
        for (int i = 1; i <= interimsPerRegel; ++i) {
            // Each interim is a growing prefix in whole words, rounded down: a sentence of 8 words
            // gives 2, 4 and then 6. The full text comes only with the result.
            const QJsonObject e{{"type", "interim"},
                                {"ch", ch},
                                {"text", QStringList(stukken.mid(0, stukken.size() * i / (interimsPerRegel + 1))).join(u' ')},
                                {"ts", "20:15:07"},
                                {"off", 1234.5 + n}};
            // Read after the event is built, so the per-event figures leave out making the JSON.
            const auto t = Klok::now();
            staat.verwerkGebeurtenis(e);
            interim.neem(t);
        }
        // The mids run from 0 to 19,999, clear of the fill's, which start at 1,000,000; an upgrade
        // by mid therefore can't match a filler line.
        const QJsonObject r{{"type", "result"}, {"ch", ch}, {"text", tekst}, {"ts", "20:15:07"}, {"off", 1234.5 + n}, {"mid", n}};
        auto t = Klok::now();
        staat.verwerkGebeurtenis(r);
        resultaat.neem(t);
        if (n > 0) {
            // Targets the result sent one turn earlier, which belongs to another channel.
            const QJsonObject u{{"type", "upgrade"}, {"mid", n - 1}, {"text", QString(zin(n - 1) + QStringLiteral(" (fixed)"))}};
            t = Klok::now();
            staat.verwerkGebeurtenis(u);
            upgrade.neem(t);
            ++gebeurtenissen;
        }
        gebeurtenissen += interimsPerRegel + 1;
        // The main loop runs between bursts, as it does with a real stream.
        if (n % 64 == 0)
            QCoreApplication::processEvents();
    }
    // This span also holds building the events and the main loop's turns, so events/s comes out
    // lower than the separate timings suggest.
    const double seconden = std::chrono::duration<double>(Klok::now() - begin).count();
    std::printf("transcript events through the dispatcher, %d channels, 5 groups x 10 keywords, %lld lines kept:\n",
                kanalen, qint64(staat.transcript().tx.ongevolgd().size()));
    std::printf("  %.0f events/s (%ld events in %.2f s), %lld hits\n", double(gebeurtenissen) / seconden, gebeurtenissen,
                seconden, qint64(staat.trefwoorden().trefwoordTreffers.ongevolgd().size()));
    interim.druk("interim", "events");
    resultaat.druk("result", "events");
    upgrade.druk("upgrade", "events");

    // Marking one row for drawing, keywords and a search term.
    {
        QList<TrefwoordGroep> g = staat.trefwoorden().trefwoordGroepen.ongevolgd();
        const QString tekst = zin(8);
        constexpr long n = 50'000;
        auto b = Klok::now();
        // Summed over both loops and printed at the end, which keeps the marking results in use;
        // the printed count covers all 100,000 calls.
        qsizetype delen = 0;
        for (long i = 0; i < n; ++i)
            delen += Markeren::delen(tekst, g, QString(), false).size();
        std::printf("marking a %lld-char row: %.2f us", qint64(tekst.size()),
                    std::chrono::duration<double, std::micro>(Klok::now() - b).count() / n);
        // Restarted so that the second figure holds only the calls with a search term.
        b = Klok::now();
        for (long i = 0; i < n; ++i)
            delen += Markeren::delen(tekst, g, QStringLiteral("spot"), false).size();
        std::printf(", with a search term %.2f us (%lld parts)\n",
                    std::chrono::duration<double, std::micro>(Klok::now() - b).count() / n, qint64(delen));
    }
    Piep::speler() = nullptr;
    return 0;
}
