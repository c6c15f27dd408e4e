/*
 * Drives the terms screen with keys, mouse, wheel and scroll bar, and checks when agreeing opens,
 * what gets stored and what a language change does. A screen test creates a HandPlanner first, so
 * waiting time passes only through verstrijk(), then builds an AkkoordScherm with its agree and
 * decline callbacks and shows it with toon(). The terms come from a temporary DocumentBundel or,
 * without one, from the staged tree. Bundle root, application folder and the shared TaalStaat
 * outlive a test, so init() resets them. The last test needs no screen and formats straight into a
 * QTextDocument.
 */
#include "controls/view/KeuzePopup.h"
#include "controls/view/WebScroll.h"
#include "kit/Beginstand.h"
#include "kit/HandPlanner.h"
#include "kit/Standplaats.h"
#include "kit/TijdelijkThuis.h"
#include "kit/Vind.h"
#include "look/TekstLijn.h"
#include "onboarding/model/Akkoord.h"
#include "onboarding/view/AkkoordScherm.h"
#include "onboarding/view/TaalKnop.h"
#include "platform/Bundel.h"
#include "platform/Meld.h"
#include "texts/TaalStaat.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QScrollBar>
#include <QSignalSpy>
#include <QSet>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QWheelEvent>

#include <typeinfo>

namespace tst_akkoordscherm {

namespace {

// A bundle of the test's own holding only the given terms documents.
struct DocumentBundel {
    QTemporaryDir map;
    DocumentBundel(const QString& nl, const QString& en)
    {
        Bundel::zetWortel(map.path());
        const QString res = Bundel::pad(QStringLiteral("Contents/Resources"));
        QDir().mkpath(res);
        for (const auto& [naam, tekst] : {std::pair{QStringLiteral("/EULA-NL.md"), nl}, std::pair{QStringLiteral("/EULA.md"), en}}) {
            // Tests pass {} for a document that shouldn't exist. That is a null string, whereas an
            // empty one that isn't null would still create a file.
            if (tekst.isNull())
                continue;
            QFile f(res + naam);
            if (f.open(QIODevice::WriteOnly))
                f.write(tekst.toUtf8());
        }
    }
    // Runs before the member map is destroyed, so the root never points at a folder that is
    // already gone.
    ~DocumentBundel() { Bundel::zetWortel(QStringLiteral(QN_TEST_STAGE)); }
};

// Short enough to fit the smallest window, so the screen counts it as read without scrolling.
QString kortDocument()
{
    return QStringLiteral("Version 1.9\n\nShort terms.");
}

// Each line becomes a paragraph of its own, so regels sets the height. The default of 200 far
// exceeds any window used here; some tests pass fewer lines to bring the end within reach.
QString langDocument(int regels = 200)
{
    QString s = QStringLiteral("Version 1.9\n");
    for (int i = 0; i < regels; ++i)
        s += QStringLiteral("Line %1 of the terms.\n").arg(i);
    return s;
}

// Lets queued layout work and checks run; nothing here waits on a clock.
void rust()
{
    // Several rounds, because handling one event can post another: a layout pass may change the
    // scroll range, which in turn may set off a check on whether the end is in view.
    for (int i = 0; i < 4; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

// Looks up by object name, not by the text on the button, so it works in every interface language.
// An unknown name gives null.
QAbstractButton* knop(AkkoordScherm& scherm, const char* naam)
{
    return scherm.findChild<QAbstractButton*>(QLatin1String(naam));
}

// The bar belongs to the WebScroll around the text and not to the QTextBrowser, so the document's
// scroll position has to be read and set here.
QScrollBar* balk(AkkoordScherm& scherm)
{
    return eerste<WebScroll>(&scherm, QStringLiteral("documentScroll"))->verticalScrollBar();
}

QTextBrowser* document(AkkoordScherm& scherm)
{
    return scherm.findChild<QTextBrowser*>(QStringLiteral("document"));
}

QString titel(AkkoordScherm& scherm)
{
    // As drawn: through the translator for a language other than Dutch or English.
    return Regel::lijnVoor(eerste<Regel>(&scherm, QStringLiteral("titel"))->inhoud()).tekst;
}

// Returns a bool so that the test itself can wrap the call in QVERIFY and stop there. The size is
// set before showing, so the first layout already has the right height and a short document isn't
// judged at some other size.
bool toon(AkkoordScherm& scherm, QSize maat = Standplaats::kleinsteVenster())
{
    scherm.resize(maat);
    scherm.show();
    // Keys and focus reach only an active window, and several tests send keys right after this.
    QApplication::setActiveWindow(&scherm);
    if (!QTest::qWaitForWindowActive(&scherm))
        return false;
    // Lets the first check on whether the end is in view finish, so callers may test gelezen()
    // straight away.
    rust();
    return true;
}

// Opens the language button's list and picks a code with the keys, as a user would.
void kiesTaal(AkkoordScherm& scherm, const QString& code)
{
    auto* taalKnop = eerste<TaalKnop>(&scherm);
    QVERIFY(taalKnop);
    // A press alone opens the list; no release is needed.
    QTest::mousePress(taalKnop, Qt::LeftButton, {}, QPoint(8, 8));
    KeuzePopup* lijst = KeuzePopup::huidig();
    QVERIFY(lijst);
    QCOMPARE(lijst->bron(), taalKnop);
    // Points the list at the code, after which Return confirms it. The key goes to the window and
    // not to the list, so this also covers the passing on of keys while a list is open.
    lijst->model().wijsAan(code);
    QTest::keyClick(scherm.windowHandle(), Qt::Key_Return);
    // Choosing must close the list as well, or the next key in a test would still end up there.
    QVERIFY(!KeuzePopup::huidig());
    rust();
}

} // namespace

// The tests are private slots that moc makes visible to Qt Test, hence the .moc include at the end
// of the file.
class TstAkkoordScherm : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        Bundel::zetWortel(QStringLiteral(QN_TEST_STAGE));
        QDir(Meld::appMap()).removeRecursively();
        // The language is shared by the whole process. Many tests supply only an English document
        // and rely on this start.
        TaalStaat::gedeeld().zetUi(QStringLiteral("en"));
    }

    // Qt Test calls this after a failed test too, so one failure doesn't carry its state into the
    // next.
    void cleanup() { Beginstand::herstel(); }

    // Agreeing stores first, then hands over, once; a second click or Return does nothing.
    void akkoordBewaartEerstDanVerder()
    {
        // Declared before the screen here and in the other tests, so it is destroyed after it and
        // the screen never outlives its planner.
        HandPlanner planner;
        DocumentBundel bundel({}, kortDocument());
        int akkoord = 0, weiger = 0;
        // Keeps what was on record at the moment of the callback. Reading the record after the
        // click couldn't tell whether saving came before or after handing over.
        QList<QMap<QString, QString>> bijTerugroep;
        AkkoordScherm scherm([&] { ++akkoord; bijTerugroep = Akkoord::lees(); }, [&] { ++weiger; });
        QVERIFY(toon(scherm));
        QVERIFY(scherm.gelezen());

        QTest::keyClick(scherm.windowHandle(), Qt::Key_Return);
        QCOMPARE(akkoord, 1);
        QCOMPARE(bijTerugroep.size(), 1);
        QCOMPARE(bijTerugroep.first().value("versie"), QStringLiteral("1.9"));
        QVERIFY(!Akkoord::nodig());

        // The screen is still up after agreeing, so both routes are tried again. The counters have
        // to stay at one.
        knop(scherm, "akkoord")->click();
        QTest::keyClick(scherm.windowHandle(), Qt::Key_Return);
        QCOMPARE(akkoord, 1);
        QCOMPARE(Akkoord::lees().size(), 1);
        QCOMPARE(weiger, 0);
    }

    // Declining needs no reading and stores nothing.
    void weigeren_data()
    {
        QTest::addColumn<bool>("metEscape");
        QTest::newRow("Escape") << true;
        QTest::newRow("button") << false;
    }

    void weigeren()
    {
        QFETCH(bool, metEscape);
        HandPlanner planner;
        // Long enough that the end is out of view, so declining is tested while agreeing is still
        // closed.
        DocumentBundel bundel({}, langDocument());
        int akkoord = 0, weiger = 0;
        AkkoordScherm scherm([&] { ++akkoord; }, [&] { ++weiger; });
        QVERIFY(toon(scherm));
        QVERIFY(!scherm.gelezen());
        if (metEscape)
            QTest::keyClick(scherm.windowHandle(), Qt::Key_Escape);
        else
            QTest::mouseClick(knop(scherm, "weiger"), Qt::LeftButton);
        QCOMPARE(weiger, 1);
        QCOMPARE(akkoord, 0);
        QVERIFY(!QFile::exists(Akkoord::pad()));
    }

    // Escape with the language list open closes the list, not the program.
    void escapeSluitEerstDeLijst()
    {
        HandPlanner planner;
        int weiger = 0;
        AkkoordScherm scherm({}, [&] { ++weiger; });
        QVERIFY(toon(scherm));
        // With no documents of its own, this test shows the staged ones; their content plays no
        // part.
        QTest::mousePress(eerste<TaalKnop>(&scherm), Qt::LeftButton, {}, QPoint(8, 8));
        QVERIFY(KeuzePopup::huidig());
        // Both Escapes go to the same window. The first is used up by the open list, and only the
        // second gets through to declining.
        QTest::keyClick(scherm.windowHandle(), Qt::Key_Escape);
        QVERIFY(!KeuzePopup::huidig());
        QCOMPARE(weiger, 0);
        QTest::keyClick(scherm.windowHandle(), Qt::Key_Escape);
        QCOMPARE(weiger, 1);
    }

    // Agree opens once the end of the document has been in view (8 points of slack).
    void scrollPoort_data()
    {
        QTest::addColumn<QString>("tekst");
        // How many points short of its end the document is scrolled.
        QTest::addColumn<int>("tekortAanEinde"); // -1: no scrolling
        QTest::addColumn<bool>("gelezen");
        QTest::newRow("short document: at once") << kortDocument() << -1 << true;
        // A null text writes no file. With nothing to scroll, the user must not be locked out of
        // agreeing.
        QTest::newRow("missing document: at once") << QString() << -1 << true;
        QTest::newRow("long, not scrolled") << langDocument() << -1 << false;
        QTest::newRow("long, to the end") << langDocument() << 0 << true;
        // The slack includes its limit: at maximum - 8 the terms count as read, at maximum - 9
        // they don't.
        QTest::newRow("long, 8 short of the end") << langDocument() << 8 << true;
        QTest::newRow("long, 9 short of the end") << langDocument() << 9 << false;
    }

    void scrollPoort()
    {
        QFETCH(QString, tekst);
        QFETCH(int, tekortAanEinde);
        QFETCH(bool, gelezen);
        HandPlanner planner;
        DocumentBundel bundel({}, tekst);
        int akkoord = 0;
        AkkoordScherm scherm([&] { ++akkoord; }, {});
        // Set up before showing, because a short document already counts as read during toon() and
        // the signal would be missed.
        QSignalSpy gelezenSpy(&scherm, &AkkoordScherm::gelezenGewijzigd);
        QVERIFY(toon(scherm));
        if (tekortAanEinde >= 0) {
            QVERIFY(!scherm.gelezen());
            QScrollBar* b = balk(scherm);
            // Makes sure the text really overflows, so that stopping 8 or 9 points short is a long
            // way from the top.
            QVERIFY(b->maximum() > 100);
            b->setValue(b->maximum() - tekortAanEinde);
            rust();
        }
        QCOMPARE(scherm.gelezen(), gelezen);
        QCOMPARE(knop(scherm, "akkoord")->isEnabled(), gelezen);
        // Exactly one signal when the gate opens, however many checks run afterwards.
        QCOMPARE(gelezenSpy.size(), gelezen ? 1 : 0);
        // The button has an accessible description only while it is disabled; once it can be used,
        // that text has to be gone.
        QCOMPARE(knop(scherm, "akkoord")->accessibleDescription().isEmpty(), gelezen);

        // Return only acts once the terms count as read.
        QTest::keyClick(scherm.windowHandle(), Qt::Key_Return);
        // A disabled button alone wouldn't prove this, since the key is sent to the window: Return
        // has to respect the gate too, and may neither call back nor write a record.
        QCOMPARE(akkoord, gelezen ? 1 : 0);
        QCOMPARE(QFile::exists(Akkoord::pad()), gelezen);
    }

    // The wheel over the text scrolls the document to its end, and that counts as read.
    void wielOverDeTekst()
    {
        HandPlanner planner;
        DocumentBundel bundel({}, langDocument(40));
        AkkoordScherm scherm({}, {});
        QVERIFY(toon(scherm));
        // The event goes to the viewport of the text box, while the bar that has to move belongs
        // to the WebScroll around it. Were the text box to keep the wheel to itself, the document
        // would stand still.
        QWidget* tekst = document(scherm)->viewport();
        const QPointF plek(tekst->width() / 2.0, 10);
        // The limit of 40 ends the loop if the wheel does nothing. Each event is one ordinary
        // notch down, -120 in Qt's units.
        for (int i = 0; i < 40 && !scherm.gelezen(); ++i) {
            QWheelEvent wiel(plek, tekst->mapToGlobal(plek), {}, QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                             Qt::NoScrollPhase, false);
            QCoreApplication::sendEvent(tekst, &wiel);
            rust();
        }
        QCOMPARE(balk(scherm)->value(), balk(scherm)->maximum());
        QVERIFY(scherm.gelezen());
    }

    // A window grown until the end shows counts as having seen it.
    void groterVenster()
    {
        HandPlanner planner;
        // Eight lines are too tall for a window of 700 by 400 but fit in 800 by 760.
        DocumentBundel bundel({}, langDocument(8));
        AkkoordScherm scherm({}, {});
        QVERIFY(toon(scherm, {700, 400}));
        QVERIFY(!scherm.gelezen());
        // Nothing scrolls here: the position stays at the top while the range shrinks, so a check
        // tied only to scrolling would miss it.
        scherm.resize(800, 760);
        rust();
        QVERIFY(scherm.gelezen());
    }

    // Without scrolling, agree opens 45 s after the screen appeared; a language
    // change in between does not start the wait again.
    void naWachttijd()
    {
        HandPlanner planner;
        DocumentBundel bundel(langDocument(), langDocument());
        AkkoordScherm scherm({}, {});
        QVERIFY(toon(scherm));
        // 30 s, then 14.999 s gives 44.999 s, still closed; one more millisecond makes 45 s. Had
        // the language change restarted the wait, only 15 s would have counted by then.
        planner.verstrijk(std::chrono::seconds(30));
        // Calls the screen directly instead of using the list. The Dutch text is just as long, so
        // the change can't open the gate by fitting in the window.
        scherm.kiesTaal(QStringLiteral("nl"));
        rust();
        planner.verstrijk(std::chrono::milliseconds(14999));
        QVERIFY(!scherm.gelezen());
        planner.verstrijk(std::chrono::milliseconds(1));
        QVERIFY(scherm.gelezen());
        QVERIFY(knop(scherm, "akkoord")->isEnabled());
    }

    // The wait belongs to the screen's appearance: hidden, nothing runs.
    void wachtStoptBijVerbergen()
    {
        HandPlanner planner;
        DocumentBundel bundel({}, langDocument());
        AkkoordScherm scherm({}, {});
        QVERIFY(toon(scherm));
        scherm.hide();
        // Well past the 45 s, so a wait that ran on while hidden would show up.
        planner.verstrijk(std::chrono::seconds(60));
        QVERIFY(!scherm.gelezen());
    }

    void taalKeuze_data()
    {
        QTest::addColumn<QString>("van");
        QTest::addColumn<QString>("naar");
        // Compared with the formatted text, so the titles stand here without their hash.
        QTest::addColumn<QString>("documentTitel");
        QTest::addColumn<QString>("titel");
        QTest::addColumn<QString>("akkoordTekst");
        QTest::newRow("to Dutch") << "en" << "nl" << "Quillarn Chat — Gebruiksvoorwaarden" << "Licentievoorwaarden"
                                  << "Akkoord";
        QTest::newRow("to English") << "nl" << "en" << "Quillarn Chat — Terms of use" << "Licence terms" << "Agree";
        // The document has no German version; the screen's own English texts are translated.
        QTest::newRow("German: English document, translated texts")
            << "nl" << "de" << "Quillarn Chat — Terms of use" << "Lizenzbedingungen" << "Zustimmen";
    }

    void taalKeuze()
    {
        QFETCH(QString, van);
        QFETCH(QString, naar);
        QFETCH(QString, documentTitel);
        QFETCH(QString, titel);
        QFETCH(QString, akkoordTekst);
        HandPlanner planner;
        // Set before the screen is built, so that it opens in the starting language.
        TaalStaat::gedeeld().zetUi(van);
        AkkoordScherm scherm({}, {});
        QVERIFY(toon(scherm));
        // Confirms the expected title isn't there yet; otherwise the check after the choice would
        // prove nothing.
        QVERIFY(!document(scherm)->toPlainText().startsWith(documentTitel));
        // Created after showing, so only the choice itself is counted.
        QSignalSpy gekozen(&TaalStaat::gedeeld(), &TaalStaat::gekozen);

        kiesTaal(scherm, naar);
        QCOMPARE(scherm.taal(), naar);
        QCOMPARE(TaalStaat::gedeeld().ui(), naar);
        QCOMPARE(gekozen.size(), 1);
        QCOMPARE(eerste<TaalKnop>(&scherm)->huidig(), naar);
        const QString tekst = document(scherm)->toPlainText();
        QVERIFY2(tekst.startsWith(documentTitel), qPrintable(tekst.left(60)));
        // Formatting has to have removed heading marks throughout the document, not just from the
        // title.
        QVERIFY(!tekst.contains(QStringLiteral("##")));
        // The local variable titel hides the helper of the same name, hence the full
        // qualification.
        QCOMPARE(tst_akkoordscherm::titel(scherm), titel);
        QCOMPARE(knop(scherm, "akkoord")->text(), akkoordTekst);
    }

    // Read stays read across a language change; the new document starts at its top.
    void taalWisselHoudtGelezen()
    {
        HandPlanner planner;
        // Both texts are long, so staying read after the change can't come from a new document
        // that happens to fit.
        DocumentBundel bundel(langDocument(), langDocument());
        AkkoordScherm scherm({}, {});
        QVERIFY(toon(scherm));
        balk(scherm)->setValue(balk(scherm)->maximum());
        rust();
        QVERIFY(scherm.gelezen());

        QSignalSpy gekozen(&TaalStaat::gedeeld(), &TaalStaat::gekozen);
        kiesTaal(scherm, QStringLiteral("nl"));
        // The old position was the very end. Keeping it would open the new text at the bottom,
        // unseen.
        QCOMPARE(balk(scherm)->value(), 0);
        QVERIFY(scherm.gelezen());
        QVERIFY(knop(scherm, "akkoord")->isEnabled());

        // The same language again: told on, nothing rebuilt.
        balk(scherm)->setValue(40);
        // The position of 40 serves as a marker: loading the document again would put it back to
        // 0. The signal does go out a second time, even though the language stays the same.
        kiesTaal(scherm, QStringLiteral("nl"));
        QCOMPARE(gekozen.size(), 2);
        QCOMPARE(balk(scherm)->value(), 40);
    }

    void akkoordBewaartVersieVanGetoondeTekst()
    {
        HandPlanner planner;
        // Different versions per language show which text is used: after switching to Dutch, 2.0
        // has to be stored and not the 1.9 of the document first shown. Both are short, so
        // agreeing is open at once.
        DocumentBundel bundel(QStringLiteral("Versie 2.0"), QStringLiteral("Version 1.9"));
        AkkoordScherm scherm({}, {});
        QVERIFY(toon(scherm));
        kiesTaal(scherm, QStringLiteral("nl"));
        QVERIFY(scherm.gelezen());
        knop(scherm, "akkoord")->click();
        const auto lijst = Akkoord::lees();
        QCOMPARE(lijst.size(), 1);
        QCOMPARE(lijst.first().value("versie"), QStringLiteral("2.0"));
    }

    void nietBewaardWordtGemeld()
    {
        HandPlanner planner;
        DocumentBundel bundel({}, kortDocument());
        // A file where the application folder should be: the acceptance cannot be written.
        QDir().mkpath(QFileInfo(Meld::appMap()).absolutePath());
        QFile blok(Meld::appMap());
        QVERIFY(blok.open(QIODevice::WriteOnly));
        blok.close();
        // The log is only appended to once it exists.
        QDir().mkpath(Meld::logMap());
        // The temporary QFile creates an empty log and closes it again at the end of the
        // statement.
        QFile(Meld::logPad()).open(QIODevice::WriteOnly);

        int akkoord = 0;
        AkkoordScherm scherm([&] { ++akkoord; }, {});
        QVERIFY(toon(scherm));
        knop(scherm, "akkoord")->click();
        // Comes before the checks, since a failing one leaves the test at once. The file would
        // then stay behind, and init() can't clear it because removeRecursively() doesn't delete a
        // plain file.
        QFile::remove(Meld::appMap());
        // A failed save doesn't hold the user back: the callback still runs, and the failure goes
        // to the log with the path of the record.
        QCOMPARE(akkoord, 1);

        QFile log(Meld::logPad());
        QVERIFY(log.open(QIODevice::ReadOnly));
        QVERIFY(QString::fromUtf8(log.readAll())
                    .contains(QStringLiteral("[app] akkoord kon niet bewaard worden in ") + Akkoord::pad()));
    }

    // The link opens the privacy statement and leaves the screen as it was.
    void privacy()
    {
        HandPlanner planner;
        // A long text, so that gelezen() starts out false and a change caused by the link would be
        // noticed.
        DocumentBundel bundel({}, langDocument());
        int privacy = 0, weiger = 0;
        AkkoordScherm scherm({}, [&] { ++weiger; });
        scherm.zetPrivacy([&] { ++privacy; });
        QVERIFY(toon(scherm));
        QAccessibleInterface* link = QAccessible::queryAccessibleInterface(knop(scherm, "privacy"));
        QVERIFY(link);
        // It is built as a button, but assistive technology has to announce it as a link.
        QCOMPARE(link->role(), QAccessible::Link);
        QTest::mouseClick(knop(scherm, "privacy"), Qt::LeftButton);
        QCOMPARE(privacy, 1);
        QCOMPARE(weiger, 0);
        QVERIFY(!scherm.gelezen());
        QVERIFY(scherm.isVisible());
    }

    // Tab round the terms screen meets only named stops: the text box by the title over it.
    void tabStopsBenoemd()
    {
        HandPlanner planner;
        DocumentBundel bundel({}, langDocument());
        AkkoordScherm scherm({}, [] {});
        QVERIFY(toon(scherm));
        scherm.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&scherm));
        QSet<QWidget*> gezien;
        QStringList zonderNaam;
        // A fixed number of steps, so the loop ends even if focus gets stuck. Widgets met again on
        // a further round are skipped.
        for (int stap = 0; stap < 20; ++stap) {
            // Before anything has focus, the key goes to the screen itself.
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &scherm, Qt::Key_Tab);
            rust();
            QWidget* f = QApplication::focusWidget();
            if (!f || gezien.contains(f))
                continue;
            gezien.insert(f);
            QAccessibleInterface* i = QAccessible::queryAccessibleInterface(f);
            // Collects every nameless stop by class and object name, so one failure message lists
            // them all instead of just the first.
            if (!i || i->text(QAccessible::Name).trimmed().isEmpty())
                zonderNaam << QString::fromLatin1(typeid(*f).name()) + u' ' + f->objectName();
        }
        // Without this the test would also pass if Tab reached nothing at all.
        QVERIFY(gezien.contains(scherm.findChild<QWidget*>(QStringLiteral("document"))));
        QVERIFY2(zonderNaam.isEmpty(), qPrintable(zonderNaam.join(u", ")));
    }

    // Lines become paragraphs; headings lose their hashes; inline marks apply.
    void opmaak_data()
    {
        QTest::addColumn<QString>("regel");
        QTest::addColumn<QString>("getoond");
        // Held as an int in the table and turned back into QFont::Weight for the comparison.
        QTest::addColumn<int>("gewicht");  // of the first character
        QTest::addColumn<bool>("cursief");
        QTest::addColumn<QString>("link");
        QTest::newRow("heading") << "### Warranty" << "Warranty" << int(QFont::DemiBold) << false << "";
        QTest::newRow("heading, tabs trimmed") << "#\tWarranty \t" << "Warranty" << int(QFont::DemiBold) << false << "";
        QTest::newRow("strong") << "**No** warranty" << "No warranty" << int(QFont::Bold) << false << "";
        QTest::newRow("emphasis") << "_Only_ here" << "Only here" << int(QFont::Normal) << true << "";
        QTest::newRow("link") << "[site](https://example.org) now" << "site now" << int(QFont::Normal) << false
                              << "https://example.org";
        // Marks inside backticks are left alone: the backticks go, the asterisks stay, and the
        // weight remains normal.
        QTest::newRow("code keeps its marks") << "`**x**` y" << "**x** y" << int(QFont::Normal) << false << "";
        QTest::newRow("escaped") << "\\*not\\* emphasis" << "*not* emphasis" << int(QFont::Normal) << false << "";
        QTest::newRow("list stays as written") << "- It listens" << "- It listens" << int(QFont::Normal) << false << "";
        // A mark without its partner is ordinary text, and so is an asterisk standing loose
        // between spaces.
        QTest::newRow("unclosed stays") << "**open and 2 * 3" << "**open and 2 * 3" << int(QFont::Normal) << false
                                        << "";
        QTest::newRow("hash inside stays") << "Item #3" << "Item #3" << int(QFont::Normal) << false << "";
    }

    void opmaak()
    {
        QFETCH(QString, regel);
        QFETCH(QString, getoond);
        QFETCH(int, gewicht);
        QFETCH(bool, cursief);
        QFETCH(QString, link);
        QTextDocument doc;
        // The line under test stands between two others, so it has to become block 1 of exactly
        // three. A line merged with its neighbour or split in two changes the count.
        AkkoordScherm::opgemaakt(doc, QStringLiteral("first\n") + regel + QStringLiteral("\nlast"),
                                 AkkoordScherm::kleuren());
        QCOMPARE(doc.blockCount(), 3);
        const QTextBlock blok = doc.findBlockByNumber(1);
        QCOMPARE(blok.text(), getoond);
        // Only the first run of equal formatting is examined: for "**No** warranty" that is "No",
        // in bold.
        const QTextCharFormat f = blok.begin().fragment().charFormat();
        QCOMPARE(f.font().weight(), QFont::Weight(gewicht));
        QCOMPARE(f.font().italic(), cursief);
        QCOMPARE(f.anchorHref(), link);
        // Headings are drawn at 13 pixels whatever their number of hashes, and other lines at 12.
        QCOMPARE(f.font().pixelSize(), regel.startsWith(QLatin1Char('#')) ? 13 : 12);
    }
};

QN_TEST_MAIN(TstAkkoordScherm)
} // namespace tst_akkoordscherm
#include "tst_akkoordscherm.moc"
