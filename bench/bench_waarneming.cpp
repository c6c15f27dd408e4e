// What observation costs: field writes that reach an observer, and derived views
// over a full transcript recomputed after one write.
#include "observation/Waarneming.h"
#include "kit/Regelinvoer.h"
#include "state/SchermStaat.h"

#include <QCoreApplication>
#include <QThread>

#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

using namespace Waarneming;
using Klok = std::chrono::steady_clock;

namespace {

// Converts to floating-point nanoseconds before dividing, so a cost below one nanosecond keeps its
// fraction. n must not be zero.
double nsPer(Klok::duration duur, long n)
{
    return std::chrono::duration<double, std::nano>(duur).count() / double(n);
}

// Reads the clock on entry. Called as a printf argument it is evaluated before printf starts, so
// the printing is not part of the measured time.
double nsPer(Klok::time_point begin, long n)
{
    return nsPer(Klok::now() - begin, n);
}

TxRegel regel(qint64 id)
{
    TxRegel r;
    r.id = id;
    r.ch = id % 3 ? QStringLiteral("regie") : QStringLiteral("geluid");
    r.text = QStringLiteral("Standby lichtcue %1, follow spot twee pakt de zanger op links").arg(id);
    r.rx = double(id);
    r.mid = id;
    return r;
}

} // namespace

int main(int argc, char** argv)
{
    // The deferred observers below need an application object, since processEvents() is what lets
    // them run.
    QCoreApplication app(argc, argv);
    std::printf("cores: %d\n", QThread::idealThreadCount());

    constexpr int velden = 1000;
    constexpr int schrijvenPerVeld = 100;
    constexpr long schrijven = long(velden) * schrijvenPerVeld;

    {
        // Held by pointer so that each field keeps its address while the vector grows; the
        // observers capture that address. The parent of the observers is declared after the fields
        // and so is destroyed before them.
        std::vector<std::unique_ptr<Veld<int>>> v;
        QObject volgers;
        long gezien = 0;
        for (int i = 0; i < velden; ++i) {
            v.push_back(std::make_unique<Veld<int>>(0));
            Veld<int>* veld = v.back().get();
            new Volger(&volgers, [veld, &gezien] { gezien += (*veld)(); }, Volger::Moment::direct);
        }
        const auto begin = Klok::now();
        // Starts at 1 because the fields hold 0 and an equal write tells nobody. Each pass gives
        // every field a new value, so all 100,000 writes count.
        for (int k = 1; k <= schrijvenPerVeld; ++k)
            for (auto& veld : v)
                veld->zet(k);
        std::printf("field write, one direct observer re-run each: %.1f ns/write (%ld writes)\n", nsPer(begin, schrijven),
                    schrijven);
    }
    {
        std::vector<std::unique_ptr<Veld<int>>> v;
        QObject volgers;
        for (int i = 0; i < velden; ++i) {
            v.push_back(std::make_unique<Veld<int>>(0));
            Veld<int>* veld = v.back().get();
            // Without Moment::direct the re-run waits for the event loop, so the timed loop below
            // pays for the writes alone.
            new Volger(&volgers, [veld] { (*veld)(); });
        }
        const auto begin = Klok::now();
        for (int k = 1; k <= schrijvenPerVeld; ++k)
            for (auto& veld : v)
                veld->zet(k);
        const double schrijf = nsPer(begin, schrijven);
        // A second clock for the postponed work. It is divided by the 1000 observers, not by the
        // 100,000 writes: a hundred writes to one field count as one re-run.
        const auto afhandel = Klok::now();
        QCoreApplication::processEvents();
        std::printf("field write, one deferred observer each: %.1f ns/write; then %.1f us per observer re-run\n", schrijf,
                    nsPer(afhandel, velden) / 1000.0);
    }
    {
        Veld<int> v{0};
        QObject eigenaar;
        Volger volger(&eigenaar, [&v] { v(); }, Volger::Moment::direct);
        const auto begin = Klok::now();
        // The first write turns 0 into 7 and does reach the observer; the other 99,999 are equal,
        // so its share in the average is negligible.
        for (long k = 0; k < schrijven; ++k)
            v.zet(7);
        std::printf("equal write (nobody told): %.1f ns/write\n", nsPer(begin, schrijven));
    }

    {
        // Rows that each read one shared field and one of their own, as a long list's rows do:
        // each re-run lets go of both and reads them again, then all of them go.
        constexpr int rijen = 10000;
        Veld<int> gedeeld{0};
        std::vector<std::unique_ptr<Veld<int>>> eigen;
        for (int i = 0; i < rijen; ++i)
            eigen.push_back(std::make_unique<Veld<int>>(0));
        auto volgers = std::make_unique<QObject>();
        auto begin = Klok::now();
        for (int i = 0; i < rijen; ++i) {
            Veld<int>* e = eigen[size_t(i)].get();
            // The sum is thrown away; reading both fields is what makes the observer depend on
            // them.
            new Volger(volgers.get(), [e, &gedeeld] { (void)((*e)() + gedeeld()); }, Volger::Moment::direct);
        }
        const double aan = nsPer(begin, rijen);
        begin = Klok::now();
        // Writes the rows' own fields and leaves the shared one alone, so each write re-runs one
        // observer, 30,000 in total.
        for (int k = 1; k <= 3; ++k)
            for (auto& e : eigen)
                e->zet(k);
        const double opnieuw = nsPer(begin, 3L * rijen);
        begin = Klok::now();
        // Ends the observers while the fields they read still exist. The clock stops in the printf
        // arguments below.
        volgers.reset();
        std::printf("%d observers of one shared field: %.1f ns to attach one, %.1f ns per re-run, %.1f ns to end one\n",
                    rijen, aan, opnieuw, nsPer(begin, rijen));
    }

    SchermStaat staat(SchermStaat::Opties{true, QMap<QString, QString>{}});
    QList<TxRegel> tx;
    for (int i = 1; i <= 2000; ++i)
        tx.append(regel(i));
    // Every line arrives as the engine's result, before anything is timed.
    TranscriptStaat& transcript = staat.transcript();
    ontvangRegels(transcript, staat.ontvangst, tx);
    staat.panelen().kiesFilter(QStringLiteral("regie"));
    staat.panelen().zetZoekterm(QStringLiteral("cue 19"));
    constexpr int rondes = 200;
    {
        // An untimed first read, so that the loop below finds the view already computed.
        staat.afgeleid().zichtbareRegels();
        auto begin = Klok::now();
        for (int i = 0; i < rondes; ++i)
            staat.afgeleid().zichtbareRegels();
        const double gecached = nsPer(begin, rondes);
        // Hides the outer tx: from here the name means the transcript's own lines, not the list
        // that was fed in.
        const auto& tx = transcript.tx;
        // Only the reading is timed: the engine's event that writes is not what is measured.
        Klok::duration gelezen{};
        for (int i = 0; i < rondes; ++i) {
            // Walks back from the newest line, so each round changes a different one.
            const TxRegel& r = tx.ongevolgd().at(tx.ongevolgd().size() - 1 - i);
            ontvangUpgrade(transcript, *r.mid, r.text + QLatin1Char('.'));
            begin = Klok::now();
            staat.afgeleid().zichtbareRegels();
            gelezen += Klok::now() - begin;
        }
        const double naSchrijven = nsPer(gelezen, rondes);
        gelezen = {};
        for (int i = 0; i < rondes; ++i) {
            // At the cap: the oldest line goes as this one comes.
            ontvangRegel(transcript, staat.ontvangst, regel(transcript.boek().volgendId));
            begin = Klok::now();
            staat.afgeleid().zichtbareRegels();
            gelezen += Klok::now() - begin;
        }
        std::printf("visible lines over 2000 lines: %.2f us after an in-place write, %.2f us after an append at the"
                    " cap, %.3f us unchanged\n",
                    naSchrijven / 1000.0, nsPer(gelezen, rondes) / 1000.0, gecached / 1000.0);
    }
    {
        // One interim write: the open line at the end grows by a word. Later than the
        // results, so their channel takes interim text again.
        const QDateTime later = QDateTime::currentDateTimeUtc().addSecs(60);
        // The lambda holds its own copy of the time, because staat outlives this block.
        staat.nu = [later] { return later; };
        TxRegel open = regel(0);
        // Id 0 would land on "geluid", which the "regie" filter set above leaves out.
        open.ch = QStringLiteral("regie");
        open.interim = true;
        open.mid.reset();
        ontvangRegel(transcript, staat.ontvangst, open);
        // Brings the hits up to date untimed, so the first round pays for one added word and not
        // for the line's arrival.
        staat.afgeleid().zoekTreffers();
        Klok::duration gelezen{};
        for (int i = 0; i < rondes; ++i) {
            open.text += QStringLiteral(" go");
            ontvangRegel(transcript, staat.ontvangst, open);
            const auto begin = Klok::now();
            staat.afgeleid().zoekTreffers();
            gelezen += Klok::now() - begin;
        }
        std::printf("search hits over 2000 lines: %.2f us after an interim write (%lld hits)\n",
                    nsPer(gelezen, rondes) / 1000.0, qint64(staat.afgeleid().zoekTreffers().size()));
        // Here the write is timed together with the read, unlike in the loops above.
        const auto begin = Klok::now();
        for (int i = 0; i < rondes; ++i) {
            // Round 0 sets "cue 1" while "cue 19" still stands, and from there they alternate, so
            // no round repeats the current term. The average mixes a wide and a narrow search:
            // among ids 1 to 2000, "cue 1" occurs in 1111 texts and "cue 19" in 111.
            staat.panelen().zetZoekterm(i % 2 ? QStringLiteral("cue 19") : QStringLiteral("cue 1"));
            staat.afgeleid().zoekTreffers();
        }
        std::printf("search hits over 2000 lines: %.2f us after a new term\n", nsPer(begin, rondes) / 1000.0);
    }
    return 0;
}
