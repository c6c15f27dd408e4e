/*
 * Checks which speakers get a chip, under what name and colour, and how the indicator fades and
 * its dots move. The choice of speakers and the dot's position are static functions, tested on
 * plain values with worked-out answers. The other tests build an Opstelling, send speaking
 * messages into its transcript, let pending events run and then read the indicator. Time is set by
 * hand in two places: the state's own clock dates each message, while the HandKlok moves the fade.
 */
#include "kit/HandKlok.h"
#include "kit/LanInvoer.h"
#include "kit/TijdelijkThuis.h"
#include "look/Kleur.h"
#include "look/Palet.h"
#include "state/SchermStaat.h"
#include "transcript/view/PraatIndicator.h"

#include <QJsonObject>
#include <QTest>

namespace tst_praatindicator {

namespace {

// Channel ids to what the operator set for them.
using Tabel = QMap<QString, QString>;

// One fixed moment in UTC, so the results don't depend on when or in which time zone the tests
// run.
const QDateTime basis = QDateTime(QDate(2026, 1, 1), QTime(12, 0), Qt::UTC);

// Channel ids to seconds after the base time.
QMap<QString, QDateTime> spreekt(const QList<std::pair<QString, int>>& lijst)
{
    // The map sorts by channel id and drops the order of the list, so only the times can tell who
    // spoke last. A channel listed twice keeps its later entry.
    QMap<QString, QDateTime> m;
    for (const auto& [ch, s] : lijst)
        m.insert(ch, basis.addSecs(s));
    return m;
}

// The engine tells who speaks, each at its second after the base time.
void spreek(SchermStaat& staat, const QList<std::pair<QString, int>>& lijst)
{
    const SchermNu klok = staat.nu;
    for (const auto& [ch, s] : lijst) {
        // Each message needs its own time, or the speakers would tie and their order would mean
        // nothing. The lambda holds the computed moment itself, so it doesn't lean on the loop's
        // variables.
        staat.nu = [moment = basis.addSecs(s)] { return moment; };
        staat.transcript().verwerk(QJsonObject{{"type", "speaking"}, {"ch", ch}, {"active", true}});
    }
    // Puts the old clock back, so later messages aren't stamped with the last speaker's second.
    staat.nu = klok;
}

// Each line made here has id 1, also when a row uses two of them; they differ by channel. With
// interim false the line counts as closed.
TxRegel open(const QString& ch, bool interim = true)
{
    TxRegel r;
    r.id = 1;
    r.ch = ch;
    r.interim = interim;
    return r;
}

QStringList namen(const QList<PraatIndicator::Chip>& chips)
{
    QStringList uit;
    for (const auto& c : chips)
        uit << c.naam;
    return uit;
}

// The member order matters: the indicator is built from parts of staat, so staat must be
// constructed before it and destroyed after it.
struct Opstelling {
    HandKlok klok{1e9};
    SchermStaat staat;
    PraatIndicator indicator{staat.transcriptGebied(), staat.motor(), staat.zijbalk(), staat.lan()};

    Opstelling()
    {
        QList<ZijbalkStaat::Kanaal> kanalen;
        for (const QString id : {"a", "b", "c", "d", "e", "f"})
            kanalen.append({id, "Ch " + id.toUpper(), id.toUpper(), "#3B82F6", true});
        staat.zijbalk().neemKanalen(kanalen);
        // Transcription starts on, as nothing shows without it; toestanden sets it again for its
        // own rows.
        staat.motor().transcriptieGemeld(true);
    }
    // Changes reach the indicator through the event loop, so call this after changing the state
    // and before reading chips or visibility.
    void wacht() { QCoreApplication::processEvents(); }
};

} // namespace

class TstPraatIndicator : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void sprekers_data()
    {
        QTest::addColumn<QList<TxRegel>>("regels");
        QTest::addColumn<QStringList>("verborgen");
        QTest::addColumn<QStringList>("verwacht");
        // p1 spoke at second 9, b at 5 and a at 1; the peer is sorted in among the own channels by
        // time.
        QTest::newRow("most recent first, own and peer") << QList<TxRegel>{} << QStringList{} << QStringList{"p1", "b", "a"};
        QTest::newRow("an open line shown keeps its channel out")
            << QList<TxRegel>{open("b")} << QStringList{} << QStringList{"p1", "a"};
        QTest::newRow("a closed line does not") << QList<TxRegel>{open("b", false)} << QStringList{} << QStringList{"p1", "b", "a"};
        QTest::newRow("a hidden channel, its line shown nowhere, has no chip")
            << QList<TxRegel>{} << QStringList{"b"} << QStringList{"p1", "a"};
    }

    void sprekers()
    {
        QFETCH(QList<TxRegel>, regels);
        QFETCH(QStringList, verborgen);
        QFETCH(QStringList, verwacht);
        const QList<PraatIndicator::Spreker> peer{{"p1", basis.addSecs(9)}};
        QCOMPARE(PraatIndicator::sprekers(spreekt({{"a", 1}, {"b", 5}}), peer, regels,
                                          QSet<QString>(verborgen.cbegin(), verborgen.cend())),
                 verwacht);
    }

    void toestanden_data()
    {
        QTest::addColumn<bool>("aan");
        QTest::addColumn<QList<TxRegel>>("regels");
        QTest::addColumn<QStringList>("chips");
        QTest::addColumn<int>("meer");
        const auto zes = QList<std::pair<QString, int>>{{"a", 1}, {"b", 2}, {"c", 3}, {"d", 4}, {"e", 5}, {"f", 6}};
        // With transcription off only toont is checked, so the empty chips and the 0 in this row
        // are filler.
        QTest::newRow("transcription off") << false << QList<TxRegel>{} << QStringList{} << 0;
        // Without e five speakers are left: f, d, c, b and a. Four get a chip, and a, the longest
        // ago, is the 1 in meer.
        QTest::newRow("six, one with its open line shown")
            << true << QList<TxRegel>{open("e")} << QStringList{"Ch F", "Ch D", "Ch C", "Ch B"} << 1;
        // Without e and f exactly four are left, the edge where all fit and meer must be 0.
        QTest::newRow("exactly four") << true << QList<TxRegel>{open("e"), open("f")}
                                      << QStringList{"Ch D", "Ch C", "Ch B", "Ch A"} << 0;
    }

    void toestanden()
    {
        QFETCH(bool, aan);
        QFETCH(QList<TxRegel>, regels);
        QFETCH(QStringList, chips);
        QFETCH(int, meer);
        Opstelling o;
        o.staat.motor().transcriptieGemeld(aan);
        spreek(o.staat, {{"a", 1}, {"b", 2}, {"c", 3}, {"d", 4}, {"e", 5}, {"f", 6}});
        o.indicator.zetZichtbareRegels(regels);
        o.wacht();
        QCOMPARE(o.indicator.toont(), aan);
        if (aan) {
            QCOMPARE(namen(o.indicator.chips()), chips);
            QCOMPARE(o.indicator.meer(), meer);
        }
    }

    void onbekendKanaal()
    {
        Opstelling o;
        // The operator's name wins over "Ch A", the name the channel came with. No computer mac2
        // is known here, so mac2:x shows its raw id in grey, and comes first as it spoke last.
        o.staat.zijbalk().neemKanaalNamen(QMap<QString, QString>{{"a", "Regie"}});
        spreek(o.staat, {{"a", 1}, {"mac2:x", 2}});
        o.wacht();
        const QList<PraatIndicator::Chip> chips = o.indicator.chips();
        QCOMPARE(namen(chips), (QStringList{"mac2:x", "Regie"}));
        QCOMPARE(chips.at(0).kleur, QColor("#9A9AA2"));
    }

    // Another computer's channel that is found goes by the operator's name and
    // colour for it, else by those it was sent with, as the feed's rows do.
    void andereComputer_data()
    {
        QTest::addColumn<Tabel>("eigenNamen");
        QTest::addColumn<Tabel>("eigenKleuren");
        QTest::addColumn<QString>("naam");
        QTest::addColumn<QString>("kleur");
        QTest::newRow("as it was sent") << Tabel{} << Tabel{} << "Talkback" << "#22C55E";
        QTest::newRow("as the operator named and coloured it")
            << Tabel{{"mac2:x", "Regie 2"}} << Tabel{{"mac2:x", "#EF4444"}} << "Regie 2" << "#EF4444";
    }

    void andereComputer()
    {
        QFETCH(Tabel, eigenNamen);
        QFETCH(Tabel, eigenKleuren);
        QFETCH(QString, naam);
        QFETCH(QString, kleur);
        Opstelling o;
        LanInvoer::Peers peers(o.staat.lan(), o.staat.peerVerbindingen());
        // Makes mac2:x findable: the key is the computer's id, a colon and the channel's id there.
        peers.host("mac2", "FOH", {QJsonObject{{"id", "x"}, {"name", "Talkback"}, {"color", "#22C55E"}}});
        o.staat.zijbalk().neemKanaalNamen(eigenNamen);
        o.staat.zijbalk().neemKanaalKleuren(eigenKleuren);
        spreek(o.staat, {{"mac2:x", 1}});
        o.wacht();
        const QList<PraatIndicator::Chip> chips = o.indicator.chips();
        QCOMPARE(namen(chips), QStringList{naam});
        // The expected colour goes through the palette under the current light and colour-vision
        // settings, so the test holds whichever are on. Without a normalised value the plain
        // colour is expected.
        const QString getoond = Palet::normaliseerHex(kleur, Palet::isLicht(), Palet::isCvd()).value_or(kleur);
        QCOMPARE(chips.at(0).kleur, Kleur::hex(getoond));
    }

    // Speaking that stops fades out over the fade's time, then nothing is drawn.
    void vervaagt()
    {
        Opstelling o;
        spreek(o.staat, {{"a", 1}});
        o.wacht();
        QCOMPARE(o.indicator.zichtbaarheid(), 0.0);
        o.klok.verstrijk(PraatIndicator::fadeDuurMs / 2);
        QCOMPARE(o.indicator.zichtbaarheid(), 0.5);
        // One and a half fade times have now passed, so this also checks that the value stops at
        // 1.
        o.klok.verstrijk(PraatIndicator::fadeDuurMs);
        QCOMPARE(o.indicator.zichtbaarheid(), 1.0);
        o.staat.transcript().verwerk(QJsonObject{{"type", "speaking"}, {"ch", "a"}, {"active", false}});
        o.wacht();
        QVERIFY(!o.indicator.toont());
        QCOMPARE(namen(o.indicator.chips()), QStringList{"Ch A"}); // still shown while it fades
        o.klok.verstrijk(PraatIndicator::fadeDuurMs);
        QCOMPARE(o.indicator.zichtbaarheid(), 0.0);
    }

    void punt_data()
    {
        QTest::addColumn<double>("t");
        QTest::addColumn<int>("i");
        QTest::addColumn<double>("dekking");
        QTest::addColumn<double>("hoog");
        // Together the rows fix one bounce: up in 0.36 s from opacity 0.4 and height 0 to 1.0 and
        // 5, down by 0.72 s, then rest until the period of 1.2 s ends.
        QTest::newRow("at rest") << 0.0 << 0 << 0.4 << 0.0;
        QTest::newRow("top after 0.36 s") << 0.36 << 0 << 1.0 << 5.0;
        QTest::newRow("halfway up") << 0.18 << 0 << 0.7 << 2.5;
        // Dot 1 runs 0.15 s behind, so 0.51 - 0.15 = 0.36, the top.
        QTest::newRow("second dot 0.15 s later") << 0.51 << 1 << 1.0 << 5.0;
        QTest::newRow("down again after 0.72 s") << 0.72 << 0 << 0.4 << 0.0;
        QTest::newRow("a period later the same") << 1.2 + 0.36 << 0 << 1.0 << 5.0;
        // A negative time must wrap upwards: -0.84 + 1.2 = 0.36, the top again.
        QTest::newRow("before the base time") << -0.84 << 0 << 1.0 << 5.0;
        // Dot 2 runs 0.30 s behind: 0 - 0.30 wraps to 0.90, past 0.72, so it rests.
        QTest::newRow("third dot wraps below zero") << 0.0 << 2 << 0.4 << 0.0;
    }

    void punt()
    {
        QFETCH(double, t);
        QFETCH(int, i);
        QFETCH(double, dekking);
        QFETCH(double, hoog);
        const auto [d, h] = PraatIndicator::punt(t, i);
        // An absolute margin, since sums such as 1.2 + 0.36 aren't exact in binary and a relative
        // one has no room around an expected 0.
        QVERIFY2(qAbs(d - dekking) < 1e-9, qPrintable(QString::number(d)));
        QVERIFY2(qAbs(h - hoog) < 1e-9, qPrintable(QString::number(h)));
    }
};

QN_TEST_MAIN(TstPraatIndicator)
} // namespace tst_praatindicator
#include "tst_praatindicator.moc"
