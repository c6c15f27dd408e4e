/*
 * Takes a hint by hand from the pointer resting on a label to the card shown in the window. An
 * Enter on a HintLabel starts a wait; when that runs out the hint stands in the shared HintLaag,
 * whose huidig the tests read, and a Leave empties it again. HintHouder turns the standing hint
 * into a HintBallon, whose functions for width, place and paragraphs are also checked on their own
 * as plain calculations. Waiting and fading advance through verstrijk, so a planner or clock is
 * set up before the widgets.
 */
#include "controls/model/HintLaag.h"
#include "controls/view/HintBallon.h"
#include "controls/view/HintLabel.h"
#include "kit/HandKlok.h"
#include "kit/Beginstand.h"
#include "kit/HandPlanner.h"
#include "kit/TijdelijkThuis.h"

#include <QTest>

namespace tst_hint {

using namespace std::chrono_literals;

namespace {

void wijs(QWidget* w, QEvent::Type soort)
{
    QEvent e(soort);
    QCoreApplication::sendEvent(w, &e);
}

// A window with two hinted labels, one under the other.
struct Scherm {
    // The labels are its children and go when it does. Being a top-level window, it also makes a
    // label's geometry equal to its place in the window, which the anchor checks rely on.
    QWidget venster;
    HintLabel* a;
    HintLabel* b;

    Scherm()
    {
        venster.resize(600, 400);
        a = new HintLabel(QStringLiteral("Gate"), QStringLiteral("Gate"), QStringLiteral("Below this level the input is muted."),
                          &venster);
        a->setGeometry(30, 200, 120, 18);
        b = new HintLabel(QStringLiteral("Hold"), QString(), QStringLiteral("How long the gate stays open."), &venster);
        b->setGeometry(30, 240, 120, 18);
        venster.show();
    }
    // Runs also when a failed check returns early from a test, and before venster and its labels
    // are destroyed.
    ~Scherm() { Beginstand::herstel(); }
};

} // namespace

class TstHint : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void verschijntNaWachttijd()
    {
        HandPlanner klok;
        Scherm s;
        const auto& laag = HintLaag::gedeeld().huidig;
        wijs(s.a, QEvent::Enter);
        // One millisecond short of the wait: 1199 + 1 = 1200 ms is the first moment the hint may
        // stand.
        klok.verstrijk(1199ms);
        QVERIFY(!laag.ongevolgd());
        klok.verstrijk(1ms);
        QVERIFY(laag.ongevolgd());
        QCOMPARE(laag.ongevolgd()->titel, QStringLiteral("Gate"));
        QCOMPARE(laag.ongevolgd()->anker, QRectF(30, 200, 120, 18));

        // The anchor is frozen: the label moving on does not move the hint.
        s.a->move(30, 260);
        klok.verstrijk(5s);
        QCOMPARE(laag.ongevolgd()->anker, QRectF(30, 200, 120, 18));
        wijs(s.a, QEvent::Leave);
        QVERIFY(!laag.ongevolgd());
    }

    void tekortErboven()
    {
        HandPlanner klok;
        Scherm s;
        wijs(s.a, QEvent::Enter);
        klok.verstrijk(1100ms);
        wijs(s.a, QEvent::Leave);
        // The 1100 ms fell short of the wait, and this long stretch shows that Leave cancelled it
        // instead of merely postponing the hint.
        klok.verstrijk(10s);
        QVERIFY(!HintLaag::gedeeld().huidig.ongevolgd());

        // Hidden while waiting: the pending hint never comes.
        wijs(s.b, QEvent::Enter);
        s.b->hide();
        klok.verstrijk(10s);
        QVERIFY(!HintLaag::gedeeld().huidig.ongevolgd());
    }

    void vanLabelNaarLabel()
    {
        HandPlanner klok;
        Scherm s;
        const auto& laag = HintLaag::gedeeld().huidig;
        wijs(s.a, QEvent::Enter);
        klok.verstrijk(1500ms);
        QCOMPARE(laag.ongevolgd()->titel, QStringLiteral("Gate"));
        wijs(s.a, QEvent::Leave);
        QVERIFY(!laag.ongevolgd());
        wijs(s.b, QEvent::Enter);
        // The wait starts afresh for the second label: a hint shown just before earns no shortcut.
        klok.verstrijk(1199ms);
        QVERIFY(!laag.ongevolgd());
        klok.verstrijk(1ms);
        QCOMPARE(laag.ongevolgd()->tekst, QStringLiteral("How long the gate stays open."));

        // Leaving any label clears, whoever's hint it is.
        wijs(s.a, QEvent::Enter);
        wijs(s.a, QEvent::Leave);
        QVERIFY(!laag.ongevolgd());
    }

    // The limit is the window's width less 32, held between 220 and 360: 391 - 32 = 359 stands as
    // it is, while 100 - 32 = 68 is raised to 220.
    void breedteGrens_data()
    {
        QTest::addColumn<qreal>("venster");
        QTest::addColumn<qreal>("grens");
        QTest::newRow("wide") << 1000.0 << 360.0;
        QTest::newRow("392 still full") << 392.0 << 360.0;
        QTest::newRow("391") << 391.0 << 359.0;
        QTest::newRow("252 at the floor") << 252.0 << 220.0;
        QTest::newRow("tiny") << 100.0 << 220.0;
    }

    void breedteGrens()
    {
        QFETCH(qreal, venster);
        QTEST(HintBallon::breedteGrens(venster), "grens");
    }

    void plek_data()
    {
        QTest::addColumn<QRectF>("anker");
        QTest::addColumn<QSizeF>("venster");
        QTest::addColumn<QSizeF>("kaart");
        QTest::addColumn<QPointF>("plek");
        const QSizeF groot(1000, 800);
        const QSizeF kaart(300, 80);
        // Card and anchor stand 10 apart. Below, y is 128 + 18 + 10 = 156; one pixel further down
        // the anchor gets its card above, at 129 - 80 - 10 = 39.
        QTest::newRow("top at 128: below") << QRectF(40, 128, 100, 18) << groot << kaart << QPointF(40, 156);
        QTest::newRow("top at 129: above") << QRectF(40, 129, 100, 18) << groot << kaart << QPointF(40, 39);
        // The shift reckons with the widest card, 360, and not with the 300 of this one: 1000 -
        // 360 - 16 = 624.
        QTest::newRow("right edge: moved left") << QRectF(700, 300, 100, 18) << groot << kaart << QPointF(624, 210);
        QTest::newRow("left edge: 16 in") << QRectF(4, 300, 100, 18) << groot << kaart << QPointF(16, 210);
        QTest::newRow("narrow: the left bound wins") << QRectF(100, 300, 80, 18) << QSizeF(300, 800) << QSizeF(268, 80)
                                                     << QPointF(16, 210);
        // The margin of 16 gives way when the card is wider than the window: 200 - 220 is
        // negative, so x becomes 0.
        QTest::newRow("narrower than the card: inside") << QRectF(100, 300, 80, 18) << QSizeF(200, 800)
                                                        << QSizeF(220, 80) << QPointF(0, 210);
        QTest::newRow("no room above: below") << QRectF(40, 150, 100, 18) << groot << QSizeF(300, 200)
                                              << QPointF(40, 178);
        QTest::newRow("no room below: above") << QRectF(40, 120, 100, 18) << QSizeF(1000, 200) << QSizeF(300, 100)
                                              << QPointF(40, 10);
        // Above would start at 100 - 150 - 10 = -60, below would end at 128 + 150 = 278, past 200.
        // The card goes against the bottom edge: 200 - 150 = 50.
        QTest::newRow("room on neither side: pushed inside") << QRectF(40, 100, 100, 18) << QSizeF(1000, 200)
                                                             << QSizeF(300, 150) << QPointF(40, 50);
        QTest::newRow("taller than the window: from the top") << QRectF(40, 300, 100, 18) << QSizeF(1000, 400)
                                                              << QSizeF(300, 500) << QPointF(40, 0);
        QTest::newRow("bottom edge: above") << QRectF(40, 770, 100, 18) << groot << kaart << QPointF(40, 680);
    }

    void plek()
    {
        QFETCH(QRectF, anker);
        QFETCH(QSizeF, venster);
        QFETCH(QSizeF, kaart);
        const QPointF p = HintBallon::plek(anker, venster, kaart);
        QTEST(p, "plek");
        // Holds whatever the exact place: the card never starts above the window, and may run past
        // the bottom only when it starts at 0.
        QVERIFY(p.y() >= 0 && (p.y() + kaart.height() <= venster.height() || p.y() == 0));
    }

    // Text is cut at pairs of line feeds, from the left, and pieces that are empty or only spaces
    // are dropped. A line feed is no space here: five in a row give two empty pieces, which go,
    // and a single line feed, which stays.
    void alineas_data()
    {
        QTest::addColumn<QString>("tekst");
        QTest::addColumn<QStringList>("alineas");
        QTest::newRow("three") << QStringLiteral("Een\n\nTwee\n\nDrie") << QStringList{"Een", "Twee", "Drie"};
        QTest::newRow("blank pieces dropped") << QStringLiteral(" \t\n\n\u00A0\u2003\n\nEen") << QStringList{"Een"};
        QTest::newRow("kept untrimmed") << QStringLiteral("  Een \n\nTwee\n") << QStringList{"  Een ", "Twee\n"};
        QTest::newRow("third line feed starts the next") << QStringLiteral("Een\n\n\nTwee")
                                                         << QStringList{"Een", "\nTwee"};
        QTest::newRow("lone line feed counts") << QStringLiteral("\n\n\n\n\n") << QStringList{"\n"};
        QTest::newRow("only breaks and spaces") << QStringLiteral("  \n\n\t\n\n") << QStringList{};
    }

    void alineas()
    {
        QFETCH(QString, tekst);
        QTEST(HintBallon::alineas(tekst), "alineas");
    }

    void houderToontEnWist()
    {
        HandKlok klok;
        QWidget venster;
        venster.resize(700, 500);
        auto* gebied = new QWidget(&venster);
        gebied->setGeometry(0, 0, 700, 500);
        auto* houder = new HintHouder(gebied);
        venster.show();
        QVERIFY(!houder->ballon());

        // Given to the layer directly, so no label and no wait are involved. With the anchor's top
        // at 300 the card stands above it, its bottom at 300 - 10 = 290.
        HintLaag::gedeeld().toon(HintInfo{QStringLiteral("Gate"),
                                          QStringLiteral("First paragraph of some length that wraps somewhere.\n\n"
                                                         "Second.\n\nThird."),
                                          QRectF(60, 300, 100, 18)});
        // A QPointer, because the balloon may be deleted once the hint is cleared; the last check
        // accepts a deleted balloon as well as a hidden one.
        QPointer<HintBallon> ballon = houder->ballon();
        QVERIFY(ballon);
        QVERIFY(ballon->testAttribute(Qt::WA_TransparentForMouseEvents));
        QVERIFY(ballon->kaart().width() <= 360);
        QCOMPARE(ballon->kaart().bottom(), 290.0);
        QCOMPARE(ballon->kaart().left(), 60.0);

        // It fades in from nothing.
        QCOMPARE(ballon->dekking(), 0.0);
        klok.verstrijk(HintBallon::verschijnDuur);
        QCOMPARE(ballon->dekking(), 1.0);

        // A shorter window moves it inside.
        venster.resize(700, 250);
        gebied->resize(700, 250);
        QVERIFY(ballon->kaart().bottom() <= 250);

        HintLaag::gedeeld().wis();
        QVERIFY(!houder->ballon());
        QVERIFY(!ballon || !ballon->isVisible());
    }
};

QN_TEST_MAIN(TstHint)
} // namespace tst_hint
#include "tst_hint.moc"
