/*
 * Exercises the text field SFInvoer: its placeholder, requests for focus, keys, colours and
 * opacities, the glow around it and its height. Most tests build an Opstelling, a small window
 * with the field and a second editor, whose list records the field's callbacks in the order they
 * come. Focus moves only in an active window and may arrive later, so tests wait for activation,
 * poll for the focus, and let the event loop turn once before they conclude that nothing happened.
 */
#include "controls/view/InvoerVeld.h"
#include "controls/view/SFInvoer.h"
#include "kit/TijdelijkThuis.h"
#include "look/Kleur.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

namespace tst_sfinvoer {

namespace {

// The window owns both editors as its children; the two pointers merely refer to them. The
// callbacks capture this, so the object has to stay where it was built.
struct Opstelling {
    // Declared before the window and so destroyed after it: callbacks that run while the window is
    // torn down still find a list to write to.
    QStringList gebeurd;
    QWidget venster;
    QLineEdit* ander;
    SFInvoer* veld;

    explicit Opstelling(SFInvoer::Opties opties = {})
    {
        venster.resize(300, 120);
        ander = new QLineEdit(&venster);
        ander->setGeometry(10, 10, 100, 24);
        veld = new SFInvoer(std::move(opties), &venster);
        // Placed by hand and not by a layout, so a test can move the field, with room on all sides
        // for what is drawn beyond it.
        veld->setGeometry(20, 50, 200, veld->sizeHint().height());
        veld->bijEnter = [this](bool shift) { gebeurd.append(shift ? QStringLiteral("enter+shift") : QStringLiteral("enter")); };
        veld->bijEsc = [this] { gebeurd.append(QStringLiteral("esc")); };
        veld->bijFocus = [this](bool aan) { gebeurd.append(aan ? QStringLiteral("in") : QStringLiteral("uit")); };
        venster.show();
        // Gives the focus to the other editor, so that the field starts without it and a later
        // "in" can be put down to the test's own request.
        ander->setFocus();
    }

    bool actief() { return QTest::qWaitForWindowActive(&venster); }

    // Sends the event straight to the field, wherever the real cursor is. It has been handled on
    // return, so the hover state can be read at once.
    void zweef(bool aan)
    {
        QEvent e(aan ? QEvent::Enter : QEvent::Leave);
        QCoreApplication::sendEvent(veld, &e);
    }

    // The sibling that draws glow and ring beyond the field, if shown.
    QWidget* halo() const
    {
        // Searches direct children, which leaves out whatever is inside the field. It takes the
        // first visible one that is neither editor, so another widget added to this window would
        // be mistaken for the halo.
        for (QWidget* w : venster.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (w != veld && w != ander && w->isVisible())
                return w;
        return nullptr;
    }

    // Waits until a zero timer has fired, and so gives work already queued in the event loop its
    // turn. A check that something did not happen would otherwise pass merely by being too early.
    static void naEenSlag()
    {
        bool gedraaid = false;
        QTimer::singleShot(0, [&] { gedraaid = true; });
        QTRY_VERIFY(gedraaid);
    }
};

} // namespace

// Tests that need a window make their own Opstelling, so neither focus nor recorded events carry
// over from one row to the next.
class TstSFInvoer : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void plaatshouder_data();
    void plaatshouder();
    void focusVraag();
    void toetsen_data();
    void toetsen();
    void focusNaarPopup();
    void wegMetFocus();
    void uiterlijk_data();
    void uiterlijk();
    void gloedBuitenHetVeld();
    void hoogte_data();
    void hoogte();
};

void TstSFInvoer::plaatshouder_data()
{
    QTest::addColumn<QString>("tekst");
    QTest::addColumn<bool>("getoond");

    QTest::newRow("empty shows it") << QString() << true;
    QTest::newRow("one space hides it (length, not blank)") << QStringLiteral(" ") << false;
}

void TstSFInvoer::plaatshouder()
{
    QFETCH(QString, tekst);
    QFETCH(bool, getoond);

    Opstelling o({.plaatshouder = QStringLiteral("Naam…")});
    o.veld->zetTekst(tekst);
    QCOMPARE(o.veld->uiterlijk().plaatshouder, getoond);
    // Typed, not handed in: the same rule.
    o.veld->zetTekst({});
    // keyClicks goes to the inner editor. For the row with the empty text it types nothing, so
    // that row checks an editor that was merely asked to take the focus.
    o.veld->veld()->setFocus();
    QTest::keyClicks(o.veld->veld(), tekst);
    QCOMPARE(o.veld->uiterlijk().plaatshouder, getoond);
}

// What counts is a change of the number, not its value. Starting at 3: 4 asks for the focus, 4
// again does not, 5 does, and the list ends as in, uit, in.
void TstSFInvoer::focusVraag()
{
    Opstelling o({.focusVraag = 3});
    QVERIFY(o.actief());
    QTRY_VERIFY(o.ander->hasFocus());
    // The value it is made with asks for nothing.
    Opstelling::naEenSlag();
    QVERIFY(!o.veld->focus());
    QVERIFY(o.gebeurd.isEmpty());

    o.veld->zetFocusVraag(4);
    // Polls because the focus may come some time after the call.
    QTRY_VERIFY(o.veld->focus());
    QCOMPARE(o.gebeurd, QStringList{"in"});

    o.ander->setFocus();
    QTRY_VERIFY(!o.veld->focus());
    // The same value again does nothing; a new one asks once more.
    o.veld->zetFocusVraag(4);
    Opstelling::naEenSlag();
    QVERIFY(!o.veld->focus());
    o.veld->zetFocusVraag(5);
    QTRY_VERIFY(o.veld->focus());
    QCOMPARE(o.gebeurd, (QStringList{"in", "uit", "in"}));
}

// Keys and modifiers travel as int and are turned back into Qt's types in the test. The keypad row
// carries a modifier of its own, which must not be taken for shift.
void TstSFInvoer::toetsen_data()
{
    QTest::addColumn<int>("toets");
    QTest::addColumn<int>("mods");
    QTest::addColumn<QStringList>("gebeurd");

    QTest::newRow("return") << int(Qt::Key_Return) << int(Qt::NoModifier) << QStringList{"enter"};
    QTest::newRow("shift return") << int(Qt::Key_Return) << int(Qt::ShiftModifier) << QStringList{"enter+shift"};
    QTest::newRow("keypad enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << QStringList{"enter"};
    QTest::newRow("escape") << int(Qt::Key_Escape) << int(Qt::NoModifier) << QStringList{"esc"};
}

void TstSFInvoer::toetsen()
{
    QFETCH(int, toets);
    QFETCH(int, mods);
    QFETCH(QStringList, gebeurd);

    Opstelling o;
    QVERIFY(o.actief());
    o.veld->zetFocusVraag(1);
    QTRY_VERIFY(o.veld->focus());
    // Drops the "in" from gaining the focus, so that what remains comes from the key.
    o.gebeurd.clear();

    QTest::keyClick(o.veld->veld(), Qt::Key(toets), Qt::KeyboardModifiers(mods));
    QCOMPARE(o.gebeurd, gebeurd);
    // The field handles the key itself: editing goes on.
    Opstelling::naEenSlag();
    QVERIFY(o.veld->focus());
    // Asks both the field's own idea of focus and Qt's, as the two could drift apart.
    QVERIFY(o.veld->veld()->hasFocus());
}

void TstSFInvoer::focusNaarPopup()
{
    Opstelling o;
    QVERIFY(o.actief());
    o.veld->zetFocusVraag(1);
    QTRY_VERIFY(o.veld->focus());

    // A pop-up taking the keyboard does not end the edit: the glow stays.
    QFocusEvent uit(QEvent::FocusOut, Qt::PopupFocusReason);
    // Delivers the event to the handler directly. Qt's real focus stays where it is, so the checks
    // below see purely how the field treats this reason.
    QCoreApplication::sendEvent(o.veld->veld(), &uit);
    QVERIFY(o.veld->focus());
    QCOMPARE(o.veld->uiterlijk().gloed, 1.0);
    // No "uit" was recorded: the owner is not told that editing ended while a pop-up is open.
    QCOMPARE(o.gebeurd, QStringList{"in"});
}

// A field that goes while it holds the focus (a page closed mid-edit) goes quietly.
void TstSFInvoer::wegMetFocus()
{
    Opstelling o;
    QVERIFY(o.actief());
    o.veld->zetFocusVraag(1);
    QTRY_VERIFY(o.veld->focus());
    o.gebeurd.clear();
    // Destroying a focused widget makes Qt take its focus away, which could still set off the
    // callbacks during the destruction. The delete also removes the field from the window's
    // children, so the window does not delete it again.
    delete o.veld;
    QVERIFY(o.gebeurd.isEmpty());
    QVERIFY(o.ander->isVisible());
}

// The border's colour goes by precedence: live for invalid, then focus, then the hover colour,
// then randBediening. Its opacity is a separate matter, so a row can name a colour that is not
// seen.
void TstSFInvoer::uiterlijk_data()
{
    QTest::addColumn<bool>("compact");
    QTest::addColumn<bool>("ongeldig");
    QTest::addColumn<bool>("ring");
    QTest::addColumn<bool>("randBijFocus");
    QTest::addColumn<bool>("zweeft");
    QTest::addColumn<bool>("bewerkt");
    QTest::addColumn<QString>("rand"); // the token the border takes
    QTest::addColumn<qreal>("vlakDekking");
    QTest::addColumn<qreal>("randDekking");
    QTest::addColumn<qreal>("gloed");
    QTest::addColumn<qreal>("ringDekking");

    // The hover border is set to the signal colour in every row.
    QTest::newRow("at rest: surface and border") << false << false << true << true << false << false << "randBediening"
                                                  << 1.0 << 1.0 << 0.0 << 0.0;
    QTest::newRow("hovered: hover border") << false << false << true << true << true << false << "signaal" << 1.0
                                           << 1.0 << 0.0 << 0.0;
    QTest::newRow("edited: focus border over hover, glow") << false << false << true << true << true << true << "focus"
                                                           << 1.0 << 1.0 << 1.0 << 0.0;
    // Being invalid takes the glow away even during editing; the ring comes in its place if the
    // options ask for it.
    QTest::newRow("invalid and edited: live border, ring, no glow")
        << false << true << true << true << false << true << "live" << 1.0 << 1.0 << 0.0 << 1.0;
    QTest::newRow("invalid without ring: only the border")
        << false << true << false << true << false << true << "live" << 1.0 << 1.0 << 0.0 << 0.0;
    QTest::newRow("compact at rest: a label") << true << false << true << true << false << false << "randBediening"
                                              << 0.0 << 0.0 << 0.0 << 0.0;
    // Compact shows a surface as soon as it is hovered, edited or invalid, but a hover does not
    // bring the border: the colour is signaal at opacity 0.
    QTest::newRow("compact hovered: surface, hover border unseen")
        << true << false << true << true << true << false << "signaal" << 1.0 << 0.0 << 0.0 << 0.0;
    QTest::newRow("compact edited: surface and border") << true << false << true << true << false << true << "focus"
                                                        << 1.0 << 1.0 << 1.0 << 0.0;
    // With randBijFocus off the colour still changes to focus while its opacity stays 0, so the
    // glow has to show the editing.
    QTest::newRow("compact edited without border on focus: surface and glow")
        << true << false << true << false << false << true << "focus" << 1.0 << 0.0 << 1.0 << 0.0;
    // Surface, border and ring all show without any focus, so a wrong value stands out in a
    // compact field at rest too.
    QTest::newRow("compact invalid at rest: surface and border")
        << true << true << true << true << false << false << "live" << 1.0 << 1.0 << 0.0 << 1.0;
}

void TstSFInvoer::uiterlijk()
{
    QFETCH(bool, compact);
    QFETCH(bool, ongeldig);
    QFETCH(bool, ring);
    QFETCH(bool, randBijFocus);
    QFETCH(bool, zweeft);
    QFETCH(bool, bewerkt);
    QFETCH(QString, rand);
    QFETCH(qreal, vlakDekking);
    QFETCH(qreal, randDekking);
    QFETCH(qreal, gloed);
    QFETCH(qreal, ringDekking);

    // Turns the rows' names into colours. An unknown name gives an invalid colour, which matches
    // no token.
    const QHash<QString, QColor> tokens{{"randBediening", Kleur::randBediening()}, {"signaal", Kleur::signaal()},
                                        {"focus", Kleur::focus()},                 {"live", Kleur::live()}};
    // The hover colour is handed over as a function, not as a fixed colour. The signal colour
    // stands apart from the border's token at rest, which makes the hover visible in the result.
    Opstelling o({.randZweven = Kleur::signaal,
                  .ongeldig = ongeldig,
                  .ongeldigRing = ring,
                  .compact = compact,
                  .randBijFocus = randBijFocus});
    QVERIFY(o.actief());
    if (bewerkt) {
        o.veld->zetFocusVraag(1);
        QTRY_VERIFY(o.veld->focus());
    }
    // Comes after the focus, so a row with both has the hover arriving during the edit and shows
    // that the focus border still wins.
    o.zweef(zweeft);
    QCOMPARE(o.veld->zweeft(), zweeft);

    const SFInvoer::Uiterlijk u = o.veld->uiterlijk();
    QCOMPARE(u.rand, tokens.value(rand));
    QCOMPARE(u.vlakDekking, vlakDekking);
    QCOMPARE(u.randDekking, randDekking);
    QCOMPARE(u.gloed, gloed);
    QCOMPARE(u.ring, ringDekking);
    QCOMPARE(u.straal, compact ? 6.0 : 7.0);
}

void TstSFInvoer::gloedBuitenHetVeld()
{
    Opstelling o;
    QVERIFY(o.actief());
    // At rest nothing is drawn beyond the field.
    QCOMPARE(o.halo(), nullptr);

    o.veld->zetFocusVraag(1);
    QTRY_VERIFY(o.veld->focus());
    // A sibling of the field and not its child, since Qt clips a child to its parent's rectangle
    // and nothing could be drawn outside it.
    QWidget* halo = o.halo();
    QVERIFY(halo);
    // Three pixels more on every side: a field at (20, 50) and 200 wide gives a halo from (17,
    // 47), 206 wide.
    QCOMPARE(halo->geometry(), o.veld->geometry().adjusted(-3, -3, 3, 3));
    // The halo's rectangle covers the field's, so without this attribute it could catch clicks
    // meant for the editor.
    QVERIFY(halo->testAttribute(Qt::WA_TransparentForMouseEvents));

    // It follows the field when it moves.
    o.veld->move(30, 60);
    // Checked without waiting, so the halo has to follow within the move itself: from (17, 47) to
    // (27, 57).
    QCOMPARE(halo->geometry(), o.veld->geometry().adjusted(-3, -3, 3, 3));

    o.ander->setFocus();
    QTRY_VERIFY(!o.veld->focus());
    QCOMPARE(o.halo(), nullptr);
}

void TstSFInvoer::hoogte_data()
{
    QTest::addColumn<bool>("compact");
    QTest::addColumn<int>("hoogte");

    QTest::newRow("normal takes its height") << false << 40;
    QTest::newRow("compact is 24 whatever it says") << true << 24;
}

void TstSFInvoer::hoogte()
{
    QFETCH(bool, compact);
    QFETCH(int, hoogte);

    // Both rows ask for a height of 40; compact puts its own 24 in place of it. The size hint can
    // be read without showing the field.
    SFInvoer veld({.hoogte = 40, .compact = compact});
    QCOMPARE(veld.sizeHint().height(), hoogte);
}

QN_TEST_MAIN(TstSFInvoer)
} // namespace tst_sfinvoer
#include "tst_sfinvoer.moc"
