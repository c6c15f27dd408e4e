/*
 * Drives the transcript's search box with key and mouse events in a shown window, and checks both
 * what the box displays and what the screen state holds. Except for the counter text test, the
 * tests build an Opstelling: a state with four loaded lines, the box bound to it, and an
 * application-wide filter that offers Ctrl+letter keys to the state first. Ctrl+F opens the box
 * along that route; typed text becomes the search term, the hits follow from it, and Return or the
 * buttons move the index through them. Keys need focus, so the window must be active before a test
 * sends input. The counter is polled with QTRY checks, while the term is compared right after
 * typing.
 */
#include "controls/view/InvoerVeld.h"
#include "controls/view/Knop.h"
#include "kit/Regelinvoer.h"
#include "kit/TijdelijkThuis.h"
#include "kit/TijdelijkeTaal.h"
#include "platform/Bundel.h"
#include "state/SchermStaat.h"
#include "texts/TaalStaat.h"
#include "texts/Vertaler.h"
#include "transcript/model/Markeren.h"
#include "transcript/view/Zoekvak.h"

#include <QKeyEvent>
#include <QTest>
#include <QWidget>

#include <memory>

namespace tst_zoekvak {

namespace {

TxRegel regel(qint64 id, const QString& text)
{
    TxRegel r;
    r.id = id;
    r.ch = QStringLiteral("a");
    r.text = text;
    r.rx = double(id);
    return r;
}

// Hands Ctrl keys to the screen-wide handler first, as the main window does.
class Sneltoetsen : public QObject {
public:
    explicit Sneltoetsen(SchermStaat& staat)
        : m_staat(staat)
    {
    }

protected:
    // Returning true stops the event, so a shortcut the state has handled does not also reach the
    // focused field. False lets it travel on.
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() != QEvent::KeyPress)
            return false;
        const auto* k = static_cast<QKeyEvent*>(e);
        // Tests for Ctrl alone, so Ctrl+Shift+letter passes too. Return, Escape and plain letters
        // are left to the widget with the focus.
        if (!k->modifiers().testFlag(Qt::ControlModifier) || k->key() < Qt::Key_A || k->key() > Qt::Key_Z)
            return false;
        return m_staat.verwerkToets(k->keyCombination(), true);
    }

private:
    SchermStaat& m_staat;
};

// A window with the box over three lines that hold "cue" and one that does not.
struct Opstelling {
    // Declared before the window and so destroyed after it: the box refers to parts of this state
    // for as long as it lives.
    SchermStaat staat;
    QWidget venster;
    // Owned by venster as its parent, hence a plain pointer without a delete.
    Zoekvak* vak = nullptr;
    std::unique_ptr<Sneltoetsen> toetsen;

    Opstelling()
    {
        // The counter and tooltip texts below are expected in English.
        TaalStaat::gedeeld().zetUi(QStringLiteral("en"));
        ontvangRegels(staat.transcript(), staat.ontvangst,
                      {regel(1, "Cue 12"), regel(2, "standby"), regel(3, "go on cue"), regel(4, "cue, lights")});
        venster.resize(520, 200);
        vak = new Zoekvak(staat.panelen(), staat.afgeleid(), staat.toetsen(), &venster);
        vak->setGeometry(12, 6, 496, 38);
        toetsen = std::make_unique<Sneltoetsen>(staat);
        // Installed on the application rather than the window, because keys go to whichever widget
        // holds the focus.
        qApp->installEventFilter(toetsen.get());
        venster.show();
        venster.activateWindow();
    }
    // Runs before the members are destroyed, so no key event reaches the handler while the state
    // is being taken down.
    ~Opstelling() { qApp->removeEventFilter(toetsen.get()); }

    // Ctrl+F, then waits for the field to hold the focus.
    bool open()
    {
        // Sent to the window, not the field, which may still be hidden; the filter picks the key
        // up on the way.
        QTest::keyClick(&venster, Qt::Key_F, Qt::ControlModifier);
        // Gives false when the wait times out, so callers wrap this in QVERIFY.
        return QTest::qWaitFor([&] { return vak->isVisible() && vak->veld()->hasFocus(); });
    }
};

} // namespace

class TstZoekvak : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void verborgenTotGevraagd()
    {
        Opstelling o;
        QVERIFY(QTest::qWaitForWindowActive(&o.venster));
        QVERIFY(!o.vak->isVisible());
        QVERIFY(o.open());
        QCOMPARE(o.vak->teller(), QString()); // no text: no counter
        // Without a term there is nothing to step through, so both arrows must be off.
        QVERIFY(o.vak->vorige()->uit() && o.vak->volgende()->uit());
    }

    void typenStappenEnSluiten()
    {
        Opstelling o;
        QVERIFY(QTest::qWaitForWindowActive(&o.venster));
        QVERIFY(o.open());
        QTest::keyClicks(o.vak->veld(), "cue");
        QCOMPARE(o.staat.panelen().zoekterm.ongevolgd(), QStringLiteral("cue"));
        QTRY_COMPARE(o.vak->teller(), QStringLiteral("1 of 3"));
        QCOMPARE(o.staat.afgeleid().huidigeTreffer(), std::optional<QString>("r1"));
        QVERIFY(!o.vak->volgende()->uit());

        QTest::keyClick(o.vak->veld(), Qt::Key_Return);
        QTRY_COMPARE(o.vak->teller(), QStringLiteral("2 of 3"));
        // The second hit is r3, not r2: the index counts hits, not lines.
        QCOMPARE(o.staat.afgeleid().huidigeTreffer(), std::optional<QString>("r3"));
        QTest::keyClick(o.vak->veld(), Qt::Key_Return);
        QTRY_COMPARE(o.vak->teller(), QStringLiteral("3 of 3"));
        QTest::keyClick(o.vak->veld(), Qt::Key_Return);
        QTRY_COMPARE(o.vak->teller(), QStringLiteral("1 of 3")); // wrapped

        QTest::keyClick(o.vak->veld(), Qt::Key_Return, Qt::ShiftModifier);
        QTRY_COMPARE(o.vak->teller(), QStringLiteral("3 of 3")); // back past the first
        QTest::keyClick(o.vak->veld(), Qt::Key_Return, Qt::ShiftModifier);
        QTRY_COMPARE(o.vak->teller(), QStringLiteral("2 of 3"));

        // Editing starts at the first hit again.
        QTest::keyClick(o.vak->veld(), Qt::Key_Backspace);
        // "cu" still matches the same three lines, so the count stays 3 and the drop from 2 to 1
        // comes from the reset index.
        QTRY_COMPARE(o.vak->teller(), QStringLiteral("1 of 3"));

        // Escape must do three things: hide the box, clear the term and reset the open flag. If
        // the term stayed, the lines would remain marked with no box in sight.
        QTest::keyClick(o.vak->veld(), Qt::Key_Escape);
        QTRY_VERIFY(!o.vak->isVisible());
        QCOMPARE(o.staat.panelen().zoekterm.ongevolgd(), QString());
        QVERIFY(!o.staat.panelen().zoekOpen.ongevolgd());

        // Reopened, it shows the placeholder, not the old text.
        QVERIFY(o.open());
        QCOMPARE(o.vak->veld()->text(), QString());
    }

    void opnieuwOpenenGeeftFocusTerug()
    {
        Opstelling o;
        QVERIFY(QTest::qWaitForWindowActive(&o.venster));
        QVERIFY(o.open());
        QTest::keyClicks(o.vak->veld(), "cue");
        // Takes the focus away while the box stays open. Ctrl+F must then give it back and keep
        // "cue", unlike reopening after a close, which starts empty.
        o.vak->veld()->clearFocus();
        QVERIFY(!o.vak->veld()->hasFocus());
        QVERIFY(o.open());
        QCOMPARE(o.vak->veld()->text(), QStringLiteral("cue"));
    }

    void knoppen()
    {
        Opstelling o;
        QVERIFY(QTest::qWaitForWindowActive(&o.venster));
        QVERIFY(o.open());
        // The tooltips name the keys the screen answers, as this platform writes them.
        const auto toets = [](QKeyCombination k) { return QKeySequence(k).toString(QKeySequence::NativeText); };
        QCOMPARE(o.vak->volgende()->toolTip(), "Next (Enter / " + toets(Qt::ControlModifier | Qt::Key_G) + ")");
        QCOMPARE(o.vak->vorige()->toolTip(),
                 "Previous (Shift+Enter / " + toets(Qt::ControlModifier | Qt::ShiftModifier | Qt::Key_G) + ")");
        QTest::keyClicks(o.vak->veld(), "cue");
        QTRY_VERIFY(!o.vak->volgende()->uit());
        QTest::mouseClick(o.vak->volgende(), Qt::LeftButton);
        QTRY_COMPARE(o.vak->teller(), QStringLiteral("2 of 3"));
        // Two steps back from hit 2: first to 1, then past the start to 3.
        QTest::mouseClick(o.vak->vorige(), Qt::LeftButton);
        QTest::mouseClick(o.vak->vorige(), Qt::LeftButton);
        QTRY_COMPARE(o.vak->teller(), QStringLiteral("3 of 3"));
        // This button closes like Escape does, clearing the term as well.
        QTest::mouseClick(o.vak->klaar(), Qt::LeftButton);
        QTRY_VERIFY(!o.vak->isVisible());
        QCOMPARE(o.staat.panelen().zoekterm.ongevolgd(), QString());
    }

    // "blackout" occurs in none of the four lines and "standby" in exactly one, which covers both
    // cases below two hits.
    void weinigTreffers_data()
    {
        QTest::addColumn<QString>("term");
        QTest::addColumn<QString>("teller");
        QTest::newRow("no hits") << "blackout" << "no matches";
        QTest::newRow("one hit") << "standby" << "1 of 1";
    }

    // With fewer than two hits the arrows are off and Return changes nothing.
    void weinigTreffers()
    {
        QFETCH(QString, term);
        QFETCH(QString, teller);
        Opstelling o;
        QVERIFY(QTest::qWaitForWindowActive(&o.venster));
        QVERIFY(o.open());
        QTest::keyClicks(o.vak->veld(), term);
        QTRY_COMPARE(o.vak->teller(), teller);
        QVERIFY(o.vak->vorige()->uit() && o.vak->volgende()->uit());
        QTest::mouseClick(o.vak->volgende(), Qt::LeftButton);
        QTest::keyClick(o.vak->veld(), Qt::Key_Return);
        // Checks the index itself because the counter caps it: an index of 5 with one hit would
        // still read "1 of 1".
        QCOMPARE(o.staat.panelen().zoekIndex.ongevolgd(), 0);
        QTRY_COMPARE(o.vak->teller(), teller);
    }

    // Spaces around the term: the counter counts the lines the rows mark.
    void getrimdeTermTeltWatGemarkeerdWordt()
    {
        Opstelling o;
        QVERIFY(QTest::qWaitForWindowActive(&o.venster));
        QVERIFY(o.open());
        // No line contains "cue" with a space on both sides, so three hits are possible only if
        // the search trims the term.
        QTest::keyClicks(o.vak->veld(), " cue ");
        QTRY_COMPARE(o.vak->teller(), QStringLiteral("1 of 3"));
        const QString term = o.staat.panelen().zoekterm.ongevolgd();
        QCOMPARE(term, QStringLiteral(" cue ")); // kept as typed
        for (const TxRegel& r : o.staat.transcript().tx.ongevolgd()) {
            bool gemarkeerd = false;
            // One part of the search kind is enough to call the line marked.
            for (const MarkDeel& d : Markeren::delen(r.text, {}, term, false))
                gemarkeerd |= d.soort == MarkDeel::Soort::zoek;
            const bool geteld = o.staat.afgeleid().zoekTreffers().contains("r" + QString::number(r.id));
            QCOMPARE(geteld, gemarkeerd);
        }
    }

    void tellerTekst_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("aantal");
        QTest::addColumn<QString>("taal");
        QTest::addColumn<QString>("tekst");
        // The index is zero-based and the text counts from one, so index 2 reads as 3.
        QTest::newRow("english") << 2 << 12 << "en" << "3 of 12";
        QTest::newRow("dutch") << 2 << 12 << "nl" << "3 van 12";
        QTest::newRow("german, not dutch") << 2 << 12 << "de" << "3 von 12";
        // Position 4 + 1 = 5 lies beyond the 3 hits left and is capped to 3, so the counter cannot
        // read "5 of 3".
        QTest::newRow("index past a shrunken list") << 4 << 3 << "en" << "3 of 3";
        QTest::newRow("no hits, english") << 0 << 0 << "en" << "no matches";
        QTest::newRow("no hits, dutch") << 0 << 0 << "nl" << "geen treffers";
        QTest::newRow("no hits, german not dutch") << 0 << 0 << "de" << "keine Treffer";
        QTest::newRow("no hits, italian not dutch") << 0 << 0 << "it" << "nessun risultato";
    }

    void tellerTekst()
    {
        QFETCH(int, index);
        QFETCH(int, aantal);
        QFETCH(QString, taal);
        QFETCH(QString, tekst);
        // The translation files as the program ships them.
        Bundel::zetWortel(QStringLiteral(QN_TEST_STAGE));
        Vertaler::herstelVoorTest();
        // A named object, because an unnamed temporary would end at the semicolon and the text
        // would be made in the previous language.
        const TijdelijkeTaal ui(taal);
        QCOMPARE(Zoekvak::tellerTekst(index, aantal), tekst);
    }
};

QN_TEST_MAIN(TstZoekvak)
} // namespace tst_zoekvak
#include "tst_zoekvak.moc"
