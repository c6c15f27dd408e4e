/*
 * Checks that a watcher set with bijKlikBuiten runs its callback when a press lands outside the
 * areas marked with its name, and that the pressed widget still gets the press afterwards.
 * Callback and Doel widgets append to one shared list, so comparing that list checks the order of
 * events as well as their presence. Venster supplies the window and its two targets, and its
 * clicks enter at the window handle. The remaining cases cover areas in another window, two
 * watchers side by side, and a watcher whose own form is hidden or destroyed.
 */
#include "controls/view/KlikBuitenWacht.h"
#include "controls/view/KlikGebied.h"
#include "kit/TijdelijkThuis.h"

#include <QMouseEvent>
#include <QTest>
#include <QWindow>

namespace tst_klikbuiten {

namespace {

// A widget that notes the presses it is handed.
class Doel : public QWidget {
public:
    Doel(QString naam, QStringList& log, QWidget* ouder)
        : QWidget(ouder)
        , m_naam(std::move(naam))
        , m_log(log)
    {
    }

protected:
    void mousePressEvent(QMouseEvent* e) override
    {
        // The name is logged on the press, not the release, so one click adds one entry. Accepting
        // the event keeps it from travelling on to the parent.
        m_log.append(m_naam);
        e->accept();
    }

private:
    QString m_naam;
    // Held by reference: the list must outlive the widget, which is why the tests declare it
    // before their Venster.
    QStringList& m_log;
};

// The window is a member and owns both targets through Qt's parent link, so the raw pointers are
// not deleted here. A target that a test deletes itself drops out of its parent first.
struct Venster {
    QWidget w;
    Doel* knop;
    Doel* menu;

    Venster(QStringList& log, QPoint plek)
    {
        w.setGeometry(QRect(plek, QSize(300, 200)));
        knop = new Doel(QStringLiteral("knop"), log, &w);
        knop->setGeometry(10, 10, 80, 30);
        menu = new Doel(QStringLiteral("menu"), log, &w);
        menu->setGeometry(150, 10, 120, 150);
        w.show();
    }

    void klik(QPoint p, Qt::MouseButton knop = Qt::LeftButton)
    {
        // The parameter hides the member of the same name; here it is the mouse button. The click
        // goes to the window, so Qt finds the widget under the point itself.
        QTest::mouseClick(w.windowHandle(), knop, {}, p);
    }
};

// Points in window coordinates that hit one target each: the button covers x 10 to 89 and y 10 to
// 39, the menu x 150 to 269 and y 10 to 159.
const QPoint opKnop(50, 25);
const QPoint opMenu(200, 80);

} // namespace

class TstKlikBuiten : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void eerstWachtDanDoel_data();
    void eerstWachtDanDoel();
    void plek_data();
    void plek();
    void tweeWachters();
    void alleenZolangGetoond();
};

void TstKlikBuiten::eerstWachtDanDoel_data()
{
    QTest::addColumn<int>("knop");
    QTest::newRow("left") << int(Qt::LeftButton);
    QTest::newRow("right") << int(Qt::RightButton);
    QTest::newRow("middle") << int(Qt::MiddleButton);
}

void TstKlikBuiten::eerstWachtDanDoel()
{
    QFETCH(int, knop);
    QStringList log;
    Venster v(log, {40, 40});
    QVERIFY(QTest::qWaitForWindowExposed(&v.w));
    // No widget is marked "meer", so a click anywhere in this window counts as outside.
    bijKlikBuiten(&v.w, QStringLiteral("meer"), [&] { log.append(QStringLiteral("sluit")); });

    v.klik(opKnop, Qt::MouseButton(knop));
    QCOMPARE(log, (QStringList {"sluit", "knop"}));
    // The second click shows that the watcher stays in force after it has fired once.
    v.klik(opKnop, Qt::MouseButton(knop));
    QCOMPARE(log, (QStringList {"sluit", "knop", "sluit", "knop"}));
}

void TstKlikBuiten::plek_data()
{
    QTest::addColumn<QString>("gebied");
    QTest::addColumn<bool>("gebiedInAnder");
    QTest::addColumn<bool>("klikInAnder");
    QTest::addColumn<QStringList>("log");

    QTest::newRow("no area") << QString() << false << false << QStringList {"sluit", "menu"};
    QTest::newRow("own area") << QStringLiteral("kanaalMenu") << false << false << QStringList {"menu"};
    QTest::newRow("area of another name") << QStringLiteral("meer") << false << false
                                          << QStringList {"sluit", "menu"};
    // The two windows overlap on the screen, so this row fails if areas are matched by screen
    // position without regard to their window.
    QTest::newRow("own name, other window") << QStringLiteral("kanaalMenu") << true << false
                                            << QStringList {"sluit", "menu"};
    // Both windows log their menu under the same name; the absent "sluit" is what shows that the
    // watcher on the first window kept quiet.
    QTest::newRow("click in other window") << QString() << false << true << QStringList {"menu"};
}

void TstKlikBuiten::plek()
{
    QFETCH(QString, gebied);
    QFETCH(bool, gebiedInAnder);
    QFETCH(bool, klikInAnder);
    QFETCH(QStringList, log);

    QStringList gebeurd;
    // Both windows on the same spot of the screen, so areas overlap there.
    Venster een(gebeurd, {40, 40});
    Venster twee(gebeurd, {40, 40});
    QVERIFY(QTest::qWaitForWindowExposed(&een.w));
    QVERIFY(QTest::qWaitForWindowExposed(&twee.w));
    bijKlikBuiten(&een.w, QStringLiteral("kanaalMenu"), [&] { gebeurd.append(QStringLiteral("sluit")); });
    if (!gebied.isEmpty())
        KlikGebied::markeer(gebiedInAnder ? twee.menu : een.menu, gebied);

    (klikInAnder ? twee : een).klik(opMenu);
    QCOMPARE(gebeurd, log);
}

void TstKlikBuiten::tweeWachters()
{
    QStringList log;
    Venster v(log, {40, 40});
    QVERIFY(QTest::qWaitForWindowExposed(&v.w));
    bijKlikBuiten(&v.w, QStringLiteral("meer"), [&] { log.append(QStringLiteral("meer")); });
    bijKlikBuiten(v.menu, QStringLiteral("kanaalMenu"), [&] { log.append(QStringLiteral("kanaalMenu")); });
    KlikGebied::markeer(v.menu, QStringLiteral("kanaalMenu"));

    v.klik(opMenu);
    QCOMPARE(log, (QStringList {"meer", "menu"}));
    log.clear();
    v.klik(opKnop);
    // Both watchers must fire before the button gets its press, but their order between themselves
    // is left open, hence the separate checks.
    QCOMPARE(log.size(), 3);
    QVERIFY(log.contains(QStringLiteral("meer")));
    QVERIFY(log.contains(QStringLiteral("kanaalMenu")));
    QCOMPARE(log.last(), QStringLiteral("knop"));
}

void TstKlikBuiten::alleenZolangGetoond()
{
    QStringList log;
    Venster v(log, {40, 40});
    QVERIFY(QTest::qWaitForWindowExposed(&v.w));
    // The watcher hangs on the menu, not on the window, so it should work only while the menu is
    // shown.
    auto* wacht = bijKlikBuiten(v.menu, QStringLiteral("meer"), [&] { log.append(QStringLiteral("sluit")); });

    v.menu->hide();
    v.klik(opKnop);
    QCOMPARE(log, (QStringList {"knop"}));

    v.menu->show();
    log.clear();
    // Showing the menu again is enough; the watcher is not set a second time.
    v.klik(opKnop);
    QCOMPARE(log, (QStringList {"sluit", "knop"}));

    // A watcher that closes its own form along with it ends cleanly.
    wacht->zetSluit([&] {
        log.append(QStringLiteral("weg"));
        // This destroys the watched form from inside the watcher's own callback, so wacht is not
        // used after this click. The press must still reach the button.
        delete v.menu;
        v.menu = nullptr;
    });
    log.clear();
    v.klik(opKnop);
    QCOMPARE(log, (QStringList {"weg", "knop"}));
    v.klik(opKnop);
    QCOMPARE(log, (QStringList {"weg", "knop", "knop"}));
}

QN_TEST_MAIN(TstKlikBuiten)
} // namespace tst_klikbuiten
#include "tst_klikbuiten.moc"
