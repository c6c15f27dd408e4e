/*
 * Checks a small SVG reader for icons, from single numbers up to painted pixels. attribuut, tokens
 * and getal handle the pieces of text, maakPad turns path data into a QPainterPath, and lees
 * gathers the shapes and root settings of a whole text into an SVGIcoon, which teken paints into a
 * rectangle. IcoonTabel holds the icons by name; vind looks one up, parses it once and keeps the
 * result. Unreadable input leads to a default, a skipped part or a path that stops early, and the
 * rows pin down which. Paths are compared as text, so a failure shows the element that differs.
 */
#include "kit/TijdelijkThuis.h"
#include "look/IcoonTabel.h"
#include "look/SVGIcoon.h"

#include <QImage>
#include <QPainter>
#include <QTest>

namespace tst_svgicoon {

namespace {

// Rounding to two decimals first makes 10 / 3 read 3.33 and hides tiny arithmetic differences
// between equal paths. Six significant digits keep both decimals up to 9999.99.
QString getalTekst(qreal g)
{
    return QString::number(std::round(g * 100) / 100, 'g', 6);
}

QString punt(QPointF p)
{
    return getalTekst(p.x()) + u',' + getalTekst(p.y());
}

// "M0,0 L5,5 C1,1 2,2 3,3": the elements of a path, two decimals.
QString beschrijf(const QPainterPath& pad)
{
    // A lone move is described only when it lies away from the origin: "M+4 1" gives M4,1, while a
    // lone M0,0 looks the same as the stray move and gives an empty text.
    QStringList uit;
    // A path that only had its fill rule set holds one stray move.
    if (pad.isEmpty() && pad.currentPosition().isNull())
        return {};
    for (int i = 0; i < pad.elementCount(); ++i) {
        const QPainterPath::Element e = pad.elementAt(i);
        if (e.isMoveTo()) {
            uit << u'M' + punt(e);
        } else if (e.isLineTo()) {
            uit << u'L' + punt(e);
        } else if (e.isCurveTo()) {
            // QPainterPath stores a cubic as three elements, and only the first answers
            // isCurveTo(). The next two hold the second control point and the end, so they are
            // read here and then stepped over.
            uit << u'C' + punt(e) + u' ' + punt(pad.elementAt(i + 1)) + u' ' + punt(pad.elementAt(i + 2));
            i += 2;
        }
    }
    return uit.join(u' ');
}

// Adds up booleans. Since only the first of a cubic's three elements is a curve-to, the sum is the
// number of curves and not of points.
int aantalKrommen(const QPainterPath& pad)
{
    int n = 0;
    for (int i = 0; i < pad.elementCount(); ++i)
        n += pad.elementAt(i).isCurveTo();
    return n;
}

// Paints opaque red on a transparent image, so alpha shows what was covered. The rectangle may be
// smaller than the image, as in the last case of tekenen.
QImage teken(const SVGIcoon& icoon, QSize maat, QRectF vak)
{
    QImage beeld(maat, QImage::Format_ARGB32_Premultiplied);
    beeld.fill(Qt::transparent);
    QPainter p(&beeld);
    icoon.teken(p, QColor(255, 0, 0), vak);
    return beeld;
}

int dekking(const QImage& beeld, int x, int y)
{
    return qAlpha(beeld.pixel(x, y));
}

} // namespace

class TstSVGIcoon : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The whole text must be one finite number with a decimal point; nothing is trimmed. That
    // matters for paths: tokens leaves a carriage return inside its token, and the number then
    // fails here.
    void getal_data()
    {
        QTest::addColumn<QString>("tekst");
        QTest::addColumn<bool>("leesbaar");
        QTest::addColumn<double>("waarde");
        QTest::newRow("whole") << "2" << true << 2.0;
        QTest::newRow("leading point") << "-.5" << true << -0.5;
        QTest::newRow("exponent") << "1e-3" << true << 0.001;
        QTest::newRow("plus sign") << "+4" << true << 4.0;
        QTest::newRow("unit") << "2px" << false << 0.0;
        QTest::newRow("leading space") << " 2" << false << 0.0;
        QTest::newRow("trailing space") << "2 " << false << 0.0;
        QTest::newRow("carriage return") << "2\r" << false << 0.0;
        QTest::newRow("empty") << "" << false << 0.0;
        QTest::newRow("comma is no decimal point") << "1,5" << false << 0.0;
        QTest::newRow("infinity") << "inf" << false << 0.0;
        QTest::newRow("not a number") << "nan" << false << 0.0;
        QTest::newRow("overflow") << "1e999" << false << 0.0;
    }

    void getal()
    {
        QFETCH(QString, tekst);
        QFETCH(bool, leesbaar);
        QFETCH(double, waarde);
        const std::optional<double> g = SVGIcoon::getal(tekst);
        QCOMPARE(g.has_value(), leesbaar);
        // When nothing was read there is no value to compare, and dereferencing an empty optional
        // is undefined.
        if (leesbaar)
            QCOMPARE(*g, waarde);
    }

    // A name counts only after a space or <, with =" directly behind it and a closing quote
    // further on. So d is not found in id, nor stroke in stroke-width. Empty and absent differ:
    // d="" gives an empty text, an unclosed quote gives none.
    void attribuut_data()
    {
        QTest::addColumn<QString>("naam");
        QTest::addColumn<QString>("tekst");
        QTest::addColumn<QString>("waarde"); // "-" for absent
        QTest::newRow("plain") << "r" << "circle cx=\"1\" r=\"4\"" << "4";
        QTest::newRow("first wins") << "x" << "rect x=\"1\" x=\"2\"" << "1";
        QTest::newRow("id is not d") << "d" << "path id=\"a\"" << "-";
        QTest::newRow("single quotes") << "d" << "path d='M0 0'" << "-";
        QTest::newRow("spaces around =") << "d" << "path d = \"M0 0\"" << "-";
        QTest::newRow("empty value") << "d" << "path d=\"\"" << "";
        QTest::newRow("no closing quote") << "d" << "path d=\"M0 0" << "-";
        QTest::newRow("right after <") << "a" << "<a=\"5\">" << "5";
        QTest::newRow("longer name does not match") << "stroke" << "<svg stroke-width=\"2\">" << "-";
    }

    void attribuut()
    {
        QFETCH(QString, naam);
        QFETCH(QString, tekst);
        QFETCH(QString, waarde);
        const std::optional<QString> a = SVGIcoon::attribuut(naam, tekst);
        // "-" can stand for absent because no row has it as a real value.
        QCOMPARE(a.value_or(QStringLiteral("-")), waarde);
    }

    // A token ends at a separator, at a command letter, at a second point, and at a minus that
    // does not follow an exponent's e. In "1.3.2" the second point starts ".2". Whether a token
    // makes sense is not judged here: "1110" stays whole until an arc reads its flags, and "-+2"
    // passes as it is.
    void tokens_data()
    {
        QTest::addColumn<QString>("pad");
        QTest::addColumn<QStringList>("tokens");
        QTest::newRow("minus splits") << "M10-20" << QStringList{"M", "10", "-20"};
        QTest::newRow("second point splits") << "1.5.5" << QStringList{"1.5", ".5"};
        QTest::newRow("exponent minus stays") << "2e-3" << QStringList{"2e-3"};
        QTest::newRow("compact curve") << "c0 1.3.2 2.4.4 3.3"
                                       << QStringList{"c", "0", "1.3", ".2", "2.4", ".4", "3.3"};
        QTest::newRow("separators") << "L1,2\t3\n4" << QStringList{"L", "1", "2", "3", "4"};
        QTest::newRow("glued flags stay one token") << "a5 5 0 1110 10"
                                                    << QStringList{"a", "5", "5", "0", "1110", "10"};
        QTest::newRow("carriage return is kept") << "1\r2" << QStringList{"1\r2"};
        QTest::newRow("plus is kept") << "+4-+2" << QStringList{"+4", "-+2"};
    }

    void tokens()
    {
        QFETCH(QString, pad);
        QFETCH(QStringList, tokens);
        QCOMPARE(SVGIcoon::tokens(pad), tokens);
    }

    // Reading stops at the first number that is missing or unreadable. What was drawn before
    // stays, the unfinished command is dropped and later ones are not reached: in "C1 1 2 L9 9"
    // the curve runs into a letter, so L9 9 is lost as well.
    void maakPad_data()
    {
        QTest::addColumn<QString>("d");
        QTest::addColumn<QString>("elementen");
        QTest::newRow("implicit lines after M") << "M10 10 20 20 30 30" << "M10,10 L20,20 L30,30";
        QTest::newRow("implicit relative lines after m") << "m1 1 2 2" << "M1,1 L3,3";
        QTest::newRow("plus sign") << "M+4 1" << "M4,1";
        QTest::newRow("glued numbers") << "M10-20 1.5.5" << "M10,-20 L1.5,0.5";
        QTest::newRow("H and V both ways") << "M1 2 h3 v4 H0 V0" << "M1,2 L4,2 L4,6 L0,6 L0,0";
        QTest::newRow("missing number keeps what came before") << "M1 1 L10" << "M1,1";
        QTest::newRow("letter where a number is due") << "M0 0 L5 5 C1 1 2 L9 9" << "M0,0 L5,5";
        // Z takes no numbers, so 3 3 is passed over. Closing adds the line back to 0,0, and the
        // next command starts there with a move.
        QTest::newRow("numbers after Z are skipped") << "M0 0 L5 5 Z 3 3 L8 8" << "M0,0 L5,5 L0,0 M0,0 L8,8";
        QTest::newRow("Z returns to the start") << "M10 10 l5 0 z l0 5" << "M10,10 L15,10 L10,10 M10,10 L10,15";
        QTest::newRow("unknown command skipped") << "M0 0 X 5 5 L 10 10" << "M0,0 L10,10";
        // The token is "2" with the carriage return attached, which is no number. M then lacks its
        // y and the path ends before its first point.
        QTest::newRow("carriage return stops") << "M1 2\rL3 4" << "";
        QTest::newRow("S without C mirrors nothing") << "M0 0 S10 10 20 0" << "M0,0 C0,0 10,10 20,0";
        // The first control point of S is the previous curve's second one mirrored in the current
        // point: (5,10) around (10,10) gives (15,10). After M or L it is the current point itself.
        QTest::newRow("S after C mirrors") << "M0 0 C0 5 5 10 10 10 S20 15 20 20"
                                           << "M0,0 C0,5 5,10 10,10 C15,10 20,15 20,20";
        QTest::newRow("S after L mirrors nothing") << "M0 0 C0 5 5 10 10 10 L20 10 S30 0 30 10"
                                                   << "M0,0 C0,5 5,10 10,10 L20,10 C20,10 30,0 30,10";
        // A quadratic is stored as a cubic whose control points lie two thirds of the way from
        // each end to the original one: for (5,5) that is 3.33,3.33 and 6.67,3.33. T mirrors (5,5)
        // around (10,0) to (15,-5), hence 13.33,-3.33.
        QTest::newRow("T after Q mirrors") << "M0 0 Q5 5 10 0 T20 0"
                                           << "M0,0 C3.33,3.33 6.67,3.33 10,0 C13.33,-3.33 16.67,-3.33 20,0";
        // An arc that ends where it starts adds nothing, whereas one with a zero radius becomes a
        // straight line.
        QTest::newRow("arc to the current point") << "M5 5 A5 5 0 0 1 5 5 L6 6" << "M5,5 L6,6";
        QTest::newRow("arc with a zero radius") << "M0 0 A0 5 0 0 1 10 0" << "M0,0 L10,0";
    }

    void maakPad()
    {
        QFETCH(QString, d);
        QFETCH(QString, elementen);
        const QPainterPath pad = SVGIcoon::maakPad(d);
        QCOMPARE(beschrijf(pad), elementen);
        // The fill rule must be set even when no element was drawn; tekenen depends on it for
        // overlapping squares.
        QCOMPARE(pad.fillRule(), Qt::WindingFill);
    }

    // An arc is split into curves of at most a quarter turn, so a half turn takes two and three
    // quarters take three.
    void boog_data()
    {
        QTest::addColumn<QString>("d");
        QTest::addColumn<int>("krommen"); // -1: a half turn that rounding may split in three
        QTest::addColumn<QPointF>("midden"); // the point halfway along the arc
        QTest::addColumn<QPointF>("eind");
        // y grows downward, so sweep 1 from the left goes up.
        QTest::newRow("half turn") << "M0 0 A5 5 0 0 1 10 0" << 2 << QPointF(5, -5) << QPointF(10, 0);
        QTest::newRow("other sweep") << "M0 0 A5 5 0 0 0 10 0" << 2 << QPointF(5, 5) << QPointF(10, 0);
        // A radius of 1 cannot span the 10 between the ends, so it grows to 5 and the arc equals
        // that of the first row.
        QTest::newRow("radii too small are scaled up") << "M0 0 A1 1 0 0 1 10 0" << 2 << QPointF(5, -5)
                                                       << QPointF(10, 0);
        // The ends lie √200 ≈ 14.14 apart, so radius 5 grows to 7.07 and the arc is a half turn
        // around (5,5). Rounding can make it a hair more, which adds a third curve, so the count
        // is not checked.
        QTest::newRow("large arc, radii scaled to a half turn") << "M0 0 a5 5 0 1 1 10 10" << -1 << QPointF(10, 0)
                                                                << QPointF(10, 10);
        // Three quarters of a circle of radius 10 around (10,0); halfway lies at 10 + 7.07, -7.07.
        QTest::newRow("large arc") << "M0 0 a10 10 0 1 1 10 10" << 3 << QPointF(17.07, -7.07) << QPointF(10, 10);
        QTest::newRow("quarter with small flags") << "M0 0 a10 10 0 0 0 10 10" << 1 << QPointF(2.93, 7.07)
                                                  << QPointF(10, 10);
    }

    void boog()
    {
        QFETCH(QString, d);
        QFETCH(int, krommen);
        QFETCH(QPointF, midden);
        QFETCH(QPointF, eind);
        const QPainterPath pad = SVGIcoon::maakPad(d);
        if (krommen >= 0)
            QCOMPARE(aantalKrommen(pad), krommen);
        QCOMPARE(punt(pad.currentPosition()), punt(eind));
        // Half the length is also the middle of the arc, because its curves lie symmetrically
        // around that point. The tolerance of 0.05 covers the two decimals in the rows and the
        // fact that a cubic only approximates a circle.
        const QPointF m = pad.pointAtPercent(0.5);
        QVERIFY2(QLineF(m, midden).length() < 0.05, qPrintable(punt(m)));
    }

    // A flag takes one character and leaves the rest of its token to what follows, so "1110" reads
    // as 1, 1 and the number 10, and "0010" as 0, 0 and 10. An x in a flag's place does not stop
    // the path, unlike a letter where a number is due.
    void aaneengeplakteVlaggen()
    {
        QCOMPARE(beschrijf(SVGIcoon::maakPad(u"M0 0 a10 10 0 1110 10")),
                 beschrijf(SVGIcoon::maakPad(u"M0 0 a10 10 0 1 1 10 10")));
        QCOMPARE(beschrijf(SVGIcoon::maakPad(u"M0 0 a10 10 0 0010 10")),
                 beschrijf(SVGIcoon::maakPad(u"M0 0 a10 10 0 0 0 10 10")));
        // A single "1" is read whole; anything else that is not "1" is off.
        QCOMPARE(beschrijf(SVGIcoon::maakPad(u"M0 0 a10 10 0 1 x 10 10")),
                 beschrijf(SVGIcoon::maakPad(u"M0 0 a10 10 0 1 0 10 10")));
    }

    void boogEindeZoalsGelezen()
    {
        // Later relative commands start from the end as written.
        const QPainterPath pad = SVGIcoon::maakPad(u"M0 0 A3 7 30 0 1 10 4 l1 0");
        QCOMPARE(punt(pad.currentPosition()), QStringLiteral("11,4"));
    }

    // The sign gives the direction: positive turns from x towards y, which is clockwise on screen
    // as y grows downward. For opposite vectors, where both directions fit, the answer is plus π.
    void hoekTussen()
    {
        QCOMPARE(SVGIcoon::hoekTussen({1, 0}, {0, 1}), M_PI / 2);
        QCOMPARE(SVGIcoon::hoekTussen({1, 0}, {0, -1}), -M_PI / 2);
        QCOMPARE(SVGIcoon::hoekTussen({1, 0}, {-1, 0}), M_PI);
    }

    // The bare root shows the defaults: box 0 0 24 24, width 1, filled and not stroked. A viewBox
    // needs four readable numbers, and unreadable pieces are dropped before counting. So "1 x 2 3
    // 4" still works, while "0 0 inf 16" is left with three and falls back.
    void wortel_data()
    {
        QTest::addColumn<QString>("svg");
        QTest::addColumn<QRectF>("viewBox");
        QTest::addColumn<qreal>("lijndikte");
        QTest::addColumn<bool>("lijn");
        QTest::addColumn<bool>("vul");
        QTest::addColumn<bool>("rond");
        QTest::addColumn<bool>("rondeHoeken");
        const QRectF standaard(0, 0, 24, 24);
        QTest::newRow("bare root") << "<svg>" << standaard << 1.0 << false << true << false << false;
        QTest::newRow("commas do not separate") << "<svg viewBox=\"0,0,16,16\">" << standaard << 1.0 << false << true
                                                << false << false;
        QTest::newRow("three numbers") << "<svg viewBox=\"0 0 16\">" << standaard << 1.0 << false << true << false << false;
        QTest::newRow("double space") << "<svg viewBox=\"0  0 16 16\">" << QRectF(0, 0, 16, 16) << 1.0 << false
                                      << true << false << false;
        QTest::newRow("unreadable number dropped") << "<svg viewBox=\"1 x 2 3 4\">" << QRectF(1, 2, 3, 4) << 1.0
                                                  << false << true << false << false;
        QTest::newRow("infinite number dropped") << "<svg viewBox=\"0 0 inf 16\">" << standaard << 1.0 << false << true
                                                << false << false;
        QTest::newRow("width with a unit") << "<svg stroke-width=\"2px\">" << standaard << 1.0 << false << true << false
                                           << false;
        // The stroke's text is not read as a colour: {KLEUR} and a plain c both turn lijn on. That
        // does not turn filling off; fill="none" does.
        QTest::newRow("stroke without fill fills too") << "<svg stroke=\"{KLEUR}\" stroke-width=\"2.2\">" << standaard
                                                       << 2.2 << true << true << false << false;
        QTest::newRow("fill only") << "<svg fill=\"{KLEUR}\">" << standaard << 1.0 << false << true << false << false;
        QTest::newRow("round caps give round joins") << "<svg fill=\"none\" stroke=\"c\" stroke-linecap=\"round\">"
                                                     << standaard << 1.0 << true << false << true << true;
        // Joins follow the caps only when stroke-linejoin is absent; a value given for it wins.
        QTest::newRow("miter joins with round caps")
            << "<svg stroke-linecap=\"round\" stroke-linejoin=\"miter\">" << standaard << 1.0 << false << true << true
            << false;
        // The first tag is taken as the root whatever its name: the stroke comes from g, and the
        // viewBox on the svg after it is not used.
        QTest::newRow("another tag first") << "<g stroke=\"c\"><svg viewBox=\"0 0 16 16\">" << standaard << 1.0 << true
                                           << true << false << false;
    }

    void wortel()
    {
        QFETCH(QString, svg);
        const std::optional<SVGIcoon> icoon = SVGIcoon::lees(svg);
        QVERIFY(icoon);
        // QTEST fetches the named column itself, so these need no QFETCH.
        QTEST(icoon->viewBox, "viewBox");
        QTEST(icoon->lijndikte, "lijndikte");
        QTEST(icoon->lijn, "lijn");
        QTEST(icoon->vul, "vul");
        QTEST(icoon->rond, "rond");
        QTEST(icoon->rondeHoeken, "rondeHoeken");
    }

    // The path without d, the g and the ellipse give no shape, so five remain, in the order of the
    // text. A missing or unreadable number counts as 0: r="x" makes a circle of radius 0, and the
    // line without y2 ends at 3,0.
    void elementen()
    {
        // Without a closing > there is no root tag to read and lees returns nothing, whereas a
        // root without children is a valid, empty icon.
        QVERIFY(!SVGIcoon::lees(u"<svg"));
        QVERIFY(SVGIcoon::lees(u"<svg>")->vormen.isEmpty());

        const std::optional<SVGIcoon> i = SVGIcoon::lees(
            u"<svg><path d=\"M5 6h14\"></path><path id=\"x\"/><circle cx=\"3\" cy=\"4\" r=\"x\"/>"
            u"<line x1=\"1\" y1=\"2\" x2=\"3\"/><rect x=\"6\" y=\"4\" width=\"4\" height=\"16\"/>"
            u"<pathology d=\"M1 1\"/><g><ellipse rx=\"3\"/></g></svg>");
        QVERIFY(i);
        QCOMPARE(i->vormen.size(), 5);
        QCOMPARE(beschrijf(std::get<QPainterPath>(i->vormen[0])), QStringLiteral("M5,6 L19,6"));
        const auto c = std::get<SVGIcoon::Cirkel>(i->vormen[1]);
        QCOMPARE(c.midden, QPointF(3, 4));
        QCOMPARE(c.straal, 0.0);
        QCOMPARE(beschrijf(std::get<QPainterPath>(i->vormen[2])), QStringLiteral("M1,2 L3,0"));
        QCOMPARE(std::get<QRectF>(i->vormen[3]), QRectF(6, 4, 4, 16));
        // Only the start of the name is compared.
        QCOMPARE(beschrijf(std::get<QPainterPath>(i->vormen[4])), QStringLiteral("M1,1"));
    }

    void tekenen()
    {
        // Two squares wound the same way overlap: non-zero winding fills the overlap.
        const auto vol = SVGIcoon::lees(u"<svg viewBox=\"0 0 10 10\"><path d=\"M0 0h8v8H0zM2 2h8v8H2z\"/></svg>");
        QImage b = teken(*vol, {20, 20}, {0, 0, 20, 20});
        // Pixel 10 is 5 in the viewBox, inside both squares, which share 2 to 8. An odd-even fill
        // would leave a hole there.
        QCOMPARE(dekking(b, 10, 10), 255);
        QCOMPARE(qRed(b.pixel(10, 10)), 255);
        QCOMPARE(dekking(b, 18, 2), 0);

        // The viewBox origin and an independent scale per axis.
        const auto rechts = SVGIcoon::lees(u"<svg viewBox=\"10 0 10 10\"><rect x=\"10\" width=\"5\" height=\"10\"/></svg>");
        // Ten units are spread over 40 pixels across and 10 down, so x scales by 4 and y by 1.
        // With the origin of 10 taken off, the rect from 10 to 15 lands on 0 to 20. Its missing y
        // counts as 0.
        b = teken(*rechts, {40, 10}, {0, 0, 40, 10});
        QCOMPARE(dekking(b, 19, 5), 255);
        QCOMPARE(dekking(b, 21, 5), 0);

        // With filling off the path is stroked even when stroking is off too;
        // the stroke width scales with the icon.
        const auto lijn = SVGIcoon::lees(u"<svg viewBox=\"0 0 10 10\" fill=\"none\" stroke-width=\"2\">"
                                         u"<path d=\"M0 5h10\"/></svg>");
        b = teken(*lijn, {20, 20}, {0, 0, 20, 20});
        // Width 2 at scale 2 makes 4 pixels around y = 10, so rows 8 to 11 are fully covered and
        // 13 is clear.
        QCOMPARE(dekking(b, 10, 8), 255);
        QCOMPARE(dekking(b, 10, 11), 255);
        QCOMPARE(dekking(b, 10, 13), 0);
        // A rectangle twice as wide as high thins horizontal strokes.
        b = teken(*lijn, {20, 20}, {0, 0, 20, 10});
        // The vertical scale is now 1, so the line lies at y = 5 and covers rows 4 and 5 only.
        QCOMPARE(dekking(b, 10, 5), 255);
        QCOMPARE(dekking(b, 10, 7), 0);
    }

    void tekenenLaatPainterZoals()
    {
        const auto i = SVGIcoon::lees(u"<svg stroke=\"c\"><circle cx=\"12\" cy=\"12\" r=\"6\"/></svg>");
        QImage beeld(24, 24, QImage::Format_ARGB32_Premultiplied);
        beeld.fill(Qt::transparent);
        QPainter p(&beeld);
        // Pen, brush and transform are first set to something other than the defaults, or a
        // painter that was merely reset would look like one that was restored.
        p.setPen(QPen(Qt::blue, 3));
        p.setBrush(Qt::green);
        p.translate(1, 2);
        i->teken(p, Qt::red, {0, 0, 24, 24});
        QCOMPARE(p.pen().color(), QColor(Qt::blue));
        QCOMPARE(p.brush().color(), QColor(Qt::green));
        QCOMPARE(p.transform(), QTransform::fromTranslate(1, 2));
    }

    // Such an icon still parses; it is teken that has to refuse it, since dividing by the box's
    // size would give an infinite or negative scale. The rect would fill the whole box if it were
    // drawn.
    void legeViewBoxTekentNiets_data()
    {
        QTest::addColumn<QString>("viewBox");
        QTest::newRow("zero width") << "0 0 0 24";
        QTest::newRow("zero height") << "0 0 24 0";
        QTest::newRow("negative") << "0 0 -24 24";
        // The width is above zero, yet 24 / 1e-320 is beyond the range of a double, so a check for
        // zero alone is not enough.
        QTest::newRow("overflowing scale") << "0 0 1e-320 24";
    }

    void legeViewBoxTekentNiets()
    {
        QFETCH(QString, viewBox);
        const auto i = SVGIcoon::lees(QStringLiteral("<svg viewBox=\"%1\"><rect width=\"24\" height=\"24\"/></svg>").arg(viewBox));
        const QImage b = teken(*i, {24, 24}, {0, 0, 24, 24});
        for (int y = 0; y < 24; ++y)
            for (int x = 0; x < 24; ++x)
                QCOMPARE(dekking(b, x, y), 0);
    }

    void tabellen()
    {
        // The counts are fixed here, so adding or removing an icon means changing them as well.
        QCOMPARE(IcoonTabel::data().size(), 15);
        QCOMPARE(IcoonTabel::extra().size(), 16);
        QCOMPARE(IcoonTabel::web().size(), 29);

        QCOMPARE(IcoonTabel::svg(QStringLiteral("M18 6 6 18|M6 6l12 12")),
                 QStringLiteral("<svg viewBox=\"0 0 24 24\" fill=\"none\" stroke=\"{KLEUR}\" stroke-width=\"1.75\" "
                                "stroke-linecap=\"round\" stroke-linejoin=\"round\"><path d=\"M18 6 6 18\"></path>"
                                "<path d=\"M6 6l12 12\"></path></svg>"));
        // Each piece between bars becomes a path and empty pieces are skipped, so the doubled and
        // the trailing bar add nothing.
        QCOMPARE(IcoonTabel::svg(QStringLiteral("M5 12h14||M12 5v14|")).count(QStringLiteral("<path ")), 2);

        // data and extra hold complete svg texts, handed out as they are. web holds bare path
        // data, which tekst wraps with svg(). Names are case-sensitive, so "Plus" is not found.
        QCOMPARE(IcoonTabel::tekst(QStringLiteral("plus")), IcoonTabel::data().value(QStringLiteral("plus")));
        QCOMPARE(IcoonTabel::tekst(QStringLiteral("link")), IcoonTabel::extra().value(QStringLiteral("link")));
        QCOMPARE(IcoonTabel::tekst(QStringLiteral("check")),
                 IcoonTabel::svg(IcoonTabel::web().value(QStringLiteral("check"))));
        QVERIFY(!IcoonTabel::tekst(QStringLiteral("Plus")));
    }

    // Each row names two keys that must give the same shapes. The stroke width belongs to the
    // first key; that of the second is not compared, so it may differ.
    void zelfdeTekeningen_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<QString>("lijnA");
        for (const auto& [nl, en] : QList<std::pair<const char*, const char*>>{
                 {"bewaar", "save"}, {"exporteer", "export"}, {"geenAudio", "plug-off"}, {"kanalen", "captions"},
                 {"kopieer", "copy"}, {"prullenbak", "trash"}, {"tandwiel", "settings"}, {"zoek", "search"},
                 {"link", "link"}, {"bericht", "message-square"}, {"kruis", "x"}, {"vinkje", "check"},
                 {"plus", "plus"}, {"chevronOmlaag", "chevron-down"}, {"chevronOmhoog", "chevron-up"}})
            QTest::newRow(nl) << nl << en << "1.75";
        QTest::newRow("vernieuw") << "vernieuw" << "herstart" << "2";
        QTest::newRow("tourKlaar") << "tourKlaar" << "vinkje" << "2.2";
    }

    void zelfdeTekeningen()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(QString, lijnA);
        // ia is still read after the second lookup, so vind must leave an icon it handed out
        // earlier where it is.
        const SVGIcoon* ia = SVGIcoon::vind(a);
        const SVGIcoon* ib = SVGIcoon::vind(b);
        QVERIFY(ia && ib);
        QCOMPARE(ia->lijndikte, lijnA.toDouble());
        // The loop indexes both lists by the length of the first, so their sizes have to match
        // before it starts.
        QCOMPARE(ia->vormen.size(), ib->vormen.size());
        // std::get throws when a shape is not a path, so the icons named in the rows must consist
        // of paths alone.
        for (qsizetype i = 0; i < ia->vormen.size(); ++i)
            QCOMPARE(beschrijf(std::get<QPainterPath>(ia->vormen[i])), beschrijf(std::get<QPainterPath>(ib->vormen[i])));
    }

    // Walks the keys of all three tables, so a new icon is checked without being listed here. The
    // bounds apply to the bare outline: half a unit from each edge of the 24 × 24 box, with the
    // stroke's own width left out of the sum.
    void elkIcoonBinnenHetRaster()
    {
        QStringList sleutels = IcoonTabel::data().keys() + IcoonTabel::extra().keys() + IcoonTabel::web().keys();
        for (const QString& s : std::as_const(sleutels)) {
            const SVGIcoon* i = SVGIcoon::vind(s);
            QVERIFY2(i && !i->vormen.isEmpty(), qPrintable(s));
            QCOMPARE(i->viewBox, QRectF(0, 0, 24, 24));
            // This icon is filled and not stroked, so it skips the remaining checks, the bounds
            // included.
            if (s == QStringLiteral("meer")) {
                QVERIFY(i->vul && !i->lijn);
                continue;
            }
            QVERIFY2(!i->vul && i->lijn && i->rond, qPrintable(s));
            // The one stroked icon that has round caps but no round joins.
            QCOMPARE(i->rondeHoeken, s != QStringLiteral("waarschuwingBalk"));
            // A shape holds one of three types. A circle is stored as centre and radius, so its
            // box is worked out here; once path and circle are ruled out, std::get<QRectF> cannot
            // throw.
            for (const SVGIcoon::Vorm& v : i->vormen) {
                QRectF r;
                if (const auto* p = std::get_if<QPainterPath>(&v))
                    r = p->boundingRect();
                else if (const auto* c = std::get_if<SVGIcoon::Cirkel>(&v))
                    r = QRectF(c->midden - QPointF(c->straal, c->straal), QSizeF(2 * c->straal, 2 * c->straal));
                else
                    r = std::get<QRectF>(v);
                QVERIFY2(r.left() >= 0.5 && r.top() >= 0.5 && r.right() <= 23.5 && r.bottom() <= 23.5, qPrintable(s));
            }
        }
    }

    void vindBewaart()
    {
        // The counter runs for the whole process, so only the difference from this value means
        // anything.
        const int voor = SVGIcoon::aantalGeparseerd();
        const SVGIcoon* eerst = SVGIcoon::vind(QStringLiteral("autoscroll"));
        QVERIFY(eerst);
        QCOMPARE(eerst->lijndikte, 2.0);
        const int na = SVGIcoon::aantalGeparseerd();
        // At most one parse and not exactly one: elkIcoonBinnenHetRaster has already looked up the
        // tables' names when the whole class runs, while this test run alone parses the icon
        // itself.
        QVERIFY(na <= voor + 1);
        // The same pointer comes back, not an equal copy, so a caller may hold on to it between
        // lookups.
        QCOMPARE(SVGIcoon::vind(QStringLiteral("autoscroll")), eerst);
        QCOMPARE(SVGIcoon::aantalGeparseerd(), na);

        // An unknown name gives null the second time too, and neither request counts as a parse.
        QCOMPARE(SVGIcoon::vind(QStringLiteral("zoekk")), nullptr);
        QCOMPARE(SVGIcoon::vind(QStringLiteral("zoekk")), nullptr);
        QCOMPARE(SVGIcoon::aantalGeparseerd(), na);
    }
};

QN_TEST_MAIN(TstSVGIcoon)
} // namespace tst_svgicoon
#include "tst_svgicoon.moc"
