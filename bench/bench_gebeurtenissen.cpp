// Engine events from the stand-in through the stream reader and the dispatcher
// into the screen state, and the cost of one event on its own.
#include "Maat.h"
#include "core/Gebeurtenisstroom.h"
#include "core/MotorKlant.h"
#include "core/SchermOpslag.h"
#include "kit/StandIn.h"
#include "kit/TijdelijkThuis.h"
#include "state/SchermStaat.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QJsonDocument>
#include <QThread>

#include <chrono>
#include <cstdio>


namespace {

// Builds made-up interim and result events as compact JSON and times them in three stages: one
// data line parsed over and over, ready-made objects dispatched into a SchermStaat, and a whole
// batch posted to a StandIn engine and read back from its /events address. In the last stage one
// callback both counts an event and hands it to the state, so the wait loops watch the same
// counters that the rate is worked out from. The exit code depends on the result count alone, not
// on speed.
QByteArray gebeurtenis(const QString& type, int kanaal, int n, bool eind)
{
    QJsonObject o{{"type", type},
                  {"ch", QStringLiteral("kanaal-%1").arg(kanaal)},
                  {"text", QStringLiteral("Standby lichtcue %1, follow spot twee pakt de zanger op links").arg(n)},
                  {"ts", "20:15:07"},
                  {"off", 1234.5 + n}};
    // A result carries the line number as "mid"; an interim instead carries "committed", the
    // opening part of its own text. With n = 7 that is "Standby lichtcue 7,".
    if (eind)
        o.insert("mid", n);
    else
        o.insert("committed", QStringLiteral("Standby lichtcue %1,").arg(n));
    return QJsonDocument(o).toJson(QJsonDocument::Compact);
}

// Reads the clock inside the call, so it has to come straight after the measured loop. n must not
// be zero.
double nsPer(Klok::time_point begin, long n)
{
    return std::chrono::duration<double, std::nano>(Klok::now() - begin).count() / double(n);
}

} // namespace

int main(int argc, char** argv)
{
    TijdelijkThuis thuis;
    // Must be set before QApplication is constructed, since Qt picks its platform plugin there;
    // offscreen needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    std::printf("cores: %d\n", QThread::idealThreadCount());
    SchermOpslag::zetModusVoorTest(true);

    constexpr int kanalen = 8;
    constexpr int regelsPerKanaal = 250;
    constexpr int interimsPerRegel = 3;

    // One event on its own: line to object, then object into the state.
    {
        // Built once outside the clock, so the loop times only the parsing.
        const QByteArray regel = "data: " + gebeurtenis("interim", 1, 7, false);
        constexpr long n = 100'000;
        auto begin = Klok::now();
        long geldig = 0;
        for (long i = 0; i < n; ++i)
            geldig += leesDataRegel(regel).has_value();
        std::printf("parse one %lld-byte data line: %.2f us/event (%ld parsed)\n", qint64(regel.size()),
                    nsPer(begin, n) / 1000.0, geldig);

        SchermStaat staat(SchermStaat::Opties{true, QMap<QString, QString>{}});
        // Both objects are parsed before the clock restarts. Every turn sends the same pair with
        // mid 7, so the kept count printed below comes from repeats of one line, not from 20,000
        // different ones.
        const QJsonObject interim = QJsonDocument::fromJson(gebeurtenis("interim", 1, 7, false)).object();
        const QJsonObject resultaat = QJsonDocument::fromJson(gebeurtenis("result", 1, 7, true)).object();
        constexpr long m = 20'000;
        begin = Klok::now();
        for (long i = 0; i < m; ++i) {
            staat.verwerkGebeurtenis(interim);
            staat.verwerkGebeurtenis(resultaat);
        }
        // Each turn dispatches two events, hence 2 * m: 40,000 events for 20,000 turns.
        std::printf("dispatch into the state: %.2f us/event (%lld lines kept)\n", nsPer(begin, 2 * m) / 1000.0,
                    qint64(staat.transcript().tx.ongevolgd().size()));
    }

    // The whole road, from the stand-in's socket.
    StandIn motor;
    motor.zetScenario({{"talk", false}, {"load_ms", 0}});
    if (!motor.start()) {
        std::printf("the stand-in engine did not start\n");
        return 1;
    }
    zetMotorBasisURL(QUrl(QStringLiteral("http://127.0.0.1:%1").arg(motor.poort())));
    SchermStaat staat(SchermStaat::Opties{true, QMap<QString, QString>{}});
    long resultaten = 0;
    long alle = 0;
    Gebeurtenisstroom::Instelling instelling;
    instelling.adres = QUrl(QStringLiteral("http://127.0.0.1:%1/events").arg(motor.poort()));
    // The callback holds references to alle, resultaten and staat. They are declared before stroom
    // and so are destroyed after it.
    Gebeurtenisstroom stroom(instelling, {{}, {}, [&](const QJsonObject& e) {
                                              ++alle;
                                              if (e.value("type") == QJsonValue("result"))
                                                  ++resultaten;
                                              staat.verwerkGebeurtenis(e);
                                          }});
    stroom.start();
    QElapsedTimer wacht;
    wacht.start();
    while (alle < 5 && wacht.elapsed() < 5000)
        wachtOpIets(50);

    // The batch is complete before the clock starts. n rises with every channel, so lines take
    // turns between channels and each has its own number: r = 1, k = 0 gives n = 8.
    QByteArray alles;
    int n = 0;
    for (int r = 0; r < regelsPerKanaal; ++r)
        for (int k = 0; k < kanalen; ++k, ++n) {
            // The three interims share n with the result that follows them; the empty line after
            // each ends one event in the stream.
            for (int i = 0; i < interimsPerRegel; ++i)
                alles += "data: " + gebeurtenis("interim", k, n, false) + "\n\n";
            alles += "data: " + gebeurtenis("result", k, n, true) + "\n\n";
        }
    const long verwacht = long(kanalen) * regelsPerKanaal;
    const long gebeurtenissen = verwacht * (interimsPerRegel + 1);
    // Events that came in before the batch are taken off the rate.
    const long alVoor = alle;
    // Starts before the post, so wrapping the batch in JSON and sending it count as well.
    const auto begin = Klok::now();
    motor.post("/_sim/raw", QJsonObject{{"data", QString::fromUtf8(alles)}}, 30'000);
    while (resultaten < verwacht && std::chrono::duration<double>(Klok::now() - begin).count() < 60)
        wachtOpIets(50);
    const double seconden = std::chrono::duration<double>(Klok::now() - begin).count();
    // The rate uses events that arrived; the count in brackets is the number sent, 2000 lines * 4
    // = 8000.
    std::printf("stand-in to state, %d channels talking: %.0f events/s (%ld events, %ld lines, %lld kept, %.2f s)\n",
                kanalen, double(alle - alVoor) / seconden, gebeurtenissen, resultaten,
                qint64(staat.transcript().tx.ongevolgd().size()), seconden);
    stroom.annuleer();
    // Too few results after 60 seconds gives 1, and so does a surplus.
    return resultaten == verwacht ? 0 : 1;
}
