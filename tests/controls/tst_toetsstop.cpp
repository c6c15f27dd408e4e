/*
 * Puts single kit controls in a real window, hands them focus with different reasons and sends key
 * events, then judges the focus ring by comparing rendered pictures and the control's action by a
 * count. Opstelling builds the window and the control. A test first waits for the window to become
 * active, takes a picture without a ring and measures later pictures against it. The order test
 * stands apart from this: it builds bare widgets, has ToetsStop reorder them and walks Qt's focus
 * chain once round to read the result.
 */
#include "controls/view/KeuzeMenuKnop.h"
#include "controls/view/KeuzePopup.h"
#include "controls/view/Knop.h"
#include "controls/view/Schakelaar.h"
#include "controls/view/Segment.h"
#include "controls/view/ToetsStop.h"
#include "kit/TijdelijkThuis.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QTest>

#include <functional>

namespace tst_toetsstop {

namespace {

// The data table carries it as int; stop() casts it back.
enum class Soort { knop, schakelaar, segment, keuzeMenu };

// One kit control in a plain window, the widget that takes its focus and a
// count of what it did.
struct Opstelling {
    // Parent of the controls, directly or through the Segment, so they are deleted along with it.
    QWidget venster;
    // Not always the control itself: for a segment it is the button of one option inside it.
    QWidget* stop = nullptr;
    // How often the control has acted. Controls with a callback report the running count; the menu
    // control reports 1 while its own list is open and 0 otherwise, so it never climbs past 1.
    std::function<int()> gedaan;
    int teller = 0;

    // The control callbacks and gedaan capture this, so the object has to stay at the address
    // where it was built.
    explicit Opstelling(Soort soort)
    {
        auto* rij = new QHBoxLayout(&venster);
        rij->setContentsMargins(10, 10, 10, 10);
        switch (soort) {
        case Soort::knop:
            stop = new Knop(QStringLiteral("Opslaan"), Knoppen::secundair(), {}, [this] { ++teller; });
            break;
        case Soort::schakelaar:
            stop = new Schakelaar(false, false, [this] { ++teller; });
            break;
        case Soort::segment: {
            // Option "a" is both the current choice and the stop under test, so the counts in
            // stop() also require that working an already chosen option still calls back.
            auto* s = new Segment({{{"a", "Een"}, {"b", "Twee"}}, QStringLiteral("a")},
                                  [this](const QString&) { ++teller; });
            rij->addWidget(s);
            stop = s->knop(QStringLiteral("a"));
            break;
        }
        case Soort::keuzeMenu: {
            auto* k = new KeuzeMenuKnop;
            k->setFixedSize(120, 28);
            k->zet({{"a", "Een"}, {"b", "Twee"}}, QStringLiteral("a"), {}, {});
            stop = k;
            break;
        }
        }
        // The segment option already has a parent, and adding it to this layout would pull it out
        // of its Segment. The other controls were made without a parent and go in here.
        if (!stop->parentWidget())
            rij->addWidget(stop);
        gedaan = [this, soort] {
            if (soort != Soort::keuzeMenu)
                return teller;
            KeuzePopup* open = KeuzePopup::huidig();
            // A list opened by some other control does not count.
            return open && open->bron() == stop ? 1 : 0;
        };
        venster.resize(260, 60);
        venster.show();
        venster.activateWindow();
    }

    // This body runs before the members are destroyed, so an open list is closed while the control
    // it belongs to still exists.
    ~Opstelling()
    {
        if (KeuzePopup* open = KeuzePopup::huidig())
            open->sluit();
    }

    QImage beeld()
    {
        QImage uit(venster.size(), QImage::Format_ARGB32_Premultiplied);
        // A new QImage holds undefined pixels, and DrawChildren leaves out the window's own
        // background. Without the fill, two pictures of the same state could differ wherever no
        // child paints.
        uit.fill(Qt::black);
        venster.render(&uit, {}, {}, QWidget::DrawChildren);
        return uit;
    }
};

} // namespace

class TstToetsStop : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void stop_data()
    {
        QTest::addColumn<int>("soort");
        QTest::addColumn<bool>("spatieLos");
        QTest::newRow("button") << int(Soort::knop) << true;
        QTest::newRow("switch") << int(Soort::schakelaar) << true;
        QTest::newRow("segment option") << int(Soort::segment) << true;
        QTest::newRow("menu surface") << int(Soort::keuzeMenu) << false;
    }

    // Every stop of the kit: the ring shows while Tab brought the focus and not
    // while a click or the program did; Return works it at once. Space on a
    // button holds it down and works it on release; on a menu surface it opens
    // the list at once.
    void stop()
    {
        QFETCH(int, soort);
        QFETCH(bool, spatieLos);
        Opstelling o{Soort(soort)};
        QVERIFY(QTest::qWaitForWindowActive(&o.venster));
        // The picture without a ring that every later picture in this test is compared with.
        const QImage zonder = o.beeld();

        o.stop->setFocus(Qt::MouseFocusReason);
        QVERIFY(o.stop->hasFocus());
        QCOMPARE(o.beeld(), zonder);
        // Qt sends no focus event to a widget that already has the focus, so without clearing it
        // first the next reason would not reach the control.
        o.stop->clearFocus();
        o.stop->setFocus(Qt::OtherFocusReason);
        QCOMPARE(o.beeld(), zonder);
        o.stop->clearFocus();
        o.stop->setFocus(Qt::TabFocusReason);
        QVERIFY(o.beeld() != zonder);

        QTest::keyClick(o.stop, Qt::Key_Return);
        QCOMPARE(o.gedaan(), 1);
        // An open list would already make gedaan() return 1, and the Space check below would then
        // prove nothing.
        if (KeuzePopup* open = KeuzePopup::huidig())
            open->sluit();

        // Press only, without the release, so that the held state can be seen.
        QTest::keyPress(o.stop, Qt::Key_Space);
        if (spatieLos) {
            auto* knop = qobject_cast<QAbstractButton*>(o.stop);
            QVERIFY(knop && knop->isDown());
            // Still the 1 from Return: the press alone must add nothing.
            QCOMPARE(o.gedaan(), 1);
            QTest::keyRelease(o.stop, Qt::Key_Space);
            QCOMPARE(o.gedaan(), 2);
        } else {
            // The count fell back to 0 when the list was closed above, so 1 means that Space
            // opened it again.
            QCOMPARE(o.gedaan(), 1);
        }
        QVERIFY(o.stop->hasFocus());
        QVERIFY(o.beeld() != zonder);
    }

    // Tab's order follows the list, not the order the widgets were made in, and the
    // stops inside a listed widget keep theirs; a long list is ordered whole.
    void volgorde_data()
    {
        QTest::addColumn<QStringList>("gemaakt"); // "k:k1,k2" is a holder with two stops
        QTest::addColumn<QStringList>("lijst");
        QTest::addColumn<QStringList>("verwacht");
        QTest::newRow("made backwards") << QStringList{"c", "b", "a"} << QStringList{"a", "b", "c"}
                                        << QStringList{"a", "b", "c"};
        QTest::newRow("a holder's stops together, in their order")
            << QStringList{"p", "k:k1,k2", "q"} << QStringList{"q", "k", "p"} << QStringList{"q", "k1", "k2", "p"};
        // The result is read as a ring starting at "a", so "x" before "a" and "x" after "b" are
        // the same order.
        QTest::newRow("what is not listed stays where it was")
            << QStringList{"x", "b", "a"} << QStringList{"a", "b"} << QStringList{"a", "b", "x"};
        QStringList lang;
        QStringList omgekeerd;
        for (int i = 0; i < 3000; ++i) {
            lang << QStringLiteral("r%1").arg(i);
            omgekeerd.prepend(lang.last());
        }
        QTest::newRow("three thousand rows made backwards") << omgekeerd << lang << lang;
    }

    void volgorde()
    {
        QFETCH(QStringList, gemaakt);
        QFETCH(QStringList, lijst);
        QFETCH(QStringList, verwacht);
        QWidget venster;
        QHash<QString, QWidget*> widgets;
        const auto stop = [](QWidget* ouder, const QString& naam) {
            auto* w = new QWidget(ouder);
            w->setObjectName(naam);
            w->setFocusPolicy(Qt::TabFocus);
            return w;
        };
        for (const QString& m : gemaakt) {
            const QStringList delen = m.split(':');
            if (delen.size() == 1) {
                widgets.insert(m, stop(&venster, m));
                continue;
            }
            // A holder keeps the default policy of no focus, so the walk below leaves it out. Only
            // the holder goes into the hash; its stops can be reached through it alone.
            auto* houder = new QWidget(&venster);
            widgets.insert(delen.at(0), houder);
            for (const QString& kind : delen.at(1).split(','))
                stop(houder, kind);
        }
        QList<QWidget*> reeks;
        for (const QString& naam : lijst)
            reeks << widgets.value(naam);
        ToetsStop::zetVolgorde(reeks);
        // Tab's ring from the first stop named, once round.
        QWidget* begin = widgets.value(verwacht.first());
        // The hash gives null for a stop inside a holder. If the expected order starts with such a
        // stop, it is looked up by object name under the first listed widget.
        if (!begin)
            begin = widgets.value(lijst.first())->findChild<QWidget*>(verwacht.first());
        QStringList keten;
        QWidget* n = begin;
        // The focus chain is circular and also passes through the window and the holders, which
        // take no focus and are filtered out. The test stands at the end so that the first stop is
        // recorded before the comparison with begin can end the walk.
        do {
            if (n->focusPolicy() != Qt::NoFocus)
                keten << n->objectName();
            n = n->nextInFocusChain();
        } while (n && n != begin);
        QCOMPARE(keten, verwacht);
    }

    // Keys bring the ring even where the focus came otherwise: the keyboard is in use.
    void toetsBrengtRing()
    {
        Opstelling o{Soort::knop};
        QVERIFY(QTest::qWaitForWindowActive(&o.venster));
        const QImage zonder = o.beeld();
        o.stop->setFocus(Qt::MouseFocusReason);
        QCOMPARE(o.beeld(), zonder);
        // The focus does not move here, so the ring can only come from the key itself.
        QTest::keyClick(o.stop, Qt::Key_Return);
        QVERIFY(o.beeld() != zonder);
        o.stop->clearFocus();
        QCOMPARE(o.beeld(), zonder);
    }
};

QN_TEST_MAIN(TstToetsStop)
} // namespace tst_toetsstop
#include "tst_toetsstop.moc"
