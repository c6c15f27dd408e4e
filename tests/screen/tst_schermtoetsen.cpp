// The screen's key handler over bare models: which key runs which command of
// the table where it is pressed, and when Escape clears the filter. What stands
// over the screen has its keys through the window's layer stack (tst_toetsroute).
#include "kit/NepPaginaModel.h"
#include "kit/TijdelijkThuis.h"
#include "screen/model/Opdrachten.h"
#include "screen/model/PanelenStaat.h"
#include "screen/model/SchermToetsen.h"
#include "settings/model/LadeStaat.h"
#include "showfiles/model/ShowfileStaat.h"

#include <QTest>

namespace tst_schermtoetsen {

namespace {

// Fills both roles the models ask for with empty bodies, so nothing is stored and no drawer
// question is shown; the tests read the models themselves instead.
struct Niets : Bewaarder, LadeOmgeving {
    void bewaar(const QString&, const std::optional<QString>&) override {}
    void zetLadeVraag(std::optional<DialoogVraag>) override {}
};

// The models the keys reach, with the work outside them written down.
struct Tafel {
    // The members are built from top to bottom and each model takes the ones above it: panelen
    // needs niets, opdrachten needs panelen, lade and showfiles, and toetsen needs opdrachten.
    // Moving one up would hand out an object not yet built.
    TijdelijkThuis thuis;
    Niets niets;
    PanelenStaat panelen{niets};
    InstelSchrijver schrijver;
    LadeStaat lade{niets, niets, schrijver};
    ShowfileStaat showfiles;
    // What the commands asked of the outside, in the order it was asked; stand() empties it.
    QStringList werk;
    bool optie = false;
    NepPaginaModel pagina;
    // Each callback only notes a word. They hold this, so a Tafel has to stay where it was built
    // and must not be copied or moved.
    Opdrachten opdrachten{panelen, lade, showfiles,
                          {[this] { werk << "volgende"; }, [this] { werk << "vorige"; }, [this] { werk << "bewaar"; },
                           [this](const QString& g) { werk << "klap " + g; }}};
    // The handler gets a function instead of a value, so the word "optie" still counts although
    // zet() runs after construction.
    SchermToetsen toetsen{opdrachten, panelen, {[this] { return optie; }}};

    Tafel()
    {
        // A request for focus leaves no trace in the state stand() reads, so it is logged as work:
        // Ctrl+F gives "zoek" from the state and "focus" from here.
        QObject::connect(&panelen, &PanelenStaat::zoekFocusGevraagd, [this] { werk << "focus"; });
    }

    // Carries out the words from left to right; extra spaces do no harm. An unknown word fails the
    // test, so a typing error in a row cannot pass as an empty set-up.
    void zet(const QString& opzet)
    {
        for (const QString& w : opzet.split(' ', Qt::SkipEmptyParts)) {
            if (w == "instellingen")
                lade.openInstellingen();
            else if (w == "pagina") {
                // The drawer's page has something of its own to close, once.
                pagina.escape = [n = 1]() mutable { return n-- > 0; };
                lade.toonPaginaModel(LadePagina::audio, pagina);
            } else if (w == "showfiles")
                showfiles.openVenster();
            else if (w == "export")
                panelen.openExport();
            else if (w == "merk")
                panelen.openMerk();
            else if (w == "wissen")
                panelen.vraagWissen();
            else if (w == "dialoog")
                panelen.stelVraag(DialoogVraag{});
            else if (w == "meer")
                panelen.openMeer();
            else if (w == "zoek")
                panelen.openZoeken();
            else if (w == "zoekterm")
                panelen.zetZoekterm(QStringLiteral("cue"));
            else if (w == "optie")
                optie = true;
            else if (w.startsWith("filter="))
                panelen.kiesFilter(w.mid(7));
            else
                QTest::qFail(qPrintable("unknown word " + w), __FILE__, __LINE__);
        }
    }

    // Lists what is on in the fixed order below, not in the order it was opened, and the logged
    // work last; expected texts have to follow that order. optie is not reported, which is why the
    // row "optie filter=ch:a" expects just "filter=ch:a".
    QString stand()
    {
        QStringList uit;
        const auto als = [&uit](bool aan, const QString& w) {
            if (aan)
                uit << w;
        };
        als(lade.instellingenOpen.ongevolgd(), "instellingen");
        als(showfiles.showfilesOpen.ongevolgd(), "showfiles");
        als(panelen.exportOpen.ongevolgd(), "export");
        als(panelen.merkOpen.ongevolgd(), "merk");
        als(panelen.bevestigWissen.ongevolgd(), "wissen");
        als(panelen.bevestigNieuweSessie.ongevolgd(), "nieuw");
        als(panelen.dialoog.ongevolgd().has_value(), "dialoog");
        als(panelen.meerOpen.ongevolgd(), "meer");
        als(panelen.zoekOpen.ongevolgd(), "zoek");
        als(!panelen.zoekterm.ongevolgd().isEmpty(), "zoekterm");
        // "all" is the filter at rest and is left out, so a cleared filter shows as no word.
        als(panelen.filter.ongevolgd() != "all", "filter=" + panelen.filter.ongevolgd());
        als(panelen.linksIngeklapt.ongevolgd(), "links");
        // The exchange takes the log and leaves an empty one, so each call reports only work done
        // since the last. The state words come back every time, as they are read anew from the
        // models.
        uit << std::exchange(werk, {});
        return uit.join(' ');
    }
};

} // namespace

// Both tests build a new Tafel for every row, so no row sees what an earlier one opened or
// filtered.
class TstSchermToetsen : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // One key where it is pressed: on the screen, in a text field (✎) or in the
    // search field (🔍), with Ctrl and Shift; then "ja" when a
    // command took it and what it left.
    void toetsen_data()
    {
        QTest::addColumn<QString>("opzet");
        QTest::addColumn<QString>("waar");
        // Key and modifiers packed into one int, which toetsen() unpacks with fromCombined.
        QTest::addColumn<int>("toets");
        QTest::addColumn<QString>("na");
        // Kept as int because a row's value must have the type of its column; for the same reason
        // a key without modifiers is wrapped in int() below.
        const int ctrl = Qt::ControlModifier, shift = Qt::ShiftModifier;

        QTest::newRow("Ctrl+F on the screen") << "" << "" << (ctrl | Qt::Key_F) << "ja: zoek focus";
        QTest::newRow("Ctrl+K in a text field") << "" << "✎" << (ctrl | Qt::Key_K) << "ja: zoek focus";
        // Not every Ctrl command works while typing: Ctrl+K is taken in a text field, Ctrl+E is
        // left to it.
        QTest::newRow("Ctrl+E in a text field stays there") << "" << "✎" << (ctrl | Qt::Key_E) << "nee: ";
        QTest::newRow("Ctrl+Shift+G steps back") << "zoekterm" << "" << (ctrl | shift | Qt::Key_G) << "ja: zoekterm vorige";
        QTest::newRow("C folds the side panels") << "" << "" << int(Qt::Key_C) << "ja: links";
        QTest::newRow("Shift+C too (Caps Lock)") << "" << "" << (shift | Qt::Key_C) << "ja: links";
        QTest::newRow("C in a text field is typed") << "" << "✎" << int(Qt::Key_C) << "nee: ";
        QTest::newRow("Ctrl+C is the editor's") << "" << "" << (ctrl | Qt::Key_C) << "nee: ";
        // The fold gets only what follows "g:", so the filter "g:7" logs "klap 7". The filter
        // itself stays.
        QTest::newRow("space folds the group shown") << "filter=g:7" << "" << int(Qt::Key_Space)
                                                     << "ja: filter=g:7 klap 7";
        QTest::newRow("space without a group stays with the focus")
            << "filter=ch:7" << "" << int(Qt::Key_Space) << "nee: filter=ch:7";
        QTest::newRow("space in a text field is typed") << "filter=g:7" << "✎" << int(Qt::Key_Space) << "nee: filter=g:7";
        // Return and Esc on the screen are not the search field's.
        QTest::newRow("return on the screen") << "zoek zoekterm" << "" << int(Qt::Key_Return) << "nee: zoek zoekterm";
        QTest::newRow("return in the search field") << "zoek zoekterm" << "🔍" << int(Qt::Key_Return)
                                                    << "ja: zoek zoekterm volgende";
        QTest::newRow("Shift+Return in the search field") << "zoek zoekterm" << "🔍" << (shift | Qt::Key_Return)
                                                     << "ja: zoek zoekterm vorige";
        // The key is taken even without a search text, but no step is made: neither "volgende" nor
        // "vorige" is logged.
        QTest::newRow("return in an empty search field") << "zoek" << "🔍" << int(Qt::Key_Return) << "ja: zoek";
        // Both "zoek" and "zoekterm" are gone afterwards: closing the field also drops its text.
        QTest::newRow("esc in the search field closes it, the more-menu stays")
            << "meer zoek zoekterm" << "🔍" << int(Qt::Key_Escape) << "ja: meer";
        // The search field's own handler knows few keys; "nee" tells the caller that this one was
        // not used.
        QTest::newRow("Ctrl+F is no key of the search field's") << "zoek" << "🔍" << (ctrl | Qt::Key_F) << "nee: zoek";
        // By key and modifiers: Meta is Command, Alt makes it another key, Shift
        // names a letter but not a key whose code Shift already made.
        QTest::newRow("Meta+F searches") << "" << "" << (int(Qt::MetaModifier) | Qt::Key_F) << "ja: zoek focus";
        QTest::newRow("Ctrl+Alt+F is none of the screen's") << "" << "" << (ctrl | int(Qt::AltModifier) | Qt::Key_F)
                                                             << "nee: ";
        QTest::newRow("Alt+C folds nothing") << "" << "" << (int(Qt::AltModifier) | Qt::Key_C) << "nee: ";
        QTest::newRow("Ctrl+Shift+F is not Ctrl+F") << "" << "" << (ctrl | shift | Qt::Key_F) << "nee: ";
        QTest::newRow("Shift+Space folds the group shown too")
            << "filter=g:7" << "" << (shift | Qt::Key_Space) << "ja: filter=g:7 klap 7";
        // The keypad modifier makes no difference to which command is found.
        QTest::newRow("Ctrl+comma from the keypad opens the drawer")
            << "" << "" << (ctrl | int(Qt::KeypadModifier) | Qt::Key_Comma) << "ja: instellingen";
    }

    void toetsen()
    {
        QFETCH(QString, opzet);
        QFETCH(QString, waar);
        QFETCH(int, toets);
        QFETCH(QString, na);
        Tafel t;
        t.zet(opzet);
        // Called only to empty the log, so that work noted during the set-up is not taken for work
        // of the key. The state is read again after the key.
        t.stand();
        const QKeyCombination k = QKeyCombination::fromCombined(toets);
        bool ja = false;
        // The search field has an entry of its own; every other place goes through verwerk, which
        // is told whether the key was pressed in a text field.
        if (waar == "🔍") {
            ja = t.toetsen.inZoekveld(k);
        } else {
            ja = t.toetsen.verwerk(k, waar == "✎");
        }
        QCOMPARE(QString(ja ? "ja: " : "nee: ") + t.stand(), na);
    }

    // Escape that reached the screen, with nothing over it: it clears the
    // channel filter once, unless something of the screen's own still has it.
    void escFilter_data()
    {
        QTest::addColumn<QString>("opzet");
        // One entry for each press of Escape, so the length of the list also sets how often the
        // key is pressed.
        QTest::addColumn<QStringList>("na");
        // The first press clears the filter and leaves nothing to report, hence "ja: " with an
        // empty rest; the second finds no filter and is not taken.
        QTest::newRow("the filter, once") << "filter=ch:a" << QStringList{"ja: ", "nee: "};
        QTest::newRow("the search box keeps the filter") << "zoek filter=ch:a" << QStringList{"nee: zoek filter=ch:a"};
        QTest::newRow("the search text keeps the filter")
            << "zoekterm filter=ch:a" << QStringList{"nee: zoekterm filter=ch:a"};
        QTest::newRow("the more-menu keeps the filter") << "meer filter=ch:a" << QStringList{"nee: meer filter=ch:a"};
        QTest::newRow("Option keeps the filter") << "optie filter=ch:a" << QStringList{"nee: filter=ch:a"};
    }

    void escFilter()
    {
        QFETCH(QString, opzet);
        QFETCH(QStringList, na);
        Tafel t;
        t.zet(opzet);
        QStringList gezien;
        // All presses go to the same Tafel, so each one meets what the one before it left.
        for (qsizetype i = 0; i < na.size(); ++i) {
            const bool ja = t.toetsen.verwerk(QKeyCombination(Qt::Key_Escape), false);
            gezien << QString(ja ? "ja: " : "nee: ") + t.stand();
        }
        QCOMPARE(gezien, na);
    }
};

QN_TEST_MAIN(TstSchermToetsen)
} // namespace tst_schermtoetsen
#include "tst_schermtoetsen.moc"
