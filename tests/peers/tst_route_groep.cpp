/*
 * Builds route chips and whole route groups as live widgets and checks their colours, drawn paths,
 * texts and places. A RouteGroep gets its content through zet() as a header plus a list of key and
 * chip content pairs; chip() then finds a widget by its key, and clicks come back through the two
 * callbacks given to the constructor. The contrast test changes the shared ThemaStaat, so it must
 * put that back before another test runs. Tests that click or read geometry first show the group
 * and wait until its window is exposed.
 */
#include "kit/Contrast.h"
#include "kit/TijdelijkThuis.h"
#include "kit/Vind.h"
#include "look/Kleur.h"
#include "look/Leesbaarheid.h"
#include "look/Palet.h"
#include "look/ThemaStaat.h"
#include "look/TekstLijn.h"
#include "look/TekstZetsel.h"
#include "peers/view/RouteGroep.h"

#include <QEnterEvent>
#include <QScopeGuard>
#include <QTest>

namespace tst_route_groep {

class TstRouteGroep : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The check mark stays readable on the chip's own colour.
    void vinkjeKleur_data()
    {
        QTest::addColumn<QString>("kleur");
        QTest::addColumn<bool>("donker");
        // The flag says which mark is expected: true is the dark 0x111214, false is white.
        QTest::newRow("no colour of its own: the default is light") << RouteChip::standaardKleur << true;
        QTest::newRow("pure yellow") << "#FFFF00" << true;
        // Outer white space is dropped, the # may be missing and lower case counts, so this reads
        // as the same yellow as the row above.
        QTest::newRow("without #, spaces and tabs around") << " \tffff00\t " << true;
        QTest::newRow("dark blue") << "#1A237E" << false;
        // Text that is no colour gets the white mark. It does not fall back on standaardKleur,
        // which would give the dark one.
        QTest::newRow("three digits are no colour") << "#FF0" << false;
        QTest::newRow("not hexadecimal") << "#GGGGGG" << false;
        // Dropping every # would turn this into yellow with a dark mark; white shows that the
        // second one makes it invalid.
        QTest::newRow("two hashes") << "##FFFF00" << false;
        QTest::newRow("empty") << "" << false;
    }
    void vinkjeKleur()
    {
        QFETCH(QString, kleur);
        QFETCH(bool, donker);
        QCOMPARE(RouteChip::vinkjeKleur(kleur), donker ? Kleur::rgb(0x111214) : QColor(Qt::white));
    }

    // An ticked chip's name reads at 4.5:1 on its own tint over each surface a
    // card stands on, at rest and under the pointer, in every look and every
    // colour a channel can have, and keeps its colour's hue.
    void labelLeesbaar_data()
    {
        QTest::addColumn<bool>("licht");
        QTest::addColumn<bool>("hc");
        QTest::addColumn<bool>("cvd");
        // Two values for each of three flags give eight rows, from "dark" to "light high contrast
        // colour-blind".
        for (const bool licht : {false, true})
            for (const bool hc : {false, true})
                for (const bool cvd : {false, true})
                    QTest::addRow("%s%s%s", licht ? "light" : "dark", hc ? " high contrast" : "",
                                  cvd ? " colour-blind" : "")
                        << licht << hc << cvd;
    }
    void labelLeesbaar()
    {
        QFETCH(bool, licht);
        QFETCH(bool, hc);
        QFETCH(bool, cvd);
        ThemaStaat& thema = ThemaStaat::gedeeld();
        thema.zetLicht(licht);
        thema.zetHc(hc);
        thema.zetCvd(cvd);
        // A failing QVERIFY or QCOMPARE returns from the function at once, so only a guard
        // restores the shared theme on each way out. It sets all three flags to false, not to the
        // values found before.
        const auto terug = qScopeGuard([&thema] {
            thema.zetLicht(false);
            thema.zetHc(false);
            thema.zetCvd(false);
        });
        // The empty entry stands for a channel without its own colour; the palette's choices
        // follow, normalised for the look under test.
        QList<std::optional<QString>> kleuren{std::nullopt};
        for (const QString& k : Palet::keuzeKleuren())
            kleuren << Palet::normaliseerHex(k, licht, cvd);
        // Contrast failures are gathered and reported together, so one run lists each bad
        // combination instead of stopping at the first.
        QStringList fout;
        for (const auto& kleur : kleuren) {
            // A new chip for each colour starts without the pointer. The rest state has to come
            // first in the loop below, because no leave event is ever sent.
            RouteChip chip({});
            chip.zet({QStringLiteral("FOH"), kleur, true, {}, {}});
            for (const bool zweeft : {false, true}) {
                if (zweeft) {
                    QEnterEvent in(QPointF(20, 8), QPointF(20, 8), QPointF(20, 8));
                    // sendEvent delivers before it returns, so the hover state can be checked on
                    // the next line without a shown window or a real pointer.
                    QCoreApplication::sendEvent(&chip, &in);
                }
                QCOMPARE(chip.zweeft(), zweeft);
                Regel* label = eerste<Regel>(&chip);
                QVERIFY(label);
                const QColor tekst = label->inhoud().kleur;
                const QColor eigen = chip.chipKleur();
                // The tint is the chip's own colour made translucent, with another strength under
                // the pointer. It has no contrast of its own until it is laid over one of the
                // opaque surfaces below.
                const QColor vul = Kleur::metDekking(eigen, zweeft ? RouteChip::zweefTint : RouteChip::tint);
                for (const QColor& vlak : {Kleur::bg(), Kleur::zij(), Kleur::verhoogd(), Kleur::verzonken()}) {
                    const double c = contrast(tekst, Kleur::over(vul, vlak));
                    if (c < 4.5)
                        fout << QStringLiteral("%1%2: %3 on its tint over %4, %5:1")
                                    .arg(kleur.value_or(QStringLiteral("none")), zweeft ? QStringLiteral(" hovered") : QString(),
                                         tekst.name(), vlak.name())
                                    .arg(c, 0, 'f', 2);
                }
                // Near grey the hue means little, and Qt gives -1 for a colour without one, so
                // those are skipped. Hues run from 0 to 1: 0.50 against 0.51 is 3.6 degrees and
                // passes, 0.50 against 0.52 is 7.2 and fails.
                if (eigen.hslSaturationF() > 0.1)
                    QVERIFY2(std::abs(tekst.hslHueF() - eigen.hslHueF()) * 360 < 4,
                             qPrintable(tekst.name() + QStringLiteral(" for ") + eigen.name()));
            }
        }
        QVERIFY2(fout.isEmpty(), qPrintable(fout.join(u'\n')));
    }

    void pijlWijst()
    {
        // The head's tip is the point furthest along the shaft.
        QCOMPARE(RichtingPijl::pad(false, 16).boundingRect().right(), 13.0);
        QCOMPARE(RichtingPijl::pad(true, 16).boundingRect().left(), 3.0);
        // The path starts at the tail, so element 0 lies opposite the tip: 13 when the tip is at
        // 3, and the reverse for the other direction.
        QCOMPARE(RichtingPijl::pad(true, 16).elementAt(0).x, 13.0);
        QCOMPARE(RichtingPijl::pad(false, 16).elementAt(0).x, 3.0);
    }

    void vinkjeOpHelePunten()
    {
        // At a fractional window origin the mark moves so its grid lands on whole points.
        const QPainterPath heel = RouteChip::vinkje({0, 0}, 16, {10, 20});
        const QPainterPath half = RouteChip::vinkje({0, 0}, 16, {10.5, 20.25});
        // Rounding is to the nearest whole point with a half going up: 10.5 moves by 0.5 to 11,
        // and 20.25 moves by -0.25 to 20.
        QCOMPARE(half.elementAt(0).x - heel.elementAt(0).x, 0.5);
        QCOMPARE(half.elementAt(0).y - heel.elementAt(0).y, -0.25);
    }

    // Notes and chips follow the content; a chip keeps its widget while it stays
    // listed, and a long name never widens its column.
    void inhoud()
    {
        int alles = 0;
        QStringList geklikt;
        // Both callbacks write to locals declared before the group, so the targets outlive it.
        RouteGroep groep([&alles] { ++alles; }, [&geklikt](const QString& k) { geklikt << k; });
        groep.resize(420, 300);
        RouteGroep::Inhoud i;
        i.titel = QStringLiteral("Receive");
        i.inkomend = true;
        i.allesTekst = QStringLiteral("All");
        i.offline = QStringLiteral("Reachable via 10.0.0.2:8765");
        const QString lang(200, u'x');
        groep.zet(i, {{"1", {"Zaal", std::nullopt, true, "on", "off"}}, {"__chat__", {lang, "#FFFF00", false, "on", "off"}}});
        groep.show();
        QVERIFY(QTest::qWaitForWindowExposed(&groep));
        QVERIFY(groep.pijl()->inkomend());
        QCOMPARE(groep.allesKnop()->getoond(), QStringLiteral("ALL"));
        QVERIFY(alle<TekstBlok>(&groep).at(0)->isVisibleTo(&groep));
        RouteChip* eerste = groep.chip("1");
        RouteChip* chat = groep.chip("__chat__");
        // The tooltip joins the full name and the text for the chip's state: "on" when ticked,
        // "off" when not. The long name stays whole here even though its column does not grow.
        QCOMPARE(eerste->toolTip(), QStringLiteral("Zaal \u00B7 on"));
        QCOMPARE(chat->toolTip(), lang + QStringLiteral(" \u00B7 off"));
        // Columns share the width; rounding may give one a pixel more.
        QVERIFY(qAbs(chat->width() - eerste->width()) <= 1);
        QTest::mouseClick(chat, Qt::LeftButton, {}, chat->rect().center());
        QTest::mouseClick(groep.allesKnop(), Qt::LeftButton, {}, groep.allesKnop()->rect().center());
        // Each click reaches its own callback only: the chip reports its key, the button adds one
        // to the count.
        QCOMPARE(geklikt, QStringList{"__chat__"});
        QCOMPARE(alles, 1);

        i.offline.reset();
        i.allesKnop = false;
        // This call drops chip "1", so the pointer eerste must not be used after it.
        groep.zet(i, {{"__chat__", {"Chat", std::nullopt, true, "on", "off"}}});
        // The same pointer shows that the widget was kept although its name, colour and tick all
        // changed.
        QCOMPARE(groep.chip("__chat__"), chat);
        QVERIFY(!groep.chip("1"));
        QCOMPARE(groep.chipSleutels(), QStringList{"__chat__"});
        QVERIFY(!groep.allesKnop()->isVisibleTo(&groep));
        for (TekstBlok* b : alle<TekstBlok>(&groep))
            QVERIFY(!b->isVisibleTo(&groep));
    }

    // Channels that come back before the chat (a computer resumed) take their places
    // in front of it: the kept chip moves on, and no two chips share a place.
    void terugkomendeKanalen()
    {
        RouteGroep groep([] {}, [](const QString&) {});
        groep.resize(420, 300);
        RouteGroep::Inhoud i;
        i.titel = QStringLiteral("Receive");
        i.inkomend = true;
        const RouteChip::Inhoud chatInhoud{"Chat", std::nullopt, true, "on", "off"};
        groep.zet(i, {{"__chat__", chatInhoud}});
        groep.show();
        QVERIFY(QTest::qWaitForWindowExposed(&groep));
        RouteChip* chat = groep.chip("__chat__");

        groep.zet(i, {{"1", {"Regie", std::nullopt, true, "on", "off"}},
                      {"2", {"Licht", std::nullopt, false, "on", "off"}},
                      {"3", {"Follow spot", std::nullopt, true, "on", "off"}},
                      {"__chat__", chatInhoud}});
        QCOMPARE(groep.chip("__chat__"), chat);
        const QStringList sleutels{"1", "2", "3", "__chat__"};
        // The new chips get their places once the event loop has run, so this waits until chip "1"
        // is visible and no longer shares the chat's rectangle.
        QTRY_VERIFY(groep.chip("1")->isVisible() && groep.chip("1")->geometry() != chat->geometry());
        QCoreApplication::processEvents();
        // Comparing keys as text takes each pair once and never a chip with itself: four keys give
        // six pairs.
        for (const QString& a : sleutels)
            for (const QString& b : sleutels)
                if (a < b)
                    QVERIFY2(!groep.chip(a)->geometry().intersects(groep.chip(b)->geometry()), qPrintable(a + " " + b));
        // The chat held the first place alone; with three channels before it, it ends on a lower
        // row than the first.
        QVERIFY(chat->geometry().top() > groep.chip("1")->geometry().bottom());
    }
};

QN_TEST_MAIN(TstRouteGroep)

} // namespace tst_route_groep

#include "tst_route_groep.moc"
