/*
 * Tests the language button in a small window of its own: its label, the list it opens, what a
 * pick reports, how assistive technology sees it and its hover colour. A press or the accessible
 * action opens the list, which the tests reach through KeuzePopup::huidig(), the single open list
 * or null. A pick travels through the callback given to the constructor, and the button keeps its
 * own language. Because that list and the theme are shared by the whole process, cleanup resets
 * the state after each test.
 */
#include "controls/view/KeuzePopup.h"
#include "kit/Beginstand.h"
#include "kit/TijdelijkThuis.h"
#include "look/ThemaStaat.h"
#include "onboarding/view/TaalKnop.h"

#include <QAccessible>
#include <QTest>
#include <QVBoxLayout>

namespace tst_taalknop {

// A window holding only the button.
struct Houder : QWidget {
    // Made without a parent; adding it to the window's layout hands it to the window, which then
    // deletes it.
    TaalKnop* knop;
    Houder(const QString& huidig, TaalKnop::Kies kies)
        : knop(new TaalKnop(huidig, std::move(kies)))
    {
        auto* stapel = new QVBoxLayout(this);
        stapel->addWidget(knop, 0, Qt::AlignLeft | Qt::AlignTop);
        resize(300, 200);
        show();
        // The tests that use the list wait until the window is active, so activation is asked for
        // here.
        QApplication::setActiveWindow(this);
    }
};

class TstTaalKnop : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs this after every data row too, not just after each test function.
    void cleanup() { Beginstand::herstel(); }

    // The name of the current language, ticked in the list; an unknown code shows as itself, nothing ticked.
    void labelEnVinkje_data()
    {
        QTest::addColumn<QString>("huidig");
        QTest::addColumn<QString>("label");
        QTest::newRow("German") << "de" << "Deutsch";
        QTest::newRow("Dutch") << "nl" << "Nederlands";
        QTest::newRow("not offered") << "xx" << "xx";
    }

    void labelEnVinkje()
    {
        QFETCH(QString, huidig);
        QFETCH(QString, label);
        // No callback is given, since this test opens and closes the list without picking.
        Houder h(huidig, {});
        QVERIFY(QTest::qWaitForWindowActive(&h));
        QCOMPARE(TaalKnop::label(huidig), label);
        QCOMPARE(h.knop->text(), label);
        QCOMPARE(h.knop->accessibleName(), QStringLiteral("Language"));

        // Only a press is sent, no release: the list has to open on the press itself.
        QTest::mousePress(h.knop, Qt::LeftButton, {}, QPoint(6, 6));
        KeuzePopup* lijst = KeuzePopup::huidig();
        QVERIFY(lijst);
        QCOMPARE(lijst->model().gekozen.ongevolgd(), huidig);
        const KeuzeOpties opties = lijst->model().opties.ongevolgd();
        QCOMPARE(opties.size(), 7);
        QCOMPARE(opties.first(), (KeuzeOptie{QStringLiteral("nl"), QStringLiteral("Nederlands")}));
        QCOMPARE(opties.last(), (KeuzeOptie{QStringLiteral("pt"), QStringLiteral("Português")}));
        // Ties the last data row to the list: "xx" is kept as the chosen id, yet no option carries
        // it, so nothing is ticked.
        const bool aangeboden = std::any_of(opties.begin(), opties.end(), [&](const KeuzeOptie& o) { return o.id == huidig; });
        QCOMPARE(aangeboden, huidig != QLatin1String("xx"));

        // A second press closes the list again.
        QTest::mousePress(h.knop, Qt::LeftButton, {}, QPoint(6, 6));
        QVERIFY(!KeuzePopup::huidig());
    }

    // The pick goes to the owner, also when it is the current language; the
    // button itself changes nothing.
    void kiezen_data()
    {
        QTest::addColumn<QString>("code");
        QTest::newRow("another language") << "fr";
        QTest::newRow("the ticked one") << "de";
    }

    void kiezen()
    {
        QFETCH(QString, code);
        QStringList gekozen;
        Houder h(QStringLiteral("de"), [&](const QString& c) { gekozen.append(c); });
        QVERIFY(QTest::qWaitForWindowActive(&h));
        QTest::mousePress(h.knop, Qt::LeftButton, {}, QPoint(6, 6));
        QVERIFY(KeuzePopup::huidig());
        // Pointing at an entry does not pick it yet; the Return below does. The key goes to the
        // button's window, not to the list.
        KeuzePopup::huidig()->model().wijsAan(code);
        QTest::keyClick(h.windowHandle(), Qt::Key_Return);
        // Exactly one report per pick, also for "de", which is already current.
        QCOMPARE(gekozen, QStringList{code});
        // Still "de" after picking "fr": showing the new language is up to the owner.
        QCOMPARE(h.knop->huidig(), QStringLiteral("de"));
    }

    // Assistive technology finds a pop-up button named Language, with the language as its value, that opens the list.
    void toegankelijk()
    {
        Houder h(QStringLiteral("fr"), {});
        QVERIFY(QTest::qWaitForWindowActive(&h));
        QAccessibleInterface* toegang = QAccessible::queryAccessibleInterface(h.knop);
        QVERIFY(toegang);
        QCOMPARE(toegang->role(), QAccessible::ButtonMenu);
        QCOMPARE(toegang->text(QAccessible::Name), QStringLiteral("Language"));
        QCOMPARE(toegang->text(QAccessible::Value), QStringLiteral("Français"));
        QVERIFY(toegang->actionInterface());
        // Does without a mouse what a press does, and the list must name this button as its
        // source.
        toegang->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QVERIFY(KeuzePopup::huidig());
        QCOMPARE(KeuzePopup::huidig()->bron(), h.knop);
    }

    // Under the pointer the fill turns to the hover colour.
    void zweven()
    {
        // Fixes the theme, so the colours compared do not depend on an earlier test.
        ThemaStaat::gedeeld().zetLicht(false);
        Houder h(QStringLiteral("en"), {});
        QVERIFY(QTest::qWaitForWindowExposed(&h));
        // Renders the button on black and samples the fill near the left edge at half height, so a
        // translucent fill still gives a definite colour.
        auto vulling = [&] {
            QImage beeld(h.knop->size(), QImage::Format_ARGB32_Premultiplied);
            beeld.fill(Qt::black);
            h.knop->render(&beeld);
            return beeld.pixelColor(4, h.knop->height() / 2);
        };
        const QColor rust = vulling();
        // The events are sent straight to the button, so the real pointer plays no part.
        QEvent in(QEvent::Enter);
        QCoreApplication::sendEvent(h.knop, &in);
        const QColor zweef = vulling();
        QVERIFY2(rust != zweef, qPrintable(rust.name() + " " + zweef.name()));
        QEvent uit(QEvent::Leave);
        QCoreApplication::sendEvent(h.knop, &uit);
        // Leaving must bring back exactly the first colour.
        QCOMPARE(vulling(), rust);
    }
};

QN_TEST_MAIN(TstTaalKnop)
} // namespace tst_taalknop
#include "tst_taalknop.moc"
