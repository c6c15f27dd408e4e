// Where the tour's hole, rings and card go for a target frame, a window size
// and the step on the card.
#include "onboarding/model/TourPlaatsing.h"

#include <QTest>

namespace tst_tourplaatsing {

namespace {

using Doelen = TourPlaatsing::Doelen;
using OptRect = std::optional<QRectF>;

// Leaves reserve and ook empty, so a step made here has its target as the only candidate until a
// test adds more.
TourStap stapNaar(const QString& doel, const QString& plek = QStringLiteral("auto"))
{
    TourStap s;
    s.doel = doel;
    s.plek = plek;
    return s;
}

// The fields not named here, such as laatsteVak and kaartHoogte, keep their defaults; a test that
// needs them sets them on the returned value.
TourPlaatsing::Invoer invoer(const TourStap& stap, const Doelen& doelen, QSizeF maat = {1200, 800})
{
    return TourPlaatsing::Invoer{.doelen = doelen, .maat = maat, .stap = stap};
}

} // namespace

// Most tests put a step and target frames into an Invoer and check one part of what bereken
// returns; doelVak and gevraagdeIndex are called directly. No window is involved, so the expected
// numbers can all be worked out by hand.
class TstTourPlaatsing : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void doelVak_data()
    {
        QTest::addColumn<QRectF>("doel");
        QTest::addColumn<QSizeF>("maat");
        QTest::addColumn<OptRect>("verwacht");
        // 100 - 4 and 50 - 4 give the corner, 40 + 8 and 20 + 8 the size.
        QTest::newRow("grows by four on every side")
            << QRectF(100, 50, 40, 20) << QSizeF(1200, 800) << OptRect(QRectF(96, 46, 48, 28));
        // The left side would be at -2 and is cut to 0, while the right side stays at 2 + 40 + 4 =
        // 46. The width is therefore 46, not 48.
        QTest::newRow("touching the left edge loses what lies outside")
            << QRectF(2, 50, 40, 20) << QSizeF(1200, 800) << OptRect(QRectF(0, 46, 46, 28));
        // The grown frame would reach 1204 and 804; cut at 1200 and 800 it keeps 1200 - 1166 = 34
        // by 800 - 776 = 24.
        QTest::newRow("cut at the right and bottom edges")
            << QRectF(1170, 780, 30, 20) << QSizeF(1200, 800) << OptRect(QRectF(1166, 776, 34, 24));
        // Emptiness is judged before the padding, which would otherwise turn a width of 0 into a
        // hole 8 wide.
        QTest::newRow("no width is no target") << QRectF(10, 10, 0, 20) << QSizeF(1200, 800) << OptRect();
        QTest::newRow("negative height is no target") << QRectF(10, 10, 20, -3) << QSizeF(1200, 800) << OptRect();
    }
    void doelVak()
    {
        QFETCH(QRectF, doel);
        QFETCH(QSizeF, maat);
        QFETCH(OptRect, verwacht);
        const Doelen doelen{{QStringLiteral("x"), doel}};
        // One frame, three lookups: its own id, an id without a frame, and no id at all. The last
        // two give no hole, whatever the frame is.
        QCOMPARE(TourPlaatsing::doelVak(QStringLiteral("x"), doelen, maat), verwacht);
        QCOMPARE(TourPlaatsing::doelVak(QStringLiteral("y"), doelen, maat), OptRect());
        QCOMPARE(TourPlaatsing::doelVak(std::nullopt, doelen, maat), OptRect());
    }

    // The hole's radius: the shape's base plus the padding, at most half the short side.
    void hoek_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QRectF>("doel");
        QTest::addColumn<qreal>("hoek");
        // The base of 17 plus 4 asks for 21, but the padded height is 20 + 8 = 28, so half of
        // that, 14, is the limit.
        QTest::newRow("jump button, 20 high: half of 28") << "feed-spring" << QRectF(100, 100, 80, 20) << 14.0;
        // Padded to 68 high the limit is 34, and the full 21 stands.
        QTest::newRow("jump button, tall enough: 17 + 4") << "feed-spring" << QRectF(100, 100, 80, 60) << 21.0;
        QTest::newRow("nav- prefix: 7 + 4") << "nav-audio" << QRectF(100, 100, 200, 30) << 11.0;
        QTest::newRow("subnav- prefix: 7 + 4") << "subnav-chat" << QRectF(100, 100, 200, 30) << 11.0;
        QTest::newRow("settings button: 5 + 4") << "settings-btn" << QRectF(100, 100, 28, 28) << 9.0;
        QTest::newRow("channel row: 7 + 4") << "ch" << QRectF(100, 100, 200, 30) << 11.0;
        QTest::newRow("any other id: the padding only") << "sidebar" << QRectF(0, 0, 240, 700) << 4.0;
        // The padded height is 1 + 8 = 9; the expected 4 is half of that, rounded down.
        QTest::newRow("a hairline target gets half its padded height") << "nav-x" << QRectF(100, 100, 200, 1) << 4.0;
    }
    void hoek()
    {
        QFETCH(QString, id);
        QFETCH(QRectF, doel);
        QFETCH(qreal, hoek);
        const auto u = TourPlaatsing::bereken(invoer(stapNaar(id), {{id, doel}}));
        QCOMPARE(u.gebruikteId, id);
        QCOMPARE(u.hoek, hoek);
    }

    // The card beside the highlight, as the step asks and the room allows.
    void kaartPlek_data()
    {
        QTest::addColumn<QString>("plek");
        QTest::addColumn<QRectF>("doel");
        QTest::addColumn<QSizeF>("maat");
        QTest::addColumn<QPointF>("kaart");
        const QSizeF breed(1200, 800);
        // The highlight ends at 50 + 20 + 4 = 74 and the card starts 14 below it, at 88, lined up
        // with the highlight's left side at 96.
        QTest::newRow("auto goes below with room") << "auto" << QRectF(100, 50, 40, 20) << breed << QPointF(96, 88);
        // Beside the highlight x is 144 + 14 = 158. The card would line up with the highlight's
        // top at 596 but is held at 570 by the limit at the bottom of the window.
        QTest::newRow("auto goes right without room below")
            << "auto" << QRectF(100, 600, 40, 20) << breed << QPointF(158, 570);
        // The card is 320 wide, so on the left it starts at 996 - 14 - 320 = 662.
        QTest::newRow("auto goes left without room below or right")
            << "auto" << QRectF(1000, 600, 40, 20) << breed << QPointF(662, 570);
        // On the right the card would end at 158 + 320 = 478, past the window's 470. Above, with a
        // height of 190, it starts at 596 - 14 - 190 = 392.
        QTest::newRow("auto goes above in a narrow window")
            << "auto" << QRectF(100, 600, 40, 20) << QSizeF(470, 800) << QPointF(96, 392);
        QTest::newRow("right near the right edge turns left")
            << "right" << QRectF(1000, 100, 166, 20) << breed << QPointF(662, 96);
        QTest::newRow("left near the left edge turns right")
            << "left" << QRectF(30, 100, 40, 20) << breed << QPointF(88, 96);
        QTest::newRow("bottom near the bottom edge turns top")
            << "bottom" << QRectF(100, 600, 40, 96) << breed << QPointF(96, 392);
        // Above the highlight y would be 46 - 14 - 190 = -158. Unlike the other sides, top does
        // not switch to its opposite; y is just held at the margin of 12.
        QTest::newRow("top is never corrected, the edge limit wins")
            << "top" << QRectF(100, 50, 40, 20) << breed << QPointF(96, 12);
        // The highlight runs to x = 1004, and the card stays 16 inside it: 1004 - 16 - 320 = 668
        // and 96 + 16 = 112.
        QTest::newRow("in sits inside the target's top right")
            << "in" << QRectF(400, 100, 600, 500) << breed << QPointF(668, 112);
        // With 320 of the 340 taken by the card, both margins of 12 cannot be kept; the left one
        // wins, so the card's start stays in view.
        QTest::newRow("a narrow window keeps x at the margin")
            << "right" << QRectF(100, 50, 40, 20) << QSizeF(340, 800) << QPointF(12, 46);
        QTest::newRow("a low window: the top limit wins")
            << "bottom" << QRectF(100, 50, 40, 20) << QSizeF(1200, 200) << QPointF(96, 12);
    }
    void kaartPlek()
    {
        QFETCH(QString, plek);
        QFETCH(QRectF, doel);
        QFETCH(QSizeF, maat);
        QFETCH(QPointF, kaart);
        const auto u = TourPlaatsing::bereken(invoer(stapNaar(QStringLiteral("t"), plek), {{"t", doel}}, maat));
        // Without a highlight the card would be centred, and the position below would mean
        // something else.
        QVERIFY(u.vak);
        QCOMPARE(u.kaartPlek, kaart);
    }

    // Which highlight shows: the target, a reserve, the last one, or none with a centred card.
    void terugval_data()
    {
        QTest::addColumn<Doelen>("doelen");
        QTest::addColumn<QStringList>("reserve");
        QTest::addColumn<int>("toon");
        QTest::addColumn<OptRect>("laatste");
        QTest::addColumn<QString>("gebruikt");
        QTest::addColumn<OptRect>("vak");
        QTest::addColumn<qreal>("hoek");
        const QRectF eigen(100, 100, 200, 100);
        const QRectF reserve(500, 100, 100, 40);
        // Only 6 wide, to make half the width, 3, smaller than the base radius of 4.
        const QRectF oud(20, 20, 6, 300);
        QTest::newRow("target found") << Doelen{{"doel", eigen}, {"res", reserve}} << QStringList{"res"} << 1
                                      << OptRect(oud) << "doel" << OptRect(eigen.adjusted(-4, -4, 4, 4)) << 4.0;
        // The target has a frame without size and "nog" has no frame, so both are passed over and
        // the second reserve is used.
        QTest::newRow("an empty target falls to the reserve")
            << Doelen{{"doel", QRectF(100, 100, 0, 0)}, {"res", reserve}} << QStringList{"nog", "res"} << 1
            << OptRect() << "res" << OptRect(reserve.adjusted(-4, -4, 4, 4)) << 4.0;
        // The last place is already a highlight, so it comes back as it is, without a second
        // padding, and no id is reported as used.
        QTest::newRow("nothing found: the last place, base radius under 8 pt wide")
            << Doelen{} << QStringList{"res"} << 1 << OptRect(oud) << "" << OptRect(oud) << 3.0;
        // The radius in this row is a filler: without a hole the test checks the card's position
        // instead.
        QTest::newRow("nothing found, nothing before: no hole") << Doelen{} << QStringList{} << 1 << OptRect() << ""
                                                                << OptRect() << 0.0;
        // The id in use is already that of the new target while the hole still stands at the old
        // place.
        QTest::newRow("preparing the next step: the last place holds")
            << Doelen{{"doel", eigen}} << QStringList{} << 0 << OptRect(oud) << "doel" << OptRect(oud) << 3.0;
        QTest::newRow("preparing without a last place: the target")
            << Doelen{{"doel", eigen}} << QStringList{} << 0 << OptRect() << "doel"
            << OptRect(eigen.adjusted(-4, -4, 4, 4)) << 4.0;
    }
    void terugval()
    {
        QFETCH(Doelen, doelen);
        QFETCH(QStringList, reserve);
        QFETCH(int, toon);
        QFETCH(OptRect, laatste);
        QFETCH(QString, gebruikt);
        QFETCH(OptRect, vak);
        QFETCH(qreal, hoek);
        TourStap s = stapNaar(QStringLiteral("doel"));
        s.reserve = reserve;
        auto in = invoer(s, doelen);
        in.toon = toon;
        // Fixed at 1, so a toon of 1 means the requested step is on the card and 0 means it is
        // still being prepared.
        in.gevraagd = 1;
        in.laatsteVak = laatste;
        const auto u = TourPlaatsing::bereken(in);
        QCOMPARE(u.gebruikteId, gebruikt);
        QCOMPARE(u.vak, vak);
        // Centred in 1200 by 800, a card of 320 by 190 starts at (1200 - 320) / 2 = 440 and (800 -
        // 190) / 2 = 305.
        if (vak)
            QCOMPARE(u.hoek, hoek);
        else
            QCOMPARE(u.kaartPlek, QPointF(440, 305));
    }

    // A step without a target never gets a hole: neither the reserve, which does have a frame, nor
    // the last place may fill in.
    void zonderDoelGeenGat()
    {
        TourStap s;
        s.reserve = {QStringLiteral("t")};
        auto in = invoer(s, {{"t", QRectF(10, 10, 50, 50)}});
        in.laatsteVak = QRectF(0, 0, 30, 30);
        // An odd height puts the centre on a half: (800 - 201) / 2 = 299.5, expected as 300.
        in.kaartHoogte = 201;
        const auto u = TourPlaatsing::bereken(in);
        QCOMPARE(u.vak, OptRect());
        QCOMPARE(u.gebruikteId, QString());
        // Centred, halves rounded away from zero.
        QCOMPARE(u.kaartPlek, QPointF(440, 300));
    }

    void ookRing_data()
    {
        QTest::addColumn<QRectF>("ook");
        QTest::addColumn<OptRect>("ring");
        // The highlight is the padded target, from (96, 96) to (304, 204). The second frame gets
        // the same padding of 4 and here fits inside it whole.
        QTest::newRow("inside the highlight") << QRectF(110, 110, 50, 20) << OptRect(QRectF(106, 106, 58, 28));
        // Padded, the ring starts at (276, 176) and would run to (384, 284); cut at 304 and 204 it
        // keeps 28 by 28.
        QTest::newRow("cut to the highlight") << QRectF(280, 180, 100, 100) << OptRect(QRectF(276, 176, 28, 28));
        QTest::newRow("outside the highlight: none") << QRectF(700, 500, 50, 20) << OptRect();
    }
    void ookRing()
    {
        QFETCH(QRectF, ook);
        QFETCH(OptRect, ring);
        TourStap s = stapNaar(QStringLiteral("doel"));
        s.ook = QStringLiteral("ook");
        const auto u = TourPlaatsing::bereken(invoer(s, {{"doel", QRectF(100, 100, 200, 100)}, {"ook", ook}}));
        QCOMPARE(u.ookVak, ring);
    }

    void gevraagdeIndex_data()
    {
        QTest::addColumn<qint64>("stap");
        QTest::addColumn<int>("index");
        QTest::newRow("below zero") << qint64(-3) << 0;
        QTest::newRow("inside") << qint64(4) << 4;
        QTest::newRow("past the end") << qint64(40) << 14;
    }
    void gevraagdeIndex()
    {
        QFETCH(qint64, stap);
        QFETCH(int, index);
        // With 15 steps the last index is 14. The step comes in as 64 bits and is limited to 0
        // through 14.
        QCOMPARE(TourPlaatsing::gevraagdeIndex(stap, 15), index);
    }
};

QN_TEST_MAIN(TstTourPlaatsing)
} // namespace tst_tourplaatsing
#include "tst_tourplaatsing.moc"
