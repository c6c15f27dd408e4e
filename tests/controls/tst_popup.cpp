#include "controls/view/KeuzeMenuKnop.h"
#include "controls/view/KeuzePopup.h"
#include "kit/Beginstand.h"
#include "kit/TijdelijkThuis.h"
#include "kit/Vind.h"
#include "look/Kleur.h"
#include "look/Letter.h"

#include <QAccessible>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScopeGuard>
#include <QScrollBar>
#include <QShortcut>
#include <QTest>
#include <QtTest/qtestspontaneevent.h>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <QWindow>

namespace tst_popup {

namespace {

KeuzeOpties opties(int n)
{
    KeuzeOpties uit;
    for (int i = 0; i < n; ++i)
        uit.append({QStringLiteral("o%1").arg(i), QStringLiteral("Optie %1").arg(i)});
    return uit;
}

// A window with two menu buttons, a text field that has the focus, a push
// button and a scrolling area, as a screen would hold them.
class Venster : public QWidget {
public:
    Venster()
    {
        resize(420, 360);
        eerste = new KeuzeMenuKnop(this);
        eerste->setGeometry(20, 20, 160, 24);
        tweede = new KeuzeMenuKnop(this);
        tweede->setGeometry(220, 20, 160, 24);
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
        zet(opties(4), QStringLiteral("o0"), {});
        tweede->zet(opties(2), QStringLiteral("o0"), {}, [this](const QString& id) { gekozen.append(id); });
        show();
        activateWindow();
        veld->setFocus();
    }

    void zet(const KeuzeOpties& o, const QString& chosen, const QSet<QString>& uit)
    {
        eerste->zet(o, chosen, uit, [this](const QString& id) { gekozen.append(id); });
    }

    void klik(QWidget* w, QPoint plek = {})
    {
        QTest::mouseClick(windowHandle(), Qt::LeftButton, {}, w->mapTo(this, plek.isNull() ? w->rect().center() : plek));
    }

    KeuzeMenuKnop* eerste;
    KeuzeMenuKnop* tweede;
    QLineEdit* veld;
    QPushButton* knop;
    QScrollArea* rol;
    QStringList gekozen;
    int knopKlikken = 0;
};

// The list of the open pop-up.
KeuzePopupLijst* lijst()
{
    KeuzePopup* p = KeuzePopup::huidig();
    return p && p->paneel() ? eerste<KeuzePopupLijst>(p->paneel()) : nullptr;
}

QPoint inPaneel(const QPointF& globaal)
{
    return KeuzePopup::huidig()->paneel()->mapFromGlobal(globaal.toPoint());
}

QString cursor()
{
    const std::optional<QString> c = KeuzePopup::huidig()->model().cursor.ongevolgd();
    return c.value_or(QStringLiteral("-"));
}

void wiel(QWindow* venster, QPoint plek)
{

    QWheelEvent e(plek, venster->mapToGlobal(plek), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                  Qt::NoScrollPhase, false);
    // As the system would send it: only then does it travel up to the scrolling parent.
    QSpontaneKeyEvent::setSpontaneous(&e);
    qApp->notify(venster, &e);
}

} // namespace

class TstPopup : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void cleanup() { Beginstand::herstel(); }

    // Under the control, 4 apart; over it when it does not fit below, and
    // then never above the top edge; moved in from the right edge. Screen
    // coordinates with y growing downward.
    void plek_data()
    {
        QTest::addColumn<QRectF>("anker");
        QTest::addColumn<QSizeF>("maat");
        QTest::addColumn<bool>("begrensd");
        QTest::addColumn<QRectF>("verwacht");

        const QSizeF m(200, 100);
        QTest::newRow("room below") << QRectF(100, 100, 160, 24) << m << true << QRectF(100, 128, 200, 100);
        QTest::newRow("just fits below") << QRectF(100, 488, 160, 24) << m << true << QRectF(100, 516, 200, 100);
        QTest::newRow("near the bottom: over the control")
            << QRectF(100, 500, 160, 24) << m << true << QRectF(100, 396, 200, 100);
        QTest::newRow("no room above either: 4 under the top")
            << QRectF(100, 60, 160, 24) << QSizeF(200, 580) << true << QRectF(100, 24, 200, 580);
        QTest::newRow("near the right edge") << QRectF(700, 100, 160, 24) << m << true << QRectF(596, 128, 200, 100);
        QTest::newRow("left edge not limited") << QRectF(-50, 100, 160, 24) << m << true << QRectF(-50, 128, 200, 100);
        QTest::newRow("no screen: under, unlimited")
            << QRectF(700, 590, 160, 24) << m << false << QRectF(700, 618, 200, 100);
    }

    void plek()
    {
        QFETCH(QRectF, anker);
        QFETCH(QSizeF, maat);
        QFETCH(bool, begrensd);
        QFETCH(QRectF, verwacht);
        const std::optional<QRectF> grens =
            begrensd ? std::optional<QRectF>(QRectF(0, 20, 800, 600)) : std::nullopt;
        QCOMPARE(KeuzePopup::plek(anker, maat, grens), verwacht);
    }

    // Where windows cannot be see-through (no compositor runs) their clear
    // pixels come out black: the panel is then the list on a face of its own,
    // with no room for a shadow around it.
    void zonderSamensteller_data()
    {
        QTest::addColumn<QByteArray>("doorzicht");
        QTest::addColumn<bool>("schaduw");
        QTest::newRow("see-through: shadow around the list") << QByteArray("1") << true;
        QTest::newRow("no compositor: an opaque face, no margin") << QByteArray("0") << false;
    }
    void zonderSamensteller()
    {
        QFETCH(QByteArray, doorzicht);
        QFETCH(bool, schaduw);
        qputenv("QN_DOORZICHT", doorzicht);
        const auto terug = qScopeGuard([] { qunsetenv("QN_DOORZICHT"); });
        Venster v;
        v.klik(v.eerste);
        QTRY_VERIFY(lijst());
        KeuzePopup* p = KeuzePopup::huidig();
        QWidget* paneel = p->paneel();
        QCOMPARE(paneel->testAttribute(Qt::WA_TranslucentBackground), schaduw);
        QCOMPARE(p->inhoudVak().topLeft() != QPoint(0, 0), schaduw);
        QCOMPARE(paneel->size() != p->inhoudVak().size(), schaduw);
        QCOMPARE(lijst()->geometry(), p->inhoudVak());
        if (schaduw)
            return;
        // The corners outside the list's rounded border show the panel's own face.
        const QImage beeld = paneel->grab().toImage();
        for (const QPoint hoek : {QPoint(0, 0), QPoint(beeld.width() - 1, beeld.height() - 1)})
            QCOMPARE(beeld.pixelColor(hoek).rgba(), Kleur::verhoogd().rgba());
    }

    // 30 per row plus 10, at most 300; as wide as the widest text plus 47,
    // at least the control's width, at most 360.
    void maat_data()
    {
        QTest::addColumn<int>("aantal");
        QTest::addColumn<QString>("tekst");
        QTest::addColumn<qreal>("bron");
        QTest::addColumn<QSizeF>("verwacht");

        QTest::newRow("9 rows") << 9 << "A" << 300.0 << QSizeF(300, 280);
        QTest::newRow("10 rows scroll") << 10 << "A" << 300.0 << QSizeF(300, 300);
        QTest::newRow("long texts cut at 360") << 3 << QString(80, QLatin1Char('W')) << 100.0 << QSizeF(360, 100);
        QTest::newRow("no options") << 0 << "" << 20.0 << QSizeF(47, 10);
        QTest::newRow("no options, wide control") << 0 << "" << 200.0 << QSizeF(200, 10);
    }

    void maat()
    {
        QFETCH(int, aantal);
        QFETCH(QString, tekst);
        QFETCH(qreal, bron);
        QFETCH(QSizeF, verwacht);
        KeuzeOpties o;
        for (int i = 0; i < aantal; ++i)
            o.append({QString::number(i), tekst});
        QCOMPARE(KeuzePopup::maat(o, bron), verwacht);
    }

    // A text in between: its measured width plus the row and border room,
    // and the thumb's gutter when the list scrolls.
    void maatVolgtTekst_data()
    {
        QTest::addColumn<int>("aantal");
        QTest::addColumn<qreal>("ruimte");
        QTest::newRow("fits") << 9 << 47.0;
        QTest::newRow("scrolls") << 10 << 53.0;
    }

    void maatVolgtTekst()
    {
        QFETCH(int, aantal);
        QFETCH(qreal, ruimte);
        const QString tekst = QStringLiteral("Automatisch kiezen");
        KeuzeOpties o;
        for (int i = 0; i < aantal; ++i)
            o.append({QString::number(i), tekst});
        const qreal w = KeuzePopup::maat(o, 0).width();
        QCOMPARE(w, std::ceil(Letter::breedte(Letter::systeem(13), tekst)) + ruimte);
    }

    // The keys while the list is open: the arrows wrap and skip rows that
    // cannot be chosen; Return, Space and keypad Enter choose the highlighted
    // row; Escape closes; all of them stay with the list.
    void toetsen_data()
    {
        QTest::addColumn<QStringList>("uit");
        QTest::addColumn<QString>("gekozen");
        QTest::addColumn<QString>("begin");
        QTest::addColumn<QList<int>>("toetsen");
        QTest::addColumn<QString>("cursorNa");
        QTest::addColumn<QStringList>("gemeld");
        QTest::addColumn<bool>("open");

        const int neer = Qt::Key_Down;
        const int op = Qt::Key_Up;
        QTest::newRow("down skips a disabled row") << QStringList{"o1"} << "o0" << "o0" << QList<int>{neer} << "o2"
                                                   << QStringList{} << true;
        QTest::newRow("down from the last enabled wraps to the first")
            << QStringList{"o3"} << "o2" << "o2" << QList<int>{neer} << "o0" << QStringList{} << true;
        QTest::newRow("up from the first wraps to the last enabled")
            << QStringList{"o3"} << "o0" << "o0" << QList<int>{op} << "o2" << QStringList{} << true;
        QTest::newRow("up skips a disabled row") << QStringList{"o1"} << "o2" << "o2" << QList<int>{op} << "o0"
                                                 << QStringList{} << true;
        QTest::newRow("chosen row disabled: starts on the first enabled")
            << QStringList{"o0", "o2"} << "o2" << "o1" << QList<int>{neer} << "o3" << QStringList{} << true;
        QTest::newRow("unknown choice: starts on the first")
            << QStringList{} << "zz" << "o0" << QList<int>{op} << "o3" << QStringList{} << true;
        QTest::newRow("all disabled: no cursor, nothing chooses")
            << QStringList{"o0", "o1", "o2", "o3"} << "o0" << "-"
            << QList<int>{neer, op, Qt::Key_Return, Qt::Key_Space} << "-" << QStringList{} << true;
        QTest::newRow("return chooses the highlighted row")
            << QStringList{} << "o0" << "o0" << QList<int>{neer, neer, Qt::Key_Return} << "o2" << QStringList{"o2"}
            << false;
        QTest::newRow("space chooses, the chosen row too")
            << QStringList{} << "o1" << "o1" << QList<int>{Qt::Key_Space} << "o1" << QStringList{"o1"} << false;
        QTest::newRow("keypad enter chooses") << QStringList{} << "o0" << "o0" << QList<int>{op, Qt::Key_Enter}
                                              << "o3" << QStringList{"o3"} << false;
        QTest::newRow("escape closes without a choice")
            << QStringList{} << "o0" << "o0" << QList<int>{Qt::Key_Escape} << "o0" << QStringList{} << false;
    }

    void toetsen()
    {
        QFETCH(QStringList, uit);
        QFETCH(QString, gekozen);
        QFETCH(QString, begin);
        QFETCH(QList<int>, toetsen);
        QFETCH(QString, cursorNa);
        QFETCH(QStringList, gemeld);
        QFETCH(bool, open);

        Venster v;
        QVERIFY(QTest::qWaitForWindowActive(&v));
        v.zet(opties(4), gekozen, QSet<QString>(uit.begin(), uit.end()));
        v.klik(v.eerste);
        QPointer<KeuzePopup> p = KeuzePopup::huidig();
        QVERIFY(p);
        QCOMPARE(cursor(), begin);

        QString tekstVoor = v.veld->text();
        for (int t : toetsen)
            QTest::keyClick(v.windowHandle(), Qt::Key(t), t == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
        QCOMPARE(v.gekozen, gemeld);
        QCOMPARE(KeuzePopup::huidig() != nullptr, open);
        if (open)
            QCOMPARE(cursor(), cursorNa);
        // None of the keys reached the text field.
        QCOMPARE(v.veld->text(), tekstVoor);
    }

    // Keys the list does not use go on to the window; Escape stays with the
    // list, even where the window has it as a shortcut.
    void andereToetsenGaanDoor()
    {
        Venster v;
        QVERIFY(QTest::qWaitForWindowActive(&v));
        int escapes = 0;
        auto* kort = new QShortcut(QKeySequence(Qt::Key_Escape), &v);
        connect(kort, &QShortcut::activated, &v, [&] { ++escapes; });
        v.klik(v.eerste);
        QVERIFY(KeuzePopup::huidig());

        QTest::keyClick(v.windowHandle(), Qt::Key_A);
        QTest::keyClick(v.windowHandle(), Qt::Key_B);
        QCOMPARE(v.veld->text(), QStringLiteral("ab"));
        QVERIFY(KeuzePopup::huidig());
        QTest::keyClick(v.windowHandle(), Qt::Key_Escape);
        QVERIFY(!KeuzePopup::huidig());
        QCOMPARE(escapes, 0);

        // Closed, the keys are the window's again.
        QTest::keyClick(v.windowHandle(), Qt::Key_Escape);
        QCOMPARE(escapes, 1);
        QTest::keyClick(v.windowHandle(), Qt::Key_Down);
        QVERIFY(!KeuzePopup::huidig());
    }

    // A press outside the list closes it and reaches nothing: not the button
    // under it, not the control that opened the list, not another pick list.
    // The next press is delivered as usual.
    void klikBuiten_data()
    {
        QTest::addColumn<int>("waar");
        QTest::newRow("on a button") << 0;
        QTest::newRow("on the same pick list") << 1;
        QTest::newRow("on another pick list") << 2;
        QTest::newRow("on the panel's shadow") << 3;
    }

    void klikBuiten()
    {
        QFETCH(int, waar);
        Venster v;
        QVERIFY(QTest::qWaitForWindowActive(&v));
        v.klik(v.eerste);
        QPointer<KeuzePopup> p = KeuzePopup::huidig();
        QVERIFY(p);
        QVERIFY(p->paneel()->isVisible());

        switch (waar) {
        case 0:
            v.klik(v.knop);
            break;
        case 1:
            v.klik(v.eerste);
            break;
        case 2:
            v.klik(v.tweede);
            break;
        case 3: {
            QWidget* paneel = p->paneel();
            QTest::mouseClick(paneel->windowHandle(), Qt::LeftButton, {}, QPoint(2, 2));
            break;
        }
        }
        QVERIFY(!KeuzePopup::huidig());
        QTRY_VERIFY(!p);
        QCOMPARE(v.knopKlikken, 0);
        QVERIFY(v.gekozen.isEmpty());

        v.klik(v.knop);
        QCOMPARE(v.knopKlikken, 1);
    }

    // One close per press: a double click on a pick list opens its list with
    // the first press and closes it with the second; the double click that
    // follows does not open it again.
    void dubbelklik()
    {
        Venster v;
        QVERIFY(QTest::qWaitForWindowActive(&v));
        QTest::mouseDClick(v.windowHandle(), Qt::LeftButton, {}, v.eerste->mapTo(&v, v.eerste->rect().center()));
        QVERIFY(!KeuzePopup::huidig());
        v.klik(v.eerste);
        QVERIFY(KeuzePopup::huidig());
    }

    // A wheel turn outside closes the list and still scrolls what is under
    // the pointer; inside, the list stays open.
    void wielBuiten()
    {
        Venster v;
        QVERIFY(QTest::qWaitForWindowActive(&v));
        v.zet(opties(20), QStringLiteral("o0"), {});
        v.klik(v.eerste);
        KeuzePopup* p = KeuzePopup::huidig();
        QVERIFY(p);

        wiel(p->paneel()->windowHandle(), inPaneel(p->vak().center()));
        QCOMPARE(KeuzePopup::huidig(), p);
        QVERIFY(lijst()->scroller()->verticalScrollBar()->value() > 0);

        QScrollBar* balk = v.rol->verticalScrollBar();
        QCOMPARE(balk->value(), 0);
        wiel(v.windowHandle(), v.rol->geometry().center());
        QVERIFY(!KeuzePopup::huidig());
        QVERIFY(balk->value() > 0);
    }

    // The pointer moves the highlight over enabled rows only, and leaving a
    // row keeps it; a click on an enabled row chooses it, on a disabled one
    // does nothing and the list stays.
    void muisInDeLijst()
    {
        Venster v;
        QVERIFY(QTest::qWaitForWindowActive(&v));
        v.zet(opties(4), QStringLiteral("o0"), {QStringLiteral("o2")});
        v.klik(v.eerste);
        KeuzePopup* p = KeuzePopup::huidig();
        QVERIFY(p);
        QWindow* paneel = p->paneel()->windowHandle();
        KeuzePopupLijst* l = lijst();
        auto midden = [&](const QString& id) { return l->mapTo(p->paneel(), l->zichtbaarVak(id).center()); };

        QTest::mouseMove(paneel, midden(QStringLiteral("o1")));
        QTRY_COMPARE(cursor(), QStringLiteral("o1"));
        QTest::mouseMove(paneel, midden(QStringLiteral("o2")));
        QTest::mouseMove(paneel, QPoint(1, 1));
        QCOMPARE(cursor(), QStringLiteral("o1"));

        QTest::mouseClick(paneel, Qt::LeftButton, {}, midden(QStringLiteral("o2")));
        QCOMPARE(KeuzePopup::huidig(), p);
        QVERIFY(v.gekozen.isEmpty());
        QTest::mouseClick(paneel, Qt::LeftButton, {}, midden(QStringLiteral("o3")));
        QVERIFY(!KeuzePopup::huidig());
        QCOMPARE(v.gekozen, QStringList{"o3"});
    }

    // A long list opens with the chosen row in the middle; the arrow keys
    // scroll just enough to keep the highlighted row in view.
    void langeLijst()
    {
        Venster v;
        QVERIFY(QTest::qWaitForWindowActive(&v));
        v.zet(opties(30), QStringLiteral("o15"), {});
        v.klik(v.eerste);
        QVERIFY(KeuzePopup::huidig());
        QCOMPARE(KeuzePopup::huidig()->vak().height(), 300.0);
        KeuzePopupLijst* l = lijst();
        // The kit's thumb, at the trailing edge of what shows.
        const std::optional<QRectF> duim = l->scroller()->duimVak();
        QVERIFY(duim);
        QCOMPARE(duim->right(), qreal(l->scroller()->viewport()->width()));
        const QRect zicht = l->scroller()->viewport()->geometry();
        const QRect rij = l->zichtbaarVak(QStringLiteral("o15"));
        QCOMPARE(rij.height(), int(KeuzePopup::rijHoogte));
        QVERIFY2(qAbs(rij.center().y() - zicht.center().y()) <= 1, qPrintable(QString::number(rij.center().y())));

        for (int i = 0; i < 14; ++i)
            QTest::keyClick(v.windowHandle(), Qt::Key_Down);
        QCOMPARE(cursor(), QStringLiteral("o29"));
        QTRY_COMPARE(l->zichtbaarVak(QStringLiteral("o29")).height(), int(KeuzePopup::rijHoogte));
        QTest::keyClick(v.windowHandle(), Qt::Key_Down);
        QCOMPARE(cursor(), QStringLiteral("o0"));
        QTRY_COMPARE(l->zichtbaarVak(QStringLiteral("o0")).height(), int(KeuzePopup::rijHoogte));
    }

    // A list that fits has no thumb.
    void kortGeenDuim()
    {
        Venster v;
        QVERIFY(QTest::qWaitForWindowActive(&v));
        v.zet(opties(9), QStringLiteral("o8"), {});
        v.klik(v.eerste);
        QVERIFY(KeuzePopup::huidig());
        QVERIFY(!lijst()->scroller()->duimVak());
        QCOMPARE(lijst()->zichtbaarVak(QStringLiteral("o8")).height(), int(KeuzePopup::rijHoogte));
    }

    // Assistive technology sees a list with one item per row: its text, a
    // disabled row as unavailable, and the highlight as the selected item,
    // which the arrow keys move.
    void toegang()
    {
        Venster v;
        QVERIFY(QTest::qWaitForWindowActive(&v));
        v.zet(opties(4), QStringLiteral("o1"), {QStringLiteral("o2")});
        v.klik(v.eerste);
        QVERIFY(KeuzePopup::huidig());
        QAccessibleInterface* l = QAccessible::queryAccessibleInterface(lijst());
        QVERIFY(l);
        QCOMPARE(l->role(), QAccessible::List);
        QCOMPARE(l->childCount(), 4);
        auto geselecteerd = [l] {
            QStringList namen;
            for (int i = 0; i < l->childCount(); ++i)
                if (l->child(i)->state().selected)
                    namen.append(l->child(i)->text(QAccessible::Name));
            return namen;
        };
        for (int i = 0; i < 4; ++i) {
            QAccessibleInterface* rij = l->child(i);
            QCOMPARE(rij->role(), QAccessible::ListItem);
            QCOMPARE(rij->text(QAccessible::Name), QStringLiteral("Optie %1").arg(i));
            QCOMPARE(rij->parent(), l);
            QCOMPARE(l->indexOfChild(rij), i);
            QCOMPARE(bool(rij->state().disabled), i == 2);
            QCOMPARE(bool(rij->state().selectable), i != 2);
        }
        QCOMPARE(geselecteerd(), QStringList{"Optie 1"});

        QTest::keyClick(v.windowHandle(), Qt::Key_Down);
        QTRY_COMPARE(geselecteerd(), QStringList{"Optie 3"});
        QCOMPARE(l->focusChild(), l->child(3));
    }

    // The list opens 4 under its control, as wide as the control.
    void opentOnderDeKnop()
    {
        Venster v;
        QVERIFY(QTest::qWaitForWindowActive(&v));
        v.klik(v.eerste);
        KeuzePopup* p = KeuzePopup::huidig();
        QVERIFY(p);
        const QRect anker(v.eerste->mapToGlobal(QPoint()), v.eerste->size());
        QCOMPARE(p->vak(), QRectF(anker.left(), anker.top() + 24 + 4, 160, 4 * 30 + 10));
        QCOMPARE(lijst()->geometry().size(), QSize(160, 130));
        QCOMPARE(QRectF(lijst()->mapToGlobal(QPoint()), lijst()->size()), p->vak());
    }

    // Moving, resizing or deactivating the window closes the list.
    // The control the list opened from goes while it is open (a sheet that
    // closes under it): the list goes too, and a key that follows chooses nothing.
    void bronWegSluit()
    {
        Venster v;
        QVERIFY(QTest::qWaitForWindowActive(&v));
        auto* bron = new KeuzeMenuKnop(&v);
        bron->setGeometry(20, 140, 160, 24);
        bool gekozen = false;
        bron->zet(opties(3), QStringLiteral("o0"), {}, [&gekozen](const QString&) { gekozen = true; });
        bron->show();
        v.klik(bron);
        QPointer<KeuzePopup> p = KeuzePopup::huidig();
        QVERIFY(p);
        QTest::keyClick(v.windowHandle(), Qt::Key_Down);
        bron->deleteLater();
        QTRY_VERIFY(!p || !KeuzePopup::huidig());
        QTest::keyClick(v.windowHandle(), Qt::Key_Return);
        QVERIFY(!gekozen);
    }

    void vensterVeranderingSluit_data()
    {
        QTest::addColumn<int>("wat");
        QTest::newRow("move") << 0;
        QTest::newRow("resize") << 1;
        QTest::newRow("another window becomes active") << 2;
    }

    void vensterVeranderingSluit()
    {
        QFETCH(int, wat);
        Venster v;
        QWidget ander;
        ander.resize(100, 100);
        QVERIFY(QTest::qWaitForWindowActive(&v));
        v.klik(v.eerste);
        QVERIFY(KeuzePopup::huidig());
        if (wat == 0)
            v.move(v.pos() + QPoint(30, 0));
        else if (wat == 1)
            v.resize(v.size() + QSize(30, 0));
        else {
            ander.show();
            ander.activateWindow();
        }
        QTRY_VERIFY(!KeuzePopup::huidig());
    }
};

QN_TEST_MAIN(TstPopup)
} // namespace tst_popup
#include "tst_popup.moc"
