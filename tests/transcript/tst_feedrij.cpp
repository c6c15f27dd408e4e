/*
 * Checks one transcript row from stored settings to painted pixels. Settings become a FeedOpmaak;
 * a TxRegel goes through RegelToestanden::bijwerken, which holds per line id how much text shows
 * and how far its entrance and flash have run. TranscriptRegelWeergave combines line, name and
 * FeedOpmaak, then measures or paints with those states and a RegelZetsels that keeps typeset text
 * for reuse. Time moves only through Klok::verstrijk, so each moment in a reveal or fade is exact.
 * To test reuse, results from a used RegelZetsels are compared with those from an empty one, or
 * its counters are read.
 */
#include "kit/HandKlok.h"
#include "kit/Beginstand.h"
#include "kit/HandPlanner.h"
#include "kit/TijdelijkThuis.h"
#include "look/ThemaStaat.h"
#include "state/SchermStaat.h"
#include "transcript/model/FeedOpmaak.h"
#include "transcript/view/TranscriptRij.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QScopeGuard>
#include <QTest>

#include <limits>

namespace tst_feedrij {

using namespace std::chrono_literals;

// One expected FeedOpmaak, filled by position in the tables below, so the order of these fields is
// part of every row there. The slot opmaak() compares them one at a time, which makes a failure
// point at a single setting.
struct Verwacht {
    qreal grootte;
    qreal maal;
    qreal ruimte;
    QMarginsF opvulling;
    bool tijd;
    bool relatief;
    QString stijl;
    bool punt;
};

// Left, top, right, bottom. The left and right 12 come back in indeling(), where the text edges
// are counted from them.
const QMarginsF normaal(12, 4, 12, 4);

// After `na` ms (or, at -1, the next version of the line) the row shows the text.
using Stappen = QList<std::pair<int, QString>>;

// Rows on a clock and a planner the test moves together.
struct Klok {
    // Stands before klok because the clock's callback reads it: members are destroyed in reverse
    // order, so planner and begin outlive the clock that uses them.
    HandPlanner planner;
    double begin = 1.8e12;
    HandKlok klok;
    RegelToestanden toestanden;

    // The clock has no time of its own: each reading is begin plus what the planner has counted.
    // The callback holds this, so a Klok has to stay where it was built and is not to be copied or
    // moved.
    Klok() { klok.volg([this] { return begin + double(planner.nu().count()); }); }

    // Moving the planner is enough, since the clock derives its reading from it. Setting the two
    // apart could let a timer fire at a moment the clock does not show.
    void verstrijk(std::chrono::milliseconds d) { planner.verstrijk(d); }
    QString getoond(qint64 id) const { return toestanden.van(id).getoond; }
};

// The two flags pick the path through bijwerken: with either one set, the words of a first text
// are revealed over time; with neither, the text shows at once. The time is fixed so that rows
// differ only where a test makes them differ; off, alert and committed are left for the test to
// set.
TxRegel regel(qint64 id, const QString& tekst, bool isNew, bool interim)
{
    TxRegel r;
    r.id = id;
    r.ch = QStringLiteral("1");
    r.text = tekst;
    r.isNew = isNew;
    r.interim = interim;
    r.t = QStringLiteral("20:14:03");
    return r;
}

// Holds its own copy of the line, so a change to r afterwards needs a new call. The look is that
// of the default settings; tests that need another change w.opmaak on the result.
TranscriptRegelWeergave weergave(const TxRegel& r)
{
    TranscriptRegelWeergave w;
    w.regel = r;
    w.naam = QStringLiteral("REGIE");
    w.naamKleur = Qt::red;
    w.puntKleur = Qt::red;
    w.opmaak = FeedOpmaak::uit(Weergave::Waarden());
    return w;
}

// Paints a row 400 wide on a canvas of 420 by 80 units, which at ratio 2 is 840 by 160 pixels.
// Equal images mean equal rows, as everything else on the canvas is the same.
QImage getekend(const TranscriptRegelWeergave& w, const RegelToestanden& toestanden, RegelZetsels& zetsels)
{
    QImage beeld(QSize(420, 80) * 2, QImage::Format_ARGB32_Premultiplied);
    // Set before the painter starts, so that it paints in units of the row and not in device
    // pixels.
    beeld.setDevicePixelRatio(2);
    // A new QImage has undefined contents; without the fill two equal rows could still compare as
    // different.
    beeld.fill(Qt::black);
    QPainter p(&beeld);
    w.teken(p, 400, toestanden, zetsels);
    return beeld;
}

// Qt Test runs a slot once for each row that its _data slot adds. The slots that follow time build
// their own Klok, so no line state passes from one case to the next; the shared ThemaStaat is the
// exception, and kopVolgtDeRij restores it.
class TstFeedRij : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void opmaak_data()
    {
        // The settings as stored: read over the defaults (Weergave::Waarden),
        // so a key left out reads as its default.
        QTest::addColumn<QJsonObject>("weergave");
        QTest::addColumn<Verwacht>("verwacht");
        // Also the expectation for values that fall back to the default, such as an unknown line
        // spacing.
        const Verwacht standaard{16, 1.4, 2, normaal, true, false, "kort", false};
        QTest::newRow("leeg") << QJsonObject{} << standaard;
        QTest::newRow("standaard") << Weergave::standaard() << standaard;
        QTest::newRow("S") << QJsonObject{{"textSize", "S"}} << Verwacht{14, 1.4, 2, normaal, true, false, "kort", false};
        QTest::newRow("L") << QJsonObject{{"textSize", "L"}} << Verwacht{19, 1.4, 2, normaal, true, false, "kort", false};
        // A size that is present but not recognised gives 17, not the 16 of a missing key. The
        // match is case sensitive, and a number or null counts as unrecognised too.
        QTest::newRow("m klein") << QJsonObject{{"textSize", "m"}} << Verwacht{17, 1.4, 2, normaal, true, false, "kort", false};
        QTest::newRow("maat getal") << QJsonObject{{"textSize", 16}} << Verwacht{17, 1.4, 2, normaal, true, false, "kort", false};
        QTest::newRow("maat null") << QJsonObject{{"textSize", QJsonValue::Null}}
                                   << Verwacht{17, 1.4, 2, normaal, true, false, "kort", false};
        QTest::newRow("compact") << QJsonObject{{"lineSpacing", "compact"}}
                                 << Verwacht{16, 1.2, 0, QMarginsF(10, 1, 10, 1), true, false, "kort", false};
        QTest::newRow("relaxed") << QJsonObject{{"lineSpacing", "relaxed"}}
                                 << Verwacht{16, 1.66, 6, QMarginsF(12, 9, 12, 9), true, false, "kort", false};
        // Unlike the text size, an unrecognised line spacing gives exactly the defaults.
        QTest::newRow("Relaxed") << QJsonObject{{"lineSpacing", "Relaxed"}} << standaard;
        QTest::newRow("afstand geen tekst") << QJsonObject{{"lineSpacing", true}} << standaard;
        // The switches are read by truthiness: 1 and a non-empty text are on, while 0, an empty
        // text and null are off. Null therefore differs from a missing key, which leaves
        // timestamps on.
        QTest::newRow("tijden los") << QJsonObject{{"timestamps", 1}, {"relTime", "ja"}}
                                    << Verwacht{16, 1.4, 2, normaal, true, true, "kort", false};
        QTest::newRow("tijden nul") << QJsonObject{{"timestamps", 0}, {"relTime", ""}}
                                    << Verwacht{16, 1.4, 2, normaal, false, false, "kort", false};
        QTest::newRow("tijden null") << QJsonObject{{"timestamps", QJsonValue::Null}}
                                     << Verwacht{16, 1.4, 2, normaal, false, false, "kort", false};
        // An empty or non-text style becomes "init", though a missing key gives "kort". Any other
        // text is passed on unchanged, as "Naam" shows below.
        QTest::newRow("stijl leeg") << QJsonObject{{"tagStyle", ""}}
                                    << Verwacht{16, 1.4, 2, normaal, true, false, "init", false};
        QTest::newRow("stijl geen tekst") << QJsonObject{{"tagStyle", true}}
                                          << Verwacht{16, 1.4, 2, normaal, true, false, "init", false};
        QTest::newRow("stijl vrij") << QJsonObject{{"tagStyle", "Naam"}}
                                    << Verwacht{16, 1.4, 2, normaal, true, false, "Naam", false};
        // The text "false" is not empty, so it switches the dot on; only the boolean in the last
        // row switches it off.
        QTest::newRow("punt tekst") << QJsonObject{{"showSpeakerDot", "false"}}
                                    << Verwacht{16, 1.4, 2, normaal, true, false, "kort", true};
        QTest::newRow("punt aan") << QJsonObject{{"showSpeakerDot", true}}
                                  << Verwacht{16, 1.4, 2, normaal, true, false, "kort", true};
        QTest::newRow("punt uit") << QJsonObject{{"showSpeakerDot", false}} << standaard;
    }
    void opmaak()
    {
        // Within this slot the fetched variable hides the helper function weergave().
        QFETCH(QJsonObject, weergave);
        QFETCH(Verwacht, verwacht);
        const FeedOpmaak o = FeedOpmaak::uit(Weergave::Waarden(weergave));
        QCOMPARE(o.tekstGrootte, verwacht.grootte);
        QCOMPARE(o.regelMaal, verwacht.maal);
        QCOMPARE(o.tussenruimte, verwacht.ruimte);
        QCOMPARE(o.opvulling, verwacht.opvulling);
        QCOMPARE(o.tijd, verwacht.tijd);
        QCOMPARE(o.relatief, verwacht.relatief);
        QCOMPARE(o.labelStijl, verwacht.stijl);
        QCOMPARE(o.sprekerPunt, verwacht.punt);
        // Keys the rows do not read make no difference.
        QJsonObject meer = weergave;
        meer.insert(QStringLiteral("autoscroll"), false);
        meer.insert(QStringLiteral("alertFlash"), 0);
        // Compares the whole FeedOpmaak, so a field added later that depends on one of these two
        // keys makes this fail.
        QCOMPARE(FeedOpmaak::uit(Weergave::Waarden(meer)), o);
    }

    // The screen state's display settings, with the defaults under what the operator chose.
    void opmaakUitScherm()
    {
        SchermStaat s(SchermStaat::Opties{true, QMap<QString, QString>{}});
        QCOMPARE(feedOpmaak(s.lade()), FeedOpmaak::uit(Weergave::Waarden()));
        s.lade().weergave.zet(QStringLiteral("textSize"), QStringLiteral("L"));
        s.lade().weergave.zet(QStringLiteral("lineSpacing"), QStringLiteral("compact"));
        // A FeedOpmaak is a value worked out from the settings at the time of the call, so it has
        // to be asked for again after the changes. Keys that were not set, here tagStyle and
        // timestamps, still read as their defaults.
        const FeedOpmaak o = feedOpmaak(s.lade());
        QCOMPARE(o.tekstGrootte, 19.0);
        QCOMPARE(o.regelMaal, 1.2);
        QCOMPARE(o.labelStijl, QStringLiteral("kort"));
        QVERIFY(o.tijd);
    }

    // The rows fit 0.4 times the gap, held between 2 and 4: a gap of 6 gives 2.4, a gap of 2 would
    // give 0.8 and reads 2, and a gap of 20 would give 8 and reads 4.
    void kopAfstand_data()
    {
        QTest::addColumn<qreal>("ruimte");
        QTest::addColumn<qreal>("afstand");
        QTest::newRow("0") << 0.0 << 2.0;
        QTest::newRow("2") << 2.0 << 2.0;
        QTest::newRow("6") << 6.0 << 2.4;
        QTest::newRow("20") << 20.0 << 4.0;
    }
    void kopAfstand()
    {
        QFETCH(qreal, ruimte);
        QFETCH(qreal, afstand);
        FeedOpmaak o;
        o.tussenruimte = ruimte;
        QCOMPARE(o.kopAfstand(), afstand);
    }

    // The engine's offset is untrusted: huge and non-finite values must not reach the integer conversion.
    void minSec_data()
    {
        QTest::addColumn<std::optional<double>>("seconden");
        QTest::addColumn<std::optional<QString>>("tekst");
        const double oneindig = std::numeric_limits<double>::infinity();
        QTest::newRow("7") << std::optional<double>(7) << std::optional<QString>("0:07");
        // Fractions are cut off, not rounded: rounding would give 1:00.
        QTest::newRow("59.9") << std::optional<double>(59.9) << std::optional<QString>("0:59");
        QTest::newRow("75") << std::optional<double>(75) << std::optional<QString>("1:15");
        // Minutes do not roll over into hours: 3725 is 62 times 60 plus 5.
        QTest::newRow("3725") << std::optional<double>(3725) << std::optional<QString>("62:05");
        QTest::newRow("-3") << std::optional<double>(-3) << std::optional<QString>("0:00");
        // Finite values are held between 0 and ten million seconds: 166666 times 60 plus 40 is
        // 10000000. Values that are not finite give no text at all, which differs from the "0:00"
        // of a negative offset.
        QTest::newRow("1e300") << std::optional<double>(1e300) << std::optional<QString>("166666:40");
        QTest::newRow("-1e300") << std::optional<double>(-1e300) << std::optional<QString>("0:00");
        QTest::newRow("nan") << std::optional<double>(std::nan("")) << std::optional<QString>();
        QTest::newRow("inf") << std::optional<double>(oneindig) << std::optional<QString>();
        QTest::newRow("-inf") << std::optional<double>(-oneindig) << std::optional<QString>();
        QTest::newRow("geen") << std::optional<double>() << std::optional<QString>();
    }
    void minSec()
    {
        QFETCH(std::optional<double>, seconden);
        QFETCH(std::optional<QString>, tekst);
        QCOMPARE(minSecTekst(seconden), tekst);
        // A row with relative times on shows nothing for an offset that is not a number.
        TxRegel r = regel(1, QStringLiteral("a"), false, false);
        // Set before weergave() copies the line; later it would not reach w.
        r.off = seconden;
        TranscriptRegelWeergave w = weergave(r);
        // With the clock time off, this also shows that the relative time does not depend on it.
        w.opmaak.tijd = false;
        w.opmaak.relatief = true;
        QCOMPARE(w.tijdKolom().relatief, tekst);
    }

    void onthulling_data()
    {
        QTest::addColumn<QList<TxRegel>>("versies");
        QTest::addColumn<Stappen>("stappen");
        using S = Stappen;
        // A single new word waits 50 ms: still nothing at 49, shown at 50. The wait per word
        // depends on how many are new: two words come 45 ms apart, and the eight below 20 ms
        // apart, so all of them stand at 160 ms.
        QTest::newRow("een woord") << QList{regel(1, "klaar", true, false)} << S{{0, ""}, {49, ""}, {1, "klaar"}};
        QTest::newRow("acht woorden")
            << QList{regel(1, "een twee drie vier vijf zes zeven acht", true, false)}
            << S{{0, ""}, {20, "een"}, {20, "een twee"}, {19, "een twee"}, {1, "een twee drie"},
                 {100, "een twee drie vier vijf zes zeven acht"}};
        // The leading words that both versions share stay in place. "st" has become another word,
        // so the row drops back to "licht" and brings in "standby" as one new word after 50 ms.
        QTest::newRow("laatste woord groeit")
            << QList{regel(1, "licht st", false, true), regel(1, "licht standby", false, true)}
            << S{{200, "licht st"}, {-1, "licht"}, {49, "licht"}, {1, "licht standby"}};
        // Two words replaced by two others show at once, without a reveal. In the next case the
        // number of words grows and none is kept, so that row does start from nothing.
        QTest::newRow("vervangen")
            << QList{regel(1, "licht standby", false, true), regel(1, "geluid klaar", false, true)}
            << S{{200, "licht standby"}, {-1, "geluid klaar"}};
        QTest::newRow("een woord wordt twee")
            << QList{regel(1, "licht", false, true), regel(1, "geluid klaar", false, true)}
            << S{{200, "licht"}, {-1, ""}, {45, "geluid"}, {45, "geluid klaar"}};
        QTest::newRow("woorden weg")
            << QList{regel(1, "licht standby vier", false, true), regel(1, "licht", false, true)}
            << S{{200, "licht standby vier"}, {-1, "licht"}};
        // A line with neither flag is shown as it is, double space included, at first sight and
        // after a change.
        QTest::newRow("oud en definitief")
            << QList{regel(1, "licht  standby", false, false), regel(1, "geluid", false, false)}
            << S{{0, "licht  standby"}, {-1, "geluid"}};
        // Turning final starts over from nothing, then shows the final text whole.
        QTest::newRow("wordt definitief")
            << QList{regel(1, "licht standby", true, true), regel(1, "licht standby vier", true, false)}
            << S{{200, "licht standby"}, {-1, "licht standby vier"}, {500, "licht standby vier"}};
    }
    void onthulling()
    {
        QFETCH(QList<TxRegel>, versies);
        QFETCH(Stappen, stappen);
        Klok k;
        qsizetype volgende = 0;
        k.toestanden.bijwerken(versies[volgende++]);
        for (const auto& [na, getoond] : stappen) {
            // A step of -1 feeds the next version and lets no time pass. A case needs one version
            // more than it has such steps, or the index runs past the list.
            if (na < 0)
                k.toestanden.bijwerken(versies[volgende++]);
            else
                k.verstrijk(std::chrono::milliseconds(na));
            QCOMPARE(k.getoond(1), getoond);
        }
    }

    // The committed part is revealed, the uncommitted rest drawn dimmed at once.
    void staart_data()
    {
        QTest::addColumn<QString>("tekst");
        QTest::addColumn<std::optional<QString>>("vast");
        QTest::addColumn<QString>("weergave");
        QTest::addColumn<QString>("staart");
        // In each case the two parts joined give the full text again, so the space between them
        // belongs to the tail. A committed text that is not a prefix is ignored: the whole line is
        // then shown as usual, with no tail.
        QTest::newRow("korter") << "licht standby" << std::optional<QString>("licht") << "licht" << " standby";
        QTest::newRow("gelijk") << "licht" << std::optional<QString>("licht") << "licht" << "";
        QTest::newRow("geen voorvoegsel") << "licht" << std::optional<QString>("geluid") << "licht" << "";
        QTest::newRow("geen") << "licht" << std::optional<QString>() << "licht" << "";
    }
    void staart()
    {
        QFETCH(QString, tekst);
        QFETCH(std::optional<QString>, vast);
        QFETCH(QString, weergave);
        QFETCH(QString, staart);
        TxRegel r = regel(1, tekst, false, true);
        r.committed = vast;
        QCOMPARE(TranscriptRegelWeergave::weergaveTekst(r), weergave);
        QCOMPARE(TranscriptRegelWeergave::staartTekst(r), staart);
    }

    // Only a change of the alert flashes; a row first seen with it on does not.
    void flits()
    {
        Klok k;
        TxRegel r = regel(1, "brand", false, false);
        r.alert = true;
        k.toestanden.bijwerken(r);
        QCOMPARE(k.toestanden.flitsDekking(1), 0.0);

        // First seen without the alert, so that the next call counts as a change and starts the
        // flash.
        TxRegel s = regel(2, "brand", false, false);
        k.toestanden.bijwerken(s);
        s.alert = true;
        k.toestanden.bijwerken(s);
        k.verstrijk(200ms);
        QCOMPARE(k.toestanden.flitsDekking(2), 0.42);
        k.verstrijk(600ms);
        // Now 800 ms into the flash, on the falling part of the curve, hence the tolerance. At
        // 1600 ms it has run out.
        QVERIFY(qAbs(k.toestanden.flitsDekking(2) - 0.116) < 0.001);
        QVERIFY(k.toestanden.beweegt(2));
        k.verstrijk(800ms);
        QCOMPARE(k.toestanden.flitsDekking(2), 0.0);
        // Cleared by the model: gone at once, wherever the curve stands.
        s.alert = false;
        k.toestanden.bijwerken(s);
        s.alert = true;
        k.toestanden.bijwerken(s);
        // At 100 ms the flash stands at its peak, as it does at 200 ms, so clearing the alert here
        // would leave a visible remainder if it merely faded.
        k.verstrijk(100ms);
        QCOMPARE(k.toestanden.flitsDekking(2), 0.42);
        s.alert = false;
        k.toestanden.bijwerken(s);
        QCOMPARE(k.toestanden.flitsDekking(2), 0.0);
    }

    // A new line slides in once; seen again (scrolled back into view) it stays in place.
    void intrede()
    {
        Klok k;
        k.toestanden.bijwerken(regel(1, "licht", true, false));
        k.toestanden.bijwerken(regel(2, "geluid", false, false));
        QCOMPARE(k.toestanden.verschijning(1), 0.0);
        QCOMPARE(k.toestanden.verschijning(2), 1.0);
        QVERIFY(k.toestanden.beweegt(1));
        k.verstrijk(200ms);
        QCOMPARE(k.toestanden.verschijning(1), 1.0);
        QVERIFY(!k.toestanden.beweegt(1));
        // The line still carries isNew; the entrance does not start over because the state kept
        // under id 1 already has it finished.
        k.toestanden.bijwerken(regel(1, "licht", true, false));
        QCOMPARE(k.toestanden.verschijning(1), 1.0);
        QCOMPARE(k.getoond(1), QStringLiteral("licht"));
    }

    // Forgetting the lines before the oldest kept one drops their states only: a
    // line still shown keeps its finished entrance instead of sliding in again.
    void vergeetVoorDeOudste()
    {
        Klok k;
        for (qint64 id = 1; id <= 6; ++id)
            k.toestanden.bijwerken(regel(id, "licht", true, false));
        k.verstrijk(200ms);
        // The id given is itself kept: 1 to 3 go, 4 to 6 stay.
        k.toestanden.vergeetVoor(4);
        for (qint64 id = 1; id <= 6; ++id)
            QCOMPARE(k.toestanden.heeft(id), id >= 4);
        k.toestanden.bijwerken(regel(5, "licht", true, false));
        QCOMPARE(k.toestanden.verschijning(5), 1.0);
        // No oldest kept line means that nothing is kept, so every state goes.
        k.toestanden.vergeetVoor(std::nullopt);
        QCOMPARE(k.toestanden.aantal(), 0);
    }

    // The check mark goes 1.1 s after the first of two quick copies.
    void kopieer()
    {
        Klok k;
        const TxRegel r = regel(1, "licht standby", false, false);
        k.toestanden.bijwerken(r);
        k.toestanden.kopieer(r);
        k.verstrijk(600ms);
        k.toestanden.kopieer(r);
        QVERIFY(k.toestanden.van(1).gekopieerd);
        // 1100 ms after the first copy but only 500 ms after the second: the second neither
        // restarts nor extends the mark.
        k.verstrijk(500ms);
        QVERIFY(!k.toestanden.van(1).gekopieerd);
    }

    // An interim that grows typesets its own row and no other, once, as its whole new
    // text when the first new word shows: the next words only show more of it, and a
    // new width only lays it out again.
    void zetselsPerRegel()
    {
        Klok k;
        RegelZetsels zetsels;
        QList<TxRegel> regels;
        for (int i = 1; i <= 20; ++i)
            regels << regel(i, QStringLiteral("regel %1 met wat woorden erin").arg(i), false, false);
        regels.last().interim = true;
        // Measures all rows the way a feed would: first update the state, then ask the height for
        // the words now showing. The counters in zetsels tell how much of that work was new.
        auto alles = [&](qreal breedte) {
            for (const TxRegel& r : regels) {
                k.toestanden.bijwerken(r);
                weergave(r).hoogte(breedte, k.toestanden.van(r.id), zetsels);
            }
        };
        // Gives the interim last row its state and then time to show all its words. Measured
        // halfway, it would be counted more than once and the 20 below would not hold.
        for (const TxRegel& r : regels)
            k.toestanden.bijwerken(r);
        k.verstrijk(500ms);
        alles(600);
        QCOMPARE(zetsels.aantalGezet(), 20);
        alles(600);
        QCOMPARE(zetsels.aantalGezet(), 20);

        // The new words come one by one: the first lays out that row alone, whole.
        regels.last().text += QStringLiteral(" en meer");
        alles(600);
        // The text has grown but no new word shows yet, so the typeset text already there still
        // serves.
        QCOMPARE(zetsels.aantalGezet(), 20);
        k.verstrijk(45ms);
        alles(600);
        QCOMPARE(zetsels.aantalGezet(), 21);
        k.verstrijk(45ms);
        alles(600);
        QCOMPARE(zetsels.aantalGezet(), 21);
        QCOMPARE(zetsels.aantalOnthuld(), 1);
        QCOMPARE(zetsels.aantalGebroken(), 0);

        alles(1200);
        QCOMPARE(zetsels.aantalGezet(), 21);
        // All 20 rows are broken into lines again for the new width, while the count of typeset
        // texts stays at 21.
        QCOMPARE(zetsels.aantalGebroken(), 20);
    }

    // Each step of a reveal draws the row as a row showing just those words would,
    // marks included: a search match in the whole line is not marked while half shown.
    void onthullingTekentAlsDeWoordenAlleen()
    {
        // The keyword "go" and the search text "licht twee" both get marks. The search match spans
        // two words, so there is a step at which only its first half is visible.
        const QList<TrefwoordGroep> groepen{{.naam = "A", .kleur = "#D8972B", .woorden = {"go"}}};
        Klok k;
        RegelZetsels zetsels;
        const TxRegel r = regel(1, "cue licht twee go en dan de hele rest van de zin over meer regels", false, true);
        k.toestanden.bijwerken(r);
        TranscriptRegelWeergave w = weergave(r);
        w.groepen = groepen;
        w.zoek = QStringLiteral("licht twee");
        QSet<QString> gezien;
        // Each step compares with a line under a fresh id, so no earlier state plays a part. The
        // upper bound ends the loop after 38 steps of 20 ms if the reveal never completes.
        for (qint64 id = 2; id < 40 && k.getoond(1) != r.text; ++id) {
            k.verstrijk(20ms);
            const QString getoond = k.getoond(1);
            gezien << getoond;
            // Another row showing those words at once: a new text of two other words shows whole.
            k.toestanden.bijwerken(regel(id, "x y", false, true));
            const TxRegel kort = regel(id, getoond, false, true);
            k.toestanden.bijwerken(kort);
            // Guards the trick above: if the second row were still revealing, the images would be
            // compared at different words.
            QCOMPARE(k.getoond(id), getoond);
            TranscriptRegelWeergave v = weergave(kort);
            v.groepen = groepen;
            v.zoek = w.zoek;
            // Empty at each step, so v is typeset from scratch, while w goes on with what zetsels
            // kept from the steps before.
            RegelZetsels vers;
            QVERIFY2(getekend(w, k.toestanden, zetsels) == getekend(v, k.toestanden, vers), qPrintable(getoond));
        }
        QCOMPARE(k.getoond(1), r.text);
        // Makes sure the loop really passed the half-shown match and enough separate steps; a
        // reveal that jumped to the end would otherwise pass unnoticed.
        QVERIFY(gezien.contains("cue licht") && gezien.size() > 10);
        // "cue" as first shown; "cue licht" alone, without the match; then the whole line.
        QCOMPARE(zetsels.aantalGezet(), 3);
    }

    void kopVolgtDeRij_data()
    {
        QTest::addColumn<int>("wijziging");
        QTest::newRow("name") << 0;
        QTest::newRow("name colour") << 1;
        QTest::newRow("clock time") << 2;
        QTest::newRow("relative time") << 3;
        QTest::newRow("high contrast") << 4;
    }

    // A row painted once keeps its header laid out; a new name, time or look
    // paints as a row never painted before. Rows share the headers laid out
    // lately, each only the one of its own name, time and look.
    void kopVolgtDeRij()
    {
        QFETCH(int, wijziging);
        // Case 4 changes the shared theme. The guard also runs when a failed check returns early,
        // so high contrast does not leak into later tests.
        const auto terug = qScopeGuard(&Beginstand::herstel);
        Klok k;
        TxRegel r = regel(1, "licht standby", false, false);
        // Gives the relative time something to show, 1:01, which case 3 turns into 62:05.
        r.off = 61;
        TranscriptRegelWeergave w = weergave(r);
        w.opmaak.relatief = true;
        k.toestanden.bijwerken(r);
        RegelZetsels zetsels;
        // Fills zetsels with the header as it is before the change; the later paints have to cope
        // with that kept header.
        const QImage eerst = getekend(w, k.toestanden, zetsels);
        // Copied before the change, so this second row keeps the first name, colour and times
        // under its own id.
        TranscriptRegelWeergave tweede = w;
        tweede.regel.id = 2;
        k.toestanden.bijwerken(tweede.regel);
        switch (wijziging) {
        case 0:
            w.naam = QStringLiteral("GELUID");
            break;
        case 1:
            w.naamKleur = Qt::green;
            break;
        case 2:
            w.regel.t = QStringLiteral("21:00:59");
            break;
        case 3:
            w.regel.off = 3725;
            break;
        case 4:
            ThemaStaat::gedeeld().zetHc(true);
            break;
        }
        RegelZetsels vers;
        const QImage verwacht = getekend(w, k.toestanden, vers);
        // The change has to be visible, or the comparison after it would prove nothing.
        QVERIFY(verwacht != eerst);
        QCOMPARE(getekend(w, k.toestanden, zetsels), verwacht);
        RegelZetsels vers2;
        // By now zetsels has served both the old and the changed header. In cases 0 to 3 the
        // second row must still get the old one, and in case 4 its own header in the new theme.
        QCOMPARE(getekend(tweede, k.toestanden, zetsels), getekend(tweede, k.toestanden, vers2));
    }

    // An own row lies right; its text leaves room for the time column.
    void indeling()
    {
        Klok k;
        RegelZetsels zetsels;
        TranscriptRegelWeergave w = weergave(regel(1, "licht standby", false, false));
        w.ik = true;
        const auto eigen = w.indeling(600, w.zetsel(600, k.toestanden.van(1), zetsels));
        QCOMPARE(eigen.tekst.left(), 12.0);
        // 12 of padding and 58 kept for the time column put the right edge at 530.
        QCOMPARE(eigen.tekst.right(), 600.0 - 12 - 58);
        QVERIFY(eigen.labelHoek.x() > 300);
        w.ik = false;
        w.opmaak.tijd = false;
        const auto ander = w.indeling(600, w.zetsel(600, k.toestanden.van(1), zetsels));
        // Another speaker's text is indented 16 past the padding, to 28, while the label stays at
        // 12. With the clock time off, the 58 are given back and the text runs to 588.
        QCOMPARE(ander.tekst.left(), 12.0 + 16);
        QCOMPARE(ander.tekst.right(), 600.0 - 12);
        QCOMPARE(ander.labelHoek.x(), 12.0);
    }
};

// The .moc include below is needed because a class with Q_OBJECT is defined in a source file: its
// meta-object code has to be compiled together with the class.
QN_TEST_MAIN(TstFeedRij)
} // namespace tst_feedrij
#include "tst_feedrij.moc"
