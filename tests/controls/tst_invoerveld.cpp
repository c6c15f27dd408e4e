/*
 * Checks a line edit that reports to its owner through callbacks, inside a dialog that has uses of
 * its own for Enter and Escape. Opstelling notes the callbacks in one list, so a test can compare
 * what was reported and in what order, while the dialog keeps a list of the keys that got past the
 * field. The focus is real, so a test waits for the window to become active before it relies on
 * it. A request for focus is answered later, from the event loop, so those tests call naEenSlag
 * before looking.
 */
#include "controls/view/InvoerVeld.h"
#include "kit/TijdelijkThuis.h"

#include <QDialog>
#include <QPushButton>
#include <QShortcut>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include <memory>

namespace tst_invoerveld {

namespace {

// A dialog that notes every key that reaches it.
class ProefDialoog : public QDialog {
public:
    QList<int> toetsen;

protected:
    void keyPressEvent(QKeyEvent* e) override
    {
        // Noted before QDialog acts on the key, so a key that closes the dialog is on record too.
        toetsen.append(e->key());
        QDialog::keyPressEvent(e);
    }
};

// The callbacks and connections capture this, so an Opstelling has to stay where it was built.
struct Opstelling {
    // Before the dialog: the field still reports while the dialog goes.
    QList<QString> gebeurd;
    int sneltoets = 0;
    int klaar = 0;
    ProefDialoog dialoog;
    QLineEdit* ander;
    InvoerVeld* veld;
    QPushButton* standaard;

    explicit Opstelling(int focusVraag = 0)
    {
        auto* stapel = new QVBoxLayout(&dialoog);
        ander = new QLineEdit(&dialoog);
        veld = new InvoerVeld({.focusVraag = focusVraag}, &dialoog);
        standaard = new QPushButton(QStringLiteral("OK"), &dialoog);
        // QDialog clicks its default button on Enter, so the field has to keep that key to itself.
        standaard->setDefault(true);
        stapel->addWidget(ander);
        stapel->addWidget(veld);
        stapel->addWidget(standaard);
        veld->bijEnter = [this](bool shift) { gebeurd.append(shift ? QStringLiteral("enter+shift") : QStringLiteral("enter")); };
        veld->bijEsc = [this] { gebeurd.append(QStringLiteral("esc")); };
        veld->bijFocus = [this](bool aan) { gebeurd.append(aan ? QStringLiteral("in") : QStringLiteral("uit")); };
        veld->bijTekst = [this](const QString& t) { gebeurd.append(QStringLiteral("tekst:") + t); };
        // A window shortcut is tried before the key press reaches the focused widget, unless that
        // widget claims the key first. A count of 0 after Escape shows that the field did.
        auto* esc = new QShortcut(QKeySequence(Qt::Key_Escape), &dialoog);
        QObject::connect(esc, &QShortcut::activated, &dialoog, [this] { ++sneltoets; });
        QObject::connect(&dialoog, &QDialog::finished, &dialoog, [this] { ++klaar; });
        dialoog.resize(240, 120);
        dialoog.show();
        // The focus starts elsewhere, so a later "in" marks the field's own gain.
        ander->setFocus();
    }

    bool actief() { return QTest::qWaitForWindowActive(&dialoog); }

    // Lets every call queued until now run.
    static void naEenSlag()
    {
        bool gedraaid = false;
        QTimer::singleShot(0, [&] { gedraaid = true; });
        QTRY_VERIFY(gedraaid);
    }
};

} // namespace

class TstInvoerVeld : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void toetsen_data();
    void toetsen();
    void focusWeg_data();
    void focusWeg();
    void klikElders();
    void tekstVanBuiten();
    void focusVraag_data();
    void focusVraag();
    void focusVraagBuitenVenster();
};

void TstInvoerVeld::toetsen_data()
{
    QTest::addColumn<int>("toets");
    QTest::addColumn<int>("mods");
    QTest::addColumn<QStringList>("gebeurd");
    QTest::addColumn<bool>("dialoogZiet");

    QTest::newRow("return") << int(Qt::Key_Return) << int(Qt::NoModifier) << QStringList {"enter"} << false;
    QTest::newRow("shift return") << int(Qt::Key_Return) << int(Qt::ShiftModifier) << QStringList {"enter+shift"}
                                  << false;
    QTest::newRow("keypad enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << QStringList {"enter"} << false;
    QTest::newRow("escape") << int(Qt::Key_Escape) << int(Qt::NoModifier) << QStringList {"esc"} << false;
    // QLineEdit has no use for this key and ignores it, so it travels on to the parent dialog.
    QTest::newRow("arrow up") << int(Qt::Key_Up) << int(Qt::NoModifier) << QStringList {} << true;
}

void TstInvoerVeld::toetsen()
{
    QFETCH(int, toets);
    QFETCH(int, mods);
    QFETCH(QStringList, gebeurd);
    QFETCH(bool, dialoogZiet);

    Opstelling o;
    QVERIFY(o.actief());
    o.veld->setFocus();
    QTRY_VERIFY(o.veld->hasFocus());
    // Drops the "in" that gaining the focus has just noted. What follows must match exactly, so
    // Enter and Escape may not end the edit with an "uit" either.
    o.gebeurd.clear();

    QTest::keyClick(o.veld, Qt::Key(toets), Qt::KeyboardModifiers(mods));
    QCOMPARE(o.gebeurd, gebeurd);
    QCOMPARE(o.dialoog.toetsen.contains(toets), dialoogZiet);
    // Neither the default button, nor Escape's closing, nor a window shortcut.
    QCOMPARE(o.klaar, 0);
    QCOMPARE(o.sneltoets, 0);
    QVERIFY(o.dialoog.isVisible());
}

void TstInvoerVeld::focusWeg_data()
{
    QTest::addColumn<int>("reden");
    QTest::addColumn<QStringList>("gebeurd");

    // Losing focus to a pop-up or a background window leaves the edit going;
    // getting it back from there does not start a second one.
    QTest::newRow("pop-up") << int(Qt::PopupFocusReason) << QStringList {"in"};
    QTest::newRow("window") << int(Qt::ActiveWindowFocusReason) << QStringList {"in"};
    QTest::newRow("tab") << int(Qt::TabFocusReason) << QStringList {"in", "uit", "in"};
    QTest::newRow("other") << int(Qt::OtherFocusReason) << QStringList {"in", "uit", "in"};
}

void TstInvoerVeld::focusWeg()
{
    QFETCH(int, reden);
    QFETCH(QStringList, gebeurd);

    Opstelling o;
    QVERIFY(o.actief());
    o.veld->setFocus();
    QTRY_VERIFY(o.veld->bewerkt());

    // Sent by hand, the events carry the reason under test while the real focus stays put. The
    // first "in" comes from setFocus above; a reason that ends the edit then adds "uit" and "in".
    QFocusEvent uit(QEvent::FocusOut, Qt::FocusReason(reden));
    QApplication::sendEvent(o.veld, &uit);
    QFocusEvent in(QEvent::FocusIn, Qt::FocusReason(reden));
    QApplication::sendEvent(o.veld, &in);
    QCOMPARE(o.gebeurd, gebeurd);
}

void TstInvoerVeld::klikElders()
{
    Opstelling o;
    QVERIFY(o.actief());
    QTest::mouseClick(o.veld, Qt::LeftButton);
    QTRY_VERIFY(o.veld->hasFocus());
    QTest::mouseClick(o.ander, Qt::LeftButton);
    QTRY_VERIFY(o.ander->hasFocus());
    QCOMPARE(o.gebeurd, (QStringList {"in", "uit"}));
    QVERIFY(!o.veld->bewerkt());
}

void TstInvoerVeld::tekstVanBuiten()
{
    Opstelling o;
    QVERIFY(o.actief());
    o.veld->setFocus();
    QTRY_VERIFY(o.veld->hasFocus());
    QTest::keyClicks(o.veld, QStringLiteral("abc"));
    QCOMPARE(o.gebeurd, (QStringList {"in", "tekst:a", "tekst:ab", "tekst:abc"}));

    // The caller hands back what the field already shows: caret and selection stay.
    o.veld->setSelection(2, -1);
    o.veld->zetTekst(QStringLiteral("abc"));
    QCOMPARE(o.veld->selectionStart(), 1);
    QCOMPARE(o.veld->selectedText(), QStringLiteral("b"));

    o.veld->zetTekst(QStringLiteral("xyz"));
    QCOMPARE(o.veld->text(), QStringLiteral("xyz"));
    QVERIFY(!o.veld->hasSelectedText());
    // Only typing reports back to the caller.
    QCOMPARE(o.gebeurd.size(), 4);
}

// A request is a change of the number, in either direction: 3 to 1 asks as much as 3 to 4, and the
// number the field was built with asks for nothing.
void TstInvoerVeld::focusVraag_data()
{
    QTest::addColumn<int>("begin");
    QTest::addColumn<int>("vraag");
    QTest::addColumn<QString>("tekst");
    QTest::addColumn<bool>("focus");

    QTest::newRow("start value") << 3 << 3 << QStringLiteral("hallo") << false;
    QTest::newRow("raised") << 3 << 4 << QStringLiteral("hallo") << true;
    QTest::newRow("lowered") << 3 << 1 << QStringLiteral("hallo") << true;
    QTest::newRow("raised, empty") << 0 << 1 << QString() << true;
}

void TstInvoerVeld::focusVraag()
{
    QFETCH(int, begin);
    QFETCH(int, vraag);
    QFETCH(QString, tekst);
    QFETCH(bool, focus);

    Opstelling o(begin);
    QVERIFY(o.actief());
    QTRY_VERIFY(o.ander->hasFocus());
    o.veld->zetTekst(tekst);
    o.veld->setSelection(0, 2);
    // Puts the caret at the start, since a granted request must leave it at the end: 5 for
    // "hallo", 0 for the empty text.
    o.veld->setCursorPosition(0);

    o.veld->zetFocusVraag(vraag);
    // Not while the caller is still updating.
    QVERIFY(!o.veld->hasFocus());
    Opstelling::naEenSlag();
    QCOMPARE(o.veld->hasFocus(), focus);
    if (!focus)
        return;
    QCOMPARE(o.veld->cursorPosition(), int(tekst.size()));
    QVERIFY(!o.veld->hasSelectedText());

    // The same value again asks for nothing.
    o.ander->setFocus();
    QTRY_VERIFY(o.ander->hasFocus());
    o.veld->zetFocusVraag(vraag);
    Opstelling::naEenSlag();
    QVERIFY(o.ander->hasFocus());
}

void TstInvoerVeld::focusVraagBuitenVenster()
{
    Opstelling o;
    QVERIFY(o.actief());
    o.veld->hide();
    // The field was built with 0, so 1 is a new request, but a hidden field does not get the
    // focus.
    o.veld->zetFocusVraag(1);
    Opstelling::naEenSlag();
    QVERIFY(!o.veld->hasFocus());

    // Counted as honoured: showing the field again takes nothing.
    o.veld->show();
    o.veld->zetFocusVraag(1);
    Opstelling::naEenSlag();
    QVERIFY(!o.veld->hasFocus());
    QVERIFY(o.ander->hasFocus());
}

QN_TEST_MAIN(TstInvoerVeld)
} // namespace tst_invoerveld
#include "tst_invoerveld.moc"
