/*
 * Checks the icon row at the top right of the main screen, the more button and menu that replace
 * it when the right column folds, and the edge strips that fold either column. Clicks, key presses
 * and direct state calls change one shared SchermStaat, and the widgets follow it on a later turn
 * of the event loop. A test therefore has to let events run between a change and a look at the
 * widgets. Expectations are read from three sides: the flags in the state, the widgets' geometry
 * and look, and the settings that were handed over for saving.
 */
#include "controls/view/Knop.h"
#include "kit/HandKlok.h"
#include "kit/Standplaats.h"
#include "kit/Vind.h"
#include "look/Kleur.h"
#include "screen/view/IconenRechtsboven.h"
#include "screen/view/MeerMenu.h"
#include "screen/view/Randknoppen.h"
#include "state/SchermStaat.h"
#include "texts/TaalStaat.h"

#include <QAccessible>
#include <QApplication>
#include <QAccessibleActionInterface>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>

#include <memory>

namespace tst_schermknoppen {

// A main screen area of a fixed size with the top-right buttons and the edge strips over it.
struct Scherm {
    // Members are built in this order and torn down in reverse: vlak goes before staat and klok,
    // so the widgets parented to it are destroyed while the state they refer to still exists.
    HandKlok klok;
    std::unique_ptr<SchermStaat> staat = std::make_unique<SchermStaat>(SchermStaat::Opties{true, QMap<QString, QString>{}});
    QWidget vlak;
    IconenRechtsboven* iconen;
    Randknoppen* randen;
    // One "key=value" entry for each save, in order of arrival, such as "qn_leftCollapsed=1"; a
    // save without a value is noted as "key=-".
    QStringList opgeslagen;

    Scherm()
    {
        // Set before the views are built, so a save made during their construction would be
        // recorded too. The lambda holds this, so a Scherm has to stay where it was made.
        staat->zetOpslaan([this](const QString& k, const std::optional<QString>& v) { opgeslagen << k + "=" + v.value_or("-"); });
        vlak.resize(Standplaats::kleinsteVenster());
        iconen = new IconenRechtsboven(staat->panelen(), staat->opdrachten(), &vlak);
        randen = Randknoppen::volgStaat(staat->panelen(), &vlak);
        // A child widget counts as visible only when its parents are shown, and menus() and
        // several tests go by isVisible().
        vlak.show();
        QCoreApplication::processEvents();
    }

    // Clicks the centre of w unless a spot is given. QPoint(0, 0) is a null point, so asking for
    // the exact top-left corner also gives the centre. The event goes straight to w, even if
    // another widget lies over it.
    void klik(QWidget* w, QPoint plek = {})
    {
        QTest::mouseClick(w, Qt::LeftButton, {}, plek.isNull() ? w->rect().center() : plek);
        QCoreApplication::processEvents();
    }

    // Lets the views take up state changes (they update once per event-loop turn).
    void verwerk() { QCoreApplication::processEvents(); }

    // Reads the open panels and questions from the state, not from the widgets. The names come in
    // a fixed order, so an expected list has to follow that order: showfiles before wis, for
    // instance.
    QStringList vlaggen() const
    {
        QStringList v;
        const auto& p = staat->panelen();
        if (p.zoekOpen.ongevolgd())
            v << "zoek";
        if (p.exportOpen.ongevolgd())
            v << "export";
        if (staat->showfiles().showfilesOpen.ongevolgd())
            v << "showfiles";
        if (p.bevestigNieuweSessie.ongevolgd())
            v << "nieuw";
        if (p.bevestigWissen.ongevolgd())
            v << "wis";
        if (staat->lade().instellingenOpen.ongevolgd())
            v << "instellingen";
        if (p.meerOpen.ongevolgd())
            v << "meer";
        return v;
    }

    // Opens what is named, in the order of the ifs and not of the list: {"export", "zoek"} opens
    // search first. A name left out closes nothing, except for the settings, which are then shut
    // without a question. Meant for a fresh Scherm, where the rest is still closed.
    void zetVlaggen(const QStringList& v)
    {
        auto& p = staat->panelen();
        if (v.contains("zoek"))
            p.openZoeken();
        if (v.contains("export"))
            p.openExport();
        if (v.contains("showfiles"))
            staat->showfiles().openVenster();
        if (v.contains("nieuw"))
            p.vraagNieuweSessie();
        if (v.contains("wis"))
            p.vraagWissen();
        if (v.contains("instellingen"))
            staat->lade().openInstellingen();
        else
            staat->lade().sluitZonderVragen();
        if (v.contains("meer"))
            p.openMeer();
    }

    // Hidden menus are left out, so a menu object that still exists but is no longer shown does
    // not count as open.
    QList<MeerMenu*> menus() const
    {
        QList<MeerMenu*> zichtbaar;
        for (MeerMenu* m : alle<MeerMenu>(&vlak))
            if (m->isVisible())
                zichtbaar << m;
        return zichtbaar;
    }
};

// The pointer over w or off it, and its hover fade played out on the screen's hand clock.
void zweef(HandKlok& klok, QWidget* w, bool aan)
{
    // Only the event is sent; the system's pointer stays where it is. inklappenOnderDeWijzer needs
    // the pointer really resting on an icon and moves it through the window instead.
    QEvent e(aan ? QEvent::Enter : QEvent::Leave);
    QCoreApplication::sendEvent(w, &e);
    klok.verstrijk(1000);
}

// Tests that need a screen build their own Scherm, so panels and saves do not carry over from one
// to the next. The interface language is shared by all of them.
class TstSchermknoppen : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Runs before each test and each data row. randLabels ends with its Dutch rows, and
    // randToegang after it compares English names, so the language has to be put back.
    void init() { TaalStaat::gedeeld().zetUi(QStringLiteral("en")); }

    // The open row: order, icons, sizes, tour ids, spacing and the corner it keeps to.
    void rijEnInklappen()
    {
        Scherm s;
        // These pointers are used only up to the fold below: folding replaces the row, and the old
        // buttons leave it.
        const QList<Knop*> k = s.iconen->knoppen();
        QCOMPARE(k.size(), 6);
        const QStringList iconen{"zoek", "exporteer", "bewaar", "plus", "prullenbak", "tandwiel"};
        const QList<qreal> maten{15, 16, 16, 16, 16, 17};
        const QStringList ids{"qnsearch", "export-btn", "bewaar-btn", "nieuw-btn", "wis-btn", "settings-btn"};
        for (int i = 0; i < k.size(); ++i) {
            QCOMPARE(k[i]->icoon(), iconen[i]);
            QCOMPARE(k[i]->icoonMaat(), maten[i]);
            QCOMPARE(k[i]->property("tourDoel").toString(), ids[i]);
            QCOMPARE(k[i]->size(), QSize(28, 28));
            QVERIFY(!k[i]->actief());
            QVERIFY(k[i]->toolTip().isEmpty());
            // Left edge of this button minus the right edge of the one before it: a gap of 2, so
            // 28-wide buttons start 30 apart.
            if (i > 0)
                QCOMPARE(k[i]->mapTo(&s.vlak, QPoint()).x() - k[i - 1]->mapTo(&s.vlak, QPoint(28, 0)).x(), 2);
        }
        QCOMPARE(s.iconen->property("tourDoel").toString(), QStringLiteral("knoppen"));
        // QRect::right() is the last column inside the rectangle, so the true edge is one further.
        QCOMPARE(s.iconen->geometry().right() + 1, s.vlak.width() - 12);
        QCOMPARE(s.iconen->y(), 12);
        QVERIFY(!s.iconen->meerKnop());

        // A stale meerOpen shows no menu while the panel is open.
        s.staat->panelen().openMeer();
        s.verwerk();
        QVERIFY(s.menus().isEmpty());

        s.staat->panelen().klapRechtsIn(true);
        s.verwerk();
        QCOMPARE(s.iconen->knoppen().size(), 1);
        Knop* meer = s.iconen->meerKnop();
        QVERIFY(meer);
        QCOMPARE(meer->icoon(), QStringLiteral("meer"));
        QCOMPARE(meer->icoonMaat(), 16.0);
        // meerOpen was set while the row was still open and has stayed set. The fold alone thus
        // gives an active more button and a visible menu, without a click.
        QVERIFY(meer->actief());
        QCOMPARE(meer->mapTo(&s.vlak, QPoint(28, 0)).x(), s.vlak.width() - 24);
        // The row's tour id has to be gone altogether when folded; an empty string would still be
        // a valid property.
        QVERIFY(!s.iconen->property("tourDoel").isValid());
        QVERIFY(QTest::qWaitFor([&] { return s.menus().size() == 1; }));

        // Unfolding takes the menu away with the more button and brings the six back.
        s.staat->panelen().klapRechtsIn(false);
        s.verwerk();
        QCOMPARE(s.iconen->knoppen().size(), 6);
        QVERIFY(QTest::qWaitFor([&] { return s.menus().isEmpty(); }));
        QCOMPARE(s.iconen->geometry().right() + 1, s.vlak.width() - 12);
    }

    // knop is the index in knoppen(), from 0 for search to 5 for the gear. voor and na are the
    // open flags before and after one click, with na in the order of vlaggen(). focusVragen counts
    // the focus requests from that click.
    void klikken_data()
    {
        QTest::addColumn<int>("knop");
        QTest::addColumn<QStringList>("voor");
        QTest::addColumn<QStringList>("na");
        QTest::addColumn<int>("focusVragen");
        QTest::newRow("search opens and asks for focus") << 0 << QStringList{} << QStringList{"zoek"} << 1;
        QTest::newRow("search again keeps it open, asks again") << 0 << QStringList{"zoek"} << QStringList{"zoek"} << 1;
        QTest::newRow("export opens") << 1 << QStringList{} << QStringList{"export"} << 0;
        // Search is open as well, to show that closing export leaves it alone.
        QTest::newRow("export closes") << 1 << QStringList{"export", "zoek"} << QStringList{"zoek"} << 0;
        QTest::newRow("showfiles opens") << 2 << QStringList{} << QStringList{"showfiles"} << 0;
        QTest::newRow("showfiles closes") << 2 << QStringList{"showfiles"} << QStringList{} << 0;
        QTest::newRow("new session closes export, asks") << 3 << QStringList{"export"} << QStringList{"nieuw"} << 0;
        QTest::newRow("clear chat closes export, asks") << 4 << QStringList{"export", "showfiles"}
                                                        << QStringList{"showfiles", "wis"} << 0;
        QTest::newRow("settings opens") << 5 << QStringList{} << QStringList{"instellingen"} << 0;
        QTest::newRow("settings only opens") << 5 << QStringList{"instellingen"} << QStringList{"instellingen"} << 0;
    }
    void klikken()
    {
        QFETCH(int, knop);
        QFETCH(QStringList, voor);
        QFETCH(QStringList, na);
        QFETCH(int, focusVragen);
        Scherm s;
        s.zetVlaggen(voor);
        s.verwerk();
        // The spy starts after the setup, so a focus request made while opening the panels in voor
        // is not counted as the click's.
        QSignalSpy focus(&s.staat->panelen(), &PanelenStaat::zoekFocusGevraagd);
        s.klik(s.iconen->knoppen().at(knop));
        QCOMPARE(s.vlaggen(), na);
        QCOMPARE(focus.size(), focusVragen);
        // Nothing is cleared or stored before the user confirms.
        QVERIFY(s.opgeslagen.isEmpty());
    }

    void meerKnop()
    {
        Scherm s;
        s.staat->panelen().klapRechtsIn(true);
        s.staat->panelen().openExport();
        s.verwerk();
        Knop* meer = s.iconen->meerKnop();
        // The fold alone does not light the button; with meerOpen unset it stays inactive, even
        // with the export sheet open.
        QVERIFY(meer && !meer->actief());

        // One click closes the export sheet and opens the menu.
        s.klik(meer);
        QCOMPARE(s.vlaggen(), QStringList{"meer"});
        QVERIFY(QTest::qWaitFor([&] { return s.menus().size() == 1; }));
        MeerMenu* menu = s.menus().first();
        // The button's top-right corner: the menu lines up with its right edge and starts 46 below
        // its top.
        const QPoint hoek = meer->mapTo(&s.vlak, QPoint(28, 0));
        QCOMPARE(menu->geometry().right() + 1, hoek.x());
        QCOMPARE(menu->y(), hoek.y() + 46);
        QVERIFY(meer->actief());
        // The pointer comes and goes while the menu is open. The hover part must stay at 1.0
        // afterwards, as leaving may not fade a button that is active.
        zweef(s.klok, meer, true);
        zweef(s.klok, meer, false);
        QVERIFY(meer->actief());
        QCOMPARE(meer->zweefDeel(), 1.0);

        // A second click on the button closes it, and it stays closed.
        QTest::mouseClick(s.vlak.windowHandle(), Qt::LeftButton, {}, meer->mapTo(&s.vlak, meer->rect().center()));
        // This click went in through the window, unlike those of klik(), so whatever lies on top
        // at that point gets it first, as with a real click.
        s.verwerk();
        QVERIFY(!s.staat->panelen().meerOpen.ongevolgd());
        QVERIFY(QTest::qWaitFor([&] { return s.menus().isEmpty(); }));
        // Asked a second time because the wait above runs the event loop: a reopening that came a
        // turn late would show here.
        QVERIFY(!s.staat->panelen().meerOpen.ongevolgd());
        QVERIFY(!meer->actief());
    }

    // The row and the more button change places while the pointer rests on an
    // icon and the keys are on the edge strip or on an icon: the fold comes
    // inside a key's event, and the old buttons get their leave on the way out.
    // Nothing of the old row keeps the keys: they go to the button in its place.
    void inklappenOnderDeWijzer_data()
    {
        // wijzer is one of the ids that rijEnInklappen finds in tourDoel.
        QTest::addColumn<QString>("wijzer");
        QTest::addColumn<bool>("keysOnIcon");
        QTest::newRow("pointer on the gear, Space on the edge strip") << "settings-btn" << false;
        QTest::newRow("pointer on search, Space on the edge strip") << "qnsearch" << false;
        QTest::newRow("pointer and keys on the gear") << "settings-btn" << true;
    }
    void inklappenOnderDeWijzer()
    {
        QFETCH(QString, wijzer);
        QFETCH(bool, keysOnIcon);
        Scherm s;
        // Without an active window QApplication::focusWidget() would not report the widget given
        // focus below.
        s.vlak.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&s.vlak));
        Knop* icoon = eerste<Knop>(s.iconen, wijzer);
        QVERIFY(icoon);
        QTest::mouseMove(s.vlak.windowHandle(), icoon->mapTo(&s.vlak, icoon->rect().center()));
        s.verwerk();
        // The icon has to be hovered before the fold, or the row would not be taken away under the
        // pointer at all.
        QVERIFY(icoon->zweeft());
        QWidget* toetsen = keysOnIcon ? static_cast<QWidget*>(icoon) : s.randen->rechter();
        toetsen->setFocus(Qt::TabFocusReason);
        QCOMPARE(QApplication::focusWidget(), toetsen);

        // With the keys on the icon, Space would go to the icon and not to the strip, so here the
        // state is folded directly.
        if (keysOnIcon)
            s.staat->panelen().klapRechtsIn(true);
        else
            QTest::keyClick(s.vlak.windowHandle(), Qt::Key_Space);
        s.verwerk();
        QVERIFY(s.staat->panelen().rechtsIngeklapt.ongevolgd());
        QVERIFY(s.iconen->ingeklapt());
        Knop* meer = s.iconen->meerKnop();
        QVERIFY(meer && meer->isVisible());
        // Keys on the strip stay there, since the strip survives the fold; keys on an icon move to
        // the more button.
        QCOMPARE(QApplication::focusWidget(), keysOnIcon ? static_cast<QWidget*>(meer) : toetsen);
        // Retried, as the old buttons may leave the row later than the turn in which the new one
        // appears.
        QTRY_COMPARE(alle<Knop>(s.iconen), QList<Knop*>{meer});

        // Unfolded with the keys on the more button, they land on the first icon.
        meer->setFocus(Qt::TabFocusReason);
        s.staat->panelen().klapRechtsIn(false);
        s.verwerk();
        QCOMPARE(s.iconen->knoppen().size(), 6);
        // The first icon gets the keys whichever icon had them before the fold, the gear included.
        QCOMPARE(QApplication::focusWidget(), s.iconen->knoppen().first());
    }

    // Rest, hover (faded in) and active without a fade.
    void look()
    {
        Scherm s;
        Knop* k = s.iconen->knoppen().first();
        QCOMPARE(k->icoonKleur(), Kleur::accentGedempt());
        QCOMPARE(k->vlakKleur().alpha(), 0);
        zweef(s.klok, k, true);
        QVERIFY(k->zweeft());
        QCOMPARE(k->icoonKleur(), Kleur::accent());
        QCOMPARE(k->vlakKleur(), Kleur::zweefSterk());
        zweef(s.klok, k, false);
        QCOMPARE(k->icoonKleur(), Kleur::accentGedempt());
        // The hand clock is not moved after this, so a look that faded in would still show the
        // colours of rest.
        k->zetActief(true);
        QCOMPARE(k->icoonKleur(), Kleur::accent());
        QCOMPARE(k->vlakKleur(), Kleur::zweefSterk());
    }

    // linksX and rechtsX are the centres of the strips. A centre lies 208 from its own side with
    // the column open and 22 with it folded: 1200 - 208 = 992, 1440 - 22 = 1418, 820 - 22 = 798.
    void plekken_data()
    {
        QTest::addColumn<QSizeF>("maat");
        QTest::addColumn<bool>("linksDicht");
        QTest::addColumn<bool>("rechtsDicht");
        QTest::addColumn<qreal>("linksX");
        QTest::addColumn<qreal>("rechtsX");
        QTest::newRow("both open") << QSizeF(1200, 800) << false << false << 208.0 << 992.0;
        QTest::newRow("left folded") << QSizeF(1200, 800) << true << false << 22.0 << 992.0;
        QTest::newRow("right folded") << QSizeF(1440, 900) << false << true << 208.0 << 1418.0;
        QTest::newRow("both folded, minimum window") << QSizeF(820, 560) << true << true << 22.0 << 798.0;
    }
    void plekken()
    {
        QFETCH(QSizeF, maat);
        QFETCH(bool, linksDicht);
        QFETCH(bool, rechtsDicht);
        QFETCH(qreal, linksX);
        QFETCH(qreal, rechtsX);
        const auto p = Randknoppen::plekken(maat, Randknoppen::kolomBreedte(linksDicht), Randknoppen::kolomBreedte(rechtsDicht));
        for (const auto& [r, x] : {std::pair{p.links, linksX}, std::pair{p.rechts, rechtsX}}) {
            // Around its centre a strip reaches 12 to either side: an open left one spans 196 to
            // 220, a folded one 10 to 34. It runs from 52 down to the bottom of the area.
            QCOMPARE(r.center().x(), x);
            QCOMPARE(r.width(), 24.0);
            QCOMPARE(r.top(), 52.0);
            QCOMPARE(r.bottom(), maat.height());
        }

        // The widgets follow the screen state, and never reach into the top bar.
        Scherm s;
        s.vlak.resize(maat.toSize());
        s.staat->panelen().klapLinksIn(linksDicht);
        s.staat->panelen().klapRechtsIn(rechtsDicht);
        s.verwerk();
        // QRectF takes over the full width of a QRect, without the one-off of QRect::right(), so
        // the two can be compared directly.
        QCOMPARE(QRectF(s.randen->linker()->geometry()), p.links);
        QCOMPARE(QRectF(s.randen->rechter()->geometry()), p.rechts);
        QCOMPARE(s.randen->linker()->dicht(), linksDicht);
        QCOMPARE(s.randen->rechter()->dicht(), rechtsDicht);
        // childAt gives the topmost child at a point. Heights 30 and 51 lie above the strip's top
        // at 52, and 60 lies inside it.
        QVERIFY(s.vlak.childAt(int(linksX), 30) != s.randen->linker());
        QVERIFY(s.vlak.childAt(int(linksX), 60) == s.randen->linker());
        QVERIFY(s.vlak.childAt(int(rechtsX), 51) != s.randen->rechter());
        // Between the strips the area keeps its clicks.
        QVERIFY(!s.vlak.childAt(int(maat.width() / 2), 400));
    }

    void randKlik()
    {
        Scherm s;
        RandKnop* l = s.randen->linker();
        s.klik(l);
        QVERIFY(s.staat->panelen().linksIngeklapt.ongevolgd());
        QCOMPARE(QRectF(l->geometry()).center().x(), 22.0);
        s.klik(l);
        QVERIFY(!s.staat->panelen().linksIngeklapt.ongevolgd());
        QCOMPARE(QRectF(l->geometry()).center().x(), 208.0);
        s.klik(s.randen->rechter());
        QVERIFY(s.staat->panelen().rechtsIngeklapt.ongevolgd());
        // One save per click and in click order, 1 for folded and 0 for open; the click on the
        // right strip touches only its own key.
        QCOMPARE(s.opgeslagen,
                 (QStringList{"qn_leftCollapsed=1", "qn_leftCollapsed=0", "qn_rightCollapsed=1"}));
    }

    // The chevron points to where the column's edge will go: outwards when open, inwards when
    // folded. It is therefore mirrored between left and right and the same in both languages.
    void randLabels_data()
    {
        QTest::addColumn<QString>("taal");
        QTest::addColumn<bool>("links");
        QTest::addColumn<bool>("dicht");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("chevron");
        QTest::newRow("left open en") << "en" << true << false << "Collapse left panel" << "chevronLinks";
        QTest::newRow("left folded en") << "en" << true << true << "Expand left panel" << "chevronRechts";
        QTest::newRow("right open en") << "en" << false << false << "Collapse right panel" << "chevronRechts";
        QTest::newRow("right folded en") << "en" << false << true << "Expand right panel" << "chevronLinks";
        QTest::newRow("left open nl") << "nl" << true << false << "Linkerpaneel inklappen" << "chevronLinks";
        QTest::newRow("left folded nl") << "nl" << true << true << "Linkerpaneel uitklappen" << "chevronRechts";
        QTest::newRow("right open nl") << "nl" << false << false << "Rechterpaneel inklappen" << "chevronRechts";
        QTest::newRow("right folded nl") << "nl" << false << true << "Rechterpaneel uitklappen" << "chevronLinks";
    }
    void randLabels()
    {
        QFETCH(QString, taal);
        QFETCH(bool, links);
        QFETCH(bool, dicht);
        QFETCH(QString, label);
        QFETCH(QString, chevron);
        // Starts in the other language and, below, in the opposite fold state. The right label can
        // then only come from following both changes, not from construction.
        TaalStaat::gedeeld().zetUi(taal == "en" ? "nl" : "en");
        RandKnop k(!dicht, links, {});
        k.zetDicht(dicht);
        TaalStaat::gedeeld().zetUi(taal);
        QCoreApplication::processEvents();
        QCOMPARE(k.accessibleName(), label);
        QVERIFY(k.toolTip().isEmpty());
        QCOMPARE(RandKnop::chevron(links, dicht), chevron);
        // With false as first argument the folded strip is the clearer one, 0.65 against 0.18.
        // With true the fold no longer matters: 0.9 and fg2 in both cases.
        QCOMPARE(RandKnop::chevronDekking(false, dicht), dicht ? 0.65 : 0.18);
        QCOMPARE(RandKnop::chevronDekking(true, dicht), 0.9);
        QCOMPARE(RandKnop::chevronKleur(false, dicht), dicht ? Kleur::fg2() : Kleur::fg3());
        QCOMPARE(RandKnop::chevronKleur(true, dicht), Kleur::fg2());
    }

    // One accessible button whose default action folds the column.
    void randToegang()
    {
        Scherm s;
        // Qt's accessibility cache owns the interface, so it is not deleted here, and the same one
        // is asked again after the fold.
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(s.randen->linker());
        QVERIFY(a);
        QCOMPARE(a->role(), QAccessible::Button);
        // The chevron may not turn up as a separate element inside the button.
        QCOMPARE(a->childCount(), 0);
        QCOMPARE(a->text(QAccessible::Name), QStringLiteral("Collapse left panel"));
        QVERIFY(a->actionInterface());
        a->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        // The wait allows for an action that is carried out after doAction has returned.
        QVERIFY(QTest::qWaitFor([&] { return s.staat->panelen().linksIngeklapt.ongevolgd(); }));
        // The wait ends as soon as the state has changed; the strip's name may need one more turn
        // to follow.
        s.verwerk();
        QCOMPARE(a->text(QAccessible::Name), QStringLiteral("Expand left panel"));
        QCOMPARE(s.opgeslagen, QStringList{"qn_leftCollapsed=1"});
    }
};

QN_TEST_MAIN(TstSchermknoppen)
} // namespace tst_schermknoppen
#include "tst_schermknoppen.moc"
