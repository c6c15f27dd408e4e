#include "controls/view/Laagstapel.h"
#include "core/MotorKlant.h"
#include "kit/Beginstand.h"
#include "kit/BootAfronden.h"
#include "kit/Leesbaar.h"
#include "kit/StandIn.h"
#include "kit/TijdelijkThuis.h"
#include "kit/TijdelijkeTaal.h"
#include "look/ThemaStaat.h"
#include "platform/Bundel.h"
#include "screen/view/Hoofdscherm.h"
#include "shell/app/Menubalk.h"
#include "shell/app/Venster.h"
#include "state/SchermStaat.h"
#include "texts/TaalStaat.h"
#include "Web.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QScopeGuard>
#include <QWebEngineView>

namespace tst_menubalk {

namespace {

// The bar as the operator reads it: one line per item, submenus indented, the
// shortcut in brackets, "(uit)" when disabled and a tick when checked.
QStringList lees(const QList<QAction*>& acties, const QString& inspringing = {})
{
    // For example, an item "Find…" with Ctrl+F, disabled and two levels deep, becomes "    Find…
    // [Ctrl+F] (uit)". A whole bar thus compares as a plain list of strings, and a failure shows
    // the first line that differs.
    QStringList uit;
    for (const QAction* a : acties) {
        // A separator has no text, shortcut or state worth showing, so it skips the rest.
        if (a->isSeparator()) {
            uit << inspringing + "---";
            continue;
        }
        QString regel = inspringing + a->text();
        // NativeText follows the platform's spelling of keys. The expected lists use the
        // "Ctrl+Shift+S" form.
        const QString toets = a->shortcut().toString(QKeySequence::NativeText);
        if (!toets.isEmpty())
            regel += " [" + toets + "]";
        if (!a->isEnabled())
            regel += " (uit)";
        if (a->isChecked())
            regel += " ✓";
        uit << regel;
        // The submenu's own line comes first, then its items with two more spaces, as deep as the
        // menus go.
        if (a->menu())
            uit += lees(a->menu()->actions(), inspringing + "  ");
    }
    return uit;
}

// Finds an item by its object name, which stays the same in every language while the text changes.
// The result is null when the bar has no such item; updatesAlleenMetActieveHaak uses that to show
// that an item is absent.
QAction* actie(QMenuBar* balk, const QString& naam)
{
    // findChildren searches the whole tree under the bar, so items inside menus and submenus are
    // found as well.
    for (QAction* a : balk->findChildren<QAction*>())
        if (a->objectName() == naam)
            return a;
    return nullptr;
}

} // namespace

// Each test makes its own Venster and Menubalk, so a window's state does not carry over to the
// next one; the engine behind m_motor does.
class TstMenubalk : public QObject {
    Q_OBJECT

private:
    // Owned here for the whole run and handed to stopWebMotor at the end. The tests that load the
    // web screen need it running.
    std::unique_ptr<StandIn> m_motor;

private Q_SLOTS:
    void initTestCase()
    {
        // The root comes first, because the check that follows is about the bundle found there.
        Bundel::zetWortel(QStringLiteral(QN_TEST_STAGE));
        // The staged bundle starts on the native screen.
        QVERIFY(Bundel::overstapAan());
        m_motor = startWebMotor();
        QVERIFY(m_motor);
    }

    void cleanupTestCase()
    {
        stopWebMotor(m_motor);
    }

    void menus_data()
    {
        QTest::addColumn<QString>("taal");
        QTest::addColumn<QStringList>("regels");
        // While the splash page shows, the screens' commands have nowhere to go.
        QTest::newRow("en") << "en" << QStringList{
            "File",
            "  New Session… [Ctrl+N] (uit)",
            "  Showfiles… [Ctrl+O] (uit)",
            "  ---",
            "  Save [Ctrl+S] (uit)",
            "  Save As… [Ctrl+Shift+S] (uit)",
            "  ---",
            "  Export… [Ctrl+E] (uit)",
            "  ---",
            "  Settings… [Ctrl+,] (uit)",
            "  ---",
            "  Quit Quillarn Chat [Ctrl+Q]",
            "Edit",
            "  Undo [Ctrl+Z]",
            "  Redo [Ctrl+Shift+Z]",
            "  ---",
            "  Cut [Ctrl+X]",
            "  Copy [Ctrl+C]",
            "  Paste [Ctrl+V]",
            "  Select All [Ctrl+A]",
            "  ---",
            "  Find",
            "    Find… [Ctrl+F] (uit)",
            "    Find Next [Ctrl+G] (uit)",
            "    Find Previous [Ctrl+Shift+G] (uit)",
            "View",
            "  Show/Hide Side Panels (uit)",
            "  ---",
            "  Web Screen (fallback) [Ctrl+Alt+N] ✓",
            "  ---",
            "  Enter Full Screen [F11]",
            "Window",
            "  Minimize [Ctrl+M]",
            "  Maximize",
            "Help",
            "  Send Feedback…",
            "  Third-Party Licences",
            "  Licence Agreement",
            "  Privacy",
            "  ---",
            "  About Quillarn Chat",
        };
        // The same items, shortcuts and states as the English row, with other titles.
        // "Showfiles…", "Help" and "Privacy" read the same in both languages.
        QTest::newRow("nl") << "nl" << QStringList{
            "Bestand",
            "  Nieuwe sessie… [Ctrl+N] (uit)",
            "  Showfiles… [Ctrl+O] (uit)",
            "  ---",
            "  Opslaan [Ctrl+S] (uit)",
            "  Opslaan als… [Ctrl+Shift+S] (uit)",
            "  ---",
            "  Exporteren… [Ctrl+E] (uit)",
            "  ---",
            "  Instellingen… [Ctrl+,] (uit)",
            "  ---",
            "  Quillarn Chat afsluiten [Ctrl+Q]",
            "Bewerken",
            "  Ongedaan maken [Ctrl+Z]",
            "  Opnieuw [Ctrl+Shift+Z]",
            "  ---",
            "  Knippen [Ctrl+X]",
            "  Kopiëren [Ctrl+C]",
            "  Plakken [Ctrl+V]",
            "  Alles selecteren [Ctrl+A]",
            "  ---",
            "  Zoeken",
            "    Zoeken… [Ctrl+F] (uit)",
            "    Volgende zoeken [Ctrl+G] (uit)",
            "    Vorige zoeken [Ctrl+Shift+G] (uit)",
            "Weergave",
            "  Zijpanelen tonen/verbergen (uit)",
            "  ---",
            "  Webscherm (reserve) [Ctrl+Alt+N] ✓",
            "  ---",
            "  Schermvullende weergave activeren [F11]",
            "Venster",
            "  Minimaliseren [Ctrl+M]",
            "  Maximaliseren",
            "Help",
            "  Feedback sturen…",
            "  Licenties van derden",
            "  Licentieovereenkomst",
            "  Privacy",
            "  ---",
            "  Over Quillarn Chat",
        };
    }

    void menus()
    {
        QFETCH(QString, taal);
        QFETCH(QStringList, regels);
        // The language has to be set before bouw, which gives the items their titles.
        const TijdelijkeTaal ui(taal);
        Venster v(false, nullptr);
        v.toonLaadscherm();
        Menubalk menu;
        // Set before bouw as well, since the items take their first enabled and ticked states from
        // the window.
        menu.venster = &v;
        QMenuBar* balk = menu.bouw();
        v.setMenuBar(balk);
        // taal() tells which language the bar was built in, which can differ from the current
        // interface language until the next bouw.
        QCOMPARE(menu.taal(), taal);
        QCOMPARE(lees(balk->actions()), regels);
    }

    // A language change builds the bar anew around the same actions, retitled:
    // what holds an item (a key's route, a test) still holds it after the change.
    void eenActiePerItem()
    {
        const TijdelijkeTaal ui(QStringLiteral("en"));
        Venster v(false, nullptr);
        Menubalk menu;
        menu.venster = &v;
        v.setMenuBar(menu.bouw());
        // Weak pointers, so that an action deleted along with the old bar shows up as null instead
        // of leaving a dangling address.
        QMap<QString, QPointer<QAction>> voor;
        QMap<QString, QString> titels;
        for (QAction* a : v.menuBar()->findChildren<QAction*>())
            if (!a->objectName().isEmpty()) {
                // Items without an object name, such as separators, cannot be matched after the
                // rebuild and are left out.
                voor.insert(a->objectName(), a);
                titels.insert(a->objectName(), a->text());
            }
        // Guards the loop below, which would pass without checking anything if the map were empty.
        QVERIFY(voor.contains("zoek") && voor.contains("herstel") && voor.contains("stop"));
        TaalStaat::gedeeld().zetUi(QStringLiteral("nl"));
        v.setMenuBar(menu.bouw());
        // Qt puts off deleting the replaced bar. Running those deletions now makes sure the
        // actions do not merely seem alive because the old bar still is.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        for (auto it = voor.cbegin(); it != voor.cend(); ++it) {
            QVERIFY2(it.value(), qPrintable(it.key()));
            // Being alive is not enough: the new bar must hold the very same object under that
            // name.
            QCOMPARE(actie(v.menuBar(), it.key()), it.value().data());
        }
        QCOMPARE(voor.value("zoek")->text(), QStringLiteral("Zoeken…"));
        // The same action must have a new title, which rules out a rebuild that keeps the objects
        // but leaves the old language on them.
        QVERIFY(voor.value("zoek")->text() != titels.value("zoek"));
        QVERIFY(voor.value("herstel")->text() != titels.value("herstel"));
    }

    // In either look the bar, its menus (their hover included) and a message
    // the window shows read well: the bar does not take the window's dark
    // ground while keeping the platform's text.
    void leesbaar_data()
    {
        QTest::addColumn<bool>("licht");
        QTest::newRow("dark look") << false;
        QTest::newRow("light look") << true;
    }
    void leesbaar()
    {
        QFETCH(bool, licht);
        // A failed check returns from the test at once; the guard puts the shared look back on
        // that path too.
        const auto terug = qScopeGuard(&Beginstand::herstel);
        // Set before the window and the bar are made, so both are built in the look under test.
        ThemaStaat::gedeeld().zetLicht(licht);
        Venster v(false, nullptr);
        Menubalk menu;
        menu.venster = &v;
        QMenuBar* balk = menu.bouw();
        v.setMenuBar(balk);
        v.show();
        QVERIFY(QTest::qWaitForWindowExposed(&v));
        // Without menus among the bar's children, the readability check would have less to look at
        // and could pass for that reason.
        QVERIFY(!balk->findChildren<QMenu*>().isEmpty());
        // The window is its parent, which places the box in the widget tree that is examined next.
        QMessageBox doos(QMessageBox::NoIcon, QStringLiteral("Quillarn Chat"), QStringLiteral("Bericht"),
                         QMessageBox::Ok, &v);
        // The list holds what reads badly, so empty means a pass and the joined lines become the
        // failure message.
        const QStringList slecht = Leesbaar::onder(&v);
        QVERIFY2(slecht.isEmpty(), qPrintable(slecht.join(QStringLiteral("\n"))));
    }

    void derdeTaal()
    {
        // A bundle of its own, so the staged translations stay as shipped.
        const Vertaalbundel bundel({{"de", QJsonObject{{"File", "Ablage"}, {"Find…", "Suchen …"},
                                                       {"Enter Full Screen", "Vollbild"}, {"Help", "Hilfe"}}}});
        QVERIFY(bundel.isGeldig());
        const auto terug = qScopeGuard(&Beginstand::herstel);
        // The bundle above translates just four texts into this language, which leaves the others
        // to the fallback.
        TaalStaat::gedeeld().zetUi("de");
        Venster v(false, nullptr);
        Menubalk menu;
        menu.venster = &v;
        // Built in the interface language, the menus' own titles too.
        QMenuBar* balk = menu.bouw();
        v.setMenuBar(balk);
        // The first and last titles are those of whole menus, so this covers the bar itself
        // besides the items in it.
        QCOMPARE(balk->actions().first()->text(), QStringLiteral("Ablage"));
        QCOMPARE(balk->actions().last()->text(), QStringLiteral("Hilfe"));
        QCOMPARE(actie(balk, "zoek")->text(), QStringLiteral("Suchen …"));
        // The bundle has no entry for "Save", so the item falls back to the English text instead
        // of becoming empty.
        QCOMPARE(actie(balk, "bewaar")->text(), QStringLiteral("Save"));
        // The full-screen item is named anew each time the menu opens, in the interface language too.
        QCOMPARE(actie(balk, "schermvullend")->text(), QStringLiteral("Vollbild"));
        // valideer sets this title again by a path other than bouw, so the same text is checked
        // before and after it.
        menu.valideer();
        QCOMPARE(actie(balk, "schermvullend")->text(), QStringLiteral("Vollbild"));
    }

    // Between a language change and the rebuild that follows it, the items that
    // are named anew each time the menu opens keep the language of the rest.
    void valideertInDeTaalVanHetMenu()
    {
        const TijdelijkeTaal ui(QStringLiteral("en"));
        Menubalk menu;
        // The bar is not given to a window here, so the test owns it. Declared after menu, it is
        // destroyed first.
        std::unique_ptr<QMenuBar> balk(menu.bouw());
        // The language changes, but bouw is not called again: this is the gap in which a title set
        // by valideer could end up in another language than its neighbours.
        TaalStaat::gedeeld().zetUi(QStringLiteral("nl"));
        menu.valideer();
        QCOMPARE(menu.taal(), QStringLiteral("en"));
        // The action's parent is the menu that holds it, which gives the View menu without
        // searching by its translated title. No window is set, so its items are disabled and the
        // screen item has no tick.
        QCOMPARE(lees(qobject_cast<QMenu*>(actie(balk.get(), "zijpanelen")->parent())->actions()),
                 (QStringList{"Show/Hide Side Panels (uit)", "---", "Web Screen (fallback) [Ctrl+Alt+N] (uit)", "---",
                              "Enter Full Screen [F11] (uit)"}));
    }

    void updatesAlleenMetActieveHaak()
    {
        Menubalk menu;
        std::unique_ptr<QMenuBar> zonder(menu.bouw());
        QVERIFY(!actie(zonder.get(), "zoekUpdates"));
        // The hook is asked while the bar is built, so it takes a second bouw for the item to
        // appear.
        menu.updatesActief = [] { return true; };
        std::unique_ptr<QMenuBar> met(menu.bouw());
        QAction* updates = actie(met.get(), "zoekUpdates");
        QVERIFY(updates);
        // This test sets no language itself and so expects the Dutch title of the language the run
        // starts in.
        QCOMPARE(updates->text(), QStringLiteral("Naar updates zoeken…"));
        QVERIFY(updates->isEnabled());
    }

    void schakelingen_data()
    {
        // What the window shows, then: a screen command enabled, the screen switch enabled and
        // ticked, full screen enabled.
        QTest::addColumn<QString>("scherm");
        QTest::addColumn<bool>("toets");
        QTest::addColumn<bool>("wissel");
        QTest::addColumn<bool>("vinkje");
        QTest::addColumn<bool>("vullend");
        QTest::newRow("no window yet") << "geen" << false << false << false << false;
        // On the splash page the switch works although the screen commands do not, and its tick is
        // already on.
        QTest::newRow("splash page") << "laad" << false << true << true << true;
        // Switching would take the terms away unagreed: the engine never starts.
        QTest::newRow("terms screen, no way past it") << "akkoord" << false << false << false << true;
        // The two real screens differ in the tick alone: it stands for the web screen, not for the
        // native one.
        QTest::newRow("native screen") << "natief" << true << true << false << true;
        QTest::newRow("web screen") << "web" << true << true << true << true;
    }

    void schakelingen()
    {
        QFETCH(QString, scherm);
        QFETCH(bool, toets);
        QFETCH(bool, wissel);
        QFETCH(bool, vinkje);
        QFETCH(bool, vullend);
        Venster v(true, nullptr);
        v.show();
        Menubalk menu;
        // The "geen" row leaves the window unset, so bouw must also manage without one.
        if (scherm != "geen")
            menu.venster = &v;
        // Filled in the terms row alone, so it also decides further down whether the extra checks
        // run.
        QPointer<QWidget> voorwaarden;
        if (scherm == "laad") {
            v.toonLaadscherm();
        } else if (scherm == "akkoord") {
            voorwaarden = new QWidget;
            v.toonVoorscherm(voorwaarden);
        } else if (scherm == "natief") {
            v.toonNatiefScherm();
            // The boot over and the tour done: the boot screen keeps every item,
            // the tour those of what would open under it.
            QVERIFY(rondBootAf(*v.natieveStaat()));
            v.natieveStaat()->rondleiding().afsluiten();
            // The tour's layer may take a moment to go. The bar is built after this, so its states
            // describe the bare screen.
            QTRY_VERIFY(!Laagstapel::boven(v.hoofdscherm()));
        } else if (scherm == "web") {
            // The engine is reported ready before the web screen is loaded, the order
            // naarDeWebpagina uses as well.
            v.motorKlaar();
            v.laadWebscherm();
            QTRY_VERIFY_WITH_TIMEOUT(v.webSchermGeladen(), webWacht);
        }
        // Built after the screen is in place, so the first states are right without a call to
        // valideer.
        std::unique_ptr<QMenuBar> balk(menu.bouw());
        // One item each from the File menu, the Find submenu and the View menu stands for the
        // screen commands.
        for (const char* naam : {"instellingen", "zoekVorige", "zijpanelen"})
            QCOMPARE(actie(balk.get(), naam)->isEnabled(), toets);
        QCOMPARE(actie(balk.get(), "nativeScherm")->isEnabled(), wissel);
        QCOMPARE(actie(balk.get(), "nativeScherm")->isChecked(), vinkje);
        QCOMPARE(actie(balk.get(), "schermvullend")->isEnabled(), vullend);
        QVERIFY(actie(balk.get(), "privacy")->isEnabled());
        QVERIFY(actie(balk.get(), "over")->isEnabled());
        if (!voorwaarden)
            return;
        // Neither the item nor the window's own switch gets past the terms.
        actie(balk.get(), "nativeScherm")->trigger();
        // The item is disabled in this row, so the window's switch is also called directly to show
        // that it refuses by itself.
        v.wisselScherm();
        // Had one of the two calls scheduled the terms widget for deletion, this would carry it
        // out and the QPointer below would be null.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(voorwaarden);
        QVERIFY(v.voorschermToont());
        QVERIFY(!v.natieveStaat());
    }

    // The window item is ticked while the window is maximised, checked again each time the menu opens.
    void maximaliserenVolgtHetVenster()
    {
        Venster v(false, nullptr);
        Menubalk menu;
        menu.venster = &v;
        std::unique_ptr<QMenuBar> balk(menu.bouw());
        // The same action is read after each change; valideer updates it in place.
        QAction* max = actie(balk.get(), "maximaliseer");
        // An action that cannot be checked reports itself as unchecked, so the last check would
        // pass for the wrong reason.
        QVERIFY(max->isCheckable());
        v.showMaximized();
        menu.valideer();
        QVERIFY(max->isChecked());
        v.showNormal();
        menu.valideer();
        QVERIFY(!max->isChecked());
    }

    void naarHetNatieveScherm()
    {
        Venster v(true, nullptr);
        v.show();
        v.toonNatiefScherm();
        Menubalk menu;
        menu.venster = &v;
        std::unique_ptr<QMenuBar> balk(menu.bouw());
        SchermStaat* staat = v.natieveStaat();
        QVERIFY(staat);
        // Boot screen and tour both hold items back, so both have to be over before a trigger can
        // get through.
        QVERIFY(rondBootAf(*staat));
        staat->rondleiding().afsluiten();
        QTRY_VERIFY(!Laagstapel::boven(v.hoofdscherm()));
        // The bar was built while the boot was still going. Without this, the items would keep the
        // disabled state of that moment and their triggers would do nothing.
        menu.valideer();
        actie(balk.get(), "zoek")->trigger();
        QVERIFY(staat->panelen().zoekOpen.ongevolgd());
        // Save As opens the showfiles panel rather than saving at once.
        actie(balk.get(), "bewaarAls")->trigger();
        QVERIFY(staat->showfiles().showfilesOpen.ongevolgd());
        // One item folds both side panels, so both sides are checked.
        actie(balk.get(), "zijpanelen")->trigger();
        QVERIFY(staat->panelen().linksIngeklapt.ongevolgd());
        QVERIFY(staat->panelen().rechtsIngeklapt.ongevolgd());
    }

    void naarDeWebpagina()
    {
        Venster v(false, nullptr);
        v.show();
        Menubalk menu;
        menu.venster = &v;
        v.setMenuBar(menu.bouw());
        // Not yet the engine's page: nothing is sent.
        v.toonLaadscherm();
        // The type turns into "number" once the splash page's own script has run, so the listener
        // below is installed in a page that is really there.
        QTRY_VERIFY_WITH_TIMEOUT(js(v.webView()->page(), "typeof window.__bootProgress").toString() == "number",
                                 webWacht);
        // Records each key the page receives. The closing 1 gives the call a simple value to
        // return.
        js(v.webView()->page(), "window.__toetsen = []; document.addEventListener('keydown', function (e) {"
                                " __toetsen.push(e.key); }); 1");
        actie(v.menuBar(), "zoek")->trigger();
        // Scripts run in order, so a key sent before would be there by now.
        QCOMPARE(js(v.webView()->page(), "__toetsen.length").toInt(), 0);

        v.motorKlaar();
        v.laadWebscherm();
        QTRY_VERIFY_WITH_TIMEOUT(v.webSchermGeladen(), webWacht);
        // The first wait is for the window's view of the load, this one for the document itself.
        // The web screen is a new page, so the earlier listener is gone.
        QTRY_COMPARE_WITH_TIMEOUT(js(v.webView()->page(), "document.readyState").toString(), QStringLiteral("complete"),
                                  webWacht);
        // Each entry is the modifiers, a colon and the key: M for meta, S for shift. A "!" is
        // added when the event does not bubble or cannot be cancelled, so Save As must arrive as
        // "MS:S".
        js(v.webView()->page(), "window.__toetsen = []; document.addEventListener('keydown', function (e) {"
                                " __toetsen.push((e.metaKey ? 'M' : '') + (e.shiftKey ? 'S' : '') + ':' + e.key"
                                " + (e.bubbles && e.cancelable ? '' : '!')); }); 1");
        // As the menu opening would.
        menu.valideer();
        for (const char* naam : {"zoek", "bewaarAls", "zijpanelen", "instellingen"})
            actie(v.menuBar(), naam)->trigger();
        // A key with quotes, a backslash and a line break arrives as it was.
        v.stuurWebToets(QStringLiteral("'\"\\\n</script>"), false, false);
        // The menu shows Ctrl, but the page gets these keys with the meta modifier. Side panels,
        // without a shortcut in the menu, is sent as a bare "c".
        const QStringList verwacht{"M:f", "MS:S", ":c", "M:,", ":'\"\\\n</script>"};
        // Key events reach the page asynchronously, so the list is read again until all five are
        // there, in the order they were sent.
        QTRY_COMPARE_WITH_TIMEOUT(js(v.webView()->page(), "__toetsen").toStringList(), verwacht, webWacht);
        QVERIFY(v.webHeeftFocus());
    }
};

QN_TEST_MAIN(TstMenubalk)
} // namespace tst_menubalk
#include "tst_menubalk.moc"
