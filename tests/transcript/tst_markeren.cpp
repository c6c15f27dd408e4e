/*
 * Checks how keywords are found in a text, what the groups they belong to then ask for, and how a
 * text is cut into plain, keyword and search parts with their colours. Most tests run over tables
 * of short texts, many of them chosen because folding case or accents can change a text's length
 * and so shift positions. The helpers turn a list of parts back into a string: one shows the kind
 * of each part, the other shows that the parts join up to the whole text.
 */
#include "kit/Beginstand.h"
#include "kit/TijdelijkThuis.h"
#include "look/Kleur.h"
#include "look/Palet.h"
#include "transcript/model/Markeren.h"

#include <QApplication>
#include <QTest>

namespace tst_markeren {

namespace {

TrefwoordGroep groep(const QString& naam, std::optional<QString> kleur, const QStringList& woorden)
{
    TrefwoordGroep g;
    g.naam = naam;
    g.kleur = std::move(kleur);
    g.woorden = woorden;
    return g;
}

// Joins the parts while checking that each begins where the last one ended and is not empty. Parts
// at 0 with length 2 and then at 3 give "<gat bij 2>"; an overlap fails the same way. A missing
// tail gives a shorter string, so the caller must still compare the result with the text.
QString samen(const QString& tekst, const QList<MarkDeel>& delen)
{
    QString uit;
    qsizetype verwacht = 0;
    for (const MarkDeel& d : delen) {
        if (d.begin != verwacht || d.lengte <= 0)
            return QStringLiteral("<gat bij %1>").arg(verwacht);
        uit += d.van(tekst);
        verwacht = d.begin + d.lengte;
    }
    return uit;
}

// "tekst" for plain, "[tekst]" for a keyword, "{tekst}" for a search match.
QString beeld(const QString& tekst, const QList<MarkDeel>& delen)
{
    QString uit;
    for (const MarkDeel& d : delen) {
        switch (d.soort) {
        case MarkDeel::Soort::geen:
            uit += d.van(tekst);
            break;
        case MarkDeel::Soort::trefwoord:
            uit += QLatin1Char('[') + d.van(tekst) + QLatin1Char(']');
            break;
        case MarkDeel::Soort::zoek:
            uit += QLatin1Char('{') + d.van(tekst) + QLatin1Char('}');
            break;
        }
        // The bar closes each part, so two neighbours of the same kind can be told from one longer
        // part.
        uit += QLatin1Char('|');
    }
    return uit;
}

} // namespace

class TstMarkeren : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { Beginstand::herstel(); }

    void trefwoordTest_data()
    {
        QTest::addColumn<QString>("tekst");
        QTest::addColumn<QStringList>("woorden");
        QTest::addColumn<bool>("raak");

        const QStringList fire{"fire"};
        QTest::newRow("hoofdletter en leesteken") << "Fire!" << fire << true;
        QTest::newRow("midden in een zin") << "the fire, now" << fire << true;
        QTest::newRow("langer woord erachter") << "firewall" << fire << false;
        QTest::newRow("langer woord ervoor") << "bonfire" << fire << false;
        QTest::newRow("koppelteken is geen letter") << "fire-exit" << fire << true;
        QTest::newRow("verderop na een mis") << "firewall then fire" << fire << true;
        // The hit at 1 is refused because of the x before it. The search goes on behind that hit,
        // at 6, so the overlapping "ab ab" at 4, which has clean edges, is not found.
        QTest::newRow("na een geweigerde treffer verder achter de treffer") << "xab ab ab" << QStringList{"ab ab"} << false;
        QTest::newRow("cijfer is woordteken") << "mic 12 is live" << QStringList{"mic 1"} << false;
        QTest::newRow("cijfer los") << "mic 1, go" << QStringList{"mic 1"} << true;
        QTest::newRow("frase") << "Check front of house now" << QStringList{"front of house"} << true;
        // Spaces and tabs around a keyword are dropped before the search, but a line end is not,
        // so "cue\n" in the next row finds nothing in "cue".
        QTest::newRow("spaties en tabs weg") << "cue" << QStringList{" \tcue "} << true;
        QTest::newRow("regeleinde blijft") << "cue" << QStringList{"cue\n"} << false;
        // Trimming leaves an empty word, which must not match everywhere.
        QTest::newRow("alleen spaties") << "a b" << QStringList{"  "} << false;
        QTest::newRow("lege tekst") << "" << fire << false;
        QTest::newRow("lege lijst") << "fire" << QStringList{} << false;
        QTest::newRow("tweede woord raakt") << "go now" << QStringList{"stop", "go"} << true;
        // One character for the accented letter and a letter with a separate accent count as
        // equal. In the next row the accent follows "cafe" directly and so rules out a whole-word
        // hit.
        QTest::newRow("samengesteld tegen los accent") << QString::fromUtf8("caf\xC3\xA9 open")
                                                       << QStringList{QString::fromUtf8("cafe\xCC\x81")} << true;
        QTest::newRow("accent is deel van de letter") << QString::fromUtf8("cafe\xCC\x81") << QStringList{"cafe"}
                                                      << false;
        // The literal is split because a hex escape takes in every hex digit that follows, and the
        // f of "fire" is one.
        QTest::newRow("letter ervoor niet-Latijn") << QString::fromUtf8("\xD0\xB4" "fire") << fire << false;
        QTest::newRow("emoji ernaast") << QString::fromUtf8("\xF0\x9F\x94\xA5" "fire") << fire << true;
        QTest::newRow("hoofdletter-I met punt") << QString::fromUtf8("\xC4\xB0stanbul calling")
                                                << QStringList{"calling"} << true;
    }

    void trefwoordTest()
    {
        QFETCH(QString, tekst);
        QFETCH(QStringList, woorden);
        QFETCH(bool, raak);
        QCOMPARE(Trefwoorden::zoek(tekst, woorden), raak);
    }

    void flitsModus_data()
    {
        QTest::addColumn<QString>("modus");
        QTest::addColumn<bool>("volledig");
        QTest::addColumn<QString>("effectief");
        QTest::newRow("line") << "line" << true << "line";
        QTest::newRow("both") << "both" << false << "both";
        // An unknown or unset mode falls back on the full-screen flag: "screen" when it is on,
        // "line" when it is off. The known modes above hold whatever the flag says.
        QTest::newRow("onbekend, volledig") << "blink" << true << "screen";
        QTest::newRow("geen, niet volledig") << QString() << false << "line";
    }

    void flitsModus()
    {
        QFETCH(QString, modus);
        QFETCH(bool, volledig);
        QFETCH(QString, effectief);
        TrefwoordGroep g;
        if (!modus.isNull())
            g.flitsModus = modus;
        g.volledigScherm = volledig;
        QCOMPARE(g.effectieveFlitsModus(), effectief);
    }

    void beoordeling()
    {
        TrefwoordGroep stil = groep("stil", "#111111", {"stop"});
        TrefwoordGroep flits = groep("flits", "#222222", {"go", "stop"});
        flits.flits = true;
        TrefwoordGroep geluid = groep("geluid", {}, {"stop"});
        geluid.geluid = true;
        const QList<TrefwoordGroep> groepen{stil, flits, geluid};

        // All three groups hold "stop". The index and the word come from the first group that
        // matches, but flash and sound are gathered over every match: group 0 asks for neither,
        // and both are still on.
        auto b = Trefwoorden::beoordeel("please stop", groepen);
        QCOMPARE(b.groep, 0);
        QCOMPARE(b.trefwoord, QStringLiteral("stop"));
        QVERIFY(b.flits);
        QVERIFY(b.geluid);

        b = Trefwoorden::beoordeel("go go", groepen);
        QCOMPARE(b.groep, 1);
        QVERIFY(b.flits);
        QVERIFY(!b.geluid);

        b = Trefwoorden::beoordeel("nothing here", groepen);
        QCOMPARE(b.groep, -1);
        QVERIFY(!b.flits && !b.geluid);
        QCOMPARE(Trefwoorden::flitsWoorden(groepen), (QStringList{"go", "stop"}));
        QCOMPARE(Trefwoorden::geluidWoorden(groepen), QStringList{"stop"});
    }

    void woordKleur_data()
    {
        QTest::addColumn<QString>("woord");
        QTest::addColumn<QString>("kleur");
        QTest::newRow("eerste groep wint") << "STOP" << "#111111";
        // A group without a colour of its own still colours its words, with a fixed fallback.
        QTest::newRow("groep zonder kleur") << "go" << "#D8972B";
        QTest::newRow("onbekend") << "wait" << "";
        QTest::newRow("leeg") << "" << "";
        // The list holds " cue" with a space, and words are compared here as they stand, without
        // the trimming that the keyword search does.
        QTest::newRow("niet getrimd") << "cue" << "";
        QTest::newRow("frase kleurt geen woord") << "front" << "";
    }

    void woordKleur()
    {
        QFETCH(QString, woord);
        QFETCH(QString, kleur);
        const QList<TrefwoordGroep> groepen{groep("a", "#111111", {"stop", " cue"}),
                                            groep("b", {}, {"go", "stop", "front of house"})};
        // No colour and an empty colour look the same in this comparison, so "" in the table means
        // that no group matched.
        QCOMPARE(Markeren::trefwoordKleur(woord, groepen).value_or(QString()), kleur);
    }

    void markering_data()
    {
        QTest::addColumn<QString>("tekst");
        QTest::addColumn<QString>("zoek");
        QTest::addColumn<QString>("beeld");

        // A word is compared without the punctuation at its edges, but the coloured part keeps it.
        QTest::newRow("leesteken gestript") << "Fire! now" << "" << "[Fire!]| now|";
        // Colouring goes by words between white space, so "fire-exit" is one word and stays plain,
        // although the keyword search does find "fire" in it.
        QTest::newRow("koppelteken blijft") << "fire-exit fire" << "" << "fire-exit |[fire]|";
        QTest::newRow("frase kleurt niets") << "front of house" << "" << "front of house|";
        QTest::newRow("alleen wit") << " \n\t " << "" << " \n\t |";
        QTest::newRow("zoek tweemaal") << "abab" << "ab" << "{ab}|{ab}|";
        QTest::newRow("zoek hoofdletters blijven") << "ABAB" << " ab\t" << "{AB}|{AB}|";
        // The match covers positions 2 to 5 and cuts through both words. The "fi" left over is no
        // keyword any more and turns plain.
        QTest::newRow("zoek wint van trefwoord") << "fire away" << "re a" << "fi|{re a}|way|";
        QTest::newRow("trefwoord naast zoek") << "go fire" << "go" << "{go}| |[fire]|";
        QTest::newRow("zoek niet gevonden") << "fire" << "xyz" << "[fire]|";
        // Lower-casing this letter can give two characters. Searching in such a copy would put
        // "ok" at 10 instead of 8, so positions must refer to the text as given.
        QTest::newRow("I met punt verschuift niets")
            << QString::fromUtf8("\xC4\xB0\xC4\xB0 fire ok") << "ok" << QString::fromUtf8("\xC4\xB0\xC4\xB0 |[fire]| |{ok}|");
        QTest::newRow("zoek op de gewone i na I met punt")
            << QString::fromUtf8("\xC4\xB0x") << "x" << QString::fromUtf8("\xC4\xB0|{x}|");
    }

    void markering()
    {
        QFETCH(QString, tekst);
        QFETCH(QString, zoek);
        QFETCH(QString, beeld);
        const QList<TrefwoordGroep> groepen{groep("a", "#EE6A6F", {"fire"})};
        const QList<MarkDeel> delen = Markeren::delen(tekst, groepen, zoek, false);
        // Qualified because the fetched column of the same name hides the function.
        QCOMPARE(tst_markeren::beeld(tekst, delen), beeld);
        QCOMPARE(samen(tekst, delen), tekst);
    }

    void delenDekkenAltijdDeTekst_data()
    {
        // These rows fix no outcome of the search, just that the parts cover the text without gaps
        // or overlaps, also when a match falls inside a letter with its accent or a CRLF pair.
        QTest::addColumn<QString>("tekst");
        QTest::addColumn<QString>("zoek");
        QTest::newRow("I met punt en zoek i") << QString::fromUtf8("\xC4\xB0I\xC4\xB0 i fire") << "i";
        QTest::newRow("los accent") << QString::fromUtf8("cafe\xCC\x81 fire cafe\xCC\x81") << "e";
        QTest::newRow("emoji en zoek erin") << QString::fromUtf8("\xF0\x9F\x94\xA5 fire \xF0\x9F\x94\xA5") << "e";
        QTest::newRow("ringel-s") << QString::fromUtf8("Stra\xC3\x9F" "e fire") << "ss";
        QTest::newRow("CRLF") << "a\r\nfire\r\n" << "\n";
    }

    void delenDekkenAltijdDeTekst()
    {
        QFETCH(QString, tekst);
        QFETCH(QString, zoek);
        const QList<TrefwoordGroep> groepen{groep("a", "#EE6A6F", {"fire"})};
        for (bool actief : {false, true}) {
            const QList<MarkDeel> delen = Markeren::delen(tekst, groepen, zoek, actief);
            QCOMPARE(samen(tekst, delen), tekst);
            // The flag is carried by keyword parts as well as search parts; plain parts are left
            // out of the check.
            QVERIFY(std::all_of(delen.cbegin(), delen.cend(), [&](const MarkDeel& d) {
                return d.soort == MarkDeel::Soort::geen || d.actief == actief;
            }));
        }
    }

    void typesetterDelen()
    {
        const QList<TrefwoordGroep> groepen{groep("a", "#EE6A6F", {"fire"})};
        const QColor rij(10, 20, 30);
        const auto delen = Markeren::delen("fire at go", groepen, "go", false, rij, Gewicht::medium);
        QCOMPARE(delen.size(), 3);
        // A keyword takes its group's colour as the palette shows it, and a heavier weight. The
        // search hit further down keeps the colour and weight of the row.
        QCOMPARE(delen.at(0).markering->kleur, Kleur::hex(Palet::toonHex("#EE6A6F")));
        QVERIFY(qAbs(delen.at(0).markering->vlak.alphaF() - 0.24f) < 0.01f);
        QCOMPARE(delen.at(0).markering->gewicht, Gewicht::semibold);
        QVERIFY(!delen.at(1).markering);
        QCOMPARE(delen.at(1).tekst, QStringLiteral(" at "));
        QCOMPARE(delen.at(2).markering->kleur, rij);
        QCOMPARE(delen.at(2).markering->gewicht, Gewicht::medium);

        const auto actief = Markeren::delen("fire at go", groepen, "go", true, rij, Gewicht::medium);
        // In the active state keyword and search hit look alike. Part 1 is skipped because plain
        // text has no marking to read.
        for (int i : {0, 2}) {
            QCOMPARE(actief.at(i).markering->kleur, Kleur::fg1());
            // rgb() leaves out the alpha, so this compares the colour of the fill and not how
            // opaque it is.
            QCOMPARE(actief.at(i).markering->vlak.rgb(), Kleur::accentSterk().rgb());
        }
    }

    void kleurReeksenVolgenHetThema()
    {
        const QList<TrefwoordGroep> groepen{groep("a", "#E1A33F", {"fire"})};
        const auto donker = Markeren::kleurReeksen("go fire now", groepen, false);
        QCOMPARE(donker.size(), 3);
        QCOMPARE(donker.at(1).tekst, QStringLiteral("fire"));
        QCOMPARE(donker.at(1).kleur, Palet::toonHex("#E1A33F", false, false));
        const auto licht = Markeren::kleurReeksen("go fire now", groepen, true);
        QCOMPARE(licht.at(1).kleur, Palet::toonHex("#E1A33F", true, false));
        // With no words to look for, the text stays one run without a colour and is not cut at the
        // space.
        QCOMPARE(Markeren::kleurReeksen("go fire", {groep("leeg", "#111111", {})}, false),
                 (QList<Markeren::Reeks>{{"go fire", std::nullopt}}));
    }
};

QN_TEST_MAIN(TstMarkeren)
} // namespace tst_markeren
#include "tst_markeren.moc"
