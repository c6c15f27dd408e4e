/*
 * Checks the right-hand panel from its number formatting up to the complete main window.
 * Table-driven tests feed plain functions edge values and compare the texts; the widget tests
 * change the state, let the event loop run and then read what the widgets show. That order
 * matters, because the views follow the state in a later turn, so a check without draai() in
 * between would see the old picture. Language, theme and bundle root are shared by the whole
 * process, so tests that depend on one set it themselves.
 */
#include "kit/HandPlanner.h"
#include "kit/Standplaats.h"
#include "transcript/model/TranscriptStaat.h"
#include "texts/Teksten.h"
#include "kit/Vind.h"
#include "kit/Ingekort.h"
#include "kit/LanInvoer.h"
#include "kit/Regelinvoer.h"
#include "kit/TijdelijkThuis.h"
#include "kit/TijdelijkeTaal.h"
#include "kit/TourVoorbeeld.h"
#include "look/ThemaStaat.h"
#include "platform/Bundel.h"
#include "screen/view/MerkKnop.h"
#include "screen/view/Hoofdscherm.h"
#include "screen/view/HoofdschermDelen.h"
#include "screen/view/PaneelOpmaak.h"
#include "screen/view/RechterPaneel.h"
#include "screen/view/StatRaster.h"
#include "screen/view/Systeemstatus.h"
#include "screen/view/VerbondenChip.h"
#include "state/SchermStaat.h"
#include "transcript/view/NotitieSectie.h"
#include "transcript/view/TrefferSectie.h"
#include "transcript/model/AfgeleideWeergaven.h"
#include "transcript/model/SessieTellingen.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QScrollArea>
#include <QTest>

#include <cmath>
#include <limits>
#include <optional>

namespace tst_rechterpaneel {

using Stand = Systeemstatus::Plek;
using Statistiek = SchermStaat::Statistiek;

namespace {

// NaN fails each ordered comparison, so a formatter that merely tests for "too large" lets it
// through; the tables therefore list it beside infinity.
constexpr double nanWaarde = std::numeric_limits<double>::quiet_NaN();
constexpr double oneindig = std::numeric_limits<double>::infinity();

// Fills in id, channel and text and leaves the other fields at their defaults; tests that need an
// interim line or a mid set those afterwards.
TxRegel regel(qint64 id, const QString& ch, const QString& text)
{
    TxRegel r;
    r.id = id;
    r.ch = ch;
    r.text = text;
    return r;
}

// The views' observers run once per turn of the event loop.
void draai()
{
    // Two turns, because an observer that runs in the first can change something another one
    // follows, and that work waits for the second.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
}

// The session's clock ticks, a second at a time, until it reads `seconden`.
void telTot(TranscriptStaat& t, qint64 seconden)
{
    // Counts forward from where the clock stands and does nothing if it is already there or past
    // it. The loop ends because telSeconde() moves the clock on, so the cost grows with the number
    // of seconds.
    while (t.verstreken.ongevolgd() < seconden)
        t.telSeconde();
}

// Keeps the order of the places, so a comparison of the numbers checks the order of the rows as
// well as which ones are there.
QList<int> nummers(const QList<Stand>& plekken)
{
    QList<int> uit;
    for (const Stand& p : plekken)
        uit.append(p.nummer);
    return uit;
}

QJsonObject peer(const QString& id, const QString& naam, bool verbonden)
{
    return {{"id", id}, {"name", naam}, {"connected", verbonden}};
}

} // namespace

class TstRechterPaneel : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void procent_data()
    {
        QTest::addColumn<double>("x");
        QTest::addColumn<QString>("tekst");
        // Halves round away from zero, on both sides: 37.5 becomes 38 and -2.5 becomes -3. Values
        // over a hundred are not capped.
        QTest::newRow("half up") << 37.5 << "38%";
        QTest::newRow("below half") << 37.49 << "37%";
        QTest::newRow("zero") << 0.0 << "0%";
        QTest::newRow("negative half away from zero") << -2.5 << "-3%";
        QTest::newRow("over a hundred") << 412.6 << "413%";
        QTest::newRow("NaN") << nanWaarde << "\u2013";
        QTest::newRow("infinite") << oneindig << "\u2013";
        // Finite, but beyond the range of the integer types, where a conversion would be
        // undefined; it has to end as the dash, like NaN and infinity.
        QTest::newRow("beyond any integer") << 1e300 << "\u2013";
    }
    void procent()
    {
        QFETCH(double, x);
        QFETCH(QString, tekst);
        const TijdelijkeTaal en(QStringLiteral("en"));
        QCOMPARE(Opmaak::procentTekst(x), tekst);
    }

    void geheugen_data()
    {
        QTest::addColumn<double>("mb");
        QTest::addColumn<QString>("tekst");
        QTest::newRow("1536") << 1536.0 << "1.5 GB";
        // The unit is chosen on the unrounded value and the rounding comes after: 1024.0 is 1.0
        // GB, while 1023.6 is still under the limit and so reads "1024 MB".
        QTest::newRow("exactly 1024") << 1024.0 << "1.0 GB";
        QTest::newRow("1023.6 rounds to 1024 MB") << 1023.6 << "1024 MB";
        QTest::newRow("1023.4") << 1023.4 << "1023 MB";
        QTest::newRow("512.4") << 512.4 << "512 MB";
        QTest::newRow("half away from zero") << 0.5 << "1 MB";
        QTest::newRow("NaN") << nanWaarde << "\u2013";
        // The value here is minus infinity, so a test for large positive numbers alone is not
        // enough.
        QTest::newRow("infinite") << -oneindig << "\u2013";
        QTest::newRow("huge") << 1e200 << "\u2013";
    }
    void geheugen()
    {
        QFETCH(double, mb);
        QFETCH(QString, tekst);
        const TijdelijkeTaal en(QStringLiteral("en"));
        QCOMPARE(Opmaak::geheugenTekst(mb), tekst);
    }

    void accu_data()
    {
        QTest::addColumn<std::optional<double>>("minuten");
        QTest::addColumn<double>("procent");
        QTest::addColumn<QString>("tekst");
        // The charge is cut, not rounded: 87.9 gives 87%, so a battery never reads fuller than it
        // is. 95 minutes are one hour and 35 minutes.
        QTest::newRow("hours and minutes") << std::optional(95.0) << 87.9 << "87% \u00B7 1h 35m";
        QTest::newRow("minutes only") << std::optional(45.0) << 60.0 << "60% \u00B7 45m";
        QTest::newRow("no time") << std::optional<double>() << 100.0 << "100%";
        // Zero or negative minutes count as no time known, so the separator and the time are left
        // out together and the charge stands alone.
        QTest::newRow("zero time") << std::optional(0.0) << 100.0 << "100%";
        QTest::newRow("negative time") << std::optional(-5.0) << 100.0 << "100%";
        QTest::newRow("59.9 cut") << std::optional(59.9) << 50.0 << "50% \u00B7 59m";
        QTest::newRow("one hour") << std::optional(60.0) << 50.0 << "50% \u00B7 1h 00m";
        // Positive, so the time is shown, and then cut down to whole minutes: "0m". The test for
        // zero therefore has to come before the cutting.
        QTest::newRow("half a minute") << std::optional(0.5) << 50.0 << "50% \u00B7 0m";
        QTest::newRow("NaN time") << std::optional(nanWaarde) << 50.0 << "50%";
        QTest::newRow("infinite time") << std::optional(oneindig) << 50.0 << "50%";
        // Without a usable charge the whole text becomes the dash, even though the ten minutes are
        // valid. The other way round, a NaN time costs the time alone.
        QTest::newRow("NaN charge") << std::optional(10.0) << nanWaarde << "\u2013";
        QTest::newRow("infinite charge") << std::optional<double>() << oneindig << "\u2013";
    }
    void accu()
    {
        QFETCH(std::optional<double>, minuten);
        QFETCH(double, procent);
        QFETCH(QString, tekst);
        const TijdelijkeTaal en(QStringLiteral("en"));
        QCOMPARE(Opmaak::accuTekst(minuten, procent), tekst);
    }

    void geheugenPaar_data()
    {
        QTest::addColumn<QString>("ui");
        QTest::addColumn<QString>("paar");
        QTest::addColumn<QString>("klein");
        QTest::newRow("Dutch") << "nl" << "12,3 / 16,0 GB" << "0,5 / 8,0 GB";
        QTest::newRow("English") << "en" << "12.3 / 16.0 GB" << "0.5 / 8.0 GB";
        QTest::newRow("German") << "de" << "12,3 / 16,0 GB" << "0,5 / 8,0 GB";
    }

    void geheugenPaar()
    {
        QFETCH(QString, ui);
        QFETCH(QString, paar);
        QFETCH(QString, klein);
        // The interface language's decimal mark, whatever the process's locale.
        QLocale::setDefault(QLocale(QLocale::English));
        // Set after the default locale has become English, so the Dutch and German rows get their
        // comma from the interface language alone.
        const TijdelijkeTaal taal(ui);
        // 12595.2 / 1024 = 12.3 and 16384 / 1024 = 16.0. The pair stays in GB below one gigabyte
        // too: 512 MB reads 0.5 here, where geheugenTekst would write MB.
        QCOMPARE(Opmaak::geheugenPaar(12595.2, 16384), paar);
        QCOMPARE(Opmaak::geheugenPaar(512, 8192), klein);
        // One unusable half makes the whole pair a dash, whichever half it is.
        QCOMPARE(Opmaak::geheugenPaar(nanWaarde, 16384), QStringLiteral("\u2013"));
        QCOMPARE(Opmaak::geheugenPaar(1024, oneindig), QStringLiteral("\u2013"));
        QLocale::setDefault(QLocale::c());
    }

    void duur_data()
    {
        QTest::addColumn<qint64>("seconden");
        QTest::addColumn<QString>("tekst");
        QTest::newRow("0") << qint64(0) << "00:00";
        QTest::newRow("9") << qint64(9) << "00:09";
        QTest::newRow("65") << qint64(65) << "01:05";
        QTest::newRow("599") << qint64(599) << "09:59";
        QTest::newRow("3599") << qint64(3599) << "59:59";
        // From an hour on the minutes wrap: a long show never reads "120:00".
        QTest::newRow("3600") << qint64(3600) << "1:00:00";
        // 3725 seconds are one hour and 125 seconds, so two minutes and five seconds remain. The
        // hour has no leading zero; minutes and seconds keep two digits.
        QTest::newRow("3725") << qint64(3725) << "1:02:05";
        QTest::newRow("6000") << qint64(6000) << "1:40:00";
        QTest::newRow("7200") << qint64(7200) << "2:00:00";
        // A clock that would run below zero reads as zero, without a minus sign.
        QTest::newRow("negative") << qint64(-5) << "00:00";
    }
    void duur()
    {
        QFETCH(qint64, seconden);
        QFETCH(QString, tekst);
        QCOMPARE(Opmaak::duurTekst(seconden), tekst);
        QCOMPARE(Opmaak::tweeCijfers(7), QStringLiteral("07"));
        QCOMPARE(Opmaak::tweeCijfers(10), QStringLiteral("10"));
    }

    void keuzes()
    {
        // Each key by its getter (whose readings tst_weergave tests: only a Boolean counts).
        const PaneelKeuzes standaard = PaneelKeuzes::uit(Weergave::Waarden());
        // With no stored values at all, the session figures are on and the system card, hits and
        // notes are off.
        QVERIFY(standaard.sessie && standaard.duur && standaard.regels && standaard.woorden);
        QVERIFY(!standaard.systeem && !standaard.systeemTotaal && !standaard.treffers && !standaard.notities);
        const PaneelKeuzes gezet = PaneelKeuzes::uit(Weergave::Waarden(QJsonObject{
            {"showSessionStats", false}, {"showWords", false}, {"showSystemStats", true}, {"showQuickNotes", true}}));
        // A key that is not in the object keeps its default: `duur` stays on because showDuration
        // is not given, while the two set to false go off.
        QVERIFY(!gezet.sessie && !gezet.woorden && gezet.duur && gezet.systeem && gezet.notities);

        // The tour's demonstration turns both sections on only when neither is.
        const PaneelKeuzes tour = standaard.metTour(true);
        QVERIFY(tour.treffers && tour.notities);
        // Notes are on by the user's own choice here, so the demonstration adds no hits to them.
        const PaneelKeuzes een = gezet.metTour(true);
        QVERIFY(een.notities && !een.treffers);
        // `standaard` is const, so metTour hands out a new set of choices, and without a tour that
        // one is equal to the original.
        QCOMPARE(standaard.metTour(false), standaard);
    }

    void verdeling_data()
    {
        QTest::addColumn<QList<qreal>>("natuurlijk");
        QTest::addColumn<QList<qreal>>("breedtes");
        // The room is 176 with gaps of 16. Three items have 176 - 32 = 144 to share, which is 48
        // each; a natural width below that is stretched to it.
        QTest::newRow("all fit share equally") << QList<qreal>{30, 48, 20} << QList<qreal>{48, 48, 48};
        // 60 is over the share of 48 and is fixed; the remaining 84 goes to the other two, 42
        // each, and both fit in that.
        QTest::newRow("one too wide keeps its width") << QList<qreal>{60, 30, 40} << QList<qreal>{60, 42, 42};
        // After 60 is fixed the share falls to 42, and now 43 no longer fits although it did at
        // 48. It is fixed as well and the last item gets 144 - 60 - 43 = 41. This is why one pass
        // is not enough.
        QTest::newRow("too wide after the first pass") << QList<qreal>{60, 30, 43} << QList<qreal>{60, 41, 43};
        QTest::newRow("a second pass fixes another") << QList<qreal>{70, 40, 30} << QList<qreal>{70, 40, 34};
        // 70 is fixed first and leaves 37 each, then 45, then 30 because just 29 is left. The
        // result is one wider than the room: an item is never made narrower than its natural
        // width.
        QTest::newRow("every item fixed in the end") << QList<qreal>{70, 45, 30} << QList<qreal>{70, 45, 30};
        QTest::newRow("nothing fits: natural widths") << QList<qreal>{100, 60, 50} << QList<qreal>{100, 60, 50};
        QTest::newRow("two items") << QList<qreal>{30, 30} << QList<qreal>{80, 80};
        QTest::newRow("one item takes the room") << QList<qreal>{40} << QList<qreal>{176};
        // No items means no share to work out, so the division by their number must not be
        // reached.
        QTest::newRow("none") << QList<qreal>{} << QList<qreal>{};
    }
    void verdeling()
    {
        QFETCH(QList<qreal>, natuurlijk);
        QFETCH(QList<qreal>, breedtes);
        // Called without room and gap, so the defaults count; rasterBreedtes passes both itself.
        const QList<qreal> uit = StatRaster::verdeel(natuurlijk);
        QCOMPARE(uit.size(), breedtes.size());
        // qFuzzyCompare compares relative to the size of the numbers and is of no use near zero,
        // hence the 1 added on both sides.
        for (qsizetype i = 0; i < uit.size(); ++i)
            QVERIFY2(qFuzzyCompare(1 + uit[i], 1 + breedtes[i]), qPrintable(QString::number(uit[i])));
    }

    void items()
    {
        PaneelKeuzes k;
        // In an optional so that the language can be ended halfway; after the reset the same call
        // has to give Dutch captions.
        std::optional<TijdelijkeTaal> ui(QStringLiteral("en"));
        QList<StatRaster::Item> i = StatRaster::items(65, 12, 345, k);
        QCOMPARE(i.size(), 3);
        // The last field is true for the duration alone, the one counter that answers to a click
        // (see duurKlik).
        QCOMPARE(i[0], (StatRaster::Item{"01:05", "Duration", true}));
        QCOMPARE(i[1], (StatRaster::Item{"12", "Lines", false}));
        QCOMPARE(i[2], (StatRaster::Item{"345", "Words", false}));
        // Leaving out a choice closes the row up: the words move from the third place to the
        // second, so an index says nothing about which counter it is.
        k.regels = false;
        ui.reset();
        i = StatRaster::items(0, 12, 345, k);
        QCOMPARE(i.size(), 2);
        QCOMPARE(i[0].sleutel, QStringLiteral("Duur"));
        QCOMPARE(i[1], (StatRaster::Item{"345", "Woorden", false}));
        k = PaneelKeuzes{};
        k.duur = k.regels = k.woorden = false;
        // With all three counters off there is an empty list, not a row of blank items.
        QVERIFY(StatRaster::items(1, 2, 3, k).isEmpty());
    }

    void woorden_data()
    {
        QTest::addColumn<QString>("tekst");
        QTest::addColumn<qint64>("aantal");
        QTest::newRow("empty") << "" << qint64(0);
        QTest::newRow("only spaces") << "   " << qint64(0);
        QTest::newRow("one") << "go" << qint64(1);
        // Words are counted as stretches between white space, so two spaces in a row, or spaces at
        // the ends, add no empty word.
        QTest::newRow("double space") << "go  now" << qint64(2);
        QTest::newRow("leading and trailing") << "  stand by  " << qint64(2);
        QTest::newRow("tabs and line breaks") << "cue\t12\ngo" << qint64(3);
        // U+00A0 separates words too, although a line never breaks there.
        QTest::newRow("no-break space") << "cue\u00A012" << qint64(2);
    }
    void woorden()
    {
        QFETCH(QString, tekst);
        QFETCH(qint64, aantal);
        QCOMPARE(SessieTellingen::woordenIn(tekst), aantal);
    }

    // The counts follow every kind of change of the lines and agree with a full count.
    void tellingenVolgenDeLijst()
    {
        SchermStaat s;
        TranscriptStaat& transcript = s.transcript();
        const auto& tx = transcript.tx;
        const SessieTellingen& t = s.afgeleid().tellingen();
        // Sets the running counts against a fresh count of the whole list. The reading itself
        // matters: changes between two calls reach the counter together, which the batches further
        // down depend on.
        const auto klopt = [&] {
            QCOMPARE(t.regels(), qint64(tx.ongevolgd().size()));
            QCOMPARE(t.woorden(), AfgeleideWeergaven::woorden(tx.ongevolgd()));
            qint64 a = 0;
            for (const TxRegel& r : tx.ongevolgd())
                a += r.ch == QLatin1String("a");
            QCOMPARE(t.regelsVan(QStringLiteral("a")), a);
        };
        // Results carry their id as mid, so an upgrade can change them; open lines are
        // on channels without results, where no closing holds their interims back.
        const auto ontvang = [&](const QString& ch, const QString& text, bool open = false) {
            // The id is left at 0 for the store to fill in. For a result the mid has to be read
            // just before the line is received, while volgendId is still the number this line will
            // get.
            TxRegel r = regel(0, ch, text);
            r.interim = open;
            if (!open)
                r.mid = transcript.boek().volgendId;
            ontvangRegel(transcript, s.ontvangst, r);
        };
        const auto wisInterim = [&](const QString& ch) {
            transcript.verwerk(QJsonObject{{"type", "clear_interim"}, {"ch", ch}});
        };
        ontvang("a", "go  now");
        ontvang("b", "");
        ontvang("a", "standby lights");
        klopt();
        // Two words in "go  now", none in the empty line and two in "standby lights". The empty
        // line still counts as a line.
        QCOMPARE(t.woorden(), 4);
        ontvang("a", "one two three");
        klopt();
        // A line keeps its channel: only its text changes.
        ontvangUpgrade(transcript, 2, QStringLiteral("now four words here"));
        klopt();
        QCOMPARE(t.regelsVan(QStringLiteral("b")), 1);
        // The oldest two go as the store passes its cap.
        while (tx.ongevolgd().constFirst().id < 3)
            ontvang("a", "filler line");
        klopt();
        // Several changes before the next read, a line among them that came and went.
        ontvang("b", "x y");
        ontvang("c", "z", true);
        // The line on c is received and cleared without a read in between, so the counts must not
        // keep its word or its channel.
        wisInterim("c");
        ontvang("a", "last line");
        klopt();
        ontvang("d", "open words", true);
        ontvang("a", "after it");
        // Here the cleared line has another one received after it, so looking at the end of the
        // list alone would miss the change.
        wisInterim("d");
        klopt();
        transcript.wisRegels();
        klopt();
        QCOMPARE(t.woorden(), 0);
    }

    // Redrawing the duration every second counts no line again: only a change of a line does.
    void tellersPerSeconde()
    {
        // Comes before the state, so it is destroyed after it; its time moves when verstrijk() is
        // called and not with the real clock.
        HandPlanner planner;
        SchermStaat s;
        const auto& tx = s.transcript().tx;
        // The number counts as a word, so each text has five. Over 2000 lines that makes the
        // 10,000 words expected below.
        for (qint64 i = 0; i < TranscriptStaat::maxRegels; ++i)
            ontvangRegel(s.transcript(), s.ontvangst,
                         regel(i + 1, i % 2 ? "a" : "b", QStringLiteral("line %1 has five words").arg(i)));
        // Revealed, as lines long said are.
        planner.verstrijk(std::chrono::minutes(1));
        StatRaster raster(s.lade(), s.afgeleid(), s.transcript());
        raster.show();
        draai();
        const SessieTellingen& t = s.afgeleid().tellingen();
        // regelsGeteld() counts work, not lines in the list: it goes up whenever a line's words
        // are counted. The value after the first drawing is the base for the comparisons that
        // follow.
        const qint64 geteld = t.regelsGeteld();
        QVERIFY(geteld >= TranscriptStaat::maxRegels);
        // These pointers are used until the end of the test, so the raster has to keep the same
        // counters while their values change.
        QList<Stat*> stats = raster.getoond();
        QCOMPARE(stats.size(), 3);
        QCOMPARE(stats[1]->waarde(), QStringLiteral("2.000"));
        QCOMPARE(stats[2]->waarde(), QStringLiteral("10.000"));

        // Each second is drawn separately; a single draai() after 120 ticks could hide a recount
        // per second.
        for (int sec = 1; sec <= 120; ++sec) {
            s.transcript().telSeconde();
            draai();
        }
        QCOMPARE(stats[0]->waarde(), QStringLiteral("02:00"));
        QCOMPARE(t.regelsGeteld(), geteld);

        // A new line at the full list: the oldest goes, and one line is counted.
        TxRegel open = regel(0, "c", "two words");
        open.interim = true;
        ontvangRegel(s.transcript(), s.ontvangst, open);
        draai();
        QCOMPARE(t.regelsGeteld(), geteld + 1);
        QCOMPARE(stats[1]->waarde(), QStringLiteral("2.000"));
        // 10,000 less the five words of the oldest line, plus two new ones, is 9997. Taking the
        // old line off costs no new count, as the check on geteld + 1 shows.
        QCOMPARE(stats[2]->waarde(), QStringLiteral("9.997"));
        // An interim line growing in place counts that line only.
        open.text += QStringLiteral(" and more");
        ontvangRegel(s.transcript(), s.ontvangst, open);
        QCOMPARE(tx.ongevolgd().constLast().text, open.text);
        draai();
        QCOMPARE(t.regelsGeteld(), geteld + 2);
        // The same line now has four words instead of two, so 9997 becomes 9999. The number of
        // lines stays at the cap because the line is replaced and not added.
        QCOMPARE(stats[2]->waarde(), QStringLiteral("9.999"));
    }

    void duurKlik()
    {
        SchermStaat s;
        ontvangRegels(s.transcript(), s.ontvangst, {regel(1, "a", "go")});
        telTot(s.transcript(), 65);
        StatRaster raster(s.lade(), s.afgeleid(), s.transcript());
        raster.show();
        draai();
        QList<Stat*> stats = raster.getoond();
        QCOMPARE(stats[0]->waarde(), QStringLiteral("01:05"));
        // The duration has a tooltip because it does something when clicked; the line count has
        // none.
        QVERIFY(!stats[0]->toolTip().isEmpty());
        QVERIFY(stats[1]->toolTip().isEmpty());
        QTest::mouseClick(stats[1], Qt::LeftButton);
        QTest::mouseClick(stats[2], Qt::LeftButton);
        // Clicks on the lines and the words must leave the clock alone.
        QCOMPARE(s.transcript().verstreken.ongevolgd(), 65);
        QTest::mouseClick(stats[0], Qt::LeftButton);
        // The click resets the clock in the state directly; the text on the counter follows after
        // the next turn of the event loop.
        QCOMPARE(s.transcript().verstreken.ongevolgd(), 0);
        draai();
        QCOMPARE(stats[0]->waarde(), QStringLiteral("00:00"));
        // It goes on counting from zero.
        s.transcript().telSeconde();
        draai();
        QCOMPARE(stats[0]->waarde(), QStringLiteral("00:01"));

        // Without the duration the first counter is the line count, and it does not reset.
        s.lade().weergave.vervang(QJsonObject{{"showDuration", false}});
        draai();
        // Fetched again because the set of counters has changed: index 0 is now the line count.
        stats = raster.getoond();
        QCOMPARE(stats.size(), 2);
        QCOMPARE(stats[0]->waarde(), QStringLiteral("1"));
        // The clock stands at 1 here and runs on to 30 although no duration is shown, so that a
        // wrong reset by the click would be seen.
        telTot(s.transcript(), 30);
        QTest::mouseClick(stats[0], Qt::LeftButton);
        QCOMPARE(s.transcript().verstreken.ongevolgd(), 30);
    }

    // A count is measured once per shape of its digits: each count still gets its
    // own width, to within the font's rounding of an advance (1/64 px).
    void statBreedtePerCijfervorm()
    {
        // A caption narrower than all the figures, which the check in the loop confirms; otherwise
        // the caption would decide the width and the figures would not be tested.
        const QString bijschrift = QStringLiteral("x");
        const qreal smal = Regel::lijnVoor(Stat::bijschriftInhoud(bijschrift)).breedte();
        // Values of one shape with different digits, such as 10, 11 and 47, bring out a width that
        // is wrongly carried over from one to the next.
        for (const char* waarde : {"0", "1", "7", "10", "11", "47", "1234", "9999", "88888", "0:00", "1:11", "59:58", "6000:00"}) {
            const QString w = QString::fromLatin1(waarde);
            const qreal gemeten = Regel::lijnVoor(Stat::cijferInhoud(w)).breedte();
            QVERIFY(gemeten > smal);
            // The natural width is the measured text plus 2. The margin of 0.05 leaves room for a
            // few roundings of 1/64, about 0.016 each.
            QVERIFY2(std::abs(Stat::natuurlijkeBreedte(w, bijschrift) - (gemeten + 2)) < 0.05, waarde);
        }
    }

    // A counter keeps its texts laid out between paints: a new count, caption or
    // look draws what a counter made for them draws.
    void statTekentWatHijToont()
    {
        const auto beeld = [](Stat& st) { return st.grab().toImage(); };
        // A counter that has never shown anything else, at the same size, gives the picture to
        // compare with.
        const auto vers = [&](const QString& waarde, const QString& sleutel) {
            Stat st;
            st.zet(waarde, sleutel, false);
            st.resize(80, int(std::ceil(Stat::hoogte)));
            return beeld(st);
        };
        Stat st;
        st.resize(80, int(std::ceil(Stat::hoogte)));
        st.zet(QStringLiteral("12"), QStringLiteral("lines"), false);
        QCOMPARE(beeld(st), vers(QStringLiteral("12"), QStringLiteral("lines")));
        // The same counter changes one thing at a time, first the value, then the caption, then
        // the theme, so a kept layout that ignores one of the three shows up by itself.
        st.zet(QStringLiteral("345"), QStringLiteral("lines"), false);
        QCOMPARE(beeld(st), vers(QStringLiteral("345"), QStringLiteral("lines")));
        st.zet(QStringLiteral("345"), QStringLiteral("words"), false);
        QCOMPARE(beeld(st), vers(QStringLiteral("345"), QStringLiteral("words")));
        ThemaStaat::gedeeld().pasWeergaveToe(QStringLiteral("light"), false, false);
        const QImage licht = beeld(st);
        const QImage lichtVers = vers(QStringLiteral("345"), QStringLiteral("words"));
        // The theme is shared by the process, so dark is put back before the comparisons, where a
        // failure would end the test. Both light pictures must be taken before this.
        ThemaStaat::gedeeld().pasWeergaveToe(QStringLiteral("dark"), false, false);
        QCOMPARE(licht, lichtVers);
        // Proves that the theme reached the picture at all; without it the comparison above would
        // also hold if the theme did nothing.
        QVERIFY(licht != beeld(st));
    }

    // Width sharing on the real widgets: the measured widths shared out, 16 apart,
    // the gaps narrowing (to no less than 6) where wide figures would run past the
    // column, measured at the size the figures are drawn.
    void rasterBreedtes()
    {
        SchermStaat s;
        StatRaster raster(s.lade(), s.afgeleid(), s.transcript());
        raster.show();
        // Works out afresh where the counters should stand. With `smal` false the gap must be the
        // full one; with true it is derived from the row and has to lie between the minimum and
        // the full gap.
        const auto klopt = [&raster](bool smal) {
            const QList<Stat*> stats = raster.getoond();
            QList<qreal> natuurlijk;
            for (Stat* st : stats)
                natuurlijk.append(Stat::natuurlijkeBreedte(st->waarde(), st->sleutel(), st->grootte()));
            // Narrowed, the gap is what the row's span leaves between the figures.
            qreal som = 0;
            for (const qreal b : natuurlijk)
                som += b;
            // What the row's span has left after the natural widths, divided over the gaps, which
            // are one fewer than the figures.
            const qreal gat = smal ? (stats.last()->x() + stats.last()->width() - som) / qreal(stats.size() - 1)
                                   : StatRaster::tussen;
            // The one pixel of slack at the bottom is there because the span is read from widgets
            // in whole pixels.
            QVERIFY(gat >= StatRaster::minTussen - 1 && gat <= StatRaster::tussen);
            const QList<qreal> breedtes = StatRaster::verdeel(natuurlijk, StatRaster::ruimte, gat);
            qreal x = 0;
            for (qsizetype i = 0; i < stats.size(); ++i) {
                // `x` keeps its fractions while widgets stand on whole pixels, so the sum is
                // rounded at each step instead of adding up rounded widths, and one pixel of
                // difference is allowed.
                QVERIFY(std::abs(stats[i]->x() - int(std::round(x))) <= 1);
                QVERIFY(std::abs(stats[i]->x() + stats[i]->width() - int(std::round(x + breedtes[i]))) <= 1);
                // Every figure and caption whole.
                QVERIFY(stats[i]->width() + 1 >= natuurlijk[i]);
                x += breedtes[i] + gat;
            }
        };
        draai();
        QCOMPARE(raster.getoond().size(), 3);
        klopt(false);
        QCOMPARE(raster.width(), 176);
        // A long session and many words: the figures outgrow an equal share.
        QList<TxRegel> veel;
        // One line of 500,000 one-letter words gives a wide figure without receiving many lines.
        veel.append(regel(1, "a", QString(QStringLiteral("w ")).repeated(500'000)));
        ontvangRegels(s.transcript(), s.ontvangst, veel);
        telTot(s.transcript(), 100 * 60 * 60);
        draai();
        QCOMPARE(raster.getoond()[0]->waarde(), QStringLiteral("100:00:00"));
        QCOMPARE(raster.getoond()[2]->waarde(), QStringLiteral("500.000"));
        klopt(true);
        const Stat* duur = raster.getoond()[0];
        // At normal size the duration alone is already over 48, the equal share of three in 176,
        // so this really is the crowded case.
        QVERIFY(Stat::natuurlijkeBreedte(duur->waarde(), duur->sleutel()) > 48);
        QVERIFY(raster.width() >= 176);
        // However wide the figures, the right column keeps its 208.
        QVERIFY(raster.width() <= 176 + 16);
        RechterPaneel paneel(HoofdschermDelen::rechterPaneel(s));
        paneel.resize(Standplaats::rechterPaneel(), 600);
        paneel.show();
        draai();
        // A larger minimum would let a layout push the column wider than its fixed 208.
        QVERIFY(paneel.minimumSizeHint().width() <= 208);
        QCOMPARE(paneel.width(), 208);
    }

    // A long show in a window as short as the program allows: the counters fit
    // the column in every language, and the system card keeps its height with
    // its rows apart, the sections below giving way or the panel scrolling.
    void langeShowInKortVenster_data()
    {
        QTest::addColumn<QString>("taal");
        QTest::addColumn<QSize>("venster");
        // Seven languages times two windows gives fourteen rows: captions differ in length and the
        // windows in height.
        for (const char* taal : {"nl", "en", "de", "fr", "es", "it", "pt"})
            for (const QSize venster : {QSize(820, 560), QSize(1280, 640)})
                QTest::addRow("%s, %dx%d", taal, venster.width(), venster.height()) << QString::fromLatin1(taal) << venster;
    }
    void langeShowInKortVenster()
    {
        QFETCH(QString, taal);
        QFETCH(QSize, venster);
        Bundel::zetWortel(QStringLiteral(QN_TEST_STAGE));
        const TijdelijkeTaal ui(taal);
        SchermStaat s(SchermStaat::Opties{false, QMap<QString, QString>{{QStringLiteral("qn_tutorialDone"), QStringLiteral("1")}}});
        s.lade().weergave.vervang(QJsonObject{{"showSystemStats", true}, {"showSystemStatsTotal", true},
                                              {"showKeywordHits", true}, {"showQuickNotes", true}});
        // A figure for each row of the card, with the GPU above zero, so that with the totals on
        // it is at its tallest.
        s.motor().verwerkStats(QJsonObject{{"cpu_app", 12.5}, {"cpu_sys", 48}, {"ram_mb", 812}, {"gpu_mb", 2310},
                                           {"bat_pct", 64}, {"bat_mins", 95}, {"ram_total_mb", 14200},
                                           {"mem_used_mb", 9100}});
        for (int i = 0; i < 12; ++i)
            s.trefwoorden().registreerTreffer(QStringLiteral("1"), QStringLiteral("go"),
                                              QStringLiteral("20:14:%1").arg(i, 2, 10, QChar(u'0')), i + 1);
        s.notities().voegNotitieToe(QStringLiteral("Door left sticks"));
        // The lines the transcript keeps, 999 999 words in all, and 99:59:59.
        constexpr int regels = int(TranscriptStaat::maxRegels);
        QList<TxRegel> lijst;
        // The first line carries what the one-word lines after it leave over: with 2000 lines
        // those are 1999 words, so the first has 998,000, and together they make 999,999.
        lijst.append(regel(1, "a", QString(QStringLiteral("w ")).repeated(999'999 - (regels - 1))));
        for (int i = 2; i <= regels; ++i)
            lijst.append(regel(i, "a", QStringLiteral("go")));
        ontvangRegels(s.transcript(), s.ontvangst, lijst);
        // 359,999 seconds, the last moment before the hours need three digits.
        telTot(s.transcript(), 99 * 3600 + 59 * 60 + 59);

        Hoofdscherm h(s, AppFeiten{}, [] {});
        h.resize(venster);
        h.show();
        QVERIFY(QTest::qWaitForWindowExposed(&h));
        draai();
        RechterPaneel* paneel = eerste<RechterPaneel>(&h);
        QVERIFY(paneel && paneel->toontStats() && paneel->toontSysteem());
        StatRaster* raster = eerste<StatRaster>(paneel);
        const QList<Stat*> stats = raster->getoond();
        QCOMPARE(stats.size(), 3);
        QCOMPARE(stats[0]->waarde(), QStringLiteral("99:59:59"));
        // The expected text comes from the same number formatting, because the grouping mark
        // differs per language.
        QCOMPARE(stats[2]->waarde(), Teksten::aantal(999'999));
        // Every figure whole, side by side, within the panel.
        for (const qreal schaal : {1.0, 2.0}) {
            for (Stat* st : stats) {
                const QStringList kort = ingekorteTeksten(st, {st->waarde(), st->sleutel()}, schaal);
                QVERIFY2(kort.isEmpty(), qPrintable(QStringLiteral("%1x: ").arg(schaal) + kort.join(", ")));
            }
        }
        for (qsizetype i = 1; i < stats.size(); ++i)
            QVERIFY(stats[i]->x() >= stats[i - 1]->x() + stats[i - 1]->width());
        QVERIFY(raster->mapTo(paneel, QPoint(raster->width(), 0)).x() <= paneel->width());

        // The system card as high as it asks, its rows one under the other.
        Systeemstatus* kaart = eerste<Systeemstatus>(paneel);
        // Equal to the size hint, so the card is neither squeezed by the sections around it nor
        // stretched.
        QCOMPARE(kaart->height(), kaart->sizeHint().height());
        // Each row has to start at or below the end of the one before it; starting at -1 lets the
        // first begin at the very top. Afterwards `vorige` holds the bottom of the last row, which
        // must still lie inside the card.
        int vorige = -1;
        for (QWidget* plek : kaart->getoond()) {
            QVERIFY2(plek->y() >= vorige, qPrintable(QString::number(plek->y())));
            vorige = plek->y() + plek->height();
        }
        QVERIFY(vorige <= kaart->height());
    }

    void systeemPlekken_data()
    {
        QTest::addColumn<Statistiek>("stat");
        QTest::addColumn<bool>("totaal");
        QTest::addColumn<QList<int>>("plekken");
        Statistiek app;
        app.cpuApp = 12.4;
        app.ramMB = 800;
        // The numbers stand for fixed places and not for positions: 1 and 5 are headings, 2 to 4
        // belong to the app, 6 to 8 to the system. A missing figure leaves a gap in the numbers.
        QTest::newRow("app only") << app << false << QList<int>{1, 2, 3};
        Statistiek accu = app;
        accu.accuPct = 80;
        // A battery figure brings its heading along even when the totals are off, so row 8 never
        // stands without 5.
        QTest::newRow("battery without totals") << accu << false << QList<int>{1, 2, 3, 5, 8};
        QTest::newRow("totals without figures: heading alone") << app << true << QList<int>{1, 2, 3, 5};
        Statistiek gpu0 = app;
        // A GPU figure of zero is treated like none at all, so place 4 stays away.
        gpu0.gpuMB = 0;
        QTest::newRow("GPU 0 hidden") << gpu0 << false << QList<int>{1, 2, 3};
        Statistiek alles = accu;
        alles.gpuMB = 2048;
        alles.cpuSys = 40;
        alles.geheugenGebruiktMB = 12595.2;
        alles.ramTotaalMB = 16384;
        QTest::newRow("everything") << alles << true << QList<int>{1, 2, 3, 4, 5, 6, 7, 8};
        QTest::newRow("system rows need totals") << alles << false << QList<int>{1, 2, 3, 4, 5, 8};
        Statistiek half = alles;
        // The memory in use says little without the total, so row 7 goes when either is missing;
        // the system's processor row stays.
        half.ramTotaalMB.reset();
        QTest::newRow("memory row needs both") << half << true << QList<int>{1, 2, 3, 4, 5, 6, 8};
    }
    void systeemPlekken()
    {
        QFETCH(Statistiek, stat);
        QFETCH(bool, totaal);
        QFETCH(QList<int>, plekken);
        QCOMPARE(nummers(Systeemstatus::plekken(stat, totaal)), plekken);

        Systeemstatus kaart;
        kaart.zet(stat, totaal, QStringLiteral("nl"));
        // The static list and the widgets are compared in number, so a place that is worked out
        // but not shown, or the other way round, fails here.
        QCOMPARE(kaart.getoond().size(), plekken.size());
    }

    void systeemTeksten()
    {
        Statistiek s;
        s.cpuApp = 37.5;
        s.ramMB = 1536;
        s.accuPct = 87.9;
        s.accuMin = 95;
        s.geheugenGebruiktMB = 12595.2;
        s.ramTotaalMB = 16384;
        std::optional<TijdelijkeTaal> ui(QStringLiteral("en"));
        // GPU and system processor are not set, so six places remain, numbered 1, 2, 3, 5, 7 and
        // 8; the indices below run from 0 to 5.
        const QList<Stand> en = Systeemstatus::plekken(s, true);
        QCOMPARE(en.at(0).label, QStringLiteral("Quillarn (app)"));
        // The last field is a text key and not the tooltip itself; the widget looks the words up,
        // as the tooltip checks at the end show.
        QCOMPARE(en.at(1), (Stand{2, Stand::Soort::rij, "CPU", "38%", "meters.cpuTooltip"}));
        QCOMPARE(en.at(2), (Stand{3, Stand::Soort::rij, "RAM", "1.5 GB", "meters.ramTooltip"}));
        QCOMPARE(en.at(3).label, QStringLiteral("System (global)"));
        // The "u" in English too; the decimal mark is the language's.
        QCOMPARE(en.at(4), (Stand{7, Stand::Soort::rij, "Memory", "12.3 / 16.0 GB", "meters.unifiedMemTooltip"}));
        QCOMPARE(en.at(5), (Stand{8, Stand::Soort::rij, "Battery", "87% \u00B7 1h 35m", ""}));
        ui.reset();
        const QList<Stand> nl = Systeemstatus::plekken(s, true);
        QCOMPARE(nl.at(3).label, QStringLiteral("Systeem (globaal)"));
        QCOMPARE(nl.at(4).label, QStringLiteral("Geheugen"));
        QCOMPARE(nl.at(5).label, QStringLiteral("Accu"));

        Systeemstatus kaart;
        ui.emplace(QStringLiteral("en"));
        kaart.zet(s, true, QStringLiteral("en"));
        // The list is kept across the second zet(), so the same widgets must take on the new
        // language. The figures do not change there, just the language, and the tooltips still
        // have to follow.
        const QList<QWidget*> rijen = kaart.getoond();
        QVERIFY(rijen.at(1)->toolTip().startsWith(QStringLiteral("CPU usage of the entire app")));
        QVERIFY(rijen.at(0)->toolTip().isEmpty());
        ui.reset();
        kaart.zet(s, true, QStringLiteral("nl"));
        QVERIFY(rijen.at(1)->toolTip().startsWith(QStringLiteral("CPU-gebruik van de héle app")));
    }

    void paneelSecties()
    {
        SchermStaat s;
        RechterPaneel paneel(HoofdschermDelen::rechterPaneel(s));
        paneel.resize(Standplaats::rechterPaneel(), 700);
        paneel.show();
        draai();
        QVERIFY(paneel.toontStats());
        QVERIFY(!paneel.toontSysteem() && !paneel.toontChip() && !paneel.toontGeenMacs() && !paneel.toontMomenten());

        s.lade().weergave.vervang(QJsonObject{{"showSessionStats", false}, {"showDuration", true}, {"showSystemStats", true}});
        draai();
        // Switching off the session figures outweighs the separate key for the duration, which is
        // on here.
        QVERIFY(!paneel.toontStats());
        // The card wants the app's processor or memory figure.
        QVERIFY(!paneel.toontSysteem());
        // Battery and GPU figures alone do not bring the card up; the memory figure in the next
        // report does.
        s.motor().verwerkStats(QJsonObject{{"bat_pct", 50}, {"gpu_mb", 100}});
        draai();
        QVERIFY(!paneel.toontSysteem());
        s.motor().verwerkStats(QJsonObject{{"bat_pct", 50}, {"gpu_mb", 100}, {"ram_mb", 300}});
        draai();
        QVERIFY(paneel.toontSysteem());

        // Sections placed from elsewhere show by their keys, and the tour's demonstration.
        auto* treffers = new QWidget;
        auto* notities = new QWidget;
        // The panel puts the section inside containers of its own, as the check on its parents
        // further down shows, so it is deleted together with the panel.
        paneel.zetTrefferSectie(treffers);
        paneel.zetNotitieSectie(notities);
        draai();
        QVERIFY(!paneel.toontTreffers() && !paneel.toontNotities() && !paneel.toontMomenten());
        // Neither key has been set, so the demonstration turns on both sections, as metTour does
        // in keuzes().
        toonTourVoorbeeld(s.rondleiding(), {.momenten = true});
        draai();
        QVERIFY(paneel.toontTreffers() && paneel.toontNotities());
        s.lade().weergave.vervang(QJsonObject{{"showQuickNotes", true}});
        draai();
        // With the notes on by choice the demonstration adds nothing any more, and the hits go
        // although the tour is still running.
        QVERIFY(!paneel.toontTreffers() && paneel.toontNotities());
        QCOMPARE(notities->parentWidget()->parentWidget()->objectName(), QStringLiteral("momenten"));

        // Folded: the content goes, the column stays.
        s.panelen().klapRechtsIn(true);
        draai();
        // Asked relative to the panel, so the answer concerns the folding and not whether the
        // window itself is on screen.
        QVERIFY(!paneel.inhoud()->isVisibleTo(&paneel));
        QVERIFY(!paneel.toontNotities());
        s.panelen().klapRechtsIn(false);
        draai();
        QVERIFY(paneel.toontNotities());
    }

    // The hit and note sections take the height the upper block leaves, and
    // share it when both show: a dozen hits and a wrapped note all show in a tall panel.
    void sectiesVullenDeHoogte_data()
    {
        QTest::addColumn<bool>("treffers");
        QTest::addColumn<bool>("notities");
        QTest::newRow("hits") << true << false;
        QTest::newRow("notes") << false << true;
        QTest::newRow("hits and notes") << true << true;
    }
    void sectiesVullenDeHoogte()
    {
        QFETCH(bool, treffers);
        QFETCH(bool, notities);
        const TijdelijkeTaal ui(QStringLiteral("en"));
        SchermStaat s;
        for (int i = 0; i < 12; ++i)
            s.trefwoorden().registreerTreffer(QStringLiteral("1"), QStringLiteral("go"), QStringLiteral("20:14:%1").arg(i, 2, 10, QChar(u'0')), i + 1);
        s.notities().voegNotitieToe(QStringLiteral("Door left sticks"));
        // Too long for one line in this column, so its row has to grow to show it whole.
        s.notities().voegNotitieToe(
            QStringLiteral("After the break: monitor 3 a little louder for the band, the singer wants less reverb"));
        s.lade().weergave.vervang(QJsonObject{{"showKeywordHits", treffers}, {"showQuickNotes", notities}});
        constexpr int hoogte = 900;
        RechterPaneel paneel(HoofdschermDelen::rechterPaneel(s));
        auto* trefferSectie = new TrefferSectie(s.trefwoorden(), s.zijbalk(), s.feed());
        auto* notitieSectie = new NotitieSectie(s.notities());
        paneel.zetTrefferSectie(trefferSectie);
        paneel.zetNotitieSectie(notitieSectie);
        paneel.resize(Standplaats::rechterPaneel(), hoogte);
        paneel.show();
        QVERIFY(QTest::qWaitForWindowExposed(&paneel));
        draai();
        QCOMPARE(paneel.toontTreffers(), treffers);
        QCOMPARE(paneel.toontNotities(), notities);

        // Position relative to the panel, because the sections lie in containers of their own and
        // their own coordinates say nothing about the panel's bottom edge.
        const auto onderkant = [&paneel](QWidget* w) { return w->mapTo(&paneel, QPoint(0, w->height())).y(); };
        // The last section shown ends at the panel's bottom padding.
        QWidget* laatste = notities ? static_cast<QWidget*>(notitieSectie) : trefferSectie;
        // Equality and not "at most": empty space left under the last section is wrong as well.
        QCOMPARE(onderkant(laatste), hoogte - RechterPaneel::rand);
        // The two heights may differ a little, up to 24 pixels, but neither section may take the
        // room at the cost of the other.
        if (treffers && notities)
            QVERIFY2(std::abs(trefferSectie->height() - notitieSectie->height()) <= 24,
                     qPrintable(QStringLiteral("%1 and %2").arg(trefferSectie->height()).arg(notitieSectie->height())));

        // Every row lies whole within its section's scrolled view.
        const auto heelInBeeld = [](QWidget* rij) {
            // Looks upwards for the nearest scroll area around the row; a row without one counts
            // as not in view.
            QScrollArea* scroll = nullptr;
            for (QWidget* o = rij->parentWidget(); o && !scroll; o = o->parentWidget())
                scroll = qobject_cast<QScrollArea*>(o);
            if (!scroll)
                return false;
            // The row is translated to the viewport's coordinates, which takes the scroll position
            // into account; a row that is partly cut off does not count.
            const QRect inZicht(rij->mapTo(scroll->viewport(), QPoint()), rij->size());
            return scroll->viewport()->rect().contains(inZicht);
        };
        if (treffers) {
            QCOMPARE(trefferSectie->rijen().size(), 12);
            int gezien = 0;
            for (QWidget* rij : trefferSectie->rijen())
                gezien += heelInBeeld(rij) ? 1 : 0;
            // Alone, the hits must show all twelve rows without scrolling; when they share the
            // height with the notes, half of them is enough.
            QVERIFY2(gezien >= (notities ? 6 : 12), qPrintable(QString::number(gezien)));
        }
        if (notities) {
            QCOMPARE(notitieSectie->rijen().size(), 2);
            for (NotitieSectie::Rij* rij : notitieSectie->rijen()) {
                QVERIFY(heelInBeeld(rij));
                // The row is exactly as high as its text needs at this width, so a wrapped note is
                // neither cut nor padded.
                QCOMPARE(rij->height(), rij->heightForWidth(rij->width()));
            }
        }
    }

    void andereMacs()
    {
        std::optional<TijdelijkeTaal> ui(QStringLiteral("en"));
        SchermStaat s;
        RechterPaneel paneel(HoofdschermDelen::rechterPaneel(s));
        paneel.resize(Standplaats::rechterPaneel(), 700);
        paneel.show();
        draai();
        // LAN receiving off: neither chip nor other-computers part.
        QVERIFY(!paneel.toontChip() && !paneel.toontGeenMacs() && !paneel.toontAndereMacs());

        // A report without computers in it still counts as a report: from here on the panel says
        // that there are no others instead of showing nothing.
        LanInvoer::meld(s.lan(), {});
        draai();
        QVERIFY(paneel.toontGeenMacs());
        QCOMPARE(paneel.geenMacsTekst(), QStringLiteral("No other computers"));
        LanInvoer::Peers peers(s.lan());
        peers.host(QStringLiteral("h1"), QStringLiteral("FOH"), {}, LanInvoer::Peers::Stand::weg);
        draai();
        // A host that is known but has no connection reads as connecting, not as absent.
        QCOMPARE(paneel.geenMacsTekst(), QStringLiteral("Connecting\u2026"));
        ui.reset();
        draai();
        // No network event came in between, so the panel has to follow a change of language by
        // itself.
        QCOMPARE(paneel.geenMacsTekst(), QStringLiteral("Verbinden\u2026"));
        // The engine no longer lists the host: its stream is closed and it goes.
        peers.verbindingen().verbreekHost(QStringLiteral("h1"));
        draai();
        QCOMPARE(paneel.geenMacsTekst(), QStringLiteral("Geen andere computers"));

        // Connected computers: the chip with the names, and the list once it is placed.
        LanInvoer::meld(s.lan(), {.peers = QList<QJsonObject>{peer("p1", "FOH", true), peer("p2", "Monitor", true),
                                              peer("p3", "Booth", false)}});
        draai();
        QVERIFY(paneel.toontChip());
        QVERIFY(!paneel.toontGeenMacs());
        // Booth is reported as not connected, so it is missing here; the others keep the order of
        // the report.
        QCOMPARE(paneel.chip()->namen(), (QStringList{"FOH", "Monitor"}));
        QCOMPARE(paneel.chip()->toolTip(), QStringLiteral("FOH, Monitor"));
        // Computers alone do not bring up the list: the panel shows that part after a widget for
        // it has been placed.
        QVERIFY(!paneel.toontAndereMacs());
        paneel.zetAndereMacsLijst(new QWidget);
        draai();
        QVERIFY(paneel.toontAndereMacs());

        // The chip opens the network settings.
        QTest::mouseClick(paneel.chip(), Qt::LeftButton);
        QCOMPARE(s.lade().instellingenPagina.ongevolgd(), QStringLiteral("netwerk"));
        QVERIFY(s.lade().instellingenOpen.ongevolgd());

        // A computer this one only receives from is in the list too.
        LanInvoer::meld(s.lan(), {.peers = QList<QJsonObject>{}});
        // The peers are emptied in a report of their own first, so the host that follows is the
        // sole reason left for showing the list.
        LanInvoer::meld(s.lan(), {.hosts = QList<QJsonObject>{{{"id", "h1"}, {"name", "Zaal"}}}});
        draai();
        QVERIFY(paneel.toontAndereMacs());

        // Before the engine's first report, a computer reached through a token of its own
        // is connected, yet the panel shows nothing of the network.
        SchermStaat::Opties opties{true, QMap<QString, QString>{}};
        // Has to be set before the options are moved into the state on the next line.
        opties.peerStromen = true;
        SchermStaat vroeg(std::move(opties));
        RechterPaneel voor(HoofdschermDelen::rechterPaneel(vroeg));
        voor.resize(Standplaats::rechterPaneel(), 700);
        voor.show();
        vroeg.peerVerbindingen()->peerVerbonden(vroeg.lan().neemPeerHostOp("h1", "127.0.0.1:9", "t", "Zaal"));
        draai();
        // The name is already known as connected, which shows that the panel waits for the
        // engine's report and does not go by the connections.
        QCOMPARE(vroeg.lan().verbondenMacNamen(), QStringList{"Zaal"});
        QVERIFY(!voor.toontChip() && !voor.toontAndereMacs() && !voor.toontGeenMacs());
    }

    void chip_data()
    {
        QTest::addColumn<QStringList>("namen");
        QTest::addColumn<QString>("taal");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("tip");
        QTest::newRow("one, English") << QStringList{"FOH"} << "en" << "1 connected" << "FOH";
        QTest::newRow("one, Dutch") << QStringList{"FOH"} << "nl" << "1 verbonden" << "FOH";
        // No translation files here: a further language falls back to the English.
        QTest::newRow("other language is never Dutch") << QStringList{"A", "B"} << "de" << "2 connected" << "A, B";
        // Names are joined with a comma and not quoted, so a name with a comma of its own is kept
        // as it is and the tooltip cannot be split back into names.
        QTest::newRow("names as they stand, in order") << QStringList{"Zaal, links", "Booth"} << "en" << "2 connected"
                                                       << "Zaal, links, Booth";
        QTest::newRow("none") << QStringList{} << "en" << "0 connected" << "";
    }
    void chip()
    {
        QFETCH(QStringList, namen);
        QFETCH(QString, taal);
        QFETCH(QString, label);
        QFETCH(QString, tip);
        const TijdelijkeTaal ui(taal);
        VerbondenChip c;
        c.zet(namen, taal);
        QCOMPARE(c.accessibleName(), label);
        QCOMPARE(c.toolTip(), tip);
        // The static label must give the same text as the widget, since it is built from the
        // number alone.
        QCOMPARE(VerbondenChip::label(namen.size()), label);
        // The label is never cut: drawn with room to spare, no ink lies past the width the chip asks for.
        const int breedte = c.sizeHint().width();
        // Forty pixels wider than asked, so that ink running past the asked width lands in the
        // picture instead of being clipped at its edge.
        c.resize(breedte + 40, c.sizeHint().height());
        QImage beeld(c.size(), QImage::Format_ARGB32_Premultiplied);
        // Starts transparent and is rendered without the window background, so a pixel with some
        // opacity is ink.
        beeld.fill(Qt::transparent);
        c.render(&beeld, {}, {}, QWidget::DrawChildren);
        int rechts = -1; // the last column with ink above the dotted underline
        for (int y = 0; y < int(VerbondenChip::regelHoogte); ++y)
            for (int x = 0; x < beeld.width(); ++x)
                if (qAlpha(beeld.pixel(x, y)) > 0)
                    rechts = std::max(rechts, x);
        // Guards the next check: an empty picture, or the halo alone, would also stay within the
        // width. Ink this far to the right means the label was drawn.
        QVERIFY(rechts > VerbondenChip::halo + VerbondenChip::tussen);
        QVERIFY2(rechts < breedte, qPrintable(QStringLiteral("ink up to %1, width %2").arg(rechts).arg(breedte)));
    }

    void merk()
    {
        SchermStaat s;
        MerkKnop knop(s.opdrachten());
        knop.show();
        draai();
        QCOMPARE(knop.toolTip(), QStringLiteral("Over Quillarn Chat"));
        // Switched while the button exists, so its tooltip has to change in place and not just
        // when a button is made.
        const TijdelijkeTaal engels(QStringLiteral("en"));
        draai();
        QCOMPARE(knop.toolTip(), QStringLiteral("About Quillarn Chat"));
        QVERIFY(!s.panelen().merkOpen.ongevolgd());
        QTest::mouseClick(&knop, Qt::LeftButton);
        QVERIFY(s.panelen().merkOpen.ongevolgd());
        // A second click closes what the first one opened; the button toggles and does not merely
        // open.
        QTest::mouseClick(&knop, Qt::LeftButton);
        QVERIFY(!s.panelen().merkOpen.ongevolgd());
    }

    void versie_data()
    {
        QTest::addColumn<QByteArray>("info");
        QTest::addColumn<QString>("versie");
        QTest::newRow("text") << QByteArray(R"({"CFBundleShortVersionString": "2.4.1"})") << "2.4.1";
        // A version that is not text gives an empty string and is not converted to "2.4".
        QTest::newRow("a number") << QByteArray(R"({"CFBundleShortVersionString": 2.4})") << "";
        QTest::newRow("missing key") << QByteArray(R"({"CFBundleName": "Quillarn Chat"})") << "";
        // A null array, unlike an empty one, which is how versie() knows to write no file; the
        // directory is still made.
        QTest::newRow("no file") << QByteArray() << "";
        QTest::newRow("not JSON") << QByteArray("<plist/>") << "";
    }
    void versie()
    {
        QFETCH(QByteArray, info);
        QFETCH(QString, versie);
        QTemporaryDir map;
        QVERIFY(map.isValid());
        const QString bestand = map.path() + QStringLiteral("/share/quillarn-chat/Info.json");
        QVERIFY(QDir().mkpath(QFileInfo(bestand).path()));
        if (!info.isNull()) {
            // Closed at the end of this block, so the contents are on disk before appVersie()
            // reads them.
            QFile f(bestand);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(info);
        }
        // The root is the temporary directory, and the file is looked for under
        // share/quillarn-chat below it.
        Bundel::zetWortel(map.path());
        QCOMPARE(appVersie(), versie);
        Bundel::zetWortel({});
    }
};

QN_TEST_MAIN(TstRechterPaneel)
} // namespace tst_rechterpaneel
#include "tst_rechterpaneel.moc"
