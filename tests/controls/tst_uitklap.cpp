#include "controls/view/KanaalMenu.h"
#include "controls/view/KeuzePopup.h"
#include "controls/view/UitklapAnker.h"
#include "kit/Beginstand.h"
#include "kit/Contrast.h"
#include "kit/HandKlok.h"
#include "look/Kleur.h"
#include "look/Letter.h"
#include "look/ThemaStaat.h"

#include <QBackingStore>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QtTest/qtestspontaneevent.h>
#include <QWheelEvent>
#include <QWindow>

namespace tst_uitklap {

namespace {

using Item = KanaalMenu::Item;

// A header, four lines (the second checked, the third disabled) and a separator after the first.
QList<Item> items(QStringList* gekozen)
{
    const auto actie = [gekozen](const QString& id) { return [gekozen, id] { gekozen->append(id); }; };
    return {
        {.id = "kop", .kop = true, .tekst = "Apparaten"},
        {.id = "a", .tekst = "Desk", .lijn = true, .actie = actie("a")},
        {.id = "b", .tekst = "Mic", .aan = true, .stippen = {Qt::red, Qt::blue}, .actie = actie("b")},
        {.id = "c", .tekst = "Weg", .uit = true, .actie = actie("c")},
        {.id = "d", .tekst = "Laptop", .waarschuw = true, .actie = actie("d")},
    };
}

// A window with a dropdown control, a second one, a text field that has the
// focus, a push button and a scrolling area; the open menu lives in `open`,
// as the audio page keeps it.
class Venster : public QWidget {
public:
    Venster()
    {
        resize(420, 360);
        dev = new QPushButton(QStringLiteral("Apparaat"), this);
        dev->setGeometry(20, 20, 160, 24);
        in = new QPushButton(QStringLiteral("Ingang"), this);
        in->setGeometry(220, 20, 120, 24);
        veld = new QLineEdit(this);
        veld->setGeometry(20, 240, 160, 24);
        knop = new QPushButton(QStringLiteral("Knop"), this);
        knop->setGeometry(220, 240, 100, 24);
        QObject::connect(knop, &QPushButton::clicked, knop, [this] { ++knopKlikken; });
        rol = new QScrollArea(this);
        rol->setGeometry(20, 280, 380, 70);
        auto* lang = new QWidget;
        lang->setFixedSize(360, 1000);
        rol->setWidget(lang);
        for (auto [k, id] : {std::pair{dev, QStringLiteral("1:dev")}, std::pair{in, QStringLiteral("1:in")}}) {
            const QString menuId = id;
            QObject::connect(k, &QPushButton::pressed, k, [this, menuId] {
                open = open.ongevolgd() == menuId ? std::nullopt : std::optional<QString>(menuId);
            });
            // Another menu may have taken the state meanwhile: close only this one.
            const auto sluit = [this, menuId] {
                if (open.ongevolgd() == menuId)
                    open = std::nullopt;
            };
            ankers << uitklapMenu(k, open, menuId, sluit, [this](std::function<void()> sluiten) {
                return new KanaalMenu(items(&gekozen), 240, 340, std::move(sluiten));
            });
        }
        show();
        activateWindow();
        veld->setFocus();
    }

    // Opens the device menu and waits for its panel.
    bool openDev()
    {
        open = std::optional<QString>(QStringLiteral("1:dev"));
        return QTest::qWaitFor([this] { return paneel() != nullptr; });
    }
    QWidget* paneel() const { return ankers.first()->paneel(); }
    KanaalMenu* menu() const { return static_cast<KanaalMenu*>(ankers.first()->inhoud()); }
    QRectF menuVak() const { return QRectF(menu()->mapToGlobal(QPoint()), menu()->size()); }
    QPoint lijnIn(const QString& id) const { return menu()->mapTo(paneel(), menu()->zichtbaarVak(id).center()); }

    void klik(QWidget* w) { QTest::mouseClick(windowHandle(), Qt::LeftButton, {}, w->mapTo(this, w->rect().center())); }

    Waarneming::Veld<std::optional<QString>> open;
    QPushButton* dev;
    QPushButton* in;
    QLineEdit* veld;
    QPushButton* knop;
    QScrollArea* rol;
    QList<UitklapAnker*> ankers;
    QStringList gekozen;
    int knopKlikken = 0;
};

void wiel(QWindow* venster, QPoint plek)
{
    QWheelEvent e(plek, venster->mapToGlobal(plek), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                  Qt::NoScrollPhase, false);
    // As the system sends it: only then does it travel up to the scrolling parent.
    QSpontaneKeyEvent::setSpontaneous(&e);
    qApp->notify(venster, &e);
}

} // namespace

class TstUitklap : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void cleanup() { Beginstand::herstel(); }

    // Below the control with a 6 gap; above it with the same gap when it
    // does not fit 4 clear of the bottom, yet never nearer than 4 to the top;
    // right edges aligned when too wide, yet never nearer than 4 to the left.
    // Screen coordinates with y downward; the visible area is (0, 20) 800 × 600.
    void plek_data()
    {
        QTest::addColumn<QRectF>("anker");
        QTest::addColumn<QSizeF>("maat");
        QTest::addColumn<bool>("begrensd");
        QTest::addColumn<QRectF>("verwacht");

        const QSizeF m(240, 100);
        QTest::newRow("room below") << QRectF(100, 100, 160, 24) << m << true << QRectF(100, 130, 240, 100);
        QTest::newRow("just fits 4 clear of the bottom")
            << QRectF(100, 486, 160, 24) << m << true << QRectF(100, 516, 240, 100);
        QTest::newRow("one more: above, 6 apart") << QRectF(100, 487, 160, 24) << m << true
                                                  << QRectF(100, 381, 240, 100);
        QTest::newRow("no room above either: 4 under the top")
            << QRectF(100, 60, 160, 24) << QSizeF(240, 580) << true << QRectF(100, 24, 240, 580);
        QTest::newRow("too wide: right edges aligned")
            << QRectF(600, 100, 160, 24) << m << true << QRectF(520, 130, 240, 100);
        QTest::newRow("control past the right edge: 4 inside it")
            << QRectF(700, 100, 160, 24) << m << true << QRectF(556, 130, 240, 100);
        QTest::newRow("wider than the screen: 4 from the left")
            << QRectF(100, 100, 160, 24) << QSizeF(900, 100) << true << QRectF(4, 130, 900, 100);
        QTest::newRow("no screen: below, unlimited")
            << QRectF(700, 590, 160, 24) << m << false << QRectF(700, 620, 240, 100);
    }
    void plek()
    {
        QFETCH(QRectF, anker);
        QFETCH(QSizeF, maat);
        QFETCH(bool, begrensd);
        QFETCH(QRectF, verwacht);
        const std::optional<QRectF> grens = begrensd ? std::optional<QRectF>(QRectF(0, 20, 800, 600)) : std::nullopt;
        QCOMPARE(UitklapAnker::plek(anker, maat, grens), verwacht);
    }

    // 8 plus 24 per header and 30 per line, 9 more per separator, shown up to
    // 278; as wide as the widest estimate plus 10 within the caller's bounds.
    void maat_data()
    {
        QTest::addColumn<int>("lijnen");
        QTest::addColumn<bool>("metKop");
        QTest::addColumn<int>("scheidingen");
        QTest::addColumn<qreal>("min");
        QTest::addColumn<qreal>("max");
        QTest::addColumn<qreal>("hoogte");
        QTest::addColumn<qreal>("zicht");
        QTest::addColumn<qreal>("breedte");

        QTest::newRow("no lines: 10 raised to the minimum, 8 high") << 0 << false << 0 << 240.0 << 340.0 << 8.0 << 8.0
                                                                    << 240.0;
        QTest::newRow("no lines, minimum 0") << 0 << false << 0 << 0.0 << 340.0 << 8.0 << 8.0 << 10.0;
        QTest::newRow("minimum over maximum: the maximum") << 2 << false << 0 << 400.0 << 340.0 << 68.0 << 68.0
                                                           << 340.0;
        QTest::newRow("header and separators count") << 3 << true << 2 << 200.0 << 340.0 << 140.0 << 140.0 << 200.0;
        QTest::newRow("nine lines fit") << 9 << false << 0 << 200.0 << 340.0 << 278.0 << 278.0 << 200.0;
        QTest::newRow("ten lines scroll") << 10 << false << 0 << 200.0 << 340.0 << 308.0 << 278.0 << 200.0;
    }
    void maat()
    {
        QFETCH(int, lijnen);
        QFETCH(bool, metKop);
        QFETCH(int, scheidingen);
        QFETCH(qreal, min);
        QFETCH(qreal, max);
        QFETCH(qreal, hoogte);
        QFETCH(qreal, zicht);
        QFETCH(qreal, breedte);
        QList<Item> l;
        if (metKop)
            l << Item{.id = "kop", .kop = true, .tekst = "K"};
        for (int i = 0; i < lijnen; ++i)
            l << Item{.id = QString::number(i), .tekst = "A", .lijn = i < scheidingen, .actie = [] {}};
        QCOMPARE(KanaalMenu::inhoudHoogte(l), hoogte);
        QCOMPARE(KanaalMenu::zichtHoogte(l), zicht);
        QCOMPARE(KanaalMenu::breedte(l, min, max), breedte);
    }

    // The estimate: the text's width, the check column and the insets, 13 per dot.
    void breedteVolgtTekst()
    {
        const QString tekst = QStringLiteral("Focusrite Scarlett 18i20 USB");
        const qreal w = Letter::breedte(Letter::systeem(13), tekst);
        QList<Item> l{{.id = "a", .tekst = tekst, .stippen = {Qt::red, Qt::green}, .actie = [] {}}};
        QCOMPARE(KanaalMenu::breedte(l, 0, 1000), std::ceil(w + 26 + 2 * 13 + 11 + 10));
        l.first().tekst = QString(200, u'W');
        QCOMPARE(KanaalMenu::breedte(l, 0, 340), 340.0);
    }

    // A list taller than it shows opens with its checked line in the middle,
    // held within the scroll range; separators above it count; a list that
    // fits opens at the top.
    void beginPositie_data()
    {
        QTest::addColumn<int>("lijnen");
        QTest::addColumn<int>("aan");
        QTest::addColumn<int>("scheidingen");
        QTest::addColumn<qreal>("verwacht");

        QTest::newRow("fits: the top, checked or not") << 9 << 8 << 0 << 0.0;
        QTest::newRow("checked first line: the top") << 20 << 0 << 0 << 0.0;
        QTest::newRow("checked line in the middle") << 20 << 10 << 0 << 4.0 + 10 * 30 + 15 - 139;
        QTest::newRow("separators above count") << 20 << 10 << 2 << 4.0 + 10 * 30 + 18 + 15 - 139;
        QTest::newRow("checked last line: the end") << 20 << 19 << 0 << 608.0 - 278;
        QTest::newRow("nothing checked: the top") << 20 << -1 << 0 << 0.0;
    }
    void beginPositie()
    {
        QFETCH(int, lijnen);
        QFETCH(int, aan);
        QFETCH(int, scheidingen);
        QFETCH(qreal, verwacht);
        QList<Item> l;
        for (int i = 0; i < lijnen; ++i)
            l << Item{.id = QString::number(i), .tekst = "A", .aan = i == aan, .lijn = i < scheidingen,
                      .actie = [] {}};
        QCOMPARE(KanaalMenu::beginPositie(l), verwacht);
    }

    // Shown, a long list stands at its opening position with the checked line
    // in view; the arrows scroll just enough to keep the cursor in view.
    void opentBijHetVinkje()
    {
        QList<Item> l;
        for (int i = 0; i < 30; ++i)
            l << Item{.id = QString::number(i), .tekst = "A", .aan = i == 20, .actie = [] {}};
        KanaalMenu m(l, 200, 340, [] {});
        m.show();
        QVERIFY(QTest::qWaitForWindowExposed(&m));
        QCOMPARE(m.scroller()->verticalScrollBar()->value(), int(KanaalMenu::beginPositie(l)));
        QCOMPARE(m.zichtbaarVak("20").height(), int(KanaalMenu::lijnHoogte));
        for (int i = 0; i < 9; ++i)
            m.verwerkToets(Qt::Key_Down);
        QCOMPARE(m.cursor(), std::optional<QString>("29"));
        QCOMPARE(m.zichtbaarVak("29").height(), int(KanaalMenu::lijnHoogte));
        m.verwerkToets(Qt::Key_Down);
        QCOMPARE(m.zichtbaarVak("0").height(), int(KanaalMenu::lijnHoogte));
    }

    // The cursor starts on the checked line, disabled or not, else on the
    // first choosable one; the arrows wrap over choosable lines only.
    void stappen_data()
    {
        QTest::addColumn<QString>("uitIds");
        QTest::addColumn<QString>("aanId");
        QTest::addColumn<QString>("begin");
        QTest::addColumn<int>("richting");
        QTest::addColumn<QString>("na");

        QTest::newRow("down from the checked line skips a disabled one") << "c" << "b" << "b" << 1 << "d";
        QTest::newRow("down from the last wraps to the first") << "c" << "d" << "d" << 1 << "a";
        QTest::newRow("up from the first wraps to the last") << "c" << "a" << "a" << -1 << "d";
        QTest::newRow("checked but disabled: down goes to the first") << "b" << "b" << "b" << 1 << "a";
        QTest::newRow("checked but disabled: up goes to the last") << "b" << "b" << "b" << -1 << "d";
        QTest::newRow("nothing checked: the first choosable") << "a" << "" << "b" << 1 << "c";
        QTest::newRow("nothing choosable: nothing moves") << "a b c d" << "" << "-" << 1 << "-";
    }
    void stappen()
    {
        QFETCH(QString, uitIds);
        QFETCH(QString, aanId);
        QFETCH(QString, begin);
        QFETCH(int, richting);
        QFETCH(QString, na);
        QList<Item> l{{.id = "kop", .kop = true, .tekst = "K"}};
        for (const QString id : {"a", "b", "c", "d"})
            l << Item{.id = id, .tekst = id, .aan = id == aanId, .uit = uitIds.split(u' ').contains(id),
                      .actie = [] {}};
        KanaalMenu m(l, 200, 340, [] {});
        QCOMPARE(m.cursor().value_or("-"), begin);
        QVERIFY(m.verwerkToets(richting > 0 ? Qt::Key_Down : Qt::Key_Up));
        QVERIFY(m.toets());
        QCOMPARE(m.cursor().value_or("-"), na);
        QStringList gekozen;
        bool gesloten = false;
        KanaalMenu leeg({}, 200, 340, [&] { gesloten = true; });
        QVERIFY(leeg.verwerkToets(Qt::Key_Down));
        QVERIFY(leeg.verwerkToets(Qt::Key_Return));
        QVERIFY(!gesloten);
        QVERIFY(!leeg.verwerkToets(Qt::Key_Space));
        QVERIFY(leeg.verwerkToets(Qt::Key_Escape));
        QVERIFY(gesloten);
    }

    // Opened under the control (6 apart, left edges aligned) or, near the
    // bottom of the screen, above it.
    void plaatsBijDeKnop_data()
    {
        QTest::addColumn<bool>("onderaan");
        QTest::newRow("below the button") << false;
        QTest::newRow("above a button near the bottom") << true;
    }
    void plaatsBijDeKnop()
    {
        QFETCH(bool, onderaan);
        Venster v;
        QVERIFY(QTest::qWaitForWindowExposed(&v));
        if (onderaan) {
            const QRect scherm = v.screen()->availableGeometry();
            v.dev->move(20, 330);
            v.move(v.pos().x(), scherm.bottom() - v.height() - 10);
            QTRY_VERIFY(v.dev->mapToGlobal(QPoint(0, 24)).y() > scherm.bottom() - 100);
        }
        QVERIFY(v.openDev());
        const QRect knop(v.dev->mapToGlobal(QPoint()), v.dev->size());
        const QRectF vak = v.menuVak();
        QCOMPARE(vak.left(), qreal(knop.left()));
        QCOMPARE(vak.size(), QSizeF(240, 8 + 24 + 4 * 30 + 9 + 2));
        if (onderaan)
            QCOMPARE(vak.bottom(), qreal(knop.top() - 6));
        else
            QCOMPARE(vak.top(), qreal(knop.top() + knop.height() + 6));
    }

    // The five keys go to the menu from the window, whatever has the focus;
    // the rest reach the focused field.
    void toetsen_data()
    {
        QTest::addColumn<QList<int>>("toetsen");
        QTest::addColumn<QString>("cursor");
        QTest::addColumn<QStringList>("gekozen");
        QTest::addColumn<bool>("open");

        const int neer = Qt::Key_Down;
        const int op = Qt::Key_Up;
        QTest::newRow("down skips the disabled line") << QList<int>{neer} << "d" << QStringList{} << true;
        QTest::newRow("down wraps past the last") << QList<int>{neer, neer} << "a" << QStringList{} << true;
        QTest::newRow("up wraps past the first over the header") << QList<int>{op, op} << "d" << QStringList{}
                                                                 << true;
        QTest::newRow("return chooses the cursor line and closes")
            << QList<int>{neer, Qt::Key_Return} << "d" << QStringList{"d"} << false;
        QTest::newRow("keypad enter chooses") << QList<int>{op, Qt::Key_Enter} << "a" << QStringList{"a"} << false;
        QTest::newRow("escape closes without a choice") << QList<int>{Qt::Key_Escape} << "b" << QStringList{}
                                                        << false;
    }
    void toetsen()
    {
        QFETCH(QList<int>, toetsen);
        QFETCH(QString, cursor);
        QFETCH(QStringList, gekozen);
        QFETCH(bool, open);
        Venster v;
        QVERIFY(QTest::qWaitForWindowActive(&v));
        QVERIFY(v.openDev());
        QPointer<KanaalMenu> menu = v.menu();
        QCOMPARE(menu->cursor(), std::optional<QString>("b"));
        for (int t : toetsen)
            QTest::keyClick(v.windowHandle(), Qt::Key(t), t == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
        QCOMPARE(v.gekozen, gekozen);
        QCOMPARE(v.open.ongevolgd().has_value(), open);
        if (open)
            QCOMPARE(menu->cursor().value_or("-"), cursor);
        else
            QTRY_VERIFY(!v.paneel() && !menu);
        QVERIFY(v.veld->text().isEmpty());
        QTest::keyClick(v.windowHandle(), Qt::Key_X);
        QCOMPARE(v.veld->text(), QStringLiteral("x"));
    }

    // Everything that closes asks the menu as an Escape would: the menu clears
    // the open state, and the panel goes with it. A press outside still
    // reaches its target; a wheel turn outside still scrolls.
    void sluiten_data()
    {
        QTest::addColumn<QString>("wat");
        QTest::newRow("press on a button") << "knop";
        QTest::newRow("press on the panel's shadow") << "schaduw";
        QTest::newRow("wheel outside") << "wiel";
        QTest::newRow("window moved") << "verplaatst";
        QTest::newRow("window resized") << "vergroot";
        QTest::newRow("another window active") << "ander";
        QTest::newRow("the application left") << "app";
        QTest::newRow("a line chosen") << "lijn";
    }
    void sluiten()
    {
        QFETCH(QString, wat);
        Venster v;
        QWidget ander;
        ander.resize(100, 100);
        QVERIFY(QTest::qWaitForWindowActive(&v));
        QVERIFY(v.openDev());
        QWidget* paneel = v.paneel();
        const QPointer<QWidget> gaand = paneel;
        QVERIFY(paneel->isVisible());
        if (wat == "knop") {
            v.klik(v.knop);
            QCOMPARE(v.knopKlikken, 1);
        } else if (wat == "schaduw") {
            QTest::mouseClick(paneel->windowHandle(), Qt::LeftButton, {}, QPoint(2, 2));
        } else if (wat == "wiel") {
            wiel(v.windowHandle(), v.rol->geometry().center());
            QVERIFY(v.rol->verticalScrollBar()->value() > 0);
        } else if (wat == "verplaatst") {
            v.move(v.pos() + QPoint(30, 0));
        } else if (wat == "vergroot") {
            v.resize(v.size() + QSize(30, 0));
        } else if (wat == "ander") {
            ander.show();
            ander.activateWindow();
        } else if (wat == "app") {
            // As the desktop tells it when another program comes to the front.
            Q_EMIT qApp->applicationStateChanged(Qt::ApplicationInactive);
        } else if (wat == "lijn") {
            QTest::mouseClick(paneel->windowHandle(), Qt::LeftButton, {}, v.lijnIn("a"));
            QCOMPARE(v.gekozen, QStringList{"a"});
        }
        QTRY_VERIFY(!v.open.ongevolgd());
        QTRY_VERIFY(!v.paneel());
        // It fades out first, then goes.
        QTRY_VERIFY(!gaand);
        if (wat == "app")
            Q_EMIT qApp->applicationStateChanged(Qt::ApplicationActive);
    }

    // Presses that keep it open: on the panel's lines, on a disabled line,
    // and a wheel turn over the menu.
    void blijftOpen()
    {
        Venster v;
        QVERIFY(QTest::qWaitForWindowActive(&v));
        QVERIFY(v.openDev());
        QWindow* paneel = v.paneel()->windowHandle();
        QTest::mouseClick(paneel, Qt::LeftButton, {}, v.lijnIn("c"));
        QTest::mouseClick(paneel, Qt::LeftButton, {}, v.lijnIn("kop"));
        wiel(paneel, v.lijnIn("b"));
        QCoreApplication::processEvents();
        QVERIFY(v.gekozen.isEmpty());
        QVERIFY(v.open.ongevolgd());
        QVERIFY(v.paneel());
    }

    // The control toggles through its own action, and another dropdown's
    // control moves the one open state over: never a close and a reopen.
    void knoppen()
    {
        Venster v;
        QVERIFY(QTest::qWaitForWindowActive(&v));
        v.klik(v.dev);
        QTRY_VERIFY(v.paneel());
        v.klik(v.in);
        QCOMPARE(v.open.ongevolgd(), std::optional<QString>("1:in"));
        QTRY_VERIFY(!v.paneel() && v.ankers.last()->paneel());
        v.klik(v.in);
        QVERIFY(!v.open.ongevolgd());
        QTRY_VERIFY(!v.ankers.last()->paneel());
    }

    // A control that leaves the screen takes its panel, watching and keys with
    // it, though the state still says open; shown again, the menu is back.
    void knopWeg()
    {
        Venster v;
        QVERIFY(QTest::qWaitForWindowActive(&v));
        QVERIFY(v.openDev());
        v.dev->hide();
        QVERIFY(!v.paneel());
        QVERIFY(v.open.ongevolgd());
        QVERIFY(!v.ankers.first()->toetsen().druk);
        QTest::keyClick(v.windowHandle(), Qt::Key_Escape);
        QVERIFY(v.open.ongevolgd());
        v.dev->show();
        QTRY_VERIFY(v.paneel());
        QVERIFY(v.ankers.first()->toetsen().druk);
    }

    // A control that goes while its menu shows takes the panel and the key
    // routing along.
    void knopVerdwijnt()
    {
        Venster v;
        QVERIFY(QTest::qWaitForWindowActive(&v));
        QVERIFY(v.openDev());
        QPointer<QWidget> paneel = v.paneel();
        QPointer<KanaalMenu> menu = v.menu();
        delete v.dev;
        QTRY_VERIFY(!paneel && !menu);
        QTest::keyClick(v.windowHandle(), Qt::Key_Escape);
        QCOMPARE(v.open.ongevolgd(), std::optional<QString>("1:dev"));
        v.klik(v.knop);
        QCOMPARE(v.knopKlikken, 1);
    }

    // The panel fades in and out over 120 ms. While it fades out it is no
    // longer the anchor's and takes no input, so a reopen meanwhile gets a
    // panel and a menu of its own; calm shows and takes it away at once.
    void vervagen_data()
    {
        QTest::addColumn<bool>("rustig");
        QTest::newRow("fades") << false;
        QTest::newRow("calm: at once") << true;
    }
    void vervagen()
    {
        QFETCH(bool, rustig);
        if (rustig)
            qputenv("QN_MINDER_BEWEGING", "1");
        HandKlok klok;
        Venster v;
        QVERIFY(QTest::qWaitForWindowActive(&v));
        QVERIFY(v.openDev());
        const QPointer<QWidget> eerste = v.paneel();
        const QPointer<KanaalMenu> menu = v.menu();
        if (!rustig) {
            QCOMPARE(eerste->windowOpacity(), 0.0);
            klok.verstrijk(60);
            QVERIFY(eerste->windowOpacity() > 0.3 && eerste->windowOpacity() < 1);
            klok.verstrijk(60);
        }
        QCOMPARE(eerste->windowOpacity(), 1.0);

        v.open = std::nullopt;
        QTRY_VERIFY(!v.paneel());
        if (rustig) {
            QTRY_VERIFY(!eerste && !menu);
            return;
        }
        QVERIFY(eerste && eerste->isVisible() && menu);
        QVERIFY(!menu->isEnabled());
        QVERIFY(eerste->windowHandle()->flags().testFlag(Qt::WindowTransparentForInput));
        klok.verstrijk(60);
        QVERIFY(eerste->windowOpacity() > 0 && eerste->windowOpacity() < 0.7);

        QVERIFY(v.openDev());
        QVERIFY(v.paneel() != eerste.data());
        QVERIFY(v.menu() != menu.data());
        klok.verstrijk(60);
        QTRY_VERIFY(!eerste && !menu);
        QVERIFY(v.paneel()->isVisible());
        // The keys reach the new menu.
        QTest::keyClick(v.windowHandle(), Qt::Key_Escape);
        QVERIFY(!v.open.ongevolgd());
    }

    // Without a compositor the panel has a face of its own, and the list
    // shows it under its lines in both looks: a line the pointer or the arrows
    // have left is the face again, one under the pointer and the cursor's are
    // lit, and the text stands readably on it. Read from what the window
    // shows, where what was painted before stays unless painted over.
    void zonderSamensteller_data()
    {
        QTest::addColumn<bool>("licht");
        QTest::newRow("dark") << false;
        QTest::newRow("light") << true;
    }
    void zonderSamensteller()
    {
        QFETCH(bool, licht);
        qputenv("QN_DOORZICHT", "0");
        const auto terug = qScopeGuard([] { qunsetenv("QN_DOORZICHT"); });
        ThemaStaat::gedeeld().zetLicht(licht);
        Venster v;
        QVERIFY(QTest::qWaitForWindowActive(&v));
        QVERIFY(v.openDev());
        QWidget* paneel = v.paneel();
        QVERIFY(QTest::qWaitForWindowExposed(paneel));
        // From a corner first: a move to where the pointer already is brings no event.
        QTest::mouseMove(paneel->windowHandle(), QPoint(1, 1));
        for (const char* id : {"a", "b", "d"})
            QTest::mouseMove(paneel->windowHandle(), v.lijnIn(QLatin1String(id)));
        QTRY_COMPARE(v.menu()->zweeft(), std::optional<QString>("d"));
        QTest::keyClick(v.windowHandle(), Qt::Key_Up); // from the checked Mic to Desk
        QCOMPARE(v.menu()->cursor(), std::optional<QString>("a"));
        QTest::keyClick(v.windowHandle(), Qt::Key_Down);
        QCOMPARE(v.menu()->cursor(), std::optional<QString>("b"));

        const QColor vlak = Kleur::verhoogd();
        const auto getoond = [paneel] {
            const QImage* beeld = static_cast<QImage*>(paneel->backingStore()->paintDevice());
            return beeld->copy();
        };
        // Just inside each line's left edge, beside its check column.
        KanaalMenu* lijst = v.menu();
        const auto links = [lijst, paneel](const QString& id) {
            const QRect vak = lijst->zichtbaarVak(id);
            return lijst->mapTo(paneel, QPoint(vak.left() + 3, vak.center().y()));
        };
        const auto isVlak = [&](const QString& id) {
            const QImage beeld = getoond();
            const qreal dpr = beeld.devicePixelRatio();
            return beeld.pixelColor(links(id) * dpr).rgb() == vlak.rgb();
        };
        // The line the pointer and the arrows left is the face again; the
        // cursor's and the pointer's are lit.
        QTRY_VERIFY(isVlak("a") && !isVlak("b") && !isVlak("d"));
        QVERIFY2(contrast(Kleur::fg1(), vlak) >= 4.5, "the lines' text on the face");
        // The face reaches every corner of the panel, the list's border round it.
        const QImage beeld = getoond();
        QCOMPARE(beeld.pixelColor(0, 0).rgb(), vlak.rgb());
        QCOMPARE(beeld.pixelColor(beeld.width() - 1, beeld.height() - 1).rgb(), vlak.rgb());
    }

    // One pop-up at a time: a dropdown that opens closes an open pick list.
    void eenPopup()
    {
        Venster v;
        QVERIFY(QTest::qWaitForWindowActive(&v));
        QVERIFY(KeuzePopup::open(v.knop, {{"x", "X"}}, "x", {}, [](const QString&) {}));
        QVERIFY(v.openDev());
        QVERIFY(!KeuzePopup::huidig());
    }
};

QN_TEST_MAIN(TstUitklap)
} // namespace tst_uitklap
#include "tst_uitklap.moc"
