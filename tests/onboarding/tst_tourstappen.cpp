/*
 * Checks the step lists that TourStappen::stappen() builds from a mode and a Bron, which carries
 * the language, whether there are no groups, and the stored display settings. The tests pin the
 * number and order of the steps, their targets, the screen state and card placement of chosen
 * steps, and the texts. Expected texts are looked up through Teksten by key, so rewording one does
 * not break a comparison, while adding, dropping or moving a step does: rows and checks address
 * steps by position.
 */
#include "onboarding/model/TourStappen.h"
#include "platform/Bundel.h"
#include "texts/Teksten.h"

#include <QJsonObject>
#include <QTest>

namespace tst_tourstappen {

namespace {

// The defaults stand for a user with groups and no stored display settings, so a test names just
// what it varies.
TourStappen::Bron bron(const QString& taal, bool geenGroepen = false, const QJsonObject& weergave = {})
{
    return TourStappen::Bron{.taal = taal, .geenGroepen = geenGroepen, .weergave = Weergave::Waarden(weergave)};
}

// Writes the list as one line for comparing: a dash for a step without a target, a plus before the
// second ring. A step with doel sidebar and ook side-kop becomes "sidebar+side-kop".
QString doelen(const QList<TourStap>& stappen)
{
    QStringList uit;
    for (const TourStap& s : stappen)
        uit << s.doel.value_or(QStringLiteral("-")) + (s.ook ? u'+' + *s.ook : QString());
    return uit.join(u' ');
}

} // namespace

class TstTourStappen : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Each step's title and text come from the text table in the language
    // asked for: in a further language every card text is translated, so no
    // step is left in English or Dutch.
    void tekstenPerTaal_data()
    {
        QTest::addColumn<QString>("modus");
        QTest::addColumn<QString>("taal");
        // Two modes times two languages give four rows, from "full, de" to "quick, fr".
        for (const char* modus : {"full", "quick"})
            for (const char* taal : {"de", "fr"})
                QTest::addRow("%s, %s", modus, taal) << QString::fromLatin1(modus) << QString::fromLatin1(taal);
    }
    void tekstenPerTaal()
    {
        QFETCH(QString, modus);
        QFETCH(QString, taal);
        Bundel::zetWortel(QStringLiteral(QN_TEST_STAGE));
        const QList<TourStap> en = TourStappen::stappen(modus, bron(QStringLiteral("en")));
        const QList<TourStap> nl = TourStappen::stappen(modus, bron(QStringLiteral("nl")));
        const QList<TourStap> s = TourStappen::stappen(modus, bron(taal));
        // The size is checked first because the loop indexes en and nl with positions from s;
        // lijsten() holds nl and en to the same length.
        QCOMPARE(s.size(), en.size());
        for (qsizetype i = 0; i < s.size(); ++i) {
            // Comparing with both languages catches a fallback to either. Titles get a weaker
            // check, that they are filled and not a bare key, so a title may read the same in two
            // languages.
            QVERIFY2(s[i].tekst != en[i].tekst && s[i].tekst != nl[i].tekst, qPrintable(s[i].tekst));
            QVERIFY(!s[i].titel.isEmpty() && !s[i].titel.startsWith(QLatin1String("tour.")));
        }
        QCOMPARE(s.last().titel, Teksten::tekst(QStringLiteral("tour.klaarTitel"), taal));
    }

    // The two lists, their targets and second rings in order, and their ends.
    void lijsten_data()
    {
        QTest::addColumn<QString>("modus");
        QTest::addColumn<int>("aantal");
        QTest::addColumn<QString>("doelen");
        QTest::addColumn<QString>("eersteTitel");
        QTest::newRow("quick") << "quick" << 15
                               << "- sidebar+side-kop side-add-row live-pil knoppen feed feed-spring chat-bar "
                                  "paneel-sessie lade+nav-systeem lade+subnav-chat lade+nav-audio lade+nav-netwerk "
                                  "lade+nav-opslag -"
                               << "app.tutorialWelcomeTitle";
        // An empty doelen skips the target check in lijsten(); the count of 15 and the first title
        // are enough to tell this list from the full one, which has 37 steps.
        QTest::newRow("unknown mode is the quick tour") << "lang" << 15 << QString() << "app.tutorialWelcomeTitle";
        QTest::newRow("full") << "full" << 37
                              << "- merk sidebar+side-kop ch groep-kop+groep-pijl add-channel-btn add-group-btn "
                                 "live-pil qnsearch export-btn bewaar-btn nieuw-btn wis-btn settings-btn rand-links "
                                 "feed regel feed-spring feed-autoscroll chat-bar chat-rij paneel-sessie momenten "
                                 "lade+nav-systeem lade+nav-systeem lade+subnav-chat lade+subnav-transcript "
                                 "lade+subnav-kanaalgroep lade+subnav-trefwoorden lade+nav-audio lade+nav-audio "
                                 "lade+nav-woordenschat lade+nav-netwerk lade+nav-opslag lade+nav-sneltoetsen "
                                 "lade+nav-info -"
                              << "tour.welkomVolTitel";
    }
    void lijsten()
    {
        QFETCH(QString, modus);
        QFETCH(int, aantal);
        QFETCH(QString, doelen);
        QFETCH(QString, eersteTitel);
        // Both languages must give the same targets in the same order; the texts are what may
        // differ.
        for (const QString& taal : {QStringLiteral("nl"), QStringLiteral("en")}) {
            const QList<TourStap> s = TourStappen::stappen(modus, bron(taal));
            QCOMPARE(s.size(), aantal);
            // The column variable doelen hides the helper of the same name, hence the qualified
            // call below.
            if (!doelen.isEmpty())
                QCOMPARE(tst_tourstappen::doelen(s), doelen);
            QCOMPARE(s.first().titel, Teksten::tekst(eersteTitel, taal));
            QCOMPARE(s.last().titel, Teksten::tekst(QStringLiteral("tour.klaarTitel"), taal));
            QCOMPARE(s.last().tekst, Teksten::tekst(QStringLiteral("tour.klaar"), taal));
            QCOMPARE(s.first().plek, QStringLiteral("auto"));
        }
    }

    // What a step needs of the screen, and where its card falls back to.
    void toestanden_data()
    {
        QTest::addColumn<QString>("modus");
        QTest::addColumn<int>("stap");
        QTest::addColumn<TourToestand>("toestand");
        QTest::addColumn<QStringList>("reserve");
        QTest::addColumn<QString>("plek");
        // Steps are numbered from 1, matching their place in the doelen strings of lijsten_data():
        // the seventh of the quick tour is feed-spring. The whole TourToestand is compared, so a
        // field left out of a row must have its default value in the step too.
        QTest::newRow("quick: jump button scrolled up") << "quick" << 7 << TourToestand{.omhoog = true}
                                                        << QStringList{"feed"} << "top";
        QTest::newRow("quick: display page, general tab")
            << "quick" << 11 << TourToestand{.lade = QStringLiteral("weergave"), .tab = QStringLiteral("chat")}
            << QStringList{} << "left";
        QTest::newRow("full: example group") << "full" << 5 << TourToestand{.groep = true} << QStringList{"sidebar"}
                                             << "right";
        QTest::newRow("full: feed in the card") << "full" << 16 << TourToestand{} << QStringList{} << "in";
        QTest::newRow("full: example moments")
            << "full" << 23 << TourToestand{.momenten = true} << QStringList{"right-panel"} << "left";
        QTest::newRow("full: keywords tab")
            << "full" << 29 << TourToestand{.lade = QStringLiteral("weergave"), .tab = QStringLiteral("trefwoorden")}
            << QStringList{} << "left";
        QTest::newRow("full: info page") << "full" << 36 << TourToestand{.lade = QStringLiteral("info")}
                                         << QStringList{} << "left";
        QTest::newRow("full: closing step, drawer closed") << "full" << 37 << TourToestand{} << QStringList{}
                                                           << "auto";
    }
    void toestanden()
    {
        QFETCH(QString, modus);
        QFETCH(int, stap);
        QFETCH(TourToestand, toestand);
        QFETCH(QStringList, reserve);
        QFETCH(QString, plek);
        const TourStap s = TourStappen::stappen(modus, bron(QStringLiteral("nl"))).at(stap - 1);
        QCOMPARE(s.toestand, toestand);
        QCOMPARE(s.reserve, reserve);
        QCOMPARE(s.plek, plek);
    }

    // The example sentences follow the groups and the display settings.
    void voorbeeldZinnen_data()
    {
        QTest::addColumn<bool>("geenGroepen");
        QTest::addColumn<QJsonObject>("weergave");
        QTest::addColumn<bool>("groepVoorbeeld");
        QTest::addColumn<bool>("momentenVoorbeeld");
        // The group example follows geenGroepen alone. The moments example shows when neither
        // showKeywordHits nor showQuickNotes reads true, so one setting that is on is enough to
        // hide it. A missing value, 0 and an empty text read as off, while the text "false" reads
        // as on.
        QTest::newRow("no groups, nothing stored") << true << QJsonObject{} << true << true;
        QTest::newRow("a group, hits on") << false << QJsonObject{{"showKeywordHits", true}} << false << false;
        QTest::newRow("notes on alone") << false << QJsonObject{{"showQuickNotes", true}} << false << false;
        QTest::newRow("both off") << false
                                  << QJsonObject{{"showKeywordHits", false}, {"showQuickNotes", false}} << false
                                  << true;
        QTest::newRow("non-Boolean values that read false")
            << false << QJsonObject{{"showKeywordHits", 0}, {"showQuickNotes", ""}} << false << true;
        QTest::newRow("the text false reads true") << false << QJsonObject{{"showKeywordHits", "false"}} << false
                                                   << false;
    }
    void voorbeeldZinnen()
    {
        QFETCH(bool, geenGroepen);
        QFETCH(QJsonObject, weergave);
        QFETCH(bool, groepVoorbeeld);
        QFETCH(bool, momentenVoorbeeld);
        for (const QString& taal : {QStringLiteral("nl"), QStringLiteral("en")}) {
            const auto t = [&taal](const char* k) { return Teksten::tekst(QStringLiteral("tour.") + QLatin1String(k), taal); };
            const QList<TourStap> s = TourStappen::stappen(QStringLiteral("full"), bron(taal, geenGroepen, weergave));
            // Index 4 is step 5, the group header, and index 22 is step 23, the moments. The
            // example sentence is added after one space, and the exact comparison also proves that
            // it is absent where the row says so.
            QCOMPARE(s.at(4).tekst, groepVoorbeeld ? t("groepen") + u' ' + t("groepenVoorbeeld") : t("groepen"));
            QCOMPARE(s.at(22).tekst,
                     momentenVoorbeeld ? t("momenten") + u' ' + t("momentenVoorbeeld") : t("momenten"));
            // The quick tour never shows them.
            for (const TourStap& q : TourStappen::stappen(QStringLiteral("quick"), bron(taal, geenGroepen, weergave)))
                QVERIFY(!q.tekst.contains(t("groepenVoorbeeld")) && !q.tekst.contains(t("momentenVoorbeeld")));
        }
    }
};

QN_TEST_MAIN(TstTourStappen)
} // namespace tst_tourstappen
#include "tst_tourstappen.moc"
