#include "kit/Gepost.h"
#include "kit/TijdelijkThuis.h"
#include "screen/view/MeerMenu.h"
#include "state/SchermStaat.h"
#include "texts/TaalStaat.h"

#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>

namespace tst_meermenu {

namespace {

// The top right of a main window: a "more" button, something clickable
// beside it, and the menu that opens under the button.
struct Scherm {
    SchermStaat staat;
    QWidget venster;
    QPushButton* meer;
    QPushButton* ander;
    MeerMenuHouder* houder;

    Scherm()
    {
        venster.resize(700, 420);
        meer = new QPushButton(QStringLiteral("…"), &venster);
        meer->setGeometry(640, 10, 30, 30);
        // The button's own toggle, as the icon group does it.
        QObject::connect(meer, &QPushButton::clicked, &venster, [this] {
            staat.panelen().sluitExport();
            if (staat.panelen().meerOpen.ongevolgd())
                staat.panelen().sluitMeer();
            else
                staat.panelen().openMeer();
        });
        ander = new QPushButton(QStringLiteral("feed"), &venster);
        ander->setGeometry(20, 300, 120, 40);
        houder = new MeerMenuHouder(staat.panelen(), staat.opdrachten(), meer, &venster);
        venster.show();
    }

    MeerMenu* open()
    {
        staat.panelen().openMeer();
        if (!QTest::qWaitFor([&] { return houder->menu() && houder->menu()->isVisible(); }))
            return nullptr;
        return houder->menu();
    }

    void klik(QWidget* w, QPoint plek = {}, Qt::MouseButton knop = Qt::LeftButton)
    {
        QTest::mouseClick(venster.windowHandle(), knop, {}, w->mapTo(&venster, plek.isNull() ? w->rect().center() : plek));
    }

    bool dicht()
    {
        return QTest::qWaitFor([&] { return !houder->menu(); });
    }
};

} // namespace

class TstMeerMenu : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void volgorde_data()
    {
        QTest::addColumn<QString>("taal");
        QTest::addColumn<QStringList>("labels");
        QTest::newRow("en") << "en" << QStringList{"Search", "Export", "Showfiles", "New file", "Settings", "Clear chat"};
        QTest::newRow("nl") << "nl"
                            << QStringList{"Zoeken", "Exporteren", "Showfiles", "Nieuw bestand", "Instellingen", "Chat wissen"};
    }
    void volgorde()
    {
        QFETCH(QString, taal);
        QFETCH(QStringList, labels);
        TaalStaat::gedeeld().zetUi(taal);
        Scherm s;
        MeerMenu* m = s.open();
        QVERIFY(m);
        QStringList gezien;
        int vorigeY = -1;
        for (MeerRegel* r : m->regels()) {
            gezien << r->text();
            QVERIFY(r->geometry().top() > vorigeY);
            vorigeY = r->geometry().top();
            QCOMPARE(r->height(), MeerRegel::hoogte);
        }
        QCOMPARE(gezien, labels);
        // Only the last row is destructive, and it stands apart below a divider.
        const QList<MeerRegel*> rijen = m->regels();
        for (int i = 0; i < rijen.size(); ++i)
            QCOMPARE(rijen[i]->inhoud().gevaar, i == rijen.size() - 1);
        QCOMPARE(rijen[5]->geometry().top() - rijen[4]->geometry().bottom() - 1, 3 + 1 + 3);
        QVERIFY(!rijen[4]->inhoud().toets && !rijen[5]->inhoud().toets);
        QVERIFY(rijen[0]->inhoud().toets && rijen[3]->inhoud().toets);
        QVERIFY(m->width() >= MeerMenu::inhoudBreedte + 2);
        // Under the button, right edges together, 46 down.
        QCOMPARE(m->geometry().right(), s.meer->geometry().right());
        QCOMPARE(m->y(), s.meer->y() + MeerMenu::omlaag);
    }

    // A press outside closes the menu and still reaches the widget under it, whatever the button.
    void klikBuiten_data()
    {
        QTest::addColumn<Qt::MouseButton>("knop");
        QTest::newRow("links") << Qt::LeftButton;
        QTest::newRow("rechts") << Qt::RightButton;
    }
    void klikBuiten()
    {
        QFETCH(Qt::MouseButton, knop);
        TaalStaat::gedeeld().zetUi(QStringLiteral("en"));
        Scherm s;
        QVERIFY(s.open());
        QSignalSpy geklikt(s.ander, &QPushButton::clicked);
        QSignalSpy gedrukt(s.ander, &QPushButton::pressed);
        s.klik(s.ander, {}, knop);
        QVERIFY(!s.staat.panelen().meerOpen.ongevolgd());
        QVERIFY(s.dicht());
        if (knop == Qt::LeftButton)
            QCOMPARE(geklikt.size(), 1);
        else
            QCOMPARE(gedrukt.size(), 0); // a push button ignores the right button; it was not eaten for it
        // Nothing of the menu ran.
        QVERIFY(!s.staat.panelen().zoekOpen.ongevolgd());
        QVERIFY(!s.staat.panelen().bevestigWissen.ongevolgd());
    }

    // The button carries the menu's click area: its own toggle closes the menu, once.
    void klikOpMeerKnop()
    {
        Scherm s;
        QVERIFY(s.open());
        s.klik(s.meer);
        QVERIFY(s.dicht());
        // Whatever the click queued has run too: nothing opened it again.
        QVERIFY(wachtOpGepost());
        QVERIFY(!s.staat.panelen().meerOpen.ongevolgd());
        QVERIFY(!s.houder->menu());
    }

    void regelActies_data()
    {
        QTest::addColumn<int>("rij");
        QTest::newRow("zoeken") << 0;
        QTest::newRow("exporteren") << 1;
        QTest::newRow("showfiles") << 2;
        QTest::newRow("nieuw") << 3;
        QTest::newRow("instellingen") << 4;
        QTest::newRow("wissen") << 5;
    }
    void regelActies()
    {
        QFETCH(int, rij);
        Scherm s;
        QSignalSpy focus(&s.staat.panelen(), &PanelenStaat::zoekFocusGevraagd);
        MeerMenu* m = s.open();
        QVERIFY(m);
        s.klik(m->regels().at(rij));
        QVERIFY(s.dicht());
        PanelenStaat& p = s.staat.panelen();
        QCOMPARE(p.zoekOpen.ongevolgd(), rij == 0);
        QCOMPARE(focus.size(), rij == 0 ? 1 : 0);
        QCOMPARE(p.exportOpen.ongevolgd(), rij == 1);
        QCOMPARE(s.staat.showfiles().showfilesOpen.ongevolgd(), rij == 2);
        QCOMPARE(p.bevestigNieuweSessie.ongevolgd(), rij == 3);
        QCOMPARE(s.staat.lade().instellingenOpen.ongevolgd(), rij == 4);
        // Clear chat only asks.
        QCOMPARE(p.bevestigWissen.ongevolgd(), rij == 5);
        QVERIFY(!p.meerOpen.ongevolgd());
    }

    // Escape is not the menu's: the screen's handling leaves it open and the key unused.
    void escapeLaatOpen()
    {
        Scherm s;
        s.staat.panelen().kiesFilter(QStringLiteral("ch1"));
        QVERIFY(s.open());
        QVERIFY(!s.staat.verwerkToets(QKeyCombination(Qt::Key_Escape), false));
        QVERIFY(s.staat.panelen().meerOpen.ongevolgd());
        QCOMPARE(s.staat.panelen().filter.ongevolgd(), QStringLiteral("ch1"));
    }

    void zweefKleur()
    {
        Scherm s;
        MeerMenu* m = s.open();
        QVERIFY(m);
        QCOMPARE(m->regels().at(5)->zweefKleur().name(), QStringLiteral("#3a2f33"));
        QVERIFY(m->regels().at(0)->zweefKleur() != m->regels().at(5)->zweefKleur());
    }
};

QN_TEST_MAIN(TstMeerMenu)
} // namespace tst_meermenu
#include "tst_meermenu.moc"
