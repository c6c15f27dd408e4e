/*
 * Tests the kit's buttons by what they paint and how they answer input: fills, label contrast,
 * size hints, clicks, focus, hover fades and the centring of icons. Most rows name a Soort, from
 * which Opstelling builds a window with one button and a click counter. Hover is simulated by
 * sending Enter and Leave events, and time moves only when a test advances the HandKlok. Colours
 * are read from renders onto a known base and compared with values composited by over. The theme
 * and the environment are shared by the whole process, so tests that change them restore them
 * through scope guards.
 */
#include "controls/view/KeuzeMenuKnop.h"
#include "controls/view/Knop.h"
#include "controls/view/Schakelaar.h"
#include "kit/HandKlok.h"
#include "kit/TijdelijkThuis.h"
#include "kit/Contrast.h"
#include "look/Icoon.h"
#include "look/Kleur.h"
#include "look/ThemaStaat.h"

#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QWheelEvent>
#include <QScopeGuard>
#include <QTest>

#include <memory>
#include <tuple>
#include <utility>

namespace tst_knoppen {

namespace {

// Travels through the test tables as an int and is cast back by the tests. compactUitVlak differs
// from compact only in its uitVlak option, dialoogRood from dialoog only in its colour.
enum class Soort { primair, secundair, compact, compactRood, compactUitVlak, toevoeg, dialoog, dialoogRood };

// Renders start filled with this colour, so finding it unchanged at a pixel means the button
// painted nothing visible there.
const QColor basis(40, 80, 120);

// Over the opaque base, as the button's fills are drawn.
QColor over(const QColor& onder, const QColor& boven)
{
    // Each channel is weighted by the upper colour's alpha, and the result is opaque. With alpha
    // 0.14, red 200 over red 40 gives 200 * 0.14 + 40 * 0.86, about 62.
    const qreal a = boven.alphaF();
    return QColor::fromRgbF(float(boven.redF() * a + onder.redF() * (1 - a)),
                            float(boven.greenF() * a + onder.greenF() * (1 - a)),
                            float(boven.blueF() * a + onder.blueF() * (1 - a)));
}

QColor metDekking(QColor c, qreal d)
{
    // Scales the alpha the colour already has instead of replacing it: 0.5 at a factor of 0.4
    // becomes 0.2.
    c.setAlphaF(float(c.alphaF() * d));
    return c;
}

struct Opstelling {
    // Declared before the window, so the clock exists before the button is built and is destroyed
    // only after the window has taken the button with it.
    HandKlok klok;
    QWidget venster;
    Knop* knop = nullptr;
    int kliks = 0;

    Opstelling(Soort soort, bool uit)
    {
        venster.resize(300, 80);
        // Captures this, so the object has to stay where it was built for as long as the button
        // can be clicked.
        auto actie = [this] { ++kliks; };
        const QString tekst = QStringLiteral("Opslaan");
        switch (soort) {
        case Soort::primair:
            knop = new Knop(tekst, Knoppen::primair(), {.uit = uit}, actie, &venster);
            break;
        case Soort::secundair:
            knop = new Knop(tekst, Knoppen::secundair(), {.uit = uit}, actie, &venster);
            break;
        case Soort::compact:
        case Soort::compactRood:
        case Soort::compactUitVlak:
            // Compactness is set on the window and the button picks it up from there. Here it is
            // set before the button exists; maten covers the other order.
            Omgeving::zetCompacteKnoppen(&venster, true);
            knop = new Knop(tekst, soort == Soort::compactRood ? Knoppen::secundairRood() : Knoppen::secundair(),
                            {.uit = uit,
                             .uitVlak = soort == Soort::compactUitVlak ? Icoon::KleurBron(Kleur::verzonken)
                                                                        : Icoon::KleurBron()},
                            actie, &venster);
            break;
        case Soort::toevoeg:
            // This look and the two dialog ones ignore uit, so a table row that wants an off
            // button has to use a primary, secondary or compact kind.
            knop = new Knop(tekst, Knoppen::toevoeg(), {}, actie, &venster);
            break;
        case Soort::dialoog:
            knop = new Knop(tekst, Knoppen::dialoog(), {.kleur = Kleur::accent}, actie, &venster);
            break;
        case Soort::dialoogRood:
            knop = new Knop(tekst, Knoppen::dialoog(), {.kleur = Kleur::live}, actie, &venster);
            break;
        }
        knop->move(10, 10);
        knop->resize(knop->sizeHint());
        venster.show();
    }

    // The pointer comes over the button; its hover fade plays out on the hand clock.
    void zweef()
    {
        // The event goes straight to the button, so the real pointer's position plays no part.
        QEvent in(QEvent::Enter);
        QCoreApplication::sendEvent(knop, &in);
        // Long enough for the fade to finish: labelOpZweefVlak checks that zweefDeel stands at 1.0
        // after this.
        klok.verstrijk(1000);
    }

    QColor vlak()
    {
        QImage beeld(knop->size(), QImage::Format_ARGB32_Premultiplied);
        // The render below leaves out the window's own background, so this base shows through
        // wherever the button is translucent. The region puts the button's top left corner at the
        // image's origin, which lets the pixel be given in button coordinates.
        beeld.fill(basis);
        // From the window, as the screen draws it: an off button fades as a layer.
        venster.render(&beeld, {}, QRegion(knop->geometry()), QWidget::DrawChildren);
        // Left of the label, inside the fill and its border.
        return beeld.pixelColor(3, knop->height() / 2);
    }
};

// A page taller than its scroll area that counts the presses reaching it.
class Pagina : public QWidget {
public:
    int drukken = 0;

protected:
    void mousePressEvent(QMouseEvent*) override { ++drukken; }
};

// The wheel as the system sends it to the window: only then does it travel up to what scrolls.
void wiel(QWindow* venster, QPoint plek)
{
    // An angle delta of -120 is one notch of a common wheel, turned towards the user, so a scroll
    // bar's value goes up.
    QWheelEvent e(plek, venster->mapToGlobal(plek), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                  Qt::NoScrollPhase, false);
    // Marks the event as coming from the system. It is then handed to notify directly, because
    // sendEvent would clear that mark again.
    QSpontaneKeyEvent::setSpontaneous(&e);
    qApp->notify(venster, &e);
}

} // namespace

class TstKnoppen : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void vlakken_data()
    {
        QTest::addColumn<int>("soort");
        QTest::addColumn<bool>("uit");
        QTest::addColumn<bool>("zweeft");
        QTest::addColumn<QColor>("kleur");

        // The secondary look's resting fill as seen on the base; its hover colour is laid over
        // this result, not over the bare base.
        const QColor bediening = over(basis, Kleur::bediening());
        const auto r = [](const char* naam, Soort s, bool uit, bool zweeft, const QColor& c) {
            QTest::newRow(naam) << int(s) << uit << zweeft << c;
        };
        r("primary resting", Soort::primair, false, false, basis);
        r("primary hover", Soort::primair, false, true, over(basis, metDekking(Kleur::groen(), 0.14)));
        r("primary off, hovered", Soort::primair, true, true, basis);
        r("secondary resting", Soort::secundair, false, false, bediening);
        r("secondary hover", Soort::secundair, false, true, over(bediening, Kleur::zweefSterk()));
        // An off button fades as a whole, so its fill keeps its colour with the alpha multiplied
        // by uitDekking. No hover layer is added, although the row does hover.
        r("secondary off, hovered", Soort::secundair, true, true,
          over(basis, metDekking(Kleur::bediening(), Knoppen::secundair().uitDekking)));
        r("compact resting", Soort::compact, false, false, basis);
        r("compact hover", Soort::compact, false, true, over(basis, metDekking(Kleur::accent(), 0.14)));
        r("compact red hover", Soort::compactRood, false, true, over(basis, metDekking(Kleur::live(), 0.12)));
        r("compact off fill", Soort::compactUitVlak, true, false,
          over(basis, metDekking(Kleur::verzonken(), Knoppen::secundair().uitDekking)));
        // The same option as the row above, on an enabled button: the fill given for the off state
        // must not show.
        r("compact off fill, only while off", Soort::compactUitVlak, false, false, basis);
        r("add resting", Soort::toevoeg, false, false, basis);
        r("add hover", Soort::toevoeg, false, true, over(basis, Kleur::zweef()));
        r("dialog hover", Soort::dialoog, false, true, over(basis, Kleur::zweefSterk()));
    }

    // A label that reads on its surface at rest still reads once the hover
    // fill lies under it, in every look: the green button, a dialog's button
    // in the owner's colour, the compact red one.
    void labelOpZweefVlak_data()
    {
        QTest::addColumn<int>("soort");
        QTest::addColumn<bool>("licht");
        QTest::addColumn<bool>("hc");
        QTest::addColumn<bool>("cvd");
        // Three looks, two brightnesses and three variants make 18 rows. High contrast and
        // colour-blind are never switched on together.
        const std::pair<const char*, Soort> soorten[] = {
            {"primary", Soort::primair}, {"dialog, red", Soort::dialoogRood}, {"compact red", Soort::compactRood}};
        for (const auto& [naam, soort] : soorten)
            for (const bool licht : {false, true})
                for (const auto& [variant, hc, cvd] : {std::tuple{"", false, false},
                                                       std::tuple{", high contrast", true, false},
                                                       std::tuple{", colour-blind", false, true}})
                    QTest::addRow("%s, %s%s", naam, licht ? "light" : "dark", variant)
                        << int(soort) << licht << hc << cvd;
    }
    void labelOpZweefVlak()
    {
        QFETCH(int, soort);
        QFETCH(bool, licht);
        QFETCH(bool, hc);
        QFETCH(bool, cvd);
        // Set before the button is built, on the one theme object the tests share.
        ThemaStaat& thema = ThemaStaat::gedeeld();
        thema.zetLicht(licht);
        thema.zetHc(hc);
        thema.zetCvd(cvd);
        // Runs on a failed check too, since QVERIFY returns early. It puts all three switches to
        // false rather than to their earlier values, and does so after the button below is gone.
        const auto terug = qScopeGuard([&thema] {
            thema.zetLicht(false);
            thema.zetHc(false);
            thema.zetCvd(false);
        });
        Opstelling o(Soort(soort), false);
        // Read before the hover, because the label colour may change along with the fill.
        const QColor rust = o.knop->icoonKleur();
        o.zweef();
        QCOMPARE(o.knop->zweefDeel(), 1.0);
        for (const QColor& vlak : {Kleur::bg(), Kleur::verhoogd(), Kleur::verzonken()}) {
            // Only surfaces on which the resting label reaches 4.5 are held to it under hover; the
            // others say nothing about the effect of the hover fill.
            if (contrast(rust, vlak) < 4.5)
                continue;
            // The hover fill can be translucent, so the contrast is measured against the colour it
            // makes on this surface, with the label colour of the hovered state.
            const QColor onder = over(vlak, o.knop->vlakKleur());
            const double c = contrast(o.knop->icoonKleur(), onder);
            QVERIFY2(c >= 4.5, qPrintable(QStringLiteral("%1 on %2: %3:1")
                                              .arg(o.knop->icoonKleur().name(), onder.name())
                                              .arg(c, 0, 'f', 2)));
        }
    }

    void vlakken()
    {
        QFETCH(int, soort);
        QFETCH(bool, uit);
        QFETCH(bool, zweeft);
        QFETCH(QColor, kleur);
        Opstelling o(Soort(soort), uit);
        if (zweeft) {
            o.zweef();
            // An off button still follows the pointer; it only shows nothing.
            QVERIFY(o.knop->zweeft());
        }
        const QColor gezien = o.vlak();
        // The largest difference in any one channel counts. Up to 2 steps out of 255 are allowed,
        // for the rounding in blending: 62 against 60 passes, 63 against 60 does not.
        const int verschil = std::max({std::abs(gezien.red() - kleur.red()), std::abs(gezien.green() - kleur.green()),
                                       std::abs(gezien.blue() - kleur.blue())});
        QVERIFY2(verschil <= 2, qPrintable(gezien.name() + QStringLiteral(" != ") + kleur.name()));
    }

    void klikken_data()
    {
        QTest::addColumn<int>("soort");
        QTest::addColumn<bool>("uit");
        QTest::addColumn<int>("kliks");
        QTest::newRow("primary") << int(Soort::primair) << false << 1;
        QTest::newRow("primary off") << int(Soort::primair) << true << 0;
        QTest::newRow("secondary") << int(Soort::secundair) << false << 1;
        QTest::newRow("secondary off") << int(Soort::secundair) << true << 0;
        QTest::newRow("compact off") << int(Soort::compact) << true << 0;
        QTest::newRow("add") << int(Soort::toevoeg) << false << 1;
        QTest::newRow("dialog") << int(Soort::dialoog) << false << 1;
    }

    void klikken()
    {
        QFETCH(int, soort);
        QFETCH(bool, uit);
        Opstelling o(Soort(soort), uit);
        QVERIFY(QTest::qWaitForWindowExposed(&o.venster));
        QTest::mouseClick(o.knop, Qt::LeftButton, {}, o.knop->rect().center());
        // QTEST looks up the expected value in the column of this name, so it needs no QFETCH.
        QTEST(o.kliks, "kliks");
        QCOMPARE(o.knop->isEnabled(), !uit);
    }

    void hoekenKlikkenNiet()
    {
        Opstelling o(Soort::secundair, false);
        QVERIFY(QTest::qWaitForWindowExposed(&o.venster));
        // Outside the rounded corner, inside the widget's square ((0, 0) means the centre to QTest).
        QTest::mouseClick(o.knop, Qt::LeftButton, {}, QPoint(1, 1));
        QCOMPARE(o.kliks, 0);
        // At the same left edge but halfway down, the press does count, which shows that the miss
        // above came from the rounded corner and not from closeness to the edge.
        QTest::mouseClick(o.knop, Qt::LeftButton, {}, QPoint(3, o.knop->height() / 2));
        QCOMPARE(o.kliks, 1);
    }

    void maten()
    {
        QWidget venster;
        Knop primair(QStringLiteral("Opslaan"), Knoppen::primair(), {}, {});
        Knop primairVol(QStringLiteral("Opslaan"), Knoppen::primair(), {.volleBreedte = true}, {});
        Knop secundair(QStringLiteral("Opslaan"), Knoppen::secundair(), {}, {});
        Knop secundairVol(QStringLiteral("Opslaan"), Knoppen::secundair(), {.volleBreedte = true}, {});
        Knop metIcoon(QStringLiteral("Opslaan"), Knoppen::secundair(), {.icoon = QStringLiteral("plus")}, {});
        QCOMPARE(primair.sizeHint().height(), 28);
        QCOMPARE(secundair.sizeHint().height(), 28);
        // Full width: the secondary loses its padding, the primary keeps its own.
        QCOMPARE(primairVol.sizeHint().width(), primair.sizeHint().width());
        // 26 is the padding of both sides together; the label and any icon are then all that sets
        // the width.
        QCOMPARE(secundairVol.sizeHint().width(), secundair.sizeHint().width() - 26);
        QCOMPARE(primairVol.sizePolicy().horizontalPolicy(), QSizePolicy::Expanding);
        // An icon adds its own 14 and a gap of 6 before the label.
        QCOMPARE(metIcoon.sizeHint().width(), secundair.sizeHint().width() + 14 + 6);

        auto* compact = new Knop(QStringLiteral("Opslaan"), Knoppen::secundair(), {}, {}, &venster);
        const int normaalBreed = compact->sizeHint().width();
        // Switched after the button was made and measured, so the size hint has to follow the
        // change: height from 28 to 24, width 12 less.
        Omgeving::zetCompacteKnoppen(&venster, true);
        QVERIFY(compact->compact());
        QCOMPARE(compact->sizeHint().height(), 24);
        QCOMPARE(compact->sizeHint().width(), normaalBreed - 12);

        // A look that keeps an empty icon's room sets its label after it.
        KnopStijl ruimte = Knoppen::primair();
        ruimte.icoonMaat = 11;
        ruimte.tussenruimte = 5;
        // This button has no icon, yet the hint must grow by the icon size and the gap, 11 + 5 =
        // 16.
        ruimte.icoonRuimte = true;
        Knop metRuimte(QStringLiteral("Opslaan"), ruimte, {}, {});
        QCOMPARE(metRuimte.sizeHint().width(), primair.sizeHint().width() + 11 + 5);
    }

    // A press and the keyboard focus show as the look says; Tab reaches every
    // button, whatever its look, and the ring leaves with the focus.
    void drukEnFocus()
    {
        // A copy, so the changes below leave the kit's own look alone. Without the icon the
        // sampled spot holds only fill, and an opaque red can be compared exactly.
        KnopStijl stijl = Knoppen::toevoeg();
        stijl.icoon.clear();
        stijl.drukVlak = [] { return QColor(Qt::red); };
        QWidget venster;
        venster.resize(300, 80);
        auto* voor = new Knop(QStringLiteral("Eerst"), Knoppen::secundair(), {}, {}, &venster);
        int kliks = 0;
        auto* knop = new Knop(QStringLiteral("Opslaan"), stijl, {}, [&kliks] { ++kliks; }, &venster);
        // Tab order follows creation: first voor, then knop, then this one. Stepping back from
        // here therefore lands on the button under test.
        auto* na = new QWidget(&venster);
        na->setFocusPolicy(Qt::StrongFocus);
        voor->setGeometry(QRect(QPoint(10, 10), voor->sizeHint()));
        knop->setGeometry(QRect(QPoint(120, 10), knop->sizeHint()));
        na->setGeometry(10, 50, 20, 20);
        venster.show();
        venster.activateWindow();
        // Keyboard focus only takes hold in an active window, so merely waiting for exposure would
        // not do.
        QVERIFY(QTest::qWaitForWindowActive(&venster));
        // Paints the whole window afresh at each call and takes a spot given in the button's
        // coordinates.
        const auto pixel = [&](QPoint plek) {
            QImage beeld(venster.size(), QImage::Format_ARGB32_Premultiplied);
            beeld.fill(basis);
            venster.render(&beeld, {}, {}, QWidget::DrawChildren);
            return beeld.pixelColor(knop->mapTo(&venster, plek));
        };
        const QPoint vlak(3, knop->height() / 2); // left of the label, inside any ring
        // On the outermost column, where the focus ring is drawn; the spot above lies further in
        // and shows the fill alone.
        const QPoint rand(0, knop->height() / 2);
        // Parks the focus elsewhere, so the button starts without a ring and the later check can
        // tell whether a click took the focus.
        na->setFocus();
        QCOMPARE(pixel(vlak), basis);

        QTest::mousePress(knop, Qt::LeftButton, {}, knop->rect().center());
        QCOMPARE(pixel(vlak), QColor(Qt::red));
        QTest::mouseRelease(knop, Qt::LeftButton, {}, knop->rect().center());
        QCOMPARE(kliks, 1);
        QCOMPARE(pixel(vlak), basis);
        QVERIFY(na->hasFocus()); // a click does not take the focus

        QTest::keyClick(na, Qt::Key_Backtab);
        QVERIFY(knop->hasFocus());
        QCOMPARE(pixel(rand), Kleur::focus());
        // The space bar must run the same action as a click, bringing the count from 1 to 2.
        QTest::keyClick(knop, Qt::Key_Space);
        QCOMPARE(kliks, 2);
        QTest::keyClick(knop, Qt::Key_Backtab);
        QVERIFY(voor->hasFocus());
        QCOMPARE(pixel(rand), basis);
    }

    // The hover look fades in over the look's time on the animation clock and
    // turns back from where it stands; with motion reduced, or in a look
    // without a hover time, it switches at once.
    void zweefVervaagt_data()
    {
        QTest::addColumn<int>("soort");
        QTest::addColumn<bool>("minder");
        QTest::addColumn<bool>("vervaagt");
        QTest::newRow("dialog fades") << int(Soort::dialoog) << false << true;
        QTest::newRow("dialog, motion reduced: at once") << int(Soort::dialoog) << true << false;
        QTest::newRow("primary has no hover time: at once") << int(Soort::primair) << false << false;
    }

    void zweefVervaagt()
    {
        QFETCH(int, soort);
        QFETCH(bool, minder);
        QFETCH(bool, vervaagt);
        // Set before the button is built, so that it is in force from its first hover. The guard
        // also clears it in rows that never set it, which does no harm.
        if (minder)
            qputenv("QN_MINDER_BEWEGING", "1");
        const auto terug = qScopeGuard([] { qunsetenv("QN_MINDER_BEWEGING"); });
        Opstelling o(Soort(soort), false);
        // Taken from the dialog look whatever the row; only the dialog row that fades gets as far
        // as using it.
        const int duur = Knoppen::dialoog().zweefDuur;
        QEvent in(QEvent::Enter);
        QCoreApplication::sendEvent(o.knop, &in);
        QVERIFY(o.knop->zweeft());
        if (!vervaagt) {
            QCOMPARE(o.knop->zweefDeel(), 1.0);
            // Besides the end value, no animation may be left running on the clock for a change
            // that happens at once.
            QCOMPARE(o.klok.aantalLopend(), 0);
            return;
        }
        // The fade has begun but the clock has not moved yet, so the value still stands at its
        // start.
        QCOMPARE(o.knop->zweefDeel(), 0.0);
        o.klok.verstrijk(duur / 2.0);
        const qreal halverwege = o.knop->zweefDeel();
        // Only that it lies strictly between the ends is asked, so the test does not tie the fade
        // to a particular curve.
        QVERIFY(halverwege > 0 && halverwege < 1);

        // The pointer leaves halfway: the fade turns back from there, not from its end.
        QEvent uit(QEvent::Leave);
        QCoreApplication::sendEvent(o.knop, &uit);
        // Time is not advanced here, so the value must still be the one from before the pointer
        // left; a fade restarted from 1.0 would show as a jump.
        o.klok.beeld();
        QCOMPARE(o.knop->zweefDeel(), halverwege);
        // One full hover time is enough for the way back, after which the clock must have nothing
        // left to run.
        o.klok.verstrijk(duur);
        QCOMPARE(o.knop->zweefDeel(), 0.0);
        QCOMPARE(o.klok.aantalLopend(), 0);
    }

    // The icon of a 28 pt face sits in its middle.
    // Over a control of the kit the wheel still scrolls the page; a press, also
    // one the control does not take (off, or beside its rounded shape), ends there.
    void wielGaatDoorDrukNiet_data()
    {
        QTest::addColumn<QString>("soort");
        // Where the press goes, from the control's top left; null: no press (the menu surface opens its list).
        QTest::addColumn<QPoint>("plek");
        // Inside the control, which is made at least 60 by 28 below.
        QTest::newRow("button") << "knop" << QPoint(30, 14);
        QTest::newRow("button, beside its rounded corner") << "knop" << QPoint(1, 1);
        QTest::newRow("button off") << "knopUit" << QPoint(30, 14);
        QTest::newRow("switch off") << "schakelaarUit" << QPoint(18, 11);
        QTest::newRow("menu surface") << "menu" << QPoint();
    }

    void wielGaatDoorDrukNiet()
    {
        QFETCH(QString, soort);
        QFETCH(QPoint, plek);
        QScrollArea venster;
        venster.resize(240, 160);
        auto* pagina = new Pagina;
        // Much taller than the 160 high scroll area, so there is always room to scroll down.
        pagina->setFixedSize(220, 1200);
        QWidget* doel = nullptr;
        // The prefix matches both "knop" and "knopUit"; the exact name then decides whether the
        // button is off.
        if (soort.startsWith("knop"))
            doel = new Knop(QStringLiteral("Opslaan"), Knoppen::secundair(), {.uit = soort == "knopUit"}, {}, pagina);
        else if (soort == "schakelaarUit")
            doel = new Schakelaar(false, true, {}, pagina);
        else
            doel = new KeuzeMenuKnop(pagina);
        doel->setGeometry(QRect(QPoint(20, 20), doel->sizeHint().expandedTo(QSize(60, 28))));
        venster.setWidget(pagina);
        venster.show();
        QVERIFY(QTest::qWaitForWindowExposed(&venster));
        QScrollBar* balk = venster.verticalScrollBar();
        QCOMPARE(balk->value(), 0);

        const QPoint midden = doel->mapTo(&venster, doel->rect().center());
        // Makes sure the control itself lies topmost at this point, so that the wheel really
        // starts there and not on the page.
        QCOMPARE(venster.childAt(midden), doel);
        wiel(venster.windowHandle(), midden);
        QVERIFY(balk->value() > 0);

        // A null point is (0, 0), so a row cannot ask for a press on the exact corner; the corner
        // row uses (1, 1).
        if (plek.isNull())
            return;
        // The wheel moved the page, and the control with it. Scrolling back has to come before the
        // press point is mapped to the window.
        balk->setValue(0);
        const QPoint druk = doel->mapTo(&venster, plek);
        // This must hold beside the rounded corner too: the widget still covers that spot, so it
        // has to stop the press itself.
        QCOMPARE(venster.childAt(druk), doel);
        // Sent through the window, so a press that the control leaves unaccepted would travel up
        // to the page and be counted there.
        QTest::mouseClick(venster.windowHandle(), Qt::LeftButton, {}, druk);
        QCOMPARE(pagina->drukken, 0);
    }

    void icoonInHetMidden_data()
    {
        QTest::addColumn<qreal>("maat");
        QTest::newRow("16") << 16.0;
        QTest::newRow("18") << 18.0;
    }

    void icoonInHetMidden()
    {
        QFETCH(qreal, maat);
        QWidget venster;
        venster.resize(60, 60);
        auto* knop = new Knop(QString(), Knoppen::icoon28(), {.icoon = QStringLiteral("plus"), .icoonMaat = maat}, {},
                              &venster);
        knop->setGeometry(10, 10, 28, 28);
        QImage beeld(knop->size(), QImage::Format_ARGB32_Premultiplied);
        // Starts fully transparent, so a pixel with any alpha afterwards was painted by the
        // button.
        beeld.fill(Qt::transparent);
        knop->render(&beeld);
        // Grows to the smallest rectangle around all painted pixels, faint antialiased edges
        // included.
        QRect inkt;
        for (int y = 0; y < beeld.height(); ++y)
            for (int x = 0; x < beeld.width(); ++x)
                if (qAlpha(beeld.pixel(x, y)) > 0)
                    inkt |= QRect(x, y, 1, 1);
        QVERIFY(!inkt.isEmpty());
        // Pixels run from 0 to 27 and right() is the last painted column, so both sides count
        // empty columns. Ink from 6 to 21 leaves 6 on the left and 27 - 21 = 6 on the right.
        QCOMPARE(inkt.left(), 27 - inkt.right());
        QCOMPARE(inkt.top(), 27 - inkt.bottom());
    }
};

QN_TEST_MAIN(TstKnoppen)
} // namespace tst_knoppen
#include "tst_knoppen.moc"
