// What a window of transcript rows costs through the row's layout cache: 350 rows
// laid out cold, one interim growing, and the window at a new width.
#include "transcript/view/TranscriptRij.h"

#include <QApplication>
#include <QThread>

#include <chrono>
#include <cstdio>

using Klok = std::chrono::steady_clock;

namespace {

double msSinds(Klok::time_point begin)
{
    return std::chrono::duration<double, std::milli>(Klok::now() - begin).count();
}

// The colour doubles as the name, so groups made with one colour also share one name.
TrefwoordGroep groep(const QString& kleur, const QStringList& woorden)
{
    TrefwoordGroep g;
    g.naam = kleur;
    g.kleur = kleur;
    g.woorden = woorden;
    return g;
}

} // namespace

int main(int argc, char** argv)
{
    // A platform chosen in the environment wins. The variable has to be set before QApplication is
    // constructed, which is when Qt picks its platform plugin.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    std::printf("cores: %d\n", QThread::idealThreadCount());

    // Twenty groups of twenty keywords, as a busy show has.
    QList<TrefwoordGroep> groepen;
    for (int g = 0; g < 20; ++g) {
        QStringList w;
        for (int k = 0; k < 20; ++k)
            w << QStringLiteral("woord%1x%2").arg(g).arg(k);
        groepen << groep(QStringLiteral("#D64045"), w);
    }
    // The 400 generated words occur in no row; this one occurs in every row, so each row has
    // exactly one keyword in its text.
    groepen[0].woorden << QStringLiteral("zanger");

    constexpr int rijen = 350;
    QList<TranscriptRegelWeergave> venster;
    RegelToestanden toestanden;
    for (int i = 0; i < rijen; ++i) {
        TxRegel r;
        r.id = i + 1;
        r.ch = QStringLiteral("1");
        // Row 95 reads "licht 95" and "cue 5": the first number keeps all 350 texts different.
        r.text = QStringLiteral("Standby licht %1 en geluid, volgspot twee pakt de zanger op links bij cue %2 nu")
                     .arg(i)
                     .arg(i % 90);
        r.t = QStringLiteral("20:14:03");
        r.off = i * 3.5;
        TranscriptRegelWeergave w;
        w.regel = r;
        w.naam = QStringLiteral("REGIE");
        w.naamKleur = Qt::red;
        w.puntKleur = Qt::red;
        w.opmaak = FeedOpmaak::uit(Weergave::Waarden());
        w.groepen = groepen;
        toestanden.bijwerken(r);
        venster << w;
    }
    // The loop recorded this row as final, so its state is brought up to date again after the
    // change.
    venster.last().regel.interim = true;
    toestanden.bijwerken(venster.last().regel);

    // Takes the rows by reference, so later edits to the last one are measured too. The caller's z
    // decides whether a pass is cold or warm.
    auto allesMeten = [&](RegelZetsels& z, qreal breedte) {
        qreal h = 0;
        for (const TranscriptRegelWeergave& w : venster)
            h += w.hoogte(breedte, toestanden.van(w.regel.id), z);
        return h;
    };
    {
        // Warm the font caches once, as a running feed has.
        RegelZetsels z;
        allesMeten(z, 600);
    }
    for (qreal breedte : {600.0, 1200.0}) {
        constexpr int rondes = 10;
        double totaal = 0;
        for (int r = 0; r < rondes; ++r) {
            // A new cache each round keeps every round cold. It is built before the clock starts
            // and destroyed after the time is added, so neither is counted.
            RegelZetsels z;
            const auto begin = Klok::now();
            allesMeten(z, breedte);
            totaal += msSinds(begin);
        }
        std::printf("350 rows laid out cold at %g px: %.2f ms per window\n", breedte, totaal / rondes);
    }

    RegelZetsels z;
    // Fills the cache at 600 px outside the timing; both blocks below go on with it.
    allesMeten(z, 600);
    {
        constexpr int rondes = 200;
        const qint64 voor = z.aantalGezet();
        double totaal = 0;
        for (int r = 0; r < rondes; ++r) {
            // The uncommitted tail grows; the whole window is measured again.
            TxRegel& laatste = venster.last().regel;
            // Sections 0 to 14 are the first fifteen words, up to "cue 79". Every round cuts back
            // to these same words, so the tail is replaced, "en dan0" by "en dan1", and does not
            // pile up.
            laatste.committed = laatste.text.section(QLatin1Char(' '), 0, 14);
            laatste.text = *laatste.committed + QStringLiteral(" en dan%1").arg(r);
            toestanden.bijwerken(laatste);
            const auto begin = Klok::now();
            allesMeten(z, 600);
            totaal += msSinds(begin);
        }
        std::printf("one interim grows, window measured again: %.3f ms, rows laid out per growth: %.2f\n",
                    totaal / rondes, double(z.aantalGezet() - voor) / rondes);
    }
    {
        constexpr int rondes = 20;
        const qint64 gezet = z.aantalGezet();
        const qint64 gebroken = z.aantalGebroken();
        const auto begin = Klok::now();
        // The cache was last used at 600, so round 0 starts at 1200 and every round changes the
        // width.
        for (int r = 0; r < rondes; ++r)
            allesMeten(z, r % 2 ? 600 : 1200);
        // The time is per window, but both counts are totals over the 20 rounds: 350 rows in each
        // round would show as 7000.
        std::printf("350 rows at a new width: %.2f ms per window (%lld re-broken, %lld laid out anew)\n",
                    msSinds(begin) / rondes, (long long)(z.aantalGebroken() - gebroken),
                    (long long)(z.aantalGezet() - gezet));
    }
    return 0;
}
