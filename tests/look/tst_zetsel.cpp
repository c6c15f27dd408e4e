/*
 * Tests how TekstZetsel breaks text into lines, where it puts mark boxes, cursor and label, and
 * what it paints. Expected places are mostly not typed in but summed from widths measured with the
 * same fonts, through b() for plain and bv() for marked text, so they hold on machines with other
 * fonts. Painting is checked by comparing whole images: against Qt's own drawing of the layout, or
 * against a second typesetter built from just the part shown. The last tests check that TekstBlok
 * reports sizes that fit this typesetting.
 */
#include "kit/TijdelijkThuis.h"
#include "look/TekstLijn.h"
#include "look/TekstStijl.h"
#include "look/TekstZetsel.h"

#include <QPainter>
#include <QTextBoundaryFinder>
#include <QTest>

#include <algorithm>
#include <iterator>

namespace tst_zetsel {

namespace {

// The font of opmaak() and of b(). The two must stay the same, or the summed widths no longer
// match the typeset lines.
QFont gewoon()
{
    return Letter::systeem(13);
}

// Marked parts are set in this weight, so their text is measured with bv(); measuring it with b()
// would put the expected box edges off.
QFont vet()
{
    return Letter::systeem(13, Gewicht::semibold);
}

qreal b(const QString& s)
{
    return Letter::breedte(gewoon(), s);
}

qreal bv(const QString& s)
{
    return Letter::breedte(vet(), s);
}

// The common starting point of the tests; those that need a cursor, label, alignment or other line
// height change their own copy.
TekstOpmaak opmaak()
{
    TekstOpmaak o;
    o.letter = gewoon();
    // The fraction is dropped in the line pitch: lines stand 20 apart, which is the 20 that
    // returns in the expected tops and heights below.
    o.regelhoogte = 20.6;
    o.kleur = QColor(20, 30, 40);
    return o;
}

TekstDeel tekst(const QString& s)
{
    return {s};
}

// The first colour is the text's, the second the box's.
TekstDeel gemarkeerd(const QString& s)
{
    TekstDeel d{s};
    d.markering = TekstDeel::Markering{Qt::white, QColor(200, 40, 40)};
    return d;
}

// The rounded ascent, the rounded ascent plus descent, and the room above the text within a line
// of 20.
struct Maat {
    qreal a, natuurlijk, t;
};

Maat maat()
{
    const Letter::Maten m = Letter::maten(gewoon());
    const qreal a = std::round(m.ascender);
    const qreal n = a + std::round(m.descender);
    // An ascent of 12.4 and a descent of 3.3 give 12 and 15, and the room above is floor(2.5) = 2.
    // Boxes start at that height and the baseline lies the ascent below it.
    return {a, n, std::floor((20 - n) * 0.5)};
}

// For places summed from several measured widths, where rounding adds up; whole line tops and
// heights are compared exactly.
bool dichtbij(qreal x, qreal y)
{
    return qAbs(x - y) < 0.02;
}

// The text as Qt draws its layout line by line, at the places the typesetter paints it.
QImage zoalsQt(const TekstZetsel& z, const TekstOpmaak& o, QSize maat, qreal dpr)
{
    // The image has dpr times as many pixels while the painter goes on working in logical ones.
    // getekend() sets up its image in the same way, which the pixel comparison needs.
    QImage beeld(maat * dpr, QImage::Format_ARGB32_Premultiplied);
    beeld.setDevicePixelRatio(dpr);
    beeld.fill(Qt::transparent);
    QPainter p(&beeld);
    p.setRenderHint(QPainter::Antialiasing);
    Letter::Tekenschaal schaal(p);
    p.setPen(o.kleur);
    for (int i = 0; i < z.lijnen().size(); ++i) {
        const TekstZetsel::Lijn& l = z.lijnen()[i];
        const QTextLine regel = z.layout().lineAt(i);
        // The baseline snaps to a whole device pixel: 14.3 at 2x becomes round(28.6) / 2 = 14.5.
        // Without this the glyphs would land between rows and differ from what the typesetter
        // paints.
        const qreal basis = std::round((z.basislijnOffset() + l.boven) * dpr) / dpr;
        // The layout is kept Letter::opbouw times larger than the pixels, so both coordinates are
        // scaled. QTextLine::draw() wants the top of the line, hence the ascent taken off the
        // baseline.
        regel.draw(&p, QPointF(l.x * Letter::opbouw, basis * Letter::opbouw - regel.ascent()));
    }
    return beeld;
}

// The typesetter's own painting, at the origin, for comparison with zoalsQt() or with another
// typesetter.
QImage getekend(const TekstZetsel& z, QSize maat, qreal dpr)
{
    QImage beeld(maat * dpr, QImage::Format_ARGB32_Premultiplied);
    beeld.setDevicePixelRatio(dpr);
    beeld.fill(Qt::transparent);
    QPainter p(&beeld);
    z.teken(p);
    return beeld;
}

// A macro and not a function, so that a failure returns from the test itself. Both arguments are
// evaluated more than once and must have no side effects.
#define QCLOSE(x, y) QVERIFY2(dichtbij((x), (y)), qPrintable(QStringLiteral("%1 vs %2").arg(x).arg(y)))

} // namespace

class TstZetsel : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void glyfenZoalsQt_data()
    {
        QTest::addColumn<QList<TekstDeel>>("delen");
        QTest::addColumn<qreal>("dpr");
        // A mark whose box is fully transparent: it changes the text's colour and weight without
        // showing a surface.
        const TekstDeel::Markering zonderVlak{QColor(200, 40, 40), Qt::transparent};
        const QList<std::pair<const char*, QList<TekstDeel>>> gevallen{
            {"colours per part and a dimmed tail",
             {{QStringLiteral("Standby licht ")},
              {.tekst = QStringLiteral("veertien"), .kleur = QColor(30, 160, 90)},
              {.tekst = QStringLiteral(" go"), .markering = zonderVlak},
              {.tekst = QStringLiteral(" en dan"), .staart = true}}},
            {"wrapped over lines",
             {{QStringLiteral("De ceremoniemeester komt op van rechts, volgspot twee pakt hem op bij de trap")}}},
            {"a fallback face and right to left", {{QStringLiteral("cue 12 \u05E9\u05DC\u05D5\u05DD \u0645\u0631\u062D\u0628\u0627 klaar")}}},
            {"colour emoji", {{QStringLiteral("Applaus \U0001F389 doek")}}},
        };
        // Every case runs at both pixel ratios, since baselines snap to different places at 1x and
        // 2x.
        for (const auto& [naam, delen] : gevallen)
            for (qreal dpr : {1.0, 2.0})
                QTest::addRow("%s at %gx", naam, dpr) << delen << dpr;
    }

    // Glyphs taken from the layout once paint what Qt draws from the layout,
    // also after the text was broken again at another width.
    void glyfenZoalsQt()
    {
        QFETCH(QList<TekstDeel>, delen);
        QFETCH(qreal, dpr);
        const TekstOpmaak o = opmaak();
        const QSize maat(260, 90);
        // The first comparison is made at width 240. The second breaks the same object at 110, so
        // glyph places kept from the first width would show up as a difference.
        TekstZetsel z(delen, o, 240);
        QCOMPARE(getekend(z, maat, dpr), zoalsQt(z, o, maat, dpr));
        z.zet(110);
        QCOMPARE(getekend(z, maat, dpr), zoalsQt(z, o, maat, dpr));
    }

    void tonenTot_data()
    {
        QTest::addColumn<QList<TekstDeel>>("delen");
        QTest::addColumn<bool>("rechts");
        QTest::addColumn<bool>("label");
        QTest::addColumn<qreal>("dpr");
        const QList<std::pair<const char*, QList<TekstDeel>>> gevallen{
            {"wrapped over lines",
             {{QStringLiteral("De ceremoniemeester komt op van rechts, volgspot twee pakt hem op bij de trap")}}},
            {"marks before and after the words shown",
             {tekst("Standby "), gemarkeerd("licht"), tekst(u" veertien en dan "_qs), gemarkeerd("go"), tekst(" nu")}},
            {"a word too long for a line", {{QStringLiteral("cue Ceremoniemeestersassistentenvergadering klaar")}}},
        };
        // Each case gives four rows: two pixel ratios, and at each a plain one and one that is
        // right-aligned with a label. Right alignment matters because a line's start then moves
        // with each word shown.
        for (const auto& [naam, delen] : gevallen)
            for (qreal dpr : {1.0, 2.0}) {
                QTest::addRow("%s at %gx", naam, dpr) << delen << false << false << dpr;
                QTest::addRow("%s, right and labelled, at %gx", naam, dpr) << delen << true << true << dpr;
            }
    }

    // A text shown up to a word, as each next word of a reveal comes, is laid out and
    // drawn as that part alone: the lines, boxes, cursor, label and pixels.
    void tonenTot()
    {
        QFETCH(QList<TekstDeel>, delen);
        QFETCH(bool, rechts);
        QFETCH(bool, label);
        QFETCH(qreal, dpr);
        TekstOpmaak o = opmaak();
        o.rechts = rechts;
        o.cursor = QColor(0, 120, 255);
        if (label)
            o.naLabel = QStringLiteral("EN");
        QString heel;
        for (const TekstDeel& d : delen)
            heel += d.tekst;
        const QSize maat(200, 140);
        TekstZetsel z(delen, o, 180, 0);
        // The places where a reveal may stop: the start, before each space, and the end. For
        // "Standby licht veertien" these are 0, 7, 13 and 22. A stop inside a word would be
        // refused by kanTonenTot().
        QList<int> grenzen{0};
        for (int i = 0; i < heel.size(); ++i)
            if (heel.at(i) == u' ')
                grenzen << i;
        grenzen << int(heel.size());
        // Forth and back: what each step keeps of the last must still fit it.
        QList<int> stappen = grenzen;
        // The way back starts with the full length again, so one step also shows the same part
        // twice in a row.
        std::copy(grenzen.crbegin(), grenzen.crend(), std::back_inserter(stappen));
        for (const int tot : stappen) {
            QVERIFY(z.kanTonenTot(tot));
            z.toonTot(tot);
            QCOMPARE(z.getoond(), tot);
            // The parts cut at tot, as a reveal without this would have built them.
            QList<TekstDeel> voor;
            // The start of the current part within the whole text. At tot 7, "Standby " is cut to
            // "Standby" and the next part, starting at 8, is left out; at 13 the second part
            // "licht" is taken whole.
            int begin = 0;
            for (const TekstDeel& d : delen) {
                if (begin >= tot)
                    break;
                TekstDeel deel = d;
                deel.tekst = d.tekst.left(tot - begin);
                voor << deel;
                begin += int(d.tekst.size());
            }
            // The reference: the cut parts typeset afresh at the same width, without a limit on
            // what is shown.
            const TekstZetsel los(voor, o, 180);
            const QByteArray wat = QStringLiteral("shown up to %1: \"%2\"").arg(tot).arg(heel.left(tot)).toUtf8();
            // Points into wat, which therefore has to live until the last check of this round.
            const char* w = wat.constData();
            QVERIFY2(z.lijnen().size() == los.lijnen().size(), w);
            for (qsizetype i = 0; i < los.lijnen().size(); ++i) {
                const TekstZetsel::Lijn& a = z.lijnen()[i];
                const TekstZetsel::Lijn& b = los.lijnen()[i];
                // Line starts, lengths and tops must agree exactly. Horizontal places get the
                // small margin, as the two objects shaped different lengths of text.
                QVERIFY2(a.begin == b.begin && a.lengte == b.lengte && a.boven == b.boven, w);
                QVERIFY2(dichtbij(a.x, b.x) && dichtbij(a.breedte, b.breedte) && dichtbij(a.zichtbaar, b.zichtbaar), w);
                QVERIFY2(a.vlakken.size() == b.vlakken.size(), w);
            }
            QVERIFY2(z.hoogte() == los.hoogte(), w);
            // The cursor is there at every step, also at 0 where no word is shown yet, because the
            // format asks for one.
            QVERIFY2(z.cursorVak().has_value() && dichtbij(z.cursorVak()->rect.x(), los.cursorVak()->rect.x()), w);
            QVERIFY2(z.labelVak().has_value() == label, w);
            if (label)
                QVERIFY2(dichtbij(z.labelVak()->vak.x(), los.labelVak()->vak.x()) && z.labelVak()->vak.y() == los.labelVak()->vak.y(), w);
            QVERIFY2(getekend(z, maat, dpr) == getekend(los, maat, dpr), w);
        }
    }

    // Where the part shown would not be laid out as it stands alone, it cannot be shown by itself.
    void nietTonenTot_data()
    {
        QTest::addColumn<QList<TekstDeel>>("delen");
        QTest::addColumn<int>("tot");
        QTest::addColumn<bool>("kan");
        // The text is "cue licht twee go", 17 characters long, with the mark from 4 to 14. The
        // numbers in the rows below count in it.
        const QList<TekstDeel> mark{tekst("cue "), gemarkeerd("licht twee"), tekst(" go")};
        QTest::newRow("before a space") << mark << 3 << true;
        QTest::newRow("the whole text") << mark << 17 << true;
        QTest::newRow("nothing") << mark << 0 << true;
        QTest::newRow("inside a word") << mark << 2 << false;
        // At 9 there is a space, but it lies within the mark: the box would run on past the part
        // shown.
        QTest::newRow("across a mark") << mark << 9 << false;
        // A space follows here too, yet it is the mark's own first character, and a mark that
        // starts right there also rules the part out.
        QTest::newRow("where a mark starts")
            << QList<TekstDeel>{tekst("cue"), gemarkeerd(" licht"), tekst(" go")} << 3 << false;
        // At 14 the mark is complete and plain text goes on with a space, so the box can stand as
        // it is.
        QTest::newRow("right after a mark, before a space") << mark << 14 << true;
        // Before " go" on the second line: a space alone is not enough once a hard break lies
        // within the part.
        QTest::newRow("past a break") << QList<TekstDeel>{tekst("cue\nlicht go")} << 9 << false;
        QTest::newRow("beyond the text") << mark << 18 << false;
        QTest::newRow("before the text") << mark << -2 << false;
    }

    void nietTonenTot()
    {
        QFETCH(QList<TekstDeel>, delen);
        QFETCH(int, tot);
        QFETCH(bool, kan);
        const TekstZetsel z(delen, opmaak(), 300);
        QCOMPARE(z.kanTonenTot(tot), kan);
        // Built to show a part it cannot, it shows the whole text.
        const TekstZetsel gebouwd(delen, opmaak(), 300, tot);
        // A refused limit counts as none: asked for 9 in the marked text, getoond() gives 17.
        QCOMPARE(gebouwd.getoond(), kan && tot >= 0 ? tot : int(z.tekst().size()));
    }

    void markeringen_data()
    {
        QTest::addColumn<QList<TekstDeel>>("delen");
        QTest::addColumn<qreal>("lijnX");
        QTest::addColumn<qreal>("vlakX");
        QTest::addColumn<qreal>("vlakB");
        QTest::addColumn<qreal>("zichtbaar");
        const QString sb = QStringLiteral("Standby ");
        // A mark has 2 px of room on either side of its text. At the start of the text the line
        // moves to 2 so that the box can begin at 0; the visible width runs from the line's start
        // and so holds the right room alone.
        QTest::newRow("marked first part shifts the line by its room")
            << QList<TekstDeel>{gemarkeerd("Go")} << 2.0 << 0.0 << bv("Go") + 4 << bv("Go") + 2;
        // Here the box starts where the plain text ends and the marked words come 2 further. The
        // visible width counts both rooms, and the text after the mark is pushed along by them.
        QTest::newRow("box starts its room left of the mark")
            << QList<TekstDeel>{tekst(sb), gemarkeerd("Q7"), tekst(" now")} << 0.0 << b(sb) << bv("Q7") + 4
            << b(sb) + 2 + bv("Q7") + 2 + b(" now");
        // The empty mark at the front must not shift the line, so lijnX is 0 and not 2.
        QTest::newRow("empty parts are skipped")
            << QList<TekstDeel>{tekst(""), gemarkeerd(""), tekst(sb), gemarkeerd("Q7")} << 0.0 << b(sb)
            << bv("Q7") + 4 << b(sb) + bv("Q7") + 4;
    }

    void markeringen()
    {
        QFETCH(QList<TekstDeel>, delen);
        const TekstZetsel z(delen, opmaak(), 500);
        QCOMPARE(z.lijnen().size(), 1);
        const TekstZetsel::Lijn& l = z.lijnen().first();
        QTEST(l.x, "lijnX");
        QFETCH(qreal, zichtbaar);
        QCLOSE(l.zichtbaar, zichtbaar);
        QCOMPARE(l.vlakken.size(), 1);
        const QRectF v = l.vlakken.first().rect;
        QFETCH(qreal, vlakX);
        QFETCH(qreal, vlakB);
        QCLOSE(v.x(), vlakX);
        QCLOSE(v.width(), vlakB);
        // The box covers the font's own height and not the whole line, so it starts below the
        // line's top by the room above the text.
        QCOMPARE(v.top(), maat().t);
        QCOMPARE(v.height(), maat().natuurlijk);
        QCOMPARE(l.vlakken.first().kleur, QColor(200, 40, 40));
        QCOMPARE(z.basislijnOffset(), maat().a + maat().t);
    }

    // The first part's margin of 9 is dropped at the start of the text, while the 5 before the
    // second part is kept. Index 1 is the first character of that second part, so its place
    // includes the margin.
    void margeLinks()
    {
        TekstDeel eerste = tekst("a");
        eerste.margeLinks = 9;
        TekstDeel tweede = tekst("b");
        tweede.margeLinks = 5;
        const TekstZetsel z({eerste, tweede}, opmaak(), 500);
        QCOMPARE(z.lijnen().first().x, 0.0);
        QCLOSE(z.lijnen().first().zichtbaar, b("a") + 5 + b("b"));
        QCLOSE(z.xVoorIndex(0, 1), b("a") + 5);
    }

    // A tail overrides what its part asks for: no box, no mark weight, and the format's colour
    // instead of the part's red, in italics and dimmed.
    void staart()
    {
        TekstDeel s = gemarkeerd(" nog niet");
        s.staart = true;
        s.kleur = Qt::red;
        TekstOpmaak o = opmaak();
        o.kleur.setAlphaF(0.8f);
        const TekstZetsel z({tekst("Vast"), s}, o, 500);
        QVERIFY(z.lijnen().first().vlakken.isEmpty());
        const QList<QTextLayout::FormatRange> f = z.layout().formats();
        // Finds the format at a character. "Vast" holds 0 to 3, so 1 asks for plain text and 6 for
        // the tail; where no range covers the index it gives a default format.
        auto op = [&f](int i) {
            for (const auto& r : f) {
                if (i >= r.start && i < r.start + r.length)
                    return r.format;
            }
            return QTextCharFormat();
        };
        QVERIFY(!op(1).font().italic());
        QVERIFY(op(6).font().italic());
        QCOMPARE(op(6).font().weight(), QFont::Normal);
        const QColor c = op(6).foreground().color();
        QCOMPARE(c.rgb(), QColor(20, 30, 40).rgb());
        // The dimming multiplies the opacity the colour already had: 0.8 * 0.45 = 0.36.
        QVERIFY(qAbs(c.alphaF() - 0.8 * 0.45) < 0.01);
    }

    void uitlijning_data()
    {
        QTest::addColumn<bool>("midden");
        QTest::addColumn<bool>("rechts");
        // Half the spare room goes before a centred line, all of it before a right-aligned one.
        // With both asked for, centring decides.
        QTest::addColumn<qreal>("deel"); // of the spare room before the line
        QTest::newRow("centred") << true << false << 0.5;
        QTest::newRow("centring wins") << true << true << 0.5;
        QTest::newRow("right") << false << true << 1.0;
    }

    void uitlijning()
    {
        QFETCH(bool, midden);
        QFETCH(bool, rechts);
        QFETCH(qreal, deel);
        TekstOpmaak o = opmaak();
        o.midden = midden;
        o.rechts = rechts;
        // A marked start's room does not move aligned lines; trailing spaces never do.
        const TekstZetsel z({gemarkeerd("Go"), tekst(" nu   ")}, o, 300);
        const TekstZetsel::Lijn& l = z.lijnen().first();
        // The room at the right of the mark counts, the room at its left does not, and neither do
        // the three spaces at the end.
        QCLOSE(l.zichtbaar, bv("Go") + 2 + b(" nu"));
        // With a visible width of 60 the spare room is 240: the line starts at 120 when centred
        // and at 240 when right-aligned.
        QCLOSE(l.x, (300 - l.zichtbaar) * deel);
        // The full width does hold the three trailing spaces; the 0.05 allows for rounding in
        // measuring them.
        QVERIFY(l.breedte > l.zichtbaar + 3 * b(" ") - 0.05);
    }

    void regelbreuk()
    {
        // Dutch with diacritics; the marked run crosses the break.
        const QString een = QStringLiteral(u"Één café ");
        const QString mark = QStringLiteral(u"coördinatie ruïne");
        // Wide enough for the first part, the mark's left room of 2 and its first word with the
        // space, and 1 px to spare. The second marked word no longer fits, so the break falls
        // inside the mark.
        const qreal breedte = b(een) + bv(QStringLiteral(u"coördinatie ")) + 2 + 1;
        const TekstZetsel z({tekst(een), gemarkeerd(mark), tekst(" klaar")}, opmaak(), breedte);
        QCOMPARE(z.lijnen().size(), 2);
        const TekstZetsel::Lijn& l0 = z.lijnen()[0];
        const TekstZetsel::Lijn& l1 = z.lijnen()[1];
        QCOMPARE(l0.begin, 0);
        QCOMPARE(l1.begin, int(een.size() + QStringLiteral(u"coördinatie ").size()));
        QCOMPARE(l1.boven, 20.0);
        QCOMPARE(z.hoogte(), 40.0);
        // The first box ends at the line's full width, its trailing space included.
        QCLOSE(l0.breedte, b(een) + 2 + bv(QStringLiteral(u"coördinatie ")));
        // The visible width stops before the trailing space and the full width above includes it.
        QCLOSE(l0.zichtbaar, b(een) + 2 + bv(QStringLiteral(u"coördinatie")));
        QCOMPARE(l0.vlakken.size(), 1);
        QCLOSE(l0.vlakken[0].rect.left(), b(een));
        QCLOSE(l0.vlakken[0].rect.right(), l0.breedte);
        QCOMPARE(l1.vlakken.size(), 1);
        // Only the first line of a text is moved for a mark's room. On a line that a mark carries
        // on into, the text starts at 0 and the box hangs out 2 to the left.
        QCLOSE(l1.vlakken[0].rect.left(), -2.0);
        QCLOSE(l1.vlakken[0].rect.width(), bv(QStringLiteral(u"ruïne")) + 4);
        QCOMPARE(l1.vlakken[0].rect.top(), 20 + maat().t);
        QCOMPARE(l1.x, 0.0);

        // A new width re-breaks the same shaped text.
        TekstZetsel breed({tekst(een), gemarkeerd(mark), tekst(" klaar")}, opmaak(), breedte);
        breed.zet(1000);
        QCOMPARE(breed.lijnen().size(), 1);
        QCOMPARE(breed.lijnen()[0].vlakken.size(), 1);
        QCOMPARE(breed.hoogte(), 20.0);
    }

    // The break characters belong to the line they end, so the expected lines joined together give
    // the whole text.
    void hardeBreuken_data()
    {
        QTest::addColumn<QList<TekstDeel>>("delen");
        QTest::addColumn<QStringList>("regels"); // each line's own part of the text
        QTest::addColumn<QList<int>>("vlakken"); // boxes per line
        const QString cue = QStringLiteral("Cue 12 standby");
        const QString go = QStringLiteral("Go on my mark");
        QTest::newRow("LF") << QList<TekstDeel>{tekst(cue + "\n" + go)} << QStringList{cue + "\n", go} << QList<int>{0, 0};
        QTest::newRow("CR") << QList<TekstDeel>{tekst(cue + "\r" + go)} << QStringList{cue + "\r", go} << QList<int>{0, 0};
        QTest::newRow("CRLF is one break")
            << QList<TekstDeel>{tekst(cue + "\r\n" + go)} << QStringList{cue + "\r\n", go} << QList<int>{0, 0};
        QTest::newRow("blank line between")
            << QList<TekstDeel>{tekst(cue + "\n\n" + go)} << QStringList{cue + "\n", "\n", go} << QList<int>{0, 0, 0};
        // The order matters: CR followed by LF is a single break, LF followed by CR is two, with a
        // line between them that holds just the CR.
        QTest::newRow("LF then CR are two breaks")
            << QList<TekstDeel>{tekst(cue + "\n\r" + go)} << QStringList{cue + "\n", "\r", go} << QList<int>{0, 0, 0};
        // A text that ends in a break has one more line after it, with nothing in it, which counts
        // in the height.
        QTest::newRow("closing break opens an empty line")
            << QList<TekstDeel>{tekst(cue + "\n")} << QStringList{cue + "\n", ""} << QList<int>{0, 0};
        QTest::newRow("break between parts")
            << QList<TekstDeel>{tekst(cue + "\n"), gemarkeerd("Go"), tekst(" on my mark")}
            << QStringList{cue + "\n", go} << QList<int>{0, 1};
        // One mark gives a box on both sides of the break.
        QTest::newRow("mark across the break")
            << QList<TekstDeel>{tekst("Cue "), gemarkeerd("12\nGo"), tekst(" on my mark")}
            << QStringList{"Cue 12\n", go} << QList<int>{1, 1};
    }

    void hardeBreuken()
    {
        QFETCH(QList<TekstDeel>, delen);
        QFETCH(QStringList, regels);
        QFETCH(QList<int>, vlakken);
        const TekstZetsel z(delen, opmaak(), 500);
        QString heel;
        for (const TekstDeel& d : delen)
            heel += d.tekst;
        QCOMPARE(z.tekst(), heel);
        QCOMPARE(z.lijnen().size(), regels.size());
        QCOMPARE(z.hoogte(), 20.0 * regels.size());
        // Collects the lines' own pieces; comparing the sum with the text shows that no character
        // is lost or counted twice.
        QString terug;
        for (int i = 0; i < z.lijnen().size(); ++i) {
            const TekstZetsel::Lijn& l = z.lijnen()[i];
            const QString regel = z.tekst().mid(l.begin, l.lengte);
            QCOMPARE(regel, regels[i]);
            terug += regel;
            QCOMPARE(l.boven, 20.0 * i);
            QCOMPARE(l.vlakken.size(), vlakken[i]);
            for (const TekstZetsel::Vlak& v : l.vlakken)
                QCOMPARE(v.rect.top(), 20.0 * i + maat().t);
        }
        QCOMPARE(terug, heel);

        // The block stacks them all.
        TekstBlok blok(delen, opmaak());
        // The size hint has no width to wrap at, so its height depends on the hard breaks alone.
        QCOMPARE(blok.sizeHint().height(), 20 * int(regels.size()));
    }

    // The breaks take no room of their own: widths, boxes, cursor and label
    // stand where they would for the lines alone.
    void breukMaten_data()
    {
        QTest::addColumn<QString>("breuk");
        QTest::newRow("LF") << "\n";
        QTest::newRow("CR") << "\r";
        QTest::newRow("CRLF") << "\r\n";
    }

    // The text is "Cue 12", the break and "Go now", with the mark running across the break. The
    // same figures must come out for a break of one or two characters.
    void breukMaten()
    {
        QFETCH(QString, breuk);
        TekstOpmaak o = opmaak();
        o.cursor = QColor(Qt::green);
        o.naLabel = QStringLiteral("bewerkt");
        // The width of 500 leaves no reason to wrap, so the two lines come from the break alone.
        const TekstZetsel z({tekst("Cue "), gemarkeerd("12" + breuk + "Go"), tekst(" now")}, o, 500);
        QCOMPARE(z.lijnen().size(), 2);
        const TekstZetsel::Lijn& l0 = z.lijnen()[0];
        const TekstZetsel::Lijn& l1 = z.lijnen()[1];
        QCOMPARE(l1.begin, int(QStringLiteral("Cue 12").size() + breuk.size()));
        QCLOSE(l0.zichtbaar, b("Cue ") + 2 + bv("12"));
        // Full and visible width are equal, so the break character adds nothing, unlike a trailing
        // space.
        QCLOSE(l0.breedte, l0.zichtbaar);
        QCLOSE(l0.vlakken[0].rect.left(), b("Cue "));
        QCLOSE(l0.vlakken[0].rect.right(), b("Cue ") + 2 + bv("12"));
        QCLOSE(l1.vlakken[0].rect.left(), -2.0);
        QCLOSE(l1.vlakken[0].rect.width(), bv("Go") + 4);
        QCLOSE(l1.zichtbaar, bv("Go") + 2 + b(" now"));
        // Two characters into the line is just after "Go", where the place already includes the
        // mark's right room.
        QCLOSE(z.xVoorIndex(1, l1.begin + 2), bv("Go") + 2);
        // The cursor stands 2 after the visible end of the last line and the label 6 after it. The
        // label's place does not depend on the cursor being there.
        QCLOSE(z.cursorVak()->rect.x(), l1.zichtbaar + 2);
        QCOMPARE(z.cursorVak()->rect.bottom(), 20 + z.basislijnOffset() + 3);
        QCLOSE(z.labelVak()->vak.x(), l1.zichtbaar + 6);
        QVERIFY(z.labelVak()->vak.top() > 20);
    }

    void smalBrekenHoudtGrafemenHeel_data()
    {
        QTest::addColumn<qreal>("breedte");
        QTest::newRow("one pixel") << 1.0;
        QTest::newRow("zero") << 0.0;
        QTest::newRow("narrower than the emoji") << 8.0;
    }

    void smalBrekenHoudtGrafemenHeel()
    {
        QFETCH(qreal, breedte);
        // Six graphemes by Unicode's rules: two letters, two emoji joined by U+200D, a pair of
        // regional indicators, an e with a combining accent, and a mark of punctuation. Four of
        // the UTF-16 boundaries between them would be easy to get wrong when cutting per
        // character.
        const QString t = QStringLiteral(u"ok\U0001F469\u200D\U0001F4BB\U0001F1F3\U0001F1F1e\u0301!");
        const TekstZetsel z({tekst(t)}, opmaak(), breedte);
        QSet<int> grenzen;
        QTextBoundaryFinder f(QTextBoundaryFinder::Grapheme, t);
        // The finder starts at 0 and returns -1 past the end, so the set holds the ends of the
        // graphemes, the text's own end included.
        for (qsizetype g = f.toNextBoundary(); g > 0; g = f.toNextBoundary())
            grenzen.insert(int(g));
        int volgende = 0;
        for (const TekstZetsel::Lijn& l : z.lijnen()) {
            // A line begins where the former one ended and holds at least one character, so even a
            // width of 0 moves forward and comes to an end.
            QCOMPARE(l.begin, volgende);
            QVERIFY(l.lengte > 0);
            volgende = l.begin + l.lengte;
            QVERIFY2(grenzen.contains(volgende), qPrintable(QString::number(volgende)));
        }
        QCOMPARE(volgende, int(t.size()));
        // At most one line may hold two of the six graphemes; the widest row can leave room for
        // that.
        QVERIFY(z.lijnen().size() >= 5);
    }

    void label_data()
    {
        QTest::addColumn<QString>("tekstDeel");
        // Up to half a pixel too little is still accepted, so that rounding of widths does not
        // push the label to a line of its own.
        QTest::addColumn<qreal>("over"); // width short of what the label needs on the line
        QTest::addColumn<bool>("opDeLijn");
        QTest::newRow("fits") << "Go" << 0.0 << true;
        QTest::newRow("half a pixel over still fits") << "Go" << 0.5 << true;
        QTest::newRow("more than half over moves down") << "Go" << 0.6 << false;
        QTest::newRow("no text") << "" << 0.0 << true;
    }

    void label()
    {
        QFETCH(QString, tekstDeel);
        QFETCH(qreal, over);
        QFETCH(bool, opDeLijn);
        TekstOpmaak o = opmaak();
        o.naLabel = QStringLiteral("bewerkt");
        // The expected width of the label: its text in the smaller font, rounded up, plus 10.
        const qreal bw = ::omhoog64(Letter::breedte(Letter::systeem(11.5), *o.naLabel)) + 10;
        const qreal eind = (tekstDeel.isEmpty() ? 0 : b(tekstDeel)) + 6;
        // The exact width that text, gap of 6 and label need together, less the shortage under
        // test.
        const TekstZetsel z({tekst(tekstDeel)}, o, eind + bw - over);
        QVERIFY(z.labelVak());
        const QRectF v = z.labelVak()->vak;
        QCOMPARE(v.width(), bw);
        QCOMPARE(v.height(), 15.0);
        const qreal xHoogte = QFontMetricsF(gewoon()).xHeight() / Letter::opbouw;
        // A label that does not fit starts a new line: 20 lower, at x 0 without the gap, and the
        // total height grows by 20.
        const qreal regel = opDeLijn ? 0 : 20;
        QCLOSE(v.x(), opDeLijn ? eind : 0.0);
        // The box, 15 high, is centred on half the x-height above the baseline, so 7.5 is taken
        // off that middle to find its top.
        QCLOSE(v.top(), maat().a + maat().t + regel - xHoogte * 0.5 - 7.5);
        QCOMPARE(z.hoogte(), 20 + regel);
        const Letter::Maten lm = Letter::maten(Letter::systeem(11.5));
        const qreal la = std::round(lm.ascender);
        // Two px are kept free above and below, which leaves 11 for the text. With an ascent of 9
        // and a descent of 3 the baseline falls 2 - 0.5 + 9 = 10.5 below the box's top.
        QCLOSE(z.labelVak()->basislijn, v.top() + 2 + (11 - la - std::round(lm.descender)) * 0.5 + la);
    }

    void cursor_data()
    {
        QTest::addColumn<QString>("tekstDeel");
        QTest::addColumn<qreal>("x");
        // Trailing spaces count for the cursor, though they do not count for the visible width. It
        // stands 2 further, also when there is no text.
        QTest::newRow("after the last character, spaces included") << "Go  " << b("Go  ") + 2;
        QTest::newRow("no text") << "" << 2.0;
    }

    void cursor()
    {
        QFETCH(QString, tekstDeel);
        QFETCH(qreal, x);
        TekstOpmaak o = opmaak();
        o.cursor = QColor(Qt::green);
        const TekstZetsel z({tekst(tekstDeel)}, o, 500);
        QVERIFY(z.cursorVak());
        const QRectF c = z.cursorVak()->rect;
        QCLOSE(c.x(), x);
        QCOMPARE(c.width(), 2.0);
        QCOMPARE(c.height(), 13.0);
        // It ends 3 below the baseline and is 13 high, so it reaches 10 above it, and it adds
        // nothing to the text's height.
        QCOMPARE(c.bottom(), z.basislijnOffset() + 3);
        QCOMPARE(z.hoogte(), 20.0);
        // Without a cursor colour in the format there is no cursor.
        QVERIFY(!TekstZetsel({tekst(tekstDeel)}, opmaak(), 500).cursorVak());
    }

    void vlakkenOpApparaatPixels_data()
    {
        QTest::addColumn<qreal>("dpr");
        QTest::addColumn<int>("bovenRij");
        // At 1x the top of 0.3 rounds to row 0. At 2x it lies at 0.6 device pixels and rounds to
        // row 1.
        QTest::newRow("1x") << 1.0 << 0;
        QTest::newRow("2x") << 2.0 << 1;
    }

    // Drawn 0.3 down, a box's top lands on the nearest device pixel.
    void vlakkenOpApparaatPixels()
    {
        QFETCH(qreal, dpr);
        TekstOpmaak o = opmaak();
        // The line is as high as the text itself, so the box begins at exactly 0 and the 0.3 of
        // the offset is the one fraction left.
        o.regelhoogte = maat().natuurlijk; // no room above the box
        const TekstZetsel z({gemarkeerd("Go")}, o, 200);
        QCOMPARE(z.lijnen()[0].vlakken[0].rect.top(), 0.0);
        QImage beeld(QSize(40, 30) * dpr, QImage::Format_ARGB32_Premultiplied);
        beeld.setDevicePixelRatio(dpr);
        beeld.fill(Qt::transparent);
        {
            // In a block of its own, so that painting has ended before the pixels are read.
            QPainter p(&beeld);
            z.teken(p, QPointF(0, 0.3));
        }
        // Sample the middle of the box, off the glyphs' rows.
        int boven = -1;
        const int x = int(z.lijnen()[0].vlakken[0].rect.center().x() * dpr);
        for (int y = 0; y < beeld.height(); ++y) {
            // Looks for a row that is practically opaque. A box edge smeared over two rows would
            // give a faint row first, which is passed over; if nothing matches, boven stays -1 and
            // the comparison fails.
            if (qAlpha(beeld.pixel(x, y)) > 250) {
                boven = y;
                break;
            }
        }
        QTEST(boven, "bovenRij");
    }

    // Without any characters there are no lines to walk through, yet the height is that of one
    // line, so an empty text keeps its place. Callers must not take the first line without
    // checking.
    void leegHeeftEenLijnHoogte()
    {
        const TekstZetsel z({tekst(""), gemarkeerd("")}, opmaak(), 100);
        QVERIFY(z.lijnen().isEmpty());
        QCOMPARE(z.hoogte(), 20.0);
        QVERIFY(!z.labelVak());
    }

    void blokHoogteVoorBreedte()
    {
        TekstBlok blok({tekst(QStringLiteral("een twee drie vier een twee"))}, opmaak());
        QVERIFY(blok.hasHeightForWidth());
        QCOMPARE(blok.heightForWidth(2000), 20);
        // Just wide enough for four of the six words, rounded up to whole pixels, so the other two
        // take a second line. The size hint below is for the unbroken text.
        QCOMPARE(blok.heightForWidth(int(std::ceil(b(QStringLiteral("een twee drie vier"))))), 40);
        QCOMPARE(blok.sizeHint().height(), 20);
    }

    // A block laid out at its natural width shows its line whole, however it is aligned.
    void blokBreedteUitgelijnd_data()
    {
        QTest::addColumn<bool>("midden");
        QTest::addColumn<bool>("rechts");
        QTest::newRow("left") << false << false;
        QTest::newRow("centred") << true << false;
        QTest::newRow("right") << false << true;
    }
    void blokBreedteUitgelijnd()
    {
        QFETCH(bool, midden);
        QFETCH(bool, rechts);
        TekstOpmaak o = opmaak();
        o.midden = midden;
        o.rechts = rechts;
        const QString woorden = QStringLiteral("12 showfiles");
        TekstBlok blok({tekst(woorden)}, o);
        // A widget's width is a whole number, so the hint rounds up; rounding down would break the
        // line at its own natural width.
        QCOMPARE(blok.sizeHint().width(), int(std::ceil(b(woorden))));
        const TekstZetsel z({tekst(woorden)}, o, blok.sizeHint().width());
        QCOMPARE(z.lijnen().size(), 1);
        // Alignment puts the rounding's spare part before the line: a text of 71.3 in 72 starts at
        // 0.7 on the right. It may not be pushed past the edge.
        QVERIFY(z.lijnen().first().x + z.lijnen().first().zichtbaar <= blok.sizeHint().width());
    }

    // A style's line box sets the block's line pitch; a style without one
    // takes the font's own height, never a box of no height.
    void blokHoogteVanStijl_data()
    {
        QTest::addColumn<qreal>("regelhoogte"); // 0: none
        QTest::newRow("line height 16.8") << 16.8;
        QTest::newRow("none") << 0.0;
    }
    void blokHoogteVanStijl()
    {
        QFETCH(qreal, regelhoogte);
        TekstStijl stijl{.grootte = 12};
        // The style's line height is left unset for the row with 0; writing 0 into it would ask
        // for a box of no height instead.
        if (regelhoogte > 0)
            stijl.regelhoogte = regelhoogte;
        const Letter::Maten m = Letter::maten(stijl.letter());
        // A line height of 16.8 gives a pitch of 16. Without one it is the rounded ascent plus the
        // rounded descent.
        const int lijn = int(std::floor(regelhoogte > 0 ? regelhoogte : std::round(m.ascender) + std::round(m.descender)));
        QVERIFY(lijn > 0);
        TekstOpmaak o;
        o.zetStijl(stijl);
        TekstBlok blok({tekst(QStringLiteral("Export failed."))}, o);
        QCOMPARE(blok.heightForWidth(2000), lijn);
        QCOMPARE(blok.sizeHint().height(), lijn);
        // At the width of "Export" the second word has to wrap, so the pitch is counted twice: 32
        // for the row with 16.8.
        QCOMPARE(blok.heightForWidth(int(std::ceil(Letter::breedte(stijl.letter(), QStringLiteral("Export"))))), 2 * lijn);
    }
};

QN_TEST_MAIN(TstZetsel)
} // namespace tst_zetsel
#include "tst_zetsel.moc"
