#include "onboarding/model/TourStappen.h"
#include "texts/Teksten.h"

#include <QJsonObject>
#include <QTest>

namespace tst_tourstappen {

namespace {

TourStappen::Bron bron(const QString& taal, bool geenGroepen = false, const QJsonObject& weergave = {})
{
    return TourStappen::Bron{.taal = taal, .geenGroepen = geenGroepen, .weergave = weergave};
}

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
    // 38 titles and 42 texts, each in both languages, none left empty or equal to its key.
    void tekstTabel()
    {
        const QStringList sleutels = RondleidingTeksten::sleutels();
        QCOMPARE(sleutels.size(), 80);
        QCOMPARE(QSet<QString>(sleutels.begin(), sleutels.end()).size(), 80);
        qsizetype titels = 0;
        for (const QString& k : sleutels) {
            titels += k.endsWith(QLatin1String("Titel"));
            for (const char* taal : {"nl", "en"}) {
                const QString t = RondleidingTeksten::tekst(k, QString::fromLatin1(taal));
                QVERIFY2(!t.isEmpty() && t != k, qPrintable(k));
                QVERIFY2(t == t.trimmed(), qPrintable(k));
            }
        }
        QCOMPARE(titels, 38);
    }

    void tekstTaal_data()
    {
        QTest::addColumn<QString>("sleutel");
        QTest::addColumn<QString>("taal");
        QTest::addColumn<QString>("tekst");
        QTest::newRow("en gives English") << "klaarTitel" << "en" << "Done!";
        QTest::newRow("nl gives Dutch") << "klaarTitel" << "nl" << "Klaar!";
        QTest::newRow("another code gives Dutch") << "klaarTitel" << "de" << "Klaar!";
        QTest::newRow("a code only like en gives Dutch") << "klaarTitel" << "EN" << "Klaar!";
        QTest::newRow("unknown key gives the key") << "bestaatNiet" << "en" << "bestaatNiet";
    }
    void tekstTaal()
    {
        QFETCH(QString, sleutel);
        QFETCH(QString, taal);
        QFETCH(QString, tekst);
        QCOMPARE(RondleidingTeksten::tekst(sleutel, taal), tekst);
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
        QTest::newRow("unknown mode is the quick tour") << "lang" << 15 << QString() << "app.tutorialWelcomeTitle";
        QTest::newRow("full") << "full" << 37
                              << "- merk sidebar+side-kop ch groep-kop+groep-pijl add-channel-btn add-group-btn "
                                 "live-pil qnsearch export-btn bewaar-btn nieuw-btn wis-btn settings-btn rand-links "
                                 "feed regel feed-spring feed-autoscroll chat-bar chat-rij paneel-sessie momenten "
                                 "lade+nav-systeem lade+nav-systeem lade+subnav-chat lade+subnav-transcript "
                                 "lade+subnav-kanaalgroep lade+subnav-trefwoorden lade+nav-audio lade+nav-audio "
                                 "lade+nav-woordenschat lade+nav-netwerk lade+nav-opslag lade+nav-sneltoetsen "
                                 "lade+nav-info -"
                              << "app.tourFullWelcomeTitle";
    }
    void lijsten()
    {
        QFETCH(QString, modus);
        QFETCH(int, aantal);
        QFETCH(QString, doelen);
        QFETCH(QString, eersteTitel);
        for (const QString taal : {QStringLiteral("nl"), QStringLiteral("en")}) {
            const QList<TourStap> s = TourStappen::stappen(modus, bron(taal));
            QCOMPARE(s.size(), aantal);
            if (!doelen.isEmpty())
                QCOMPARE(tst_tourstappen::doelen(s), doelen);
            QCOMPARE(s.first().titel, Teksten::tekst(eersteTitel, taal));
            QCOMPARE(s.last().titel, RondleidingTeksten::tekst(QStringLiteral("klaarTitel"), taal));
            QCOMPARE(s.last().tekst, RondleidingTeksten::tekst(QStringLiteral("klaar"), taal));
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
        for (const QString taal : {QStringLiteral("nl"), QStringLiteral("en")}) {
            const auto t = [&taal](const char* k) { return RondleidingTeksten::tekst(QString::fromLatin1(k), taal); };
            const QList<TourStap> s = TourStappen::stappen(QStringLiteral("full"), bron(taal, geenGroepen, weergave));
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
