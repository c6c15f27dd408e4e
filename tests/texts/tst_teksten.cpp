/*
 * Checks the compiled text table and what is built on it: lookup, translation, shortcut names,
 * plural forms, number formats and measures. Most slots are fed by a _data slot of the same name,
 * whose rows Qt Test runs one by one. The bundle root, the translator's state, the interface
 * language and the default locale are shared by the whole process. A test that depends on one of
 * them therefore sets it before the first lookup, and several put it back through a scope guard or
 * a scoped language object.
 */
#include "kit/Testvertaling.h"
#include "kit/TijdelijkThuis.h"
#include "kit/TijdelijkeTaal.h"
#include "observation/Waarneming.h"
#include "platform/Bundel.h"
#include "texts/Maten.h"
#include "texts/TaalStaat.h"
#include "texts/Teksten.h"
#include "texts/TekstTabel.h"
#include "texts/ToetsNamen.h"
#include "texts/Vertaler.h"

#include <QJsonObject>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QSet>
#include <QTest>

#include <cmath>
#include <limits>

#include "kit/Tekstplekken.h"

namespace tst_teksten {

namespace {


} // namespace

// The compiled text table as a whole, and the rules of its lookup.
class TstTeksten : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void integriteit()
    {
        // Number of rows per family, the part of a key before the dot. A row added to or taken
        // from the table must be counted here and in the total of 1164 below, which is the sum of
        // these figures.
        const QMap<QString, int> families{
            {"EngineBanner", 12}, {"guidedTour", 8}, {"akkoord", 8}, {"app", 70},
            {"audioConfig", 91}, {"balken", 26}, {"chat", 18}, {"common", 28}, {"exportVenster", 29}, {"feed", 24},
            {"andereMacs", 16},
            {"feedback", 10}, {"menu", 35}, {"meters", 11}, {"modals", 124}, {"modellen", 8}, {"network", 63}, {"ontbrekend", 4},
            {"opstart", 5}, {"settings", 231}, {"setup", 37}, {"showfiles", 41}, {"sidebar", 45}, {"stemmen", 7}, {"topbalk", 27},
            {"bulkBalk", 6}, {"kanaalRij", 5},
            {"systeem", 8},
            {"lanAdvies", 18},
            {"vocab", 34},
            {"info", 12},
            {"kleur", 13},
            {"bestandspaneel", 2},
            {"eenheid", 7},
            {"tour", 81},
        };
        // A family of letters only, one dot, then letters or digits. With exactly one dot in a
        // key, cutting at the first dot further down gives the whole family name.
        static const QRegularExpression vorm(QStringLiteral("^[A-Za-z]+\\.[A-Za-z0-9]+$"));

        QSet<QString> sleutels;
        QMap<QString, int> geteld;
        for (const auto& [s, n, e] : tekstRijen()) {
            const QString sleutel = QString::fromUtf8(s);
            const QString nl = QString::fromUtf8(n);
            const QString en = QString::fromUtf8(e);
            QVERIFY2(vorm.match(sleutel).hasMatch(), qPrintable(sleutel));
            QVERIFY2(!sleutels.contains(sleutel), qPrintable("twice: " + sleutel));
            sleutels.insert(sleutel);
            // "guidedTour.hint" counts under "guidedTour"; a family met for the first time starts
            // from zero.
            ++geteld[sleutel.section(QLatin1Char('.'), 0, 0)];
            // Both languages must pass the same checks. Surrounding blanks are refused, and so are
            // three separate dots, which leaves the single character … for an ellipsis. A
            // replacement character means that bytes were lost in decoding.
            for (const QString& tekst : {nl, en}) {
                QVERIFY2(!tekst.isEmpty(), qPrintable(sleutel));
                QVERIFY2(tekst == tekst.trimmed(), qPrintable("padded: " + sleutel));
                QVERIFY2(!tekst.contains(QLatin1String("...")), qPrintable("three dots: " + sleutel));
                QVERIFY2(!tekst.contains(QChar::ReplacementCharacter), qPrintable("not UTF-8: " + sleutel));
            }
            QVERIFY2(tekstplekken(nl) == tekstplekken(en), qPrintable("placeholders differ: " + sleutel));
        }
        QCOMPARE(sleutels.size(), 1164);
        // The maps are compared whole, so a new family missing from the list above fails just as a
        // wrong count does.
        QCOMPARE(geteld, families);
    }

    // Pairs the program's other parts quote; they must stand exactly as quoted.
    void gegevenParen_data()
    {
        QTest::addColumn<QString>("sleutel");
        QTest::addColumn<QString>("nl");
        QTest::addColumn<QString>("en");
        // The key also serves as the row's name, so a failing pair is reported by its key.
        const auto rij = [](const char* s, const char* nl, const char* en) {
            QTest::newRow(s) << QString::fromUtf8(s) << QString::fromUtf8(nl) << QString::fromUtf8(en);
        };
        rij("EngineBanner.bezigHerstarten", "Bezig met herstarten… even geduld…", "Restarting engine… please wait…");
        rij("guidedTour.hint", "Navigeer met ← →", "Navigate with ← →");
        rij("guidedTour.stapVan", "Stap {i} van {n}", "Step {i} of {n}");
        // Shortcuts are expected in words, Ctrl+Shift+G and not ⇧⌘G, because the lookup returns
        // them already written out for the language.
        rij("app.searchPrevTitle", "Vorige (Shift+Enter / Ctrl+Shift+G)", "Previous (Shift+Enter / Ctrl+Shift+G)");
        rij("app.showfilesTitle", "Showfiles: opslaan en laden (Ctrl+Shift+S)", "Showfiles: save and load (Ctrl+Shift+S)");
        rij("app.tutorialQuickBody", "De basis in ±1 minuut.", "The basics in ~1 minute.");
        rij("tour.klaar", "Je kunt de rondleiding altijd opnieuw starten via Instellingen → Info.",
            "You can restart the tour anytime via Settings → Info.");
        // Placeholders must come back unfilled: the lookup does not put values in.
        rij("audioConfig.apZichtbaarVan", "{1} van {2} zichtbaar", "{1} of {2} visible");
        rij("audioConfig.ditBenIk", "Dit ben ik: mijn tekst rechts in het transcript",
            "This is me: my text on the right in the transcript");
        rij("modals.nieuweMap", "+ Nieuwe map", "+ New folder");
        rij("modals.modelVerwijderd", "{1} verwijderd · opnieuw downloaden kan via Systeem",
            "{1} removed · download it again under System");
        rij("modals.wilDelenVraag", "{1} wil z'n transcriptie met je delen. Wil je meekijken?",
            "{1} wants to share their transcript with you. Do you want to view it?");
        rij("modals.opstartNiets", "Niets laden (leeg starten)", "Load nothing (start empty)");
        rij("network.zelfdWifi", "zelfde wifi? Firewall open?",
            "same Wi-Fi? Firewall open?");
        rij("settings.aantalFlitsenTip",
            "Hoe vaak het scherm pulseert bij één trefwoordtreffer. 1 = één korte flits (standaard); 2–4 = meerdere "
            "snelle pulsen.",
            "How many times the screen pulses on a single keyword match. 1 = one short flash (default); 2–4 = "
            "multiple rapid pulses.");
        rij("settings.reaperGeinstalleerd", "Geïnstalleerd · werkt na herstart van REAPER",
            "Installed · works after restarting REAPER");
        rij("settings.gpuTierLowTip", "Veilig en zuinig", "Safe and light");
        rij("settings.zoekOpenen", "Zoeken openen", "Open search");
        rij("settings.whisperVolSub", "2,9 GB", "2.9 GB");
        rij("settings.themaLicht", "Licht", "Light");
        rij("settings.kanaallabelKort", "6 letters", "6 letters");
        rij("setup.geenVerbindingServer", "Geen verbinding met de server.", "No connection to the server.");
        rij("meters.cpuTooltip",
            "CPU-gebruik van de héle app, opgeteld over alle processen: de transcriptie-engine én de interface. "
            "Schaal: alle cores samen = 100%.",
            "CPU usage of the entire app, summed across all processes: the transcription engine and the interface. "
            "Scale: all cores together = 100%.");
    }

    void gegevenParen()
    {
        QFETCH(QString, sleutel);
        QFETCH(QString, nl);
        QFETCH(QString, en);
        // The language is named in the call, so these pairs hold whatever the interface language
        // is at that moment.
        QCOMPARE(Teksten::tekst(sleutel, QStringLiteral("nl")), nl);
        QCOMPARE(Teksten::tekst(sleutel, QStringLiteral("en")), en);
    }

    void opzoeken_data()
    {
        QTest::addColumn<QString>("sleutel");
        QTest::addColumn<QString>("taal");
        QTest::addColumn<QString>("verwacht");
        const QString toonAlle = QStringLiteral("audioConfig.apToonAlle");
        QTest::newRow("nl") << toonAlle << "nl" << "Alle {1} tonen";
        QTest::newRow("en, placeholder untouched") << toonAlle << "en" << "Show all {1}";
        // Language codes are matched exactly. "EN" and "en-GB" are not cut down or lowered to
        // "en"; they get English because that is the fallback for a code not offered, the empty
        // one included.
        QTest::newRow("upper-case EN is not offered: English") << toonAlle << "EN" << "Show all {1}";
        QTest::newRow("en-GB is not offered: English") << toonAlle << "en-GB" << "Show all {1}";
        QTest::newRow("empty code: English") << toonAlle << "" << "Show all {1}";
        // A key that is not in the table comes back as its own text, in either language. For the
        // empty key that gives an empty text.
        QTest::newRow("missing key, nl") << "settings.bestaatNiet" << "nl" << "settings.bestaatNiet";
        QTest::newRow("missing key, en") << "settings.bestaatNiet" << "en" << "settings.bestaatNiet";
        QTest::newRow("empty key") << "" << "en" << "";
        // Keys are matched to the letter: "guidedtour" does not find "guidedTour", and in the row
        // further down "app.export " with a blank behind it is returned with that blank, not
        // trimmed and looked up again.
        QTest::newRow("family case matters") << "guidedtour.stapVan" << "en" << "guidedtour.stapVan";
        QTest::newRow("upper-case family") << "EngineBanner.herstarten" << "en" << "Restarting…";
        QTest::newRow("trailing space") << "app.export " << "en" << "app.export ";
        QTest::newRow("same in both, nl") << "meters.quillarnApp" << "nl" << "Quillarn (app)";
        QTest::newRow("same in both, en") << "meters.quillarnApp" << "en" << "Quillarn (app)";
    }

    void opzoeken()
    {
        QFETCH(QString, sleutel);
        QFETCH(QString, taal);
        QFETCH(QString, verwacht);
        QCOMPARE(Teksten::tekst(sleutel, taal), verwacht);
    }

    // The text as the operator sees it: the interface language picks Dutch or
    // English, and a further language gets the English through its file.
    void inDeTaal_data()
    {
        QTest::addColumn<QString>("ui");
        QTest::addColumn<QString>("sleutel");
        QTest::addColumn<QString>("verwacht");
        const QString toonAlle = QStringLiteral("audioConfig.apToonAlle");
        QTest::newRow("Dutch") << "nl" << toonAlle << "Alle {1} tonen";
        QTest::newRow("English") << "en" << toonAlle << "Show all {1}";
        // The way through for this row: the key gives the English "Show all {1}", and that English
        // text, not the key, is what the German file translates into "Alle {1} anzeigen".
        QTest::newRow("German: the English, translated") << "de" << toonAlle << "Alle {1} anzeigen";
        QTest::newRow("French without a translation: the English, never the Dutch") << "fr" << toonAlle
                                                                                    << "Show all {1}";
        QTest::newRow("missing key") << "de" << "settings.bestaatNiet" << "settings.bestaatNiet";
    }

    void inDeTaal()
    {
        QFETCH(QString, ui);
        QFETCH(QString, sleutel);
        QFETCH(QString, verwacht);
        // A bundle of its own, with one German pair and nothing for French, so the expected texts
        // do not depend on the shipped translations. The folder is declared before the guard and
        // so destroyed after it: the root has been moved away by the time the folder is removed.
        QTemporaryDir bundel;
        Bundel::zetWortel(bundel.path());
        QVERIFY(schrijfVertaling(QStringLiteral("de"), QJsonObject{{"Show all {1}", "Alle {1} anzeigen"}}));
        // The translator is reset after the root has changed and the file has been written, and
        // again in the guard, so that translations from one root do not answer for another.
        Vertaler::herstelVoorTest();
        const auto terug = qScopeGuard([] {
            Bundel::zetWortel({});
            Vertaler::herstelVoorTest();
        });
        const TijdelijkeTaal taal(ui);
        QCOMPARE(Teksten::tekst(sleutel), verwacht);
        // Asked for in so many words, the language gives the same.
        TaalStaat::gedeeld().zetUi(QStringLiteral("nl"));
        // The interface is Dutch by now, so the German, French and English rows can pass only if
        // the language named in the call is the one used.
        QCOMPARE(Teksten::tekst(sleutel, ui), verwacht);
    }

    // Decimal figures as the interface language writes them, never grouped.
    void getallen_data()
    {
        QTest::addColumn<QString>("ui");
        QTest::addColumn<QString>("klein");
        QTest::addColumn<QString>("groot");
        // The second figure is 12345.67 shown with one decimal: it rounds up to 12345.7 and has no
        // sign between the thousands.
        QTest::newRow("Dutch") << "nl" << "1,5" << "12345,7";
        QTest::newRow("English") << "en" << "1.5" << "12345.7";
        QTest::newRow("German") << "de" << "1,5" << "12345,7";
        QTest::newRow("a code not offered: English, as its texts") << "xx" << "1.5" << "12345.7";
    }

    void getallen()
    {
        QFETCH(QString, ui);
        QFETCH(QString, klein);
        QFETCH(QString, groot);
        // The process's own locale has no say.
        QLocale::setDefault(QLocale(QLocale::English));
        const auto terug = qScopeGuard([] { QLocale::setDefault(QLocale::c()); });
        const TijdelijkeTaal taal(ui);
        // With English as the default locale, the Dutch and German rows get their decimal comma
        // only if the interface language decides.
        QCOMPARE(Teksten::getalLocale().toString(1.5, 'f', 1), klein);
        QCOMPARE(Teksten::getalLocale().toString(12345.67, 'f', 1), groot);
        QCOMPARE(Teksten::getalLocale(ui).toString(1.5, 'f', 1), klein);
    }

    // A view that looks a text up while it updates shows the new text after a switch.
    void volgtDeTaal()
    {
        QString gezien;
        int rondes = 0;
        // Declared after the text and the counter, which the callback writes by reference, so the
        // owner is destroyed before them.
        QObject eigenaar;
        new Waarneming::Volger(&eigenaar, [&] {
            gezien = Teksten::tekst("audioConfig.apToonAlle");
            ++rondes;
        });
        // No event loop has run yet, so the callback must already have been called when the
        // watcher was made. The expected text also requires that the interface language is Dutch
        // when this test starts.
        QCOMPARE(gezien, QStringLiteral("Alle {1} tonen"));
        const TijdelijkeTaal engels(QStringLiteral("en"));
        // The update may arrive later than the switch; this keeps the event loop turning until the
        // new text is seen or the time runs out.
        QTRY_COMPARE(gezien, QStringLiteral("Show all {1}"));
        const int na = rondes;
        // The same code again tells nobody.
        TaalStaat::gedeeld().zetUi(QStringLiteral("en"));
        // Gives a queued update the chance to run. Without it the counter could stand still only
        // because nothing had been delivered yet.
        QCoreApplication::processEvents();
        QCOMPARE(rondes, na);
    }

    // Captions name their keys as this platform writes them in the language,
    // never with the computer's glyphs, and Qt's own captions (a menu's shortcut
    // column) use the same names.
    void toetsenNatief_data()
    {
        QTest::addColumn<QString>("taal");
        QTest::addColumn<QString>("tekst");
        QTest::addColumn<QString>("verwacht");
        QTest::newRow("Command") << "en" << "Next (Enter / ⌘G)" << "Next (Enter / Ctrl+G)";
        QTest::newRow("Shift before Command") << "en" << "Previous (Shift+Enter / ⇧⌘G)" << "Previous (Shift+Enter / Ctrl+Shift+G)";
        // The glyphs may stand in either order; the written form puts Ctrl first both times, so
        // ⌘⇧S and ⇧⌘S both become Ctrl+Shift+S.
        QTest::newRow("Shift after Command") << "nl" << "opslaan (⌘⇧S)" << "opslaan (Ctrl+Shift+S)";
        QTest::newRow("German") << "de" << "speichern (⇧⌘S)" << "speichern (Strg+Umschalt+S)";
        // Key names already written in words, here Maj+Entrée, pass through unchanged; only the
        // glyph part is rewritten.
        QTest::newRow("French") << "fr" << "Précédent (Maj+Entrée / ⇧⌘G)" << "Précédent (Maj+Entrée / Ctrl+Maj+G)";
        QTest::newRow("Spanish") << "es" << "(⇧⌘S)" << "(Ctrl+Mayús+S)";
        QTest::newRow("Italian") << "it" << "(⇧⌘S)" << "(Ctrl+Maiusc+S)";
        QTest::newRow("Portuguese") << "pt" << "(⇧⌘S)" << "(Ctrl+Shift+S)";
        QTest::newRow("a language not offered reads English") << "sv" << "(⇧⌘S)" << "(Ctrl+Shift+S)";
        // The comma straight after ⌘ is the key itself and becomes "Ctrl+,". The later comma is
        // ordinary punctuation and stays as it is.
        QTest::newRow("a comma key, then a comma") << "en" << "Here (or with ⌘,) you open, or" << "Here (or with Ctrl+,) you open, or";
        QTest::newRow("two in a row") << "de" << "sessions (⌘S/⌘O)" << "sessions (Strg+S/Strg+O)";
        // A ⌘ followed by a blank or by the end of the text names no shortcut, so it is not turned
        // into a loose "Ctrl+".
        QTest::newRow("a glyph without a key stays") << "en" << "⌘ alone, and at the end ⌘" << "⌘ alone, and at the end ⌘";
        QTest::newRow("no shortcut") << "fr" << "Navigate with ← →" << "Navigate with ← →";
    }

    void toetsenNatief()
    {
        QFETCH(QString, taal);
        QFETCH(QString, tekst);
        QFETCH(QString, verwacht);
        // First with the language named, before the interface language is touched; the call below
        // without a language must then give the same from the interface language.
        QCOMPARE(Teksten::toetsenNatief(tekst, taal), verwacht);
        // Qt's own caption of the same keys, in the interface language of the moment.
        const TijdelijkeTaal t(taal);
        ToetsNamen::installeer();
        QCOMPARE(Teksten::toetsenNatief(tekst), verwacht);
        const QKeySequence opslaanAls(Qt::ControlModifier | Qt::ShiftModifier | Qt::Key_S);
        // Both sides are worked out at this moment, so the row checks that Qt and ToetsNamen
        // agree, not what the caption says. The wording itself is pinned by the rows of expected
        // texts.
        QCOMPARE(opslaanAls.toString(QKeySequence::NativeText), ToetsNamen::reeks(opslaanAls));
    }

    // Keys by name: what the shortcuts page and the more-menu show beside the letters.
    void toetsNamen_data()
    {
        QTest::addColumn<QString>("taal");
        QTest::addColumn<QKeySequence>("toetsen");
        QTest::addColumn<QString>("verwacht");
        QTest::newRow("Return is the key PC keyboards call Enter") << "en" << QKeySequence(Qt::Key_Return) << "Enter";
        QTest::newRow("French Enter") << "fr" << QKeySequence(Qt::ShiftModifier | Qt::Key_Return) << "Maj+Entrée";
        // Two keys pressed one after the other are joined by a comma and a blank, while keys held
        // together are joined by a plus.
        QTest::newRow("German Escape and Space") << "de" << QKeySequence(Qt::Key_Escape, Qt::Key_Space) << "Esc, Leertaste";
        QTest::newRow("French Escape") << "fr" << QKeySequence(Qt::Key_Escape) << "Échap";
        // The first plus joins, the second is the key: the result is "Strg++", and neither may be
        // dropped as a duplicate.
        QTest::newRow("the plus key") << "de" << QKeySequence(Qt::ControlModifier | Qt::Key_Plus) << "Strg++";
        QTest::newRow("Dutch Space") << "nl" << QKeySequence(Qt::ControlModifier | Qt::Key_Space) << "Ctrl+Spatie";
    }

    void toetsNamen()
    {
        QFETCH(QString, taal);
        QFETCH(QKeySequence, toetsen);
        QFETCH(QString, verwacht);
        QCOMPARE(ToetsNamen::reeks(toetsen, taal), verwacht);
    }

    // Counts are grouped as each language writes them, never broken at the group.
    void aantallen_data()
    {
        QTest::addColumn<QString>("taal");
        QTest::addColumn<QString>("verwacht");
        QTest::newRow("nl") << "nl" << "2.000";
        QTest::newRow("en") << "en" << "2,000";
        QTest::newRow("de") << "de" << "2.000";
        // U+202F is the narrow no-break space, written as an escape because it looks like an
        // ordinary blank in the source.
        QTest::newRow("fr, a narrow no-break space") << "fr" << "2\u202F000";
        QTest::newRow("a language not offered reads English") << "sv" << "2,000";
    }

    void aantallen()
    {
        QFETCH(QString, taal);
        QFETCH(QString, verwacht);
        QCOMPARE(Teksten::aantal(2000, taal), verwacht);
        // Below a thousand there is no group to mark, so these languages all give the same digits.
        QCOMPARE(Teksten::aantal(999, taal), QStringLiteral("999"));
    }

    // Names joined as the language joins them; Spanish takes "e" for "y"
    // before the sound /i/, not where the i glides into a vowel.
    void lijsten_data()
    {
        QTest::addColumn<QString>("taal");
        QTest::addColumn<QStringList>("namen");
        QTest::addColumn<QString>("verwacht");
        // Shared by the Spanish, French and Italian rows, so that the difference in the result
        // comes from the language alone.
        const QStringList twee{QStringLiteral("Sonido"), QStringLiteral("Iluminación")};
        QTest::newRow("es, i-") << "es" << twee << "Sonido e Iluminación";
        // Commas join the earlier names and the conjunction stands only at the last joint. The h
        // of "Hidalgo" is silent, so the name begins with the sound /i/ and takes "e".
        QTest::newRow("es, three, hi-") << "es" << QStringList{"Voz", "Sonido", "Hidalgo"} << "Voz, Sonido e Hidalgo";
        QTest::newRow("es, í-") << "es" << QStringList{"Voz", "Ítaca"} << "Voz e Ítaca";
        QTest::newRow("es, isolated name") << "es" << QStringList{"Voz", "\u2068Imagen\u2069"}
                                          << "Voz e \u2068Imagen\u2069";
        QTest::newRow("es, hie- glides") << "es" << QStringList{"Agua", "Hielo"} << "Agua y Hielo";
        QTest::newRow("es, io- glides") << "es" << QStringList{"Cobre", "Iones"} << "Cobre y Iones";
        QTest::newRow("es, other letter") << "es" << QStringList{"Sonido", "Vídeo"} << "Sonido y Vídeo";
        // Only the name after the conjunction counts: "Imagen" before it does not call for "e".
        QTest::newRow("es, only the last joint") << "es" << QStringList{"Imagen", "Voz"} << "Imagen y Voz";
        QTest::newRow("fr keeps et") << "fr" << twee << "Sonido et Iluminación";
        // Here "e" is the ordinary Italian conjunction and does not depend on the sound that
        // follows.
        QTest::newRow("it keeps e") << "it" << twee << "Sonido e Iluminación";
    }

    void lijsten()
    {
        QFETCH(QString, taal);
        QFETCH(QStringList, namen);
        QFETCH(QString, verwacht);
        QCOMPARE(Teksten::lijst(namen, taal), verwacht);
    }

    // The form a count takes, by language: French and (Brazilian) Portuguese
    // take the singular for 0 too; a text lists as many forms as its language
    // needs, and one with fewer uses its last.
    void meervoud_data()
    {
        QTest::addColumn<QString>("taal");
        QTest::addColumn<QList<int>>("vormen"); // for 0, 1, 2, 5, 21, 1000
        // Form numbers by position: 0 is the first form, the singular, and 1 the second. So {1, 0,
        // 1, 1, 1, 1} says that only the count 1 is singular; 21 is plural although it ends in 1.
        // The other list makes 0 singular as well.
        const QList<int> alleenEen{1, 0, 1, 1, 1, 1};
        const QList<int> nulEnEen{0, 0, 1, 1, 1, 1};
        for (const char* taal : {"nl", "en", "de", "es", "it"})
            QTest::newRow(taal) << QString::fromLatin1(taal) << alleenEen;
        QTest::newRow("fr") << "fr" << nulEnEen;
        QTest::newRow("pt") << "pt" << nulEnEen;
        QTest::newRow("a code not offered: English") << "sv" << alleenEen;
    }

    void meervoud()
    {
        QFETCH(QString, taal);
        QFETCH(QList<int>, vormen);
        // Same order and length as the column of forms, since one index reads both.
        const QList<qint64> getallen{0, 1, 2, 5, 21, 1000};
        for (qsizetype i = 0; i < getallen.size(); ++i) {
            const qint64 n = getallen[i];
            QCOMPARE(Teksten::vormVoor(n, taal), vormen[i]);
            const QString getal = Teksten::aantal(n, taal);
            // The number goes in as the language groups it: 1000 in Dutch gives "1.000 lines", and
            // 0 in French gives "0 line".
            QCOMPARE(Teksten::kiesVorm(QStringLiteral("{1} line|{1} lines"), n, taal),
                     getal + (vormen[i] == 0 ? QStringLiteral(" line") : QStringLiteral(" lines")));
            // A text with a single form uses it for every count, the plural ones too.
            QCOMPARE(Teksten::kiesVorm(QStringLiteral("{1} verbonden"), n, taal), getal + QStringLiteral(" verbonden"));
            // The number of forms in a text does not change the choice: these languages use only
            // the first two, so "c" is not reached.
            QCOMPARE(Teksten::kiesVorm(QStringLiteral("a|b|c"), n, taal), vormen[i] == 0 ? QStringLiteral("a") : QStringLiteral("b"));
        }
    }

    // Every counted text of the shipped files, in every language: the form
    // for 0, 1 and 2 is one of the text's forms, with the count in it.
    void tellingen()
    {
        Bundel::zetWortel(QStringLiteral(QN_TEST_STAGE));
        Vertaler::herstelVoorTest();
        for (const auto& [s, nl, en] : tekstRijen()) {
            // The English text decides which rows are counted texts: those with a bar between
            // their forms.
            if (!QByteArray(en).contains('|'))
                continue;
            const QString sleutel = QString::fromUtf8(s);
            for (const char* t : {"nl", "en", "de", "fr", "es", "it", "pt"}) {
                const QString taal = QString::fromLatin1(t);
                const QStringList vormen = Teksten::tekst(sleutel, taal).split(QLatin1Char('|'));
                // One form is allowed as well, because a text with fewer forms than its language
                // uses its last.
                QVERIFY2(vormen.size() <= 2, qPrintable(taal + ": more forms than the language has: " + sleutel));
                // 0 is singular in French and Portuguese and plural in the others, 1 and 2 are the
                // plain cases. Single digits are written without a group sign, so the plain number
                // can be searched for. The singular must contain it too: a form that spells out
                // "one" would fail.
                for (const qint64 n : {0, 1, 2}) {
                    const QString uit = Teksten::telling(sleutel, n, taal);
                    QVERIFY2(!uit.contains(QLatin1Char('|')) && uit.contains(QString::number(n)),
                             qPrintable(taal + " " + sleutel + ": " + uit));
                }
            }
        }
    }

    // Sizes, durations and shares as each language writes them.
    void maten_data()
    {
        QTest::addColumn<QString>("taal");
        QTest::addColumn<QStringList>("verwacht"); // 1536 MB, 3788.8 MB, 512.4 MB, 87 %, 65 min, 45 min
        // The no-break space, given a name so that it can be told from an ordinary blank in the
        // rows below. It keeps a figure and its unit on one line.
        const QString nb = QStringLiteral("\u00A0");
        // A gigabyte is 1024 MB here: 1536 / 1024 = 1.5 and 3788.8 / 1024 = 3.7. Below that the
        // size is in whole megabytes, so 512.4 becomes 512. 65 minutes is one hour and 5, with the
        // minutes filled up to two digits; under an hour the hour part is left out.
        QTest::newRow("nl") << "nl" << QStringList{"1,5 GB", "3,7 GB", "512 MB", "87%", "1u 05m", "45m"};
        QTest::newRow("en") << "en" << QStringList{"1.5 GB", "3.7 GB", "512 MB", "87%", "1h 05m", "45m"};
        QTest::newRow("de") << "de"
                            << QStringList{"1,5 GB", "3,7 GB", "512 MB", "87" + nb + "%", "1" + nb + "h 05" + nb + "min",
                                           "45" + nb + "min"};
        // The battery row is narrow: French, Spanish, Italian and Portuguese write the hour as "1 h 05".
        QTest::newRow("fr") << "fr"
                            << QStringList{"1,5 Go", "3,7 Go", "512 Mo", "87" + nb + "%", "1" + nb + "h" + nb + "05",
                                           "45" + nb + "min"};
        QTest::newRow("es") << "es"
                            << QStringList{"1,5 GB", "3,7 GB", "512 MB", "87" + nb + "%", "1" + nb + "h" + nb + "05",
                                           "45" + nb + "min"};
        QTest::newRow("it") << "it"
                            << QStringList{"1,5 GB", "3,7 GB", "512 MB", "87%", "1" + nb + "h" + nb + "05", "45" + nb + "min"};
        QTest::newRow("pt") << "pt"
                            << QStringList{"1,5 GB", "3,7 GB", "512 MB", "87%", "1" + nb + "h" + nb + "05", "45" + nb + "min"};
    }

    void maten()
    {
        QFETCH(QString, taal);
        QFETCH(QStringList, verwacht);
        Bundel::zetWortel(QStringLiteral(QN_TEST_STAGE));
        Vertaler::herstelVoorTest();
        QLocale::setDefault(QLocale(QLocale::English));
        const auto terug = qScopeGuard([] { QLocale::setDefault(QLocale::c()); });
        // The order follows the column of expected texts, since the two lists are compared as a
        // whole.
        const QStringList uit{Maten::grootte(1536, taal), Maten::grootte(3788.8, taal), Maten::grootte(512.4, taal),
                              Maten::procent(87, taal),   Maten::minuten(65, taal),     Maten::minuten(45, taal)};
        QCOMPARE(uit, verwacht);
        // The interface language of the moment, when none is named.
        const TijdelijkeTaal t(taal);
        QCOMPARE(Maten::grootte(1536), verwacht[0]);
    }

    // Below zero and not a number are nothing; whole megabytes round halves away from zero.
    void grootteRand_data()
    {
        QTest::addColumn<double>("mb");
        QTest::addColumn<QString>("verwacht");
        QTest::newRow("half") << 0.5 << "1 MB";
        // The unit is chosen before rounding: 1023.6 is under 1024 and stays in megabytes, then
        // rounds to "1024 MB" and not to "1.0 GB".
        QTest::newRow("just under a gigabyte") << 1023.6 << "1024 MB";
        // Gigabytes keep their one decimal even when it is zero.
        QTest::newRow("exactly a gigabyte") << 1024.0 << "1.0 GB";
        QTest::newRow("negative") << -3.0 << "0 MB";
        QTest::newRow("NaN") << std::nan("") << "0 MB";
        // Infinity is treated like NaN, as no size at all, and not as a very large one.
        QTest::newRow("infinite") << std::numeric_limits<double>::infinity() << "0 MB";
    }

    void grootteRand()
    {
        QFETCH(double, mb);
        QFETCH(QString, verwacht);
        QCOMPARE(Maten::grootte(mb, QStringLiteral("en")), verwacht);
    }

    // A text of the table comes back with its shortcuts written for the language.
    void tekstSchrijftToetsen()
    {
        Bundel::zetWortel(QStringLiteral(QN_TEST_STAGE));
        QCOMPARE(Teksten::tekst("app.showfilesTitle", "en"), QStringLiteral("Showfiles: save and load (Ctrl+Shift+S)"));
        QCOMPARE(Teksten::tekst("app.showfilesTitle", "de"), QStringLiteral("Showfiles: speichern und laden (Strg+Umschalt+S)"));
        // Only the shortcut at the end is fixed for French, so the wording before it may change
        // without breaking this test.
        QVERIFY(Teksten::tekst("app.searchPrevTitle", "fr").endsWith(QStringLiteral("(Maj+Entrée / Ctrl+Maj+G)")));
        for (const auto& rij : tekstRijen())
            for (const char* taal : {"nl", "en", "de", "fr", "es", "it", "pt"}) {
                // Goes through the whole table in seven languages. Because a ⌘ without a key
                // behind it is left standing by the rewriting, a text that uses the glyph on its
                // own fails here as well.
                const QString t = Teksten::tekst(QString::fromUtf8(rij[0]), QString::fromLatin1(taal));
                QVERIFY2(!t.contains(u'⌘') && !t.contains(QLatin1String("⇧⌘")), qPrintable(t));
            }
    }
};

QN_TEST_MAIN(TstTeksten)
} // namespace tst_teksten
#include "tst_teksten.moc"
