/*
 * Compares the texts the program builds around counts, levels, name lists and engine messages with
 * literal sentences in seven interface languages. Each test body pairs with a _data() function
 * whose rows Qt Test feeds to it one at a time. The counting test looks up a text maker by kind
 * and runs it over a fixed list of numbers. Makers and engine errors are asked for without a
 * language, so their tests first switch the interface language; the other tests pass the language
 * as an argument. The bundle root and the translator are set up once, before the first row.
 */
#include "audio/view/ApparaatKaart.h"
#include "audio/view/GateMeter.h"
#include "kit/TijdelijkeTaal.h"
#include "models/model/ModelDownload.h"
#include "peers/model/LanVerbind.h"
#include "peers/view/VerbindAdvies.h"
#include "platform/Bundel.h"
#include "screen/view/MacWegBalken.h"
#include "screen/view/PaneelOpmaak.h"
#include "screen/view/StatRaster.h"
#include "showfiles/model/ShowfileStaat.h"
#include "texts/Maten.h"
#include "texts/Teksten.h"
#include "texts/Vertaler.h"

#include <QRegularExpression>
#include <QTest>

#include <functional>

namespace tst_gemaakteteksten {

namespace {

// Spelled out by code, because a no-break space looks like a plain one in the source yet compares
// unequal to it.
const QString nb = QStringLiteral("\u00A0");
// French groups thousands with a narrow no-break space.
const QString fr1000 = QStringLiteral("1\u202F000");
// Position counts: entry i of every expected list in tellingen_data() belongs to entry i here, so
// a new number means a new entry in each list. 0 and 1 probe the singular, 21 a plural that ends
// in 1, and 1000 the grouping of thousands.
const QList<qint64> kGetallen{0, 1, 2, 5, 21, 1000};

// A text the code builds around a count, in the interface language of the moment.
using Maker = std::function<QString(qint64)>;

// The keys are the values of the "soort" column. A kind without an entry would give an empty
// std::function, and calling that throws std::bad_function_call.
const QMap<QString, Maker>& makers()
{
    // Built on the first call and kept. The lambdas capture nothing and make their text when
    // called, so one table serves all languages.
    static const QMap<QString, Maker> m{
        // The devices tab: the form agrees with the visible count.
        {"visible", [](qint64 n) { return ApparaatKaart::zichtbaarTekst(n, 1000); }},
        // The dropped-computer banner, the count in minutes.
        {"dropped", [](qint64 n) { return MacWegBalk::tekst(QStringLiteral("Studio B"), Maten::geleden(n * 60)); }},
        // The session panel's lines, grouped as the top bar groups them.
        {"panel", [](qint64 n) {
             PaneelKeuzes k;
             k.duur = false;
             // The rows expect n, the second argument, as the value of the first item with duur
             // off. On an empty list value(0) gives a default item, so the comparison fails
             // instead of the index going out of range.
             return StatRaster::items(0, n, 0, k).value(0).waarde;
         }},
        // The engine's download line, its sizes written again.
        {"download", [](qint64 n) {
             // The input is the engine's English whatever the language. arg() inserts n without
             // grouping: 1000 goes in as "m: 1000 MB of 1.5 GB".
             return ModelDownload::regelTekst(QStringLiteral("m: %1 MB of 1.5 GB").arg(n));
         }},
    };
    return m;
}

} // namespace

// What the code makes of the table's texts and the formatter, as an operator
// reads it in each language.
class TstGemaakteTeksten : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // The root comes before the translator's reset, so that what is read after the reset comes
        // from the staged tree.
        Bundel::zetWortel(QStringLiteral(QN_TEST_STAGE));
        Vertaler::herstelVoorTest();
    }

    // Four kinds in seven languages make 28 rows, each holding six texts.
    void tellingen_data()
    {
        QTest::addColumn<QString>("taal");
        QTest::addColumn<QString>("soort");
        QTest::addColumn<QStringList>("verwacht"); // for 0, 1, 2, 5, 21, 1000
        const auto rij = [](const char* taal, const char* soort, const QStringList& verwacht) {
            // The name is formatted as with printf, so a failing row reports itself as "fr
            // visible".
            QTest::addRow("%s %s", taal, soort) << QString::fromLatin1(taal) << QString::fromLatin1(soort) << verwacht;
        };
        // Fills one sentence with each ending: "# of 1,000 visible" with "0" and "1" gives "0 of
        // 1,000 visible" and "1 of 1,000 visible". It fits only sentences whose other words do not
        // change with the count; the rest are written out below.
        const auto voor = [](const QString& vorm, const QStringList& eind) {
            QStringList uit;
            // replace() edits in place, so each round works on a fresh copy that still has its #.
            for (const QString& e : eind)
                uit << QString(vorm).replace(QLatin1String("#"), e);
            return uit;
        };
        rij("nl", "visible", voor("# van 1.000 zichtbaar", {"0", "1", "2", "5", "21", "1.000"}));
        rij("en", "visible", voor("# of 1,000 visible", {"0", "1", "2", "5", "21", "1,000"}));
        rij("de", "visible", voor("# von 1.000 sichtbar", {"0", "1", "2", "5", "21", "1.000"}));
        // French and Portuguese take the singular for 0 too.
        rij("fr", "visible", {"0 sur " + fr1000 + " visible", "1 sur " + fr1000 + " visible", "2 sur " + fr1000 + " visibles",
                              "5 sur " + fr1000 + " visibles", "21 sur " + fr1000 + " visibles",
                              fr1000 + " sur " + fr1000 + " visibles"});
        // Spanish, like Italian below, takes the singular for 1 alone: 0 and 21 are plural.
        rij("es", "visible", {"0 de 1000 visibles", "1 de 1000 visible", "2 de 1000 visibles", "5 de 1000 visibles",
                              "21 de 1000 visibles", "1000 de 1000 visibles"});
        rij("it", "visible", {"0 di 1.000 visibili", "1 di 1.000 visibile", "2 di 1.000 visibili", "5 di 1.000 visibili",
                              "21 di 1.000 visibili", "1.000 di 1.000 visibili"});
        rij("pt", "visible", {"0 de 1.000 visível", "1 de 1.000 visível", "2 de 1.000 visíveis", "5 de 1.000 visíveis",
                              "21 de 1.000 visíveis", "1.000 de 1.000 visíveis"});

        // Never a clock reading ("vor 1:05"): seconds below a minute, then whole minutes.
        rij("nl", "dropped", voor("Studio B is weggevallen · # geleden", {"0s", "1m", "2m", "5m", "21m", "16u 40m"}));
        // The maker turns n minutes into seconds, so 0 reads as seconds. 1000 minutes are 16 hours
        // (960) and 40 left over.
        rij("en", "dropped", voor("Studio B dropped out · # ago", {"0s", "1m", "2m", "5m", "21m", "16h 40m"}));
        // German ties each number to its unit with a no-break space, but leaves a plain space
        // between the hours and the minutes.
        rij("de", "dropped", voor("Studio B getrennt · vor #", {"0" + nb + "s", "1" + nb + "min", "2" + nb + "min", "5" + nb + "min",
                                                              "21" + nb + "min", "16" + nb + "h 40" + nb + "min"}));
        // Shared by the four languages below. Past the hour the minutes lose their unit, and no
        // space may break: 16 h 40.
        const QStringList kort{"0" + nb + "s", "1" + nb + "min", "2" + nb + "min", "5" + nb + "min", "21" + nb + "min",
                               "16" + nb + "h" + nb + "40"};
        rij("fr", "dropped", voor("Studio B déconnecté · il y a #", kort));
        rij("es", "dropped", voor("Studio B se desconectó · hace #", kort));
        rij("it", "dropped", voor("Studio B disconnesso · # fa", kort));
        rij("pt", "dropped", voor("Studio B se desconectou · há #", kort));

        // A bare number, so only the entry for 1000 differs between the languages.
        rij("nl", "panel", {"0", "1", "2", "5", "21", "1.000"});
        rij("en", "panel", {"0", "1", "2", "5", "21", "1,000"});
        rij("de", "panel", {"0", "1", "2", "5", "21", "1.000"});
        rij("fr", "panel", {"0", "1", "2", "5", "21", fr1000});
        // Spanish groups from five digits on.
        rij("es", "panel", {"0", "1", "2", "5", "21", "1000"});
        rij("it", "panel", {"0", "1", "2", "5", "21", "1.000"});
        rij("pt", "panel", {"0", "1", "2", "5", "21", "1.000"});

        // Unlike the panel's counts, these stay ungrouped in every language; around them the
        // decimal sign, the linking word and, in French, the units change.
        const QStringList mb{"0", "1", "2", "5", "21", "1000"};
        rij("nl", "download", voor("m: # MB van 1,5 GB", mb));
        rij("en", "download", voor("m: # MB of 1.5 GB", mb));
        rij("de", "download", voor("m: # MB von 1,5 GB", mb));
        // French also sets a no-break space before the colon and writes Mo and Go for MB and GB.
        rij("fr", "download", voor("m" + nb + ": # Mo sur 1,5 Go", mb));
        rij("es", "download", voor("m: # MB de 1,5 GB", mb));
        rij("it", "download", voor("m: # MB di 1,5 GB", mb));
        rij("pt", "download", voor("m: # MB de 1,5 GB", mb));
    }

    void tellingen()
    {
        QFETCH(QString, taal);
        QFETCH(QString, soort);
        QFETCH(QStringList, verwacht);
        // Has to be a named object that lives past the loop: the makers take no language and read
        // the one in force when they are called.
        const TijdelijkeTaal t(taal);
        QStringList uit;
        for (const qint64 n : kGetallen)
            uit << makers().value(soort)(n);
        // Comparing whole lists lets Qt name the first index that differs; index 4, for instance,
        // points at the count 21.
        QCOMPARE(uit, verwacht);
    }

    // A threshold is a level below zero: the language's decimal sign and the
    // minus sign, never "-42.5"; a rounded nothing has no sign.
    void drempel_data()
    {
        QTest::addColumn<QString>("taal");
        QTest::addColumn<QString>("komma");
        QTest::addColumn<QString>("spatie");
        QTest::newRow("nl") << "nl" << "," << " ";
        QTest::newRow("en") << "en" << "." << " ";
        // These five differ from Dutch only in the no-break space before the unit.
        for (const char* taal : {"de", "fr", "es", "it", "pt"})
            QTest::newRow(taal) << QString::fromLatin1(taal) << "," << nb;
    }

    void drempel()
    {
        QFETCH(QString, taal);
        QFETCH(QString, komma);
        QFETCH(QString, spatie);
        // The # stands for the decimal sign: -42.5 becomes "−42,5" in German and "−42.5" in
        // English. -0.04 rounds to 0.0 at one decimal and must lose its minus. Thousands stay
        // ungrouped in all languages.
        const QList<std::pair<double, QString>> gevallen{
            {0, "0#0"},   {1, "1#0"},           {2, "2#0"},        {5, "5#0"},         {21, "21#0"},
            {1000, "1000#0"}, {-0.04, "0#0"}, {-1, "\u22121#0"}, {-42.5, "\u221242#5"}, {-1000, "\u22121000#0"},
        };
        for (const auto& [db, getal] : gevallen) {
            const QString verwacht = QString(getal).replace(QLatin1Char('#'), komma);
            QCOMPARE(Maten::decibel(db, taal), verwacht + spatie + "dB");
            // The tip holds the same figure, and no hyphen as a minus.
            const QString tip = GateMeter::drempelTip(db, taal);
            // The pattern looks for a hyphen directly before a digit, so a hyphen inside a word of
            // the tip is still allowed. On failure the whole tip is printed.
            QVERIFY2(tip.contains(verwacht) && !tip.contains(QRegularExpression(QStringLiteral("-\\d"))), qPrintable(tip));
        }
    }

    // Names in a sentence are joined by the language's own word for "and".
    void lijsten_data()
    {
        QTest::addColumn<QString>("taal");
        QTest::addColumn<QStringList>("verwacht"); // one, two and three names
        QTest::newRow("nl") << "nl" << QStringList{"Zaal", "Zaal en FOH", "Zaal, FOH en Studio B"};
        // English alone puts a comma before its "and" once there are three names.
        QTest::newRow("en") << "en" << QStringList{"Zaal", "Zaal and FOH", "Zaal, FOH, and Studio B"};
        QTest::newRow("de") << "de" << QStringList{"Zaal", "Zaal und FOH", "Zaal, FOH und Studio B"};
        QTest::newRow("fr") << "fr" << QStringList{"Zaal", "Zaal et FOH", "Zaal, FOH et Studio B"};
        QTest::newRow("es") << "es" << QStringList{"Zaal", "Zaal y FOH", "Zaal, FOH y Studio B"};
        QTest::newRow("it") << "it" << QStringList{"Zaal", "Zaal e FOH", "Zaal, FOH e Studio B"};
        QTest::newRow("pt") << "pt" << QStringList{"Zaal", "Zaal e FOH", "Zaal, FOH e Studio B"};
    }

    void lijsten()
    {
        QFETCH(QString, taal);
        QFETCH(QStringList, verwacht);
        const QStringList namen{"Zaal", "FOH", "Studio B"};
        // first(n) takes the leading n names and the expected text sits at n - 1. Starting at 1
        // leaves the empty list untested, and n may not pass the three names there are.
        for (qsizetype n = 1; n <= 3; ++n)
            QCOMPARE(Teksten::lijst(namen.first(n), taal), verwacht[n - 1]);
    }

    // Read back from the engine's English: only the forms it writes with
    // figures; anything else, and a name holding a placeholder, stays its own.
    void downloadRegel_data()
    {
        QTest::addColumn<QString>("taal");
        QTest::addColumn<QString>("regel");
        QTest::addColumn<QString>("verwacht");
        QTest::newRow("de: sizes") << "de" << "whisper-large-v3: 640 MB of 1.5 GB" << "whisper-large-v3: 640 MB von 1,5 GB";
        QTest::newRow("fr: sizes") << "fr" << "whisper-large-v3: 640 MB of 1.5 GB"
                                   << "whisper-large-v3" + nb + ": 640 Mo sur 1,5 Go";
        QTest::newRow("de: part") << "de" << "enc.onnx from the model server, part 3 of 7"
                                  << "enc.onnx vom Modellserver, Teil 3 von 7";
        // The leading "Fetching" drops out of the translated line, while the resuming tail is
        // translated along.
        QTest::newRow("it: part, resuming") << "it"
                                            << "Fetching enc.onnx from the model server, part 3 of 7, resuming after a short pause"
                                            << "enc.onnx dal server dei modelli, parte 3 di 7, riprende dopo una breve pausa";
        // The name looks like a placeholder itself. Were inserted text searched for placeholders
        // again, {2} would be replaced by one of the line's values.
        QTest::newRow("a name holding a placeholder") << "de" << "{2}: 1 MB of 2 MB" << "{2}: 1 MB von 2 MB";
        QTest::newRow("no figures: the engine's own") << "de" << "Preparing files" << "Preparing files";
        // The start matches a known form, but the line has to match to its end. Otherwise it stays
        // English as a whole rather than half translated.
        QTest::newRow("an unknown tail: the engine's own") << "es" << "enc.onnx from the model server, part 3 of 7, slow"
                                                           << "enc.onnx from the model server, part 3 of 7, slow";
    }

    void downloadRegel()
    {
        QFETCH(QString, taal);
        QFETCH(QString, regel);
        QFETCH(QString, verwacht);
        QCOMPARE(ModelDownload::regelTekst(regel, taal), verwacht);
    }

    // The engine's words stand only for a kind the program does not know, and
    // then marked as its; a kind it names reads in the language.
    void motorFouten_data()
    {
        QTest::addColumn<QString>("taal");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("verwacht");
        // For a known code the engine's "Disk gone" does not appear in the result at all.
        QTest::newRow("de, invalid") << "de" << "invalid" << "der Name ist ungültig";
        // The engine's words stand between U+2068 and U+2069, which isolate their writing
        // direction from the sentence around them, inside the language's own quotation marks.
        QTest::newRow("fr, unknown") << "fr" << "disk"
                                     << "«" + nb + QChar(0x2068) + "Disk gone" + QChar(0x2069) + nb + "» (message du moteur)";
        QTest::newRow("de, unknown") << "de" << "" << QString::fromUtf16(u"„\u2068Disk gone\u2069“ (Meldung der Engine)");
    }

    void motorFouten()
    {
        QFETCH(QString, taal);
        QFETCH(QString, code);
        QFETCH(QString, verwacht);
        const TijdelijkeTaal t(taal);
        // The table has no way to hold a missing code in a QString column, so an empty string
        // stands for one and becomes std::nullopt here. The 500 shows up in none of the expected
        // texts.
        QCOMPARE(ShowfileStaat::motorFoutTekst(code.isEmpty() ? std::nullopt : std::optional<QString>(code),
                                              QStringLiteral("Disk gone"), 500),
                 verwacht);
    }

    // Without a name or an address the advice is a sentence of its own, with a
    // capital, in the case the language needs.
    void naamloosAdvies_data()
    {
        QTest::addColumn<QString>("taal");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("verwacht");
        QTest::newRow("de, no route") << "de" << "no_route"
                                      << "Dieser Computer erreicht den anderen Computer nicht. Prüfe, ob die Firewall dieses "
                                         "Computers Quillarn Chat durchlässt. Hilft das nicht, blockiert das WLAN den Verkehr "
                                         "zwischen Geräten, wie ein Gastnetzwerk.";
        QTest::newRow("es, refused") << "es" << "refused"
                                     << "Quillarn Chat no se está ejecutando en el otro ordenador. Abre la app allí y vuelve a "
                                        "intentarlo.";
        QTest::newRow("fr, timeout") << "fr" << "timeout"
                                     << "L’autre ordinateur ne répond pas. Sur l’autre ordinateur, autorisez dans le pare-feu les "
                                        "connexions entrantes pour Quillarn Chat.";
        // The + is this table's own mark, not part of the code: naamloosAdvies() strips it and
        // adds same_net as false. The same no_route gives firewall advice in the German row, where
        // same_net is absent. Only this row expects the computer's own address in the text.
        QTest::newRow("pt, other network") << "pt" << "no_route+"
                                           << "O outro computador está em uma rede diferente da deste computador (10.0.0.2). "
                                              "Coloque os dois no mesmo Wi\u2011Fi.";
    }

    void naamloosAdvies()
    {
        QFETCH(QString, taal);
        QFETCH(QString, code);
        QFETCH(QString, verwacht);
        LanVerbindUitslag u;
        u.geantwoord = true;
        // remove() works on a copy, because the next line still has to find the + in code.
        u.antwoord = {{"ok", false}, {"code", QString(code).remove(u'+')}};
        if (code.endsWith(u'+'))
            u.antwoord.insert(QStringLiteral("same_net"), false);
        // The two empty arguments leave out the name and the address. The own address is passed
        // for every row, so the other rows also check that it stays out of their advice.
        QCOMPARE(verbindFoutTekst(u, {}, {}, {QStringLiteral("10.0.0.2")}, taal), verwacht);
    }
};

// The class with Q_OBJECT is declared in a .cpp file, so its moc file has to be included after it,
// at the very end.
QN_TEST_MAIN(TstGemaakteTeksten)
} // namespace tst_gemaakteteksten
#include "tst_gemaakteteksten.moc"
