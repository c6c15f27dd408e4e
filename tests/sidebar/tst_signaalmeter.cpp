/*
 * Checks the signal indicator from arithmetic up to pixels. The easing, level and state formulas
 * are tested as plain functions, then the meter and the lamp are rendered to images and measured,
 * and finally whole indicators follow a Niveaus store. Levels enter through neemRegel in the line
 * format of the stream, so no engine is needed. Where exact phases count, a HandKlok is created
 * before the widgets and stepped by hand; elsewhere the tests wait in real time. Theme, motion
 * preference and environment belong to the whole process, so tests that change them put them back
 * at the end.
 */
#include "kit/HandKlok.h"
#include "kit/TijdelijkThuis.h"
#include "kit/TijdelijkeTaal.h"
#include "look/Kleur.h"
#include "look/ThemaStaat.h"
#include "platform/BewegingVoorkeur.h"
#include "sidebar/model/Niveaus.h"
#include "look/Bezier.h"
#include "sidebar/view/SignaalIndicator.h"
#include "sidebar/view/SignaalMeter.h"
#include "sidebar/view/SignaalPunt.h"

#include <QEasingCurve>
#include <QHBoxLayout>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QScopeGuard>
#include <QTest>

#include <cmath>

namespace tst_signaalmeter {

using Per = QMap<QString, Niveaus::Niveau>;
using Namen = QList<std::optional<QString>>;

namespace {

// 1 January 2030, well after the reference date of the breathing pictures.
constexpr double begin = 1893456000000.0;

Niveaus::Niveau lv(double rms, bool open)
{
    Niveaus::Niveau n;
    n.rms = rms;
    n.gateOpen = open;
    return n;
}

// The line the level stream brings with these levels.
QByteArray stroomRegel(const Per& per)
{
    // An empty map gives a line with an empty levels list, which the store accepts as a snapshot
    // without channels. That is how tests take data away again.
    QJsonArray levels;
    for (auto it = per.begin(); it != per.end(); ++it)
        levels.append(QJsonObject{{"name", it.key()}, {"rms", it->rms}, {"gate_open", it->gateOpen}});
    return "data: " + QJsonDocument(QJsonObject{{"levels", levels}}).toJson(QJsonDocument::Compact);
}

QImage beeld(QWidget& w, qreal dpr)
{
    // The image is sized in device pixels, while the pixel ratio lets the widget keep painting in
    // points: 24 by 16 points at 2x becomes 48 by 32 pixels. It starts transparent, and the window
    // background is left out by passing DrawChildren alone, so any alpha found later comes from
    // the widget's own painting.
    QImage img(w.size() * dpr, QImage::Format_ARGB32_Premultiplied);
    img.setDevicePixelRatio(dpr);
    img.fill(Qt::transparent);
    w.render(&img, QPoint(), QRegion(), QWidget::DrawChildren);
    return img;
}

// The lit height of bar i in points, measured down its middle column.
double balkHoogte(const QImage& img, int i)
{
    const qreal dpr = img.devicePixelRatio();
    // Four bars and three gaps fill the width: with 24 points and gaps of 2, a bar is 4.5 wide and
    // the next starts 6.5 further on. The middle of bar 1 is then at 8.75, which is column 8 at 1x
    // and column 17 at 2x.
    const qreal balk = (SignaalMeter::breedte - 3 * SignaalMeter::tussenruimte) / 4;
    const int x = int((i * (balk + SignaalMeter::tussenruimte) + balk / 2) * dpr);
    int rijen = 0;
    // A row that is only partly covered counts in full, so the result can be up to one device
    // pixel too high. The tolerance in meterTekening allows for that.
    for (int y = 0; y < img.height(); ++y)
        rijen += qAlpha(img.pixel(x, y)) > 0 ? 1 : 0;
    return rijen / dpr;
}

// Zero means that nothing at all was drawn. For the meter the peak equals its opacity times 255,
// because the inside of a bar is fully covered; edges with less coverage do not disturb a maximum.
int hoogsteAlpha(const QImage& img)
{
    int a = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            a = std::max(a, qAlpha(img.pixel(x, y)));
    return a;
}

// Counts paints of one widget and the events that would mean a rebuild or a relayout.
class Teller : public QObject {
public:
    // Both counters only go up, and one Teller may watch several objects at once, in which case it
    // adds them together.
    int verf = 0;
    int bouw = 0;
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Paint)
            ++verf;
        if (e->type() == QEvent::LayoutRequest || e->type() == QEvent::ChildAdded
            || e->type() == QEvent::ChildRemoved)
            ++bouw;
        // Returning false lets the event go on to the widget, so counting does not change what is
        // painted or laid out.
        return false;
    }
};

} // namespace

class TstSignaalMeter : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The easing agrees with Qt's own Bezier curves, on steep and flat curves alike.
    void bezier_data()
    {
        // The four numbers are the two control points, x and y of the first and then of the
        // second; the ends are fixed at (0, 0) and (1, 1).
        QTest::addColumn<QList<double>>("punten");
        QTest::newRow("arrival") << QList<double>{0.16, 1.0, 0.3, 1.0};
        QTest::newRow("soft") << QList<double>{0.22, 0.61, 0.36, 1.0};
        QTest::newRow("linear") << QList<double>{0.0, 0.0, 1.0, 1.0};
        QTest::newRow("ease in and out") << QList<double>{0.42, 0.0, 0.58, 1.0};
        QTest::newRow("flat start") << QList<double>{0.9, 0.1, 1.0, 0.0};
    }

    void bezier()
    {
        QFETCH(QList<double>, punten);
        QEasingCurve qt(QEasingCurve::BezierSpline);
        qt.addCubicBezierSegment(QPointF(punten[0], punten[1]), QPointF(punten[2], punten[3]), QPointF(1, 1));
        // Twenty additions of 0.05 need not give exactly 1, so the limit lies a little above it
        // and the end point is still visited.
        for (double x = 0; x <= 1.0001; x += 0.05) {
            const double y = Bezier::waarde(x, punten[0], punten[1], punten[2], punten[3]);
            // Both sides may solve the curve numerically, hence the wide margin along the way. The
            // two ends are held to a much tighter one below.
            QVERIFY2(std::abs(y - qt.valueForProgress(x)) < 2e-3, qPrintable(QStringLiteral("x %1: %2").arg(x).arg(y)));
        }
        QVERIFY(std::abs(Bezier::waarde(0, punten[0], punten[1], punten[2], punten[3])) < 1e-6);
        QVERIFY(std::abs(Bezier::waarde(1, punten[0], punten[1], punten[2], punten[3]) - 1) < 1e-6);
    }

    void niveauVan_data()
    {
        QTest::addColumn<double>("rms");
        QTest::addColumn<double>("niveau");
        // The level is the rms in decibels, 20 times the base-10 logarithm, mapped from -60..0
        // onto 0..1 and clamped. An rms of 0.1 is -20 dB, which gives (60 - 20) / 60. Zero and
        // negative values have no usable logarithm and must still give 0.
        QTest::newRow("full scale") << 1.0 << 1.0;
        QTest::newRow("-20 dBFS") << 0.1 << 40.0 / 60;
        QTest::newRow("-40 dBFS") << 0.01 << 20.0 / 60;
        QTest::newRow("-60 dBFS") << 0.001 << 0.0;
        QTest::newRow("below -60") << 0.0001 << 0.0;
        QTest::newRow("zero") << 0.0 << 0.0;
        QTest::newRow("negative") << -0.5 << 0.0;
        QTest::newRow("above full scale") << 2.0 << 1.0;
    }

    void niveauVan()
    {
        QFETCH(double, rms);
        QFETCH(double, niveau);
        QVERIFY(std::abs(SignaalIndicator::niveauVan(rms) - niveau) < 1e-9);
    }

    void liveFractie_data()
    {
        QTest::addColumn<double>("niveau");
        QTest::addColumn<QList<double>>("fracties");
        // Each bar covers a quarter of the level and grows from 14 % to 100 % within it. At 2/3,
        // bar 2 has (2/3 - 1/2) / (1/4) = 2/3 of its quarter, so it stands at 0.14 + 0.86 * 2/3,
        // about 0.713. At 0.125 bar 0 is half filled: 0.14 + 0.43 = 0.57.
        QTest::newRow("silent: every bar at 14 %") << 0.0 << QList<double>{0.14, 0.14, 0.14, 0.14};
        QTest::newRow("-20 and -40 dBFS") << 40.0 / 60 << QList<double>{1, 1, (2.0 / 3 * 86 + 14) / 100, 0.14};
        QTest::newRow("a quarter fills the first bar") << 0.25 << QList<double>{1, 0.14, 0.14, 0.14};
        QTest::newRow("halfway the first bar") << 0.125 << QList<double>{0.57, 0.14, 0.14, 0.14};
        QTest::newRow("full scale") << 1.0 << QList<double>{1, 1, 1, 1};
    }

    void liveFractie()
    {
        QFETCH(double, niveau);
        QFETCH(QList<double>, fracties);
        for (int i = 0; i < 4; ++i)
            QVERIFY2(std::abs(SignaalMeter::liveFractie(niveau, i) - fracties[i]) < 1e-9,
                     qPrintable(QStringLiteral("bar %1: %2").arg(i).arg(SignaalMeter::liveFractie(niveau, i))));
    }

    void simulatieFractie_data()
    {
        QTest::addColumn<int>("balk");
        QTest::addColumn<double>("s");
        QTest::addColumn<double>("fractie");
        // Bar i waits 0.07 * i seconds, then climbs from 0.18 to 1 in 0.45 + 0.12 * i seconds and
        // takes as long to come down. Bar 1 therefore peaks at 0.07 + 0.57 and bar 3 at 0.21 +
        // 0.81, while at 0.2 bar 3 has not yet begun.
        QTest::newRow("bar 0 at rest") << 0 << 0.0 << 0.18;
        QTest::newRow("bar 0 at its top") << 0 << 0.45 << 1.0;
        QTest::newRow("bar 0 a period later") << 0 << 0.9 << 0.18;
        QTest::newRow("bar 1 at its top") << 1 << 0.07 + 0.57 << 1.0;
        QTest::newRow("bar 3 waits for its delay") << 3 << 0.2 << 0.18;
        QTest::newRow("bar 3 at its top") << 3 << 0.21 + 0.81 << 1.0;
    }

    void simulatieFractie()
    {
        QFETCH(int, balk);
        QFETCH(double, s);
        QFETCH(double, fractie);
        QVERIFY(std::abs(SignaalMeter::simulatieFractie(s, balk) - fractie) < 1e-5);
        // Up and down alike: the triangle wave mirrors about the top.
        const double vertraging = 0.07 * balk;
        // The period is twice the climb. For bar 0 the two moments compared are 0.2 and 0.7, each
        // 0.25 s away from the top at 0.45.
        const double periode = 0.9 + 0.24 * balk;
        QVERIFY(std::abs(SignaalMeter::simulatieFractie(vertraging + 0.2, balk)
                         - SignaalMeter::simulatieFractie(vertraging + periode - 0.2, balk))
                < 1e-6);
    }

    void bereken_data()
    {
        QTest::addColumn<Namen>("namen");
        QTest::addColumn<Per>("per");
        QTest::addColumn<bool>("reserve");
        QTest::addColumn<bool>("verberg");
        QTest::addColumn<bool>("aan");
        QTest::addColumn<double>("niveau");
        QTest::addColumn<bool>("geanimeerd");
        QTest::addColumn<bool>("verborgen");
        // The louder channel has its gate closed and the quieter one is open. A row naming both
        // thus shows that the level and the gate are gathered separately, over all channels, and
        // not taken from one winner.
        const Per twee{{"1", lv(0.1, false)}, {"2", lv(0.01, true)}};
        QTest::newRow("no channels") << Namen{} << twee << false << false << false << 0.0 << false << false;
        QTest::newRow("no channels, hidden when idle") << Namen{} << twee << false << true << false << 0.0 << false
                                                       << true;
        QTest::newRow("loudest level, any open gate") << Namen{"1", "2"} << twee << false << false << true
                                                      << 40.0 / 60 << false << false;
        // Entries without data do not lower the level or make the meter animated, as long as one
        // named channel has data.
        QTest::newRow("absent and unknown entries are skipped")
            << Namen{std::nullopt, "9", "1"} << twee << false << false << false << 40.0 / 60 << false << false;
        // Animation needs exactly one entry and no data for it; whether it counts as speaking is
        // then up to reserve.
        QTest::newRow("one channel without data, speaking") << Namen{"9"} << twee << true << false << true << 0.0
                                                            << true << false;
        QTest::newRow("one channel without data, silent") << Namen{"9"} << twee << false << false << false << 0.0
                                                          << true << false;
        QTest::newRow("an absent entry counts as one") << Namen{std::nullopt} << twee << false << false << false
                                                       << 0.0 << true << false;
        // With two entries the missing data no longer leads to animation: the meter stays live at
        // level 0. Reserve still switches it on.
        QTest::newRow("two channels without data: live") << Namen{"8", "9"} << Per{} << true << false << true << 0.0
                                                         << false << false;
        QTest::newRow("gates closed, hidden when idle") << Namen{"1"} << twee << false << true << false
                                                        << 40.0 / 60 << false << true;
        // Reserve counts even when there is data and the gate is closed. On means any gate open or
        // reserve set, and only an indicator that is not on can be hidden.
        QTest::newRow("speaking keeps it shown") << Namen{"1"} << twee << true << true << true << 40.0 / 60 << false
                                                 << false;
    }

    void bereken()
    {
        QFETCH(Namen, namen);
        QFETCH(Per, per);
        QFETCH(bool, reserve);
        QFETCH(bool, verberg);
        QFETCH(bool, aan);
        QFETCH(double, niveau);
        QFETCH(bool, geanimeerd);
        QFETCH(bool, verborgen);
        // Colour, style and language are the same for every row; the rows vary only the names,
        // reserve and verberg.
        const auto s = SignaalIndicator::bereken({namen, Qt::red, reserve, "meter", verberg, "nl"}, per);
        QCOMPARE(s.aan, aan);
        QVERIFY(std::abs(s.niveau - niveau) < 1e-9);
        QCOMPARE(s.geanimeerd, geanimeerd);
        QCOMPARE(s.verborgen, verborgen);
    }

    void meterTekening_data()
    {
        QTest::addColumn<bool>("open");
        QTest::addColumn<double>("niveau");
        QTest::addColumn<bool>("geanimeerd");
        QTest::addColumn<qreal>("dpr");
        QTest::addColumn<QList<double>>("fracties");
        QTest::addColumn<double>("dekking");
        const QList<double> tweeKanalen{1, 1, (2.0 / 3 * 86 + 14) / 100, 0.14};
        // The waiting bars stand at fixed heights that do not depend on the level, rising by 0.09
        // from bar to bar.
        const QList<double> wachtend{0.22, 0.31, 0.40, 0.49};
        for (const qreal dpr : {1.0, 2.0}) {
            // The return type has to be spelled out as a reference: plain auto would deduce a
            // copy, and QTestData cannot be copied.
            const auto rij = [dpr](const char* naam) -> QTestData& {
                const QByteArray n = QByteArray(naam) + ", " + QByteArray::number(dpr) + "x";
                return QTest::newRow(n.constData());
            };
            // Opacity follows the mode: full with an open gate, 0.35 with a closed one, 0.45 for
            // the placeholder. The level changes the heights but not the opacity.
            rij("live, open") << true << 2.0 / 3 << false << dpr << tweeKanalen << 1.0;
            rij("live, closed") << false << 2.0 / 3 << false << dpr << tweeKanalen << 0.35;
            rij("live, silent") << false << 0.0 << false << dpr << QList<double>{0.14, 0.14, 0.14, 0.14} << 0.35;
            rij("placeholder") << false << 0.0 << true << dpr << wachtend << 0.45;
        }
    }

    // The bars are drawn as high as their fractions of the 16 pt frame, bottom-aligned, at the mode's opacity.
    void meterTekening()
    {
        QFETCH(bool, open);
        QFETCH(double, niveau);
        QFETCH(bool, geanimeerd);
        QFETCH(qreal, dpr);
        QFETCH(QList<double>, fracties);
        QFETCH(double, dekking);
        HandKlok klok(begin);
        SignaalMeter meter;
        QCOMPARE(meter.size(), QSize(24, 16));
        // The meter is not shown and the clock stands still, yet the bars must already be at their
        // final heights in the first picture. A transition from 0 would make every height below
        // wrong.
        meter.zet(open, niveau, geanimeerd, QColor(255, 0, 0));
        const QImage img = beeld(meter, dpr);
        for (int i = 0; i < 4; ++i) {
            const double h = balkHoogte(img, i);
            // One device pixel of rounding is allowed, so the 2x rows check twice as finely as the
            // 1x rows. Bar 2 at 0.713 should be about 11.4 points high.
            QVERIFY2(std::abs(h - fracties[i] * 16) <= 1.0 / dpr + 0.01,
                     qPrintable(QStringLiteral("bar %1 is %2 pt").arg(i).arg(h)));
            // Standing on the bottom edge.
            QVERIFY(qAlpha(img.pixel(int((i * 6.5 + 2.25) * dpr), img.height() - 1)) > 0);
        }
        QVERIFY2(std::abs(hoogsteAlpha(img) - dekking * 255) <= 2, qPrintable(QString::number(hoogsteAlpha(img))));
        // Nothing between the bars.
        QCOMPARE(qAlpha(img.pixel(int(5.5 * dpr), img.height() - 1)), 0);
    }

    // A level step moves the bars linearly over 0.08 s; a change of mode puts them in place at once.
    void liveOvergang()
    {
        HandKlok klok(begin);
        SignaalMeter meter;
        meter.show();
        // This first call puts the meter in live mode at level 0. Only the second call is a step
        // within the same mode, and so the one that moves.
        meter.zet(true, 0, false, Qt::red);
        meter.zet(true, 0.25, false, Qt::red);
        // No time has passed since the step, so the bar is still at its starting height.
        QVERIFY(std::abs(meter.fractie(0) - 0.14) < 1e-9);
        klok.verstrijk(40);
        // Halfway through the 80 ms a linear move from 0.14 to 1 stands at 0.57. Bar 1 stays put,
        // because a level of 0.25 fills only the first bar.
        QVERIFY(std::abs(meter.fractie(0) - 0.57) < 1e-9);
        QVERIFY(std::abs(meter.fractie(1) - 0.14) < 1e-9);
        klok.verstrijk(40);
        QVERIFY(std::abs(meter.fractie(0) - 1.0) < 1e-9);
        QVERIFY(!meter.beweegt());

        // With geanimeerd set, the gate picks the mode: closed is waiting, open is simulated. The
        // clock does not move from here on, so each height read below must be in place at once.
        meter.zet(false, 0.25, true, Qt::red);
        QCOMPARE(meter.modus(), SignaalMeter::Modus::wachtend);
        QCOMPARE(meter.fractie(3), 0.49);
        meter.zet(false, 0.5, false, Qt::red);
        QCOMPARE(meter.fractie(1), 1.0);
        meter.zet(true, 0.5, true, Qt::red);
        QCOMPARE(meter.modus(), SignaalMeter::Modus::gesimuleerd);
        // The clock counts milliseconds and the simulation seconds since its reference date, hence
        // the division and the subtraction. The height follows from the time of day alone, not
        // from the moment the mode began.
        QCOMPARE(meter.fractie(2), SignaalMeter::simulatieFractie(klok.nu() / 1000 - 978307200.0, 2));
    }

    void punt_data()
    {
        QTest::addColumn<qreal>("dpr");
        QTest::newRow("1x") << qreal(1);
        QTest::newRow("2x") << qreal(2);
    }

    // Lit, the lamp shows in the channel's colour over the unlit dot; unlit, only the grey dot;
    // the change crossfades, quickly on and slowly off.
    void punt()
    {
        QFETCH(qreal, dpr);
        HandKlok klok(begin);
        SignaalPuntLive punt;
        punt.show();
        // Without reduced motion the lit lamp would breathe, and the colours measured below would
        // depend on the phase.
        punt.zetMinderBeweging(true);
        punt.zetVerborgen(false);
        // Between the lamp's inner ring and its edge.
        const QPointF rand = (punt.kader().center() + QPointF(3.6, 0)) * dpr;
        // Every call renders anew, so it shows the lamp at the present clock time even if no paint
        // event has been handled.
        const auto pixel = [&] {
            const QImage img = beeld(punt, dpr);
            return img.pixelColor(int(rand.x()), int(rand.y()));
        };
        punt.zet(true, QColor(255, 0, 0));
        // No time passes between zet() and this picture: the first lighting has to be there at
        // once.
        QColor c = pixel();
        QVERIFY2(c.red() > 200 && c.green() < 60 && c.alpha() > 240, qPrintable(c.name(QColor::HexArgb)));

        punt.zet(false, QColor(255, 0, 0));
        // Switching off starts from the lit state, so at the same moment the lamp is still red.
        // The two steps of 260 ms then land in the middle of the fade and at its end.
        QVERIFY(pixel().red() > 200);
        klok.verstrijk(260);
        QVERIFY(punt.lampDekking() > 0 && punt.lampDekking() < 1);
        klok.verstrijk(260);
        c = pixel();
        // Unlit means grey, with red and green close together, and translucent: neither gone nor
        // solid.
        QVERIFY2(std::abs(c.red() - c.green()) < 30 && c.alpha() < 200 && c.alpha() > 0,
                 qPrintable(c.name(QColor::HexArgb)));

        punt.zet(true, QColor(255, 0, 0));
        // After 120 ms the lamp is red again, less than half of the time that going out is given
        // above.
        klok.verstrijk(120);
        QVERIFY(pixel().red() > 200);

        // Hidden while idle: fades out over 0.34 s to nothing at all.
        punt.zet(false, QColor(255, 0, 0));
        punt.zetVerborgen(true);
        klok.verstrijk(170);
        QVERIFY(punt.dekking() > 0 && punt.dekking() < 1);
        klok.verstrijk(170);
        // Even the unlit dot has to be gone here, so the peak over the whole image is checked and
        // not one pixel.
        QCOMPARE(hoogsteAlpha(beeld(punt, dpr)), 0);
        punt.zetVerborgen(false);
        klok.verstrijk(150);
        QVERIFY(hoogsteAlpha(beeld(punt, dpr)) > 0);
    }

    // A fade repaints only when it reaches its next step: the slow fade out takes
    // about 31 frames, and the rows under the lamp repaint with it.
    void fadeHerschildertPerStap()
    {
        HandKlok klok(begin);
        SignaalPuntLive punt;
        punt.zetMinderBeweging(true);
        punt.zetVerborgen(false);
        punt.show();
        QVERIFY(QTest::qWaitForWindowExposed(&punt));
        punt.zet(true, QColor(255, 0, 0));
        // Paints still pending from showing and lighting the lamp are handled before the counter
        // is attached, so they are not counted.
        QCoreApplication::processEvents();
        Teller teller;
        punt.installEventFilter(&teller);

        punt.zet(false, QColor(255, 0, 0));
        QCoreApplication::processEvents();
        // The paint that zet() itself may cause is left out; only those during the fade are
        // compared with the number of steps.
        const int begonnen = teller.verf;
        int frames = 0;
        while (punt.beweegt()) {
            // The clock moves by one frame of a 60 Hz screen at a time, and the event loop runs
            // after each, so every frame gets the chance to paint. The loop ends when the lamp
            // says it is at rest.
            klok.verstrijk(1000.0 / 60);
            QCoreApplication::processEvents();
            ++frames;
        }
        QCOMPARE(punt.lampDekking(), 0.0);
        QVERIFY2(frames > 25, qPrintable(QString::number(frames)));
        QVERIFY2(teller.verf - begonnen <= SignaalPuntLive::fadeStappen,
                 qPrintable(QStringLiteral("%1 paints in %2 frames").arg(teller.verf - begonnen).arg(frames)));
        // The lower bound catches a fade that jumps to its end or skips most steps, which the
        // upper bound alone would accept.
        QVERIFY(teller.verf - begonnen >= SignaalPuntLive::fadeStappen / 2);
    }

    void indicatorStijl_data()
    {
        QTest::addColumn<QString>("stijl");
        QTest::addColumn<bool>("punt");
        QTest::addColumn<bool>("meter");
        QTest::newRow("dot") << "dot" << true << false;
        QTest::newRow("meter") << "meter" << false << true;
        // A style that is neither dot nor meter creates no child widget and takes no room, so an
        // unknown name behaves just like off.
        QTest::newRow("other") << "glow" << false << false;
        QTest::newRow("off") << "off" << false << false;
    }

    void indicatorStijl()
    {
        QFETCH(QString, stijl);
        QFETCH(bool, punt);
        QFETCH(bool, meter);
        // The tooltip below is compared with its English text, so the language is fixed for the
        // length of this test.
        const TijdelijkeTaal engels(QStringLiteral("en"));
        Niveaus niveaus;
        // The level is in the store before the indicator exists, so the indicator must pick it up
        // while it is being built.
        niveaus.neemRegel(stroomRegel(Per{{"1", lv(0.5, true)}}));
        SignaalIndicator ind(niveaus, {Namen{"1"}, Qt::red, false, stijl, false, "en"});
        QCOMPARE(ind.punt() != nullptr, punt);
        QCOMPARE(ind.meter() != nullptr, meter);
        if (!punt && !meter) {
            QCOMPARE(ind.size(), QSize(0, 0));
            QCOMPARE(ind.findChildren<QWidget*>().size(), 0);
        }
        if (punt) {
            QCOMPARE(ind.punt()->toolTip(), QStringLiteral("Signal present"));
            QCOMPARE(ind.kader(), QRectF(6, 6, 9, 9));
        }
        if (meter)
            QCOMPARE(ind.kader(), QRectF(0, 0, 24, 16));
    }

    // A single speaking channel without data breathes in the accent colour; silent it waits in its own.
    void enkelKanaalZonderData()
    {
        Niveaus niveaus;
        // The store has had no line yet. One name without data plus reserve gives the simulated
        // mode, and being on gives the accent colour.
        SignaalIndicator ind(niveaus, {Namen{"1"}, Qt::red, true, "meter", false, "nl"});
        QCOMPARE(ind.meter()->modus(), SignaalMeter::Modus::gesimuleerd);
        QCOMPARE(ind.meter()->kleur(), Kleur::accent());
        // A new source takes effect at once, without a turn of the event loop. A new level does
        // need one, hence processEvents() further down.
        ind.zetBron({Namen{"1"}, Qt::red, false, "meter", false, "nl"});
        QCOMPARE(ind.meter()->modus(), SignaalMeter::Modus::wachtend);
        QCOMPARE(ind.meter()->kleur(), QColor(Qt::red));
        niveaus.neemRegel(stroomRegel(Per{{"1", lv(0.1, true)}}));
        QCoreApplication::processEvents();
        QCOMPARE(ind.meter()->modus(), SignaalMeter::Modus::live);
        // The open gate now turns the channel on although reserve is false, so the colour goes
        // from the channel's own back to the accent.
        QCOMPARE(ind.meter()->kleur(), Kleur::accent());
    }

    // Gates closed everywhere, no speech, hidden when idle: nothing is drawn.
    void verborgenMeter()
    {
        Niveaus niveaus;
        niveaus.neemRegel(stroomRegel(Per{{"1", lv(0.3, false)}, {"2", lv(0.2, false)}}));
        SignaalIndicator ind(niveaus, {Namen{"1", "2"}, Qt::red, false, "meter", true, "nl"});
        // The levels are well above zero, so it is the closed gates that keep the image empty.
        QCOMPARE(hoogsteAlpha(beeld(ind, 1)), 0);
        // One open gate out of two is enough to bring the indicator back.
        niveaus.neemRegel(stroomRegel(Per{{"1", lv(0.3, true)}, {"2", lv(0.2, false)}}));
        QCoreApplication::processEvents();
        QVERIFY(hoogsteAlpha(beeld(ind, 1)) > 0);
    }

    // Frames run only while something moves on screen: a simulated meter, a breathing lamp, a fade.
    void beweegtAlleenAlsNodig()
    {
        Niveaus niveaus;
        QWidget bord;
        auto* laag = new QHBoxLayout(&bord);
        auto* meter = new SignaalIndicator(niveaus, {Namen{"1"}, Qt::red, true, "meter", false, "nl"});
        auto* punt = new SignaalIndicator(niveaus, {Namen{"1"}, Qt::red, false, "dot", false, "nl"});
        // Set explicitly, so that the breathing checked below does not depend on the preference of
        // the machine that runs the test.
        punt->punt()->zetMinderBeweging(false);
        laag->addWidget(meter);
        laag->addWidget(punt);
        bord.show();
        QVERIFY(QTest::qWaitForWindowExposed(&bord));
        QVERIFY(meter->meter()->beweegt());
        // The same channel without data, but reserve is off here: an unlit lamp has nothing to
        // animate.
        QVERIFY(!punt->punt()->beweegt());

        // Levels arrive: the meter goes live and settles; the lit lamp breathes.
        niveaus.neemRegel(stroomRegel(Per{{"1", lv(0.1, true)}}));
        // No HandKlok is used in this test, so the meter settles in real time and has to be waited
        // for.
        QTRY_VERIFY(!meter->meter()->beweegt());
        QVERIFY(punt->punt()->beweegt());
        // With reduced motion the lit lamp stands still once lit.
        punt->punt()->zetMinderBeweging(true);
        QTRY_VERIFY(!punt->punt()->beweegt());

        // Hidden, nothing runs, simulated or not.
        niveaus.neemRegel(stroomRegel(Per{}));
        // With the channel gone, reserve makes the meter simulated again. This is needed for the
        // last check: hiding must stop a meter that was really moving.
        QCoreApplication::processEvents();
        QVERIFY(meter->meter()->beweegt());
        // Only the parent is hidden; the meter has to notice through its own visibility.
        bord.hide();
        QVERIFY(!meter->meter()->beweegt());
    }

    // A lamp on screen follows the desktop when it asks for less motion and for
    // full motion again: it stands still between two moments of the clock, then breathes.
    void lampVolgtDeWensVanHetBureaublad()
    {
        BewegingVoorkeur* bureaublad = BewegingVoorkeur::gedeeld();
        QVERIFY(bureaublad);
        const auto animaties = [bureaublad](bool aan) {
            bureaublad->neemInstelling(QStringLiteral("org.gnome.desktop.interface"),
                                       QStringLiteral("enable-animations"), aan);
        };
        // The preference is shared by the whole process, so the test starts from a known value
        // instead of what an earlier test left.
        animaties(true);
        const QByteArray vorige = qgetenv("QN_MINDER_BEWEGING");
        // The variable is taken away for the time being, so that only the desktop's setting
        // decides.
        qunsetenv("QN_MINDER_BEWEGING");
        // A failing QVERIFY returns from the function early; the guard puts the settings back in
        // that case too.
        const auto terug = qScopeGuard([&] {
            animaties(true);
            qputenv("QN_MINDER_BEWEGING", vorige);
        });
        HandKlok klok(begin);
        SignaalPuntLive punt;
        punt.zetVerborgen(false);
        punt.zet(true, QColor(255, 0, 0));
        punt.show();
        QVERIFY(punt.beweegt());
        // Half a breath apart, a breathing lamp shows two pictures.
        const auto ademt = [&] {
            // This moves the clock as a side effect, by 725 ms per call. A whole breath is thus
            // 1.45 s, and half of one lies between the two pictures.
            const QImage voor = beeld(punt, 2);
            klok.verstrijk(725);
            return beeld(punt, 2) != voor;
        };
        QVERIFY(ademt());

        animaties(false);
        // The wish reaches the lamp by way of the event loop, so it is awaited and not checked at
        // once.
        QTRY_VERIFY(!punt.beweegt());
        QVERIFY(!ademt());

        animaties(true);
        QTRY_VERIFY(punt.beweegt());
        QVERIFY(ademt());
    }

    // A theme switch repaints the indicators in the new colours, levels unchanged.
    void volgtHetThema()
    {
        Niveaus niveaus;
        niveaus.neemRegel(stroomRegel(Per{{"1", lv(0.1, true)}}));
        SignaalIndicator ind(niveaus, {Namen{"1"}, Qt::red, false, "meter", false, "nl"});
        ThemaStaat& thema = ThemaStaat::gedeeld();
        // The test flips whatever theme is active and so works from either side.
        const bool licht = thema.licht.ongevolgd();
        const QColor voor = ind.meter()->kleur();
        QCOMPARE(voor, Kleur::accent());
        thema.zetLicht(!licht);
        QCoreApplication::processEvents();
        // Without this check the next one could pass for nothing: if both themes had the same
        // accent, a meter that never updated would look right.
        QVERIFY(Kleur::accent() != voor);
        QCOMPARE(ind.meter()->kleur(), Kleur::accent());
        thema.zetLicht(licht);
    }

    // A level event repaints the indicators whose picture it changed, and rebuilds or relays out nothing.
    void alleenGeraakteHerschildert()
    {
        Niveaus niveaus;
        niveaus.neemRegel(stroomRegel(Per{{"1", lv(0.01, true)}, {"2", lv(0.01, true)}}));
        HandKlok klok(begin);
        QWidget rij;
        auto* laag = new QHBoxLayout(&rij);
        // Two indicators show channel 2, one as a meter and one as a lamp, so a change to channel
        // 1 must leave both styles alone.
        auto* a = new SignaalIndicator(niveaus, {Namen{"1"}, Qt::red, false, "meter", false, "nl"});
        auto* b = new SignaalIndicator(niveaus, {Namen{"2"}, Qt::blue, false, "meter", false, "nl"});
        auto* c = new SignaalIndicator(niveaus, {Namen{"2"}, Qt::green, false, "dot", false, "nl"});
        // A lit lamp that breathes would repaint on its own and spoil the count.
        c->punt()->zetMinderBeweging(true);
        laag->addWidget(a);
        laag->addWidget(b);
        laag->addWidget(c);
        // The first levels have had their step: nothing moves any more once painted.
        klok.verstrijk(1000);
        rij.show();
        QVERIFY(QTest::qWaitForWindowExposed(&rij));
        // The counters are attached only after everything has come to rest, so the first paints
        // and the first layout are not counted.
        QTRY_VERIFY(!a->meter()->beweegt() && !b->meter()->beweegt() && !c->punt()->beweegt());
        QCoreApplication::processEvents();

        // A QPointer turns null when its widget is deleted. The comparisons at the end therefore
        // notice a replaced child, even one that landed at the same address.
        const QPointer<SignaalMeter> meterA = a->meter();
        const QPointer<SignaalMeter> meterB = b->meter();
        const QPointer<SignaalPuntLive> puntC = c->punt();
        Teller tA, tB, tC, bouw;
        meterA->installEventFilter(&tA);
        meterB->installEventFilter(&tB);
        puntC->installEventFilter(&tC);
        // The row and the three indicators are watched for layout requests and for children coming
        // or going; the painting children have counters of their own.
        for (QObject* o : {static_cast<QObject*>(&rij), static_cast<QObject*>(a), static_cast<QObject*>(b),
                           static_cast<QObject*>(c)})
            o->installEventFilter(&bouw);

        // A channel none of them shows comes and goes: nobody repaints.
        niveaus.neemRegel(stroomRegel(Per{{"1", lv(0.01, true)}, {"2", lv(0.01, true)}, {"3", lv(0.5, true)}}));
        // The counters are not reset between the two events, so the zeros checked below cover this
        // one as well.
        QCoreApplication::processEvents();
        // Then only channel 1 changes.
        niveaus.neemRegel(stroomRegel(Per{{"1", lv(0.5, true)}, {"2", lv(0.01, true)}}));
        QTRY_VERIFY(tA.verf > 0);
        // One more turn of the event loop lets a late paint of the other two arrive before their
        // counters are read.
        QCoreApplication::processEvents();
        QCOMPARE(tB.verf, 0);
        QCOMPARE(tC.verf, 0);
        QCOMPARE(bouw.bouw, 0);
        QCOMPARE(a->meter(), meterA.data());
        QCOMPARE(b->meter(), meterB.data());
        QCOMPARE(c->punt(), puntC.data());
        // Three indicators with one child each make six widgets; a leftover or an extra child
        // would change the number.
        QCOMPARE(rij.findChildren<QWidget*>().size(), 6);
    }
};

QN_TEST_MAIN(TstSignaalMeter)
} // namespace tst_signaalmeter
#include "tst_signaalmeter.moc"
