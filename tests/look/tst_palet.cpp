/*
 * Checks how stored colour texts are brought back to one main hex value and then turned into the
 * shade for a light, dark or colour-blind display. canoniekeHex does the first step,
 * normaliseerHex adds the variant, toonHex also knows the status shades, and aangepasteKleur makes
 * a free colour readable. The theme is shared through ThemaStaat, so init resets it before each
 * test. Texts are compared exactly, including their case.
 */
#include "kit/TijdelijkThuis.h"
#include "look/Palet.h"
#include "look/ThemaStaat.h"

#include <QTest>

namespace tst_palet {

namespace {

// "none" stands for no text.
std::optional<QString> optie(const QString& s)
{
    // Lets a plain QString column also carry a missing value, for input and expected result alike.
    return s == QLatin1String("none") ? std::nullopt : std::optional<QString>(s);
}

void zetThema(bool licht, bool cvd)
{
    ThemaStaat::gedeeld().zetLicht(licht);
    ThemaStaat::gedeeld().zetCvd(cvd);
}

} // namespace

class TstPalet : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this before each test function and each data row, so a theme set by one row
    // does not leak into the next.
    void init() { zetThema(false, false); }

    void tabellen()
    {
        QCOMPARE(Palet::benoemdeKleuren().size(), 10);
        QCOMPARE(Palet::benoemdeKleuren().at(3).naam, QStringLiteral("Koper"));
        QCOMPARE(Palet::benoemdeKleuren().at(3).licht, QStringLiteral("#602D00"));
        QCOMPARE(Palet::keuzeKleuren().constFirst(), QStringLiteral("#3288E0"));
        QCOMPARE(Palet::keuzeKleuren().constLast(), QStringLiteral("#AB72A6"));
        // The default is also the last of the choice colours above.
        QCOMPARE(Palet::standaardHex(), QStringLiteral("#AB72A6"));
        QCOMPARE(Palet::keuzeLijst().size(), 10);
        QCOMPARE(Palet::keuzeLijst().constFirst(), QStringLiteral("#E1A33F"));
        QVERIFY(!Palet::keuzeLijst().contains(QStringLiteral("#A0902A"))); // Zand is not offered
    }

    void canoniekeHex_data()
    {
        QTest::addColumn<QString>("tekst");
        QTest::addColumn<QString>("canoniek");
        // Known colours are found whatever their case and come back in the main spelling. What is
        // not known returns exactly as it came in.
        QTest::newRow("light twin") << "#0d6abb" << "#3288E0";
        QTest::newRow("named colour in lower case") << "#3288e0" << "#3288E0";
        QTest::newRow("first alias list") << "#cb9094" << "#3288E0";
        QTest::newRow("last alias list") << "#17822F" << "#C3CFF9";
        QTest::newRow("colour-blind variant") << "#956F00" << "#AB72A6";
        QTest::newRow("extra alias") << "#46C792" << "#AB72A6";
        QTest::newRow("unknown keeps its case") << "#abcdef" << "#abcdef";
        // The # is part of the match; without it a known colour counts as unknown.
        QTest::newRow("without #") << "3288e0" << "3288e0";
        QTest::newRow("no text") << "none" << "none";
    }

    void canoniekeHex()
    {
        QFETCH(QString, tekst);
        QFETCH(QString, canoniek);
        QCOMPARE(Palet::canoniekeHex(optie(tekst)), optie(canoniek));
    }

    void normaliseerHex_data()
    {
        QTest::addColumn<QString>("tekst");
        QTest::addColumn<bool>("licht");
        QTest::addColumn<bool>("cvd");
        QTest::addColumn<QString>("getoond");
        QTest::newRow("dark") << "#3288E0" << false << false << "#3288E0";
        QTest::newRow("light") << "#3288E0" << true << false << "#0D6ABB";
        QTest::newRow("dark colour-blind") << "#3288E0" << false << true << "#EE5511";
        QTest::newRow("light colour-blind") << "#3288E0" << true << true << "#7C3E00";
        // Two steps: the alias #46C792 first becomes #AB72A6, and the light variant of that is
        // #5B194C.
        QTest::newRow("alias, then its light twin") << "#46C792" << true << false << "#5B194C";
        // The lookup works in the other direction as well: a light shade that was stored goes back
        // to the main colour, which is what the dark theme shows.
        QTest::newRow("stored light twin in the dark theme") << "#0D6ABB" << false << false << "#3288E0";
        QTest::newRow("Perzik light colour-blind") << "#fcb2a5" << true << true << "#A242D3";
        QTest::newRow("unknown stays") << "#123456" << true << true << "#123456";
        QTest::newRow("no text") << "none" << true << false << "none";
    }

    void normaliseerHex()
    {
        QFETCH(QString, tekst);
        QFETCH(bool, licht);
        QFETCH(bool, cvd);
        QFETCH(QString, getoond);
        QCOMPARE(Palet::normaliseerHex(optie(tekst), licht, cvd), optie(getoond));
    }

    void toonHex_data()
    {
        QTest::addColumn<QString>("tekst");
        QTest::addColumn<bool>("licht");
        QTest::addColumn<bool>("cvd");
        QTest::addColumn<bool>("gedeeldCvd");
        QTest::addColumn<QString>("getoond");
        // Even in the dark theme a status shade is replaced, so toonHex is not a plain
        // pass-through there.
        QTest::newRow("status shade, dark") << "#D8972B" << false << false << false << "#E1A33F";
        QTest::newRow("status shade, light") << "#D8972B" << true << false << false << "#965C0B";
        QTest::newRow("status shade, dark colour-blind") << "#D8972B" << false << true << false << "#F7C016";
        QTest::newRow("status shade, light colour-blind") << "#d8972b" << true << true << false << "#9B5C00";
        QTest::newRow("live, light") << "#ee6a6f" << true << false << false << "#C0353B";
        // normaliseerHex gives #EE5511 for this same colour and theme. The two functions use
        // different variants and cannot be swapped.
        QTest::newRow("keyword colour through its own variants") << "#3288E0" << false << true << false << "#F86500";
        QTest::newRow("named colour, light") << "#C3CFF9" << true << false << false << "#2D3673";
        QTest::newRow("named colour, light colour-blind") << "#C3CFF9" << true << true << false << "#108836";
        // The cvd argument is false here, yet the result is the colour-blind one from the row
        // above: for light, the shared switch counts too.
        QTest::newRow("light reads the shared colour-blind switch") << "#C3CFF9" << true << false << true << "#108836";
        QTest::newRow("unknown, light") << "#123456" << true << false << false << "#123456";
        QTest::newRow("without #") << "rood" << true << true << false << "rood";
    }

    void toonHex()
    {
        QFETCH(QString, tekst);
        QFETCH(bool, licht);
        QFETCH(bool, cvd);
        QFETCH(bool, gedeeldCvd);
        // The shared theme stays dark in each row, so the light results come from the argument and
        // not from ThemaStaat.
        zetThema(false, gedeeldCvd);
        QTEST(Palet::toonHex(tekst, licht, cvd), "getoond");
    }

    void standaardUitHetThema()
    {
        zetThema(true, true);
        // Without arguments the theme comes from ThemaStaat at the time of the call: the same text
        // gives another shade after the switch below.
        QCOMPARE(Palet::toonHex(QStringLiteral("#D8972B")), QStringLiteral("#9B5C00"));
        QCOMPARE(Palet::aangepasteKleur(QStringLiteral("#FFFFFF")), QStringLiteral("#888888"));
        zetThema(false, false);
        QCOMPARE(Palet::toonHex(QStringLiteral("#D8972B")), QStringLiteral("#E1A33F"));
    }

    void aangepasteKleur_data()
    {
        QTest::addColumn<QString>("tekst");
        QTest::addColumn<bool>("licht");
        QTest::addColumn<QString>("leesbaar");
        // The values fit steps of a factor 0.9: 255 * 0.9^6 = 135.5, which rounds to 136, or 0x88.
        // Rounding to whole values after each step would end at 135, so fractions have to be kept.
        QTest::newRow("white after six steps") << "#FFFFFF" << true << "#888888";
        // 225 * 0.81 = 182.25 gives b6. A computed colour is written in lower case, while an
        // unchanged one keeps the case of its input.
        QTest::newRow("attention after two steps") << "#E1A33F" << true << "#b68433";
        QTest::newRow("already readable") << "#3288E0" << true << "#3288E0";
        // Spaces and a missing # are accepted here, unlike in canoniekeHex.
        QTest::newRow("trimmed, without #") << " ffffff\t" << true << "#888888";
        QTest::newRow("three digits stay") << "#fff" << true << "#fff";
        QTest::newRow("eight digits stay") << "#FFFFFFFF" << true << "#FFFFFFFF";
        QTest::newRow("unreadable stays") << "#GGGGGG" << true << "#GGGGGG";
        QTest::newRow("dark: the one dim purple") << "#6e5878" << false << "#9B83AB";
        QTest::newRow("dark: others stay") << "#FFFFFF" << false << "#FFFFFF";
    }

    void aangepasteKleur()
    {
        QFETCH(QString, tekst);
        QFETCH(bool, licht);
        QTEST(Palet::aangepasteKleur(tekst, licht), "leesbaar");
    }
};

QN_TEST_MAIN(TstPalet)
} // namespace tst_palet
#include "tst_palet.moc"
