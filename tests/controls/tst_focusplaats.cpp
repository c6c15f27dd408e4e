#include "controls/view/Knop.h"
#include "controls/view/Laagstapel.h"
#include "controls/view/SleutelRijen.h"
#include "controls/view/Toegang.h"
#include "kit/TijdelijkThuis.h"

#include <QApplication>
#include <QBoxLayout>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

namespace tst_focusplaats {

// A layer as a drawer holds a list: Close first in the chain, then the rows
// (each a name field and a Delete, or an Invite that gives way to a note),
// then Add. The keyboard must never fall to Close, nor to another row's
// Delete: a second Space there would act on another object.
struct Lade {
    QWidget venster;
    QWidget* laag = nullptr;
    Knop* sluit = nullptr;
    Knop* voegToe = nullptr;
    QWidget* lijst = nullptr;
    QVBoxLayout* kolom = nullptr;
    SleutelRijen<int, QWidget> rijen;
    QList<int> sleutels;
    int gesloten = 0;
    QList<int> gewist;
    bool benoemd = true;

    explicit Lade(int aantal, bool metNamen = true)
        : benoemd(metNamen)
    {
        venster.resize(400, 600);
        laag = new QWidget(&venster);
        laag->setGeometry(venster.rect());
        auto* stapel = new QVBoxLayout(laag);
        sluit = new Knop(QStringLiteral("Close"), Knoppen::secundair(), {}, [this] { ++gesloten; });
        stapel->addWidget(sluit);
        lijst = new QWidget;
        kolom = new QVBoxLayout(lijst);
        stapel->addWidget(lijst);
        voegToe = new Knop(QStringLiteral("Add"), Knoppen::secundair(), {}, [] {});
        stapel->addWidget(voegToe);
        rijen = SleutelRijen<int, QWidget>(kolom);
        for (int i = 0; i < aantal; ++i)
            sleutels << i;
        volg();
        Laagstapel::leg(laag, {});
    }

    bool toon()
    {
        venster.show();
        venster.activateWindow();
        return QTest::qWaitForWindowActive(&venster);
    }

    void volg()
    {
        rijen.volg(sleutels, [this](int k) {
            auto* rij = new QWidget;
            rij->setObjectName(QStringLiteral("rij %1").arg(k));
            if (benoemd) {
                Toegang::zet(rij, {.rol = QAccessible::ListItem});
                rij->setAccessibleName(QStringLiteral("Speaker %1").arg(k));
            }
            auto* r = new QHBoxLayout(rij);
            auto* naam = new QLineEdit(QStringLiteral("Speaker %1").arg(k));
            naam->setObjectName(QStringLiteral("naam"));
            r->addWidget(naam);
            auto* knop = new Knop(QStringLiteral("Delete"), Knoppen::secundair(), {}, [this, k] { wis(k); });
            knop->setObjectName(QStringLiteral("wis"));
            r->addWidget(knop);
            return rij;
        });
        rijen.plaats(true);
    }

    // As a model's change comes back: the rows follow the list on a later turn.
    void wis(int k)
    {
        gewist << k;
        sleutels.removeAll(k);
        QMetaObject::invokeMethod(laag, [this] { volg(); }, Qt::QueuedConnection);
    }

    QWidget* rij(int k) const { return rijen.rij(k); }
    Knop* wisKnop(int k) const { return rij(k)->findChild<Knop*>(QStringLiteral("wis")); }
    static QWidget* focus() { return QApplication::focusWidget(); }
    static void druk(int toets = Qt::Key_Space) { QTest::keyClick(focus(), Qt::Key(toets)); }
    // Once the keeper has placed the keyboard.
    static void laatPlaatsen()
    {
        for (int i = 0; i < 4; ++i)
            QCoreApplication::processEvents();
    }
};

class TstFocusplaats : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Delete pressed by the keys: the keyboard lands on the row now in the
    // deleted one's place (the next, else the one before), or after the last
    // row on what follows the list; a second Space deletes nothing more.
    void rijWeg_data()
    {
        QTest::addColumn<int>("aantal");
        QTest::addColumn<int>("weg");
        QTest::addColumn<bool>("benoemd");
        QTest::addColumn<QString>("doel"); // object name of the row, or of the control
        QTest::newRow("middle row, named rows") << 5 << 2 << true << "rij 3";
        QTest::newRow("first row, named rows") << 5 << 0 << true << "rij 1";
        QTest::newRow("last row, named rows") << 5 << 4 << true << "rij 3";
        QTest::newRow("middle row, bare rows: the next row's first control") << 5 << 2 << false << "naam";
        QTest::newRow("the only row: what follows the list") << 1 << 0 << true << "Add";
    }
    void rijWeg()
    {
        QFETCH(int, aantal);
        QFETCH(int, weg);
        QFETCH(bool, benoemd);
        QFETCH(QString, doel);
        Lade l(aantal, benoemd);
        QVERIFY(l.toon());
        l.wisKnop(weg)->setFocus(Qt::TabFocusReason);
        Lade::druk();
        QTRY_VERIFY(!l.rij(weg));
        Lade::laatPlaatsen();
        QWidget* f = Lade::focus();
        QVERIFY(f);
        if (doel == QLatin1String("Add"))
            QCOMPARE(f, static_cast<QWidget*>(l.voegToe));
        else if (doel == QLatin1String("naam"))
            QCOMPARE(f, l.rij(weg + 1)->findChild<QWidget*>(QStringLiteral("naam")));
        else
            QCOMPARE(f->objectName(), doel);
        Lade::druk();
        Lade::laatPlaatsen();
        QCOMPARE(l.gewist, QList<int>{weg});
        QCOMPARE(l.gesloten, 0);
    }

    // A control of a row that hides while the row stays (Invite gives way to
    // "Invitation sent") hands the keyboard to the row, never to the next row.
    void inRijVervangen()
    {
        Lade l(3);
        QVERIFY(l.toon());
        Knop* wis = l.wisKnop(1);
        auto* naam = l.rij(1)->findChild<QWidget*>(QStringLiteral("naam"));
        naam->hide();
        wis->setFocus(Qt::TabFocusReason);
        wis->hide();
        Lade::laatPlaatsen();
        QCOMPARE(Lade::focus(), l.rij(1));
        // With another control left in the row, that one.
        naam->show();
        naam->setFocus(Qt::TabFocusReason);
        naam->hide();
        wis->show();
        Lade::laatPlaatsen();
        QCOMPARE(Lade::focus(), static_cast<QWidget*>(wis));
    }

    // A button that turns busy when pressed keeps the keyboard: a press while
    // busy does nothing, and once the work ends, whether the engine answered
    // or refused, the next press is the retry. A control of Qt's own,
    // disabled under the keyboard, gets it back the moment it is enabled.
    void bezig_data()
    {
        QTest::addColumn<QString>("knop");
        QTest::addColumn<bool>("weerAan");
        QTest::newRow("kit button, refused: back on") << "knop" << true;
        QTest::newRow("kit button, answered: stays off") << "knop" << false;
        QTest::newRow("a plain push button, refused") << "qt" << true;
    }
    void bezig()
    {
        QFETCH(QString, knop);
        QFETCH(bool, weerAan);
        Lade l(3);
        int gedrukt = 0;
        QAbstractButton* b = nullptr;
        Knop* kit = nullptr;
        if (knop == QLatin1String("knop")) {
            kit = new Knop(QStringLiteral("Save"), Knoppen::primair(), {}, [&] {
                ++gedrukt;
                kit->zetUit(true);
            });
            b = kit;
        } else {
            auto* q = new QPushButton(QStringLiteral("Save"));
            q->setFocusPolicy(Qt::TabFocus);
            QObject::connect(q, &QPushButton::clicked, q, [&, q] {
                ++gedrukt;
                q->setEnabled(false);
            });
            b = q;
        }
        l.rij(1)->layout()->addWidget(b);
        QVERIFY(l.toon());
        b->setFocus(Qt::TabFocusReason);
        Lade::druk();
        QCOMPARE(gedrukt, 1);
        Lade::laatPlaatsen();
        if (kit) {
            QCOMPARE(Lade::focus(), static_cast<QWidget*>(b));
            QVERIFY(QAccessible::queryAccessibleInterface(b)->state().disabled);
            Lade::druk();
            Lade::druk(Qt::Key_Return);
            QCOMPARE(gedrukt, 1);
        }
        QVERIFY(l.rij(1)->isAncestorOf(Lade::focus()));
        QCOMPARE(l.gesloten, 0);
        if (weerAan) {
            kit ? kit->zetUit(false) : b->setEnabled(true);
            QTRY_COMPARE(Lade::focus(), static_cast<QWidget*>(b));
            Lade::druk();
            QCOMPARE(gedrukt, 2);
        } else {
            Lade::druk();
            QCOMPARE(gedrukt, 1);
            // Tab leaves it, and then it is out of the chain as an off button is.
            Lade::druk(Qt::Key_Tab);
            Lade::laatPlaatsen();
            QVERIFY(Lade::focus() != b);
            QTRY_VERIFY(!b->isEnabled());
        }
        QCOMPARE(l.gesloten, 0);
        QCOMPARE(l.gewist, QList<int>{});
    }
};

QN_TEST_MAIN(TstFocusplaats)
} // namespace tst_focusplaats
#include "tst_focusplaats.moc"
