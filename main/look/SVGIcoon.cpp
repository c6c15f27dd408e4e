/*
 * Reads a small subset of SVG into shapes and paints them in one colour. lees searches the text
 * for tags without an XML parser: the first tag gives the viewBox and the stroke and fill
 * settings, and later path, circle, line and rect tags become shapes in document order. Path data
 * goes through tokens and then maakPad, where a Lezer hands out numbers and a Pen remembers the
 * position and the last control point between commands. Path data that breaks off keeps what was
 * drawn before it. teken scales the viewBox onto the target box and paints the shapes.
 */
#include "look/SVGIcoon.h"

#include "look/Sluierkleur.h"

#include <QPainter>
#include <QPen>

#include <clocale>
#include <cmath>
#include <cstdlib>
#include <locale.h>

namespace {

// Qt sets the process locale from the desktop, which may read "1,5"; the icon
// texts are written for the C locale.
locale_t cLocale()
{
    static const locale_t c = newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
    return c;
}

bool isWit(QChar c)
{
    switch (c.unicode()) {
    case 0:
    case '\t':
    case '\n':
    case '\v':
    case '\f':
    case '\r':
    case ' ':
        return true;
    default:
        return false;
    }
}

double getalOfNul(const std::optional<QString>& tekst)
{
    return SVGIcoon::getal(tekst.value_or(QStringLiteral("0"))).value_or(0.0);
}

// A cursor over the path tokens; a read that fails leaves it where it was.
struct Lezer {
    QStringList tokens;
    qsizetype plek = 0;

    bool klaar() const { return plek >= tokens.size(); }

    std::optional<double> getal()
    {
        if (klaar())
            return std::nullopt;
        const std::optional<double> g = SVGIcoon::getal(tokens.at(plek));
        if (g)
            ++plek;
        return g;
    }

    // Flags may stand glued to what follows ("1110" is 1, 1 and 10).
    std::optional<bool> vlag()
    {
        if (klaar())
            return std::nullopt;
        QString& t = tokens[plek];
        // The first digit is cut from the token and the cursor stays, so the next read sees the
        // rest: 1110 leaves 110, then 10. Any other token is used up whole and is on only when it
        // is 1.
        if (t.size() >= 2 && (t.front() == u'0' || t.front() == u'1')) {
            const bool aan = t.front() == u'1';
            t.remove(0, 1);
            return aan;
        }
        ++plek;
        return t == QStringLiteral("1");
    }
};

// Draws an elliptical arc as cubic curves. It turns the two end points into a centre, a start
// angle and a turn, then cuts the turn into pieces of at most a quarter. hoek is in degrees; van
// must be where the path stands.
void boog(QPainterPath& pad, QPointF van, double rx, double ry, double hoek, bool groot, bool zwaai, QPointF naar)
{
    // Equal ends draw nothing. Past this x1 and y1 are not both 0, which the division for c needs.
    if (van == naar)
        return;
    if (rx == 0 || ry == 0) {
        pad.lineTo(naar);
        return;
    }
    const double phi = hoek * M_PI / 180;
    const double cosPhi = std::cos(phi);
    const double sinPhi = std::sin(phi);
    const double dx = (van.x() - naar.x()) / 2;
    const double dy = (van.y() - naar.y()) / 2;
    // Half the difference between the ends, turned into the ellipse's own axes. Seen from the
    // midpoint the ends lie at (x1, y1) and (-x1, -y1).
    const double x1 = cosPhi * dx + sinPhi * dy;
    const double y1 = cosPhi * dy - sinPhi * dx;

    rx = std::abs(rx);
    ry = std::abs(ry);
    const double lambda = x1 * x1 / (rx * rx) + y1 * y1 / (ry * ry);
    // Radii too small to reach both ends grow in proportion until they just do: from (0,0) to
    // (10,0) with radius 1 gives x1 = -5, lambda 25 and radius 5.
    if (lambda > 1) {
        rx *= std::sqrt(lambda);
        ry *= std::sqrt(lambda);
    }
    const double rx2 = rx * rx;
    const double ry2 = ry * ry;
    // After growing the radii the numerator is 0 but for rounding, and may fall just below it; max
    // keeps the root from becoming NaN.
    double c = std::sqrt(std::max(0.0, (rx2 * ry2 - rx2 * y1 * y1 - ry2 * x1 * x1) / (rx2 * y1 * y1 + ry2 * x1 * x1)));
    if (groot == zwaai)
        c = -c;
    const double cx1 = c * rx * y1 / ry;
    const double cy1 = -c * ry * x1 / rx;

    const QPointF u((x1 - cx1) / rx, (y1 - cy1) / ry);
    const QPointF v((-x1 - cx1) / rx, (-y1 - cy1) / ry);
    const double theta1 = SVGIcoon::hoekTussen({1, 0}, u);
    double delta = SVGIcoon::hoekTussen(u, v);
    // hoekTussen gives the short way round. zwaai asks for growing angles, so a turn of the wrong
    // sign goes the other way: -90 degrees with zwaai becomes 270.
    if (!zwaai && delta > 0)
        delta -= 2 * M_PI;
    else if (zwaai && delta < 0)
        delta += 2 * M_PI;

    const double cx = cosPhi * cx1 - sinPhi * cy1 + (van.x() + naar.x()) / 2;
    const double cy = sinPhi * cx1 + cosPhi * cy1 + (van.y() + naar.y()) / 2;

    // A cubic follows an ellipse closely only over a short turn, so 270 degrees becomes three
    // pieces. For a quarter turn t is about 0.552, the handle length as a part of the derivative.
    const int n = std::max(1, int(std::ceil(std::abs(delta) / (M_PI / 2))));
    const double stap = delta / n;
    const double t = 4.0 / 3.0 * std::tan(stap / 4);
    const auto punt = [&](double th) {
        return QPointF(cx + rx * cosPhi * std::cos(th) - ry * sinPhi * std::sin(th),
                       cy + rx * sinPhi * std::cos(th) + ry * cosPhi * std::sin(th));
    };
    const auto afgeleide = [&](double th) {
        return QPointF(-rx * cosPhi * std::sin(th) - ry * sinPhi * std::cos(th),
                       -rx * sinPhi * std::sin(th) + ry * cosPhi * std::cos(th));
    };
    double th = theta1;
    for (int i = 0; i < n; ++i) {
        const double volgende = th + stap;
        pad.cubicTo(punt(th) + t * afgeleide(th), punt(volgende) - t * afgeleide(volgende), punt(volgende));
        th = volgende;
    }
}

// Where the pen stands, and what the last curve leaves for a smooth continuation.
struct Pen {
    QPainterPath pad;
    QPointF huidig;
    QPointF begin;
    // The second control point of the last C or S, in absolute coordinates; used only while
    // wasKubisch is set.
    QPointF kubisch;
    QPointF kwadratisch;
    bool wasKubisch = false;
    bool wasKwadratisch = false;
};

// Reads n numbers into g, or says the whole path stops.
bool leesGetallen(Lezer& l, double* g, int n)
{
    // On failure the numbers before the bad token are already used up, so the caller has to end
    // the path and not try again.
    for (int i = 0; i < n; ++i) {
        const std::optional<double> w = l.getal();
        if (!w)
            return false;
        g[i] = *w;
    }
    return true;
}

// A move or a straight line; false when the path stops here. A move makes the
// numbers after it lines.
bool rechtStuk(Pen& pen, Lezer& l, QChar& opdracht)
{
    const bool relatief = opdracht.isLower();
    const QPointF basis = relatief ? pen.huidig : QPointF();
    double g[2];
    switch (opdracht.toUpper().unicode()) {
    case 'M':
        if (!leesGetallen(l, g, 2))
            return false;
        pen.huidig = basis + QPointF(g[0], g[1]);
        pen.pad.moveTo(pen.huidig);
        pen.begin = pen.huidig;
        // opdracht is the caller's own variable, so in M0 0 10 0 the second pair is read as L and
        // draws a line.
        opdracht = relatief ? u'l' : u'L';
        break;
    case 'L':
        if (!leesGetallen(l, g, 2))
            return false;
        pen.huidig = basis + QPointF(g[0], g[1]);
        pen.pad.lineTo(pen.huidig);
        break;
    case 'H':
        if (!leesGetallen(l, g, 1))
            return false;
        pen.huidig = QPointF((relatief ? pen.huidig.x() : 0) + g[0], pen.huidig.y());
        pen.pad.lineTo(pen.huidig);
        break;
    case 'V':
        if (!leesGetallen(l, g, 1))
            return false;
        pen.huidig = QPointF(pen.huidig.x(), (relatief ? pen.huidig.y() : 0) + g[0]);
        pen.pad.lineTo(pen.huidig);
        break;
    }
    pen.wasKubisch = pen.wasKwadratisch = false;
    return true;
}

bool boogStuk(Pen& pen, Lezer& l, QPointF basis)
{
    double g[3];
    if (!leesGetallen(l, g, 3))
        return false;
    // Copied out because g is filled again with the end point below.
    const double rx = g[0], ry = g[1], hoek = g[2];
    const std::optional<bool> groot = l.vlag();
    if (!groot)
        return false;
    const std::optional<bool> zwaai = l.vlag();
    if (!zwaai || !leesGetallen(l, g, 2))
        return false;
    // The end as written, not where the last curve happened to land.
    const QPointF eind = basis + QPointF(g[0], g[1]);
    boog(pen.pad, pen.huidig, rx, ry, hoek, *groot, *zwaai, eind);
    pen.huidig = eind;
    pen.wasKubisch = pen.wasKwadratisch = false;
    return true;
}

// A curve or an arc; false when the path stops here.
bool kromStuk(Pen& pen, Lezer& l, QChar opdracht)
{
    const QPointF basis = opdracht.isLower() ? pen.huidig : QPointF();
    double g[6];
    switch (opdracht.toUpper().unicode()) {
    case 'C': {
        if (!leesGetallen(l, g, 6))
            return false;
        const QPointF c1 = basis + QPointF(g[0], g[1]);
        pen.kubisch = basis + QPointF(g[2], g[3]);
        pen.huidig = basis + QPointF(g[4], g[5]);
        pen.pad.cubicTo(c1, pen.kubisch, pen.huidig);
        break;
    }
    case 'S': {
        if (!leesGetallen(l, g, 4))
            return false;
        // The last control point mirrored in the pen's position: at (10,0) after a control at
        // (8,3) it is (12,-3). This must come before kubisch and huidig are overwritten.
        const QPointF c1 = pen.wasKubisch ? 2 * pen.huidig - pen.kubisch : pen.huidig;
        pen.kubisch = basis + QPointF(g[0], g[1]);
        pen.huidig = basis + QPointF(g[2], g[3]);
        pen.pad.cubicTo(c1, pen.kubisch, pen.huidig);
        break;
    }
    case 'Q':
        if (!leesGetallen(l, g, 4))
            return false;
        pen.kwadratisch = basis + QPointF(g[0], g[1]);
        pen.huidig = basis + QPointF(g[2], g[3]);
        pen.pad.quadTo(pen.kwadratisch, pen.huidig);
        break;
    case 'T':
        if (!leesGetallen(l, g, 2))
            return false;
        // Stored even without a quadratic curve before it, so a row of T commands mirrors on from
        // here. Without one the control lies on the pen and the piece is straight.
        pen.kwadratisch = pen.wasKwadratisch ? 2 * pen.huidig - pen.kwadratisch : pen.huidig;
        pen.huidig = basis + QPointF(g[0], g[1]);
        pen.pad.quadTo(pen.kwadratisch, pen.huidig);
        break;
    default:
        return boogStuk(pen, l, basis);
    }
    const bool kubisch = opdracht.toUpper() == u'C' || opdracht.toUpper() == u'S';
    pen.wasKubisch = kubisch;
    pen.wasKwadratisch = !kubisch;
    return true;
}

} // namespace

std::optional<QString> SVGIcoon::attribuut(QStringView naam, QStringView tekst)
{
    const QString na = naam.toString() + QStringLiteral("=\"");
    // The character before the name has to match too: a search for width must not stop at
    // stroke-width. Only double quotes are recognised.
    qsizetype plek = tekst.indexOf(QString(u' ' + na));
    if (plek < 0)
        plek = tekst.indexOf(QString(u'<' + na));
    if (plek < 0)
        return std::nullopt;
    const qsizetype begin = plek + 1 + na.size();
    const qsizetype eind = tekst.indexOf(u'"', begin);
    if (eind < 0)
        return std::nullopt;
    return tekst.mid(begin, eind - begin).toString();
}

std::optional<double> SVGIcoon::getal(QStringView tekst)
{
    if (tekst.isEmpty() || isWit(tekst.front()))
        return std::nullopt;
    const QByteArray bytes = tekst.toUtf8();
    char* eind = nullptr;
    const double g = strtod_l(bytes.constData(), &eind, cLocale());
    // The whole text has to be used up, so 1.5px is refused, and so are inf, nan and overflow.
    if (eind != bytes.constData() + bytes.size() || !std::isfinite(g))
        return std::nullopt;
    return g;
}

// Splits path data into command letters and number texts, where a minus sign or a second point
// also starts a new number: M10-5.5.5 gives M, 10, -5.5 and .5. An e belongs to the number, so
// 1e-5 stays one token.
QStringList SVGIcoon::tokens(QStringView padData)
{
    QStringList uit;
    QString getal;
    QChar vorige = u' ';
    const auto sluit = [&] {
        if (!getal.isEmpty())
            uit.append(std::exchange(getal, QString()));
    };
    for (const QChar c : padData) {
        if (c.isLetter() && c != u'e' && c != u'E') {
            sluit();
            uit.append(QString(c));
        } else if (c == u',' || c == u' ' || c == u'\n' || c == u'\t') {
            sluit();
        } else if (c == u'-') {
            if (vorige == u'e' || vorige == u'E') {
                getal += c;
            } else {
                sluit();
                getal = c;
            }
        } else if (c == u'.') {
            if (getal.contains(u'.')) {
                sluit();
                getal = c;
            } else {
                getal += c;
            }
        } else {
            getal += c;
        }
        vorige = c;
    }
    sluit();
    return uit;
}

double SVGIcoon::hoekTussen(QPointF a, QPointF b)
{
    // Both vectors need a length, as it is the divisor. Rounding can push the quotient just past
    // 1, where acos gives NaN, hence the clamp.
    const double lengte = std::hypot(a.x(), a.y()) * std::hypot(b.x(), b.y());
    const double cos = std::clamp((a.x() * b.x() + a.y() * b.y()) / lengte, -1.0, 1.0);
    const double hoek = std::acos(cos);
    // The cross product gives the sign: from (1,0) to (0,1) is +90 degrees, the other way -90.
    return a.x() * b.y() < a.y() * b.x() ? -hoek : hoek;
}

QPainterPath SVGIcoon::maakPad(QStringView padData)
{
    Pen pen;
    // Qt's default odd-even rule would leave holes where parts overlap in the same direction.
    pen.pad.setFillRule(Qt::WindingFill);
    Lezer l{tokens(padData)};
    QChar opdracht = u'M';

    while (!l.klaar()) {
        const QString& t = l.tokens.at(l.plek);
        // Without a letter the last command goes on with the next numbers: L1 1 2 2 draws two
        // lines.
        if (t.size() == 1 && t.front().isLetter()) {
            opdracht = t.front();
            ++l.plek;
            if (opdracht == u'Z' || opdracht == u'z') {
                pen.pad.closeSubpath();
                pen.huidig = pen.begin;
                pen.wasKubisch = pen.wasKwadratisch = false;
                continue;
            }
        }
        switch (opdracht.toUpper().unicode()) {
        case 'M':
        case 'L':
        case 'H':
        case 'V':
            if (!rechtStuk(pen, l, opdracht))
                return pen.pad;
            break;
        case 'C':
        case 'S':
        case 'Q':
        case 'T':
        case 'A':
            if (!kromStuk(pen, l, opdracht))
                return pen.pad;
            break;
        default:
            // Numbers after Z or an unknown letter belong to no command; stepping over them keeps
            // the loop going forward.
            ++l.plek;
            break;
        }
    }
    return pen.pad;
}

std::optional<SVGIcoon> SVGIcoon::lees(QStringView svg)
{
    const qsizetype eindKop = svg.indexOf(u'>');
    if (eindKop < 0)
        return std::nullopt;
    // The head is all up to the first closing bracket, so the svg tag has to come first in the
    // text.
    const QStringView kop = svg.left(eindKop);

    SVGIcoon icoon;
    if (const std::optional<QString> vb = attribuut(u"viewBox", kop)) {
        QList<double> stukken;
        for (const QStringView stuk : QStringView(*vb).split(u' ', Qt::SkipEmptyParts))
            if (const std::optional<double> g = getal(stuk))
                stukken.append(*g);
        if (stukken.size() == 4)
            icoon.viewBox = QRectF(stukken[0], stukken[1], stukken[2], stukken[3]);
    }
    icoon.lijndikte = getal(attribuut(u"stroke-width", kop).value_or(QStringLiteral("1"))).value_or(1.0);
    icoon.lijn = attribuut(u"stroke", kop).value_or(QStringLiteral("none")) != QStringLiteral("none");
    // Of stroke and fill only none or not none counts; the colour comes from teken. A missing fill
    // means filled, a missing stroke no outline.
    icoon.vul = attribuut(u"fill", kop).value_or(QStringLiteral("black")) != QStringLiteral("none");
    icoon.rond = attribuut(u"stroke-linecap", kop) == QStringLiteral("round");
    const std::optional<QString> hoeken = attribuut(u"stroke-linejoin", kop);
    icoon.rondeHoeken = hoeken ? *hoeken == QStringLiteral("round") : icoon.rond;

    qsizetype zoek = 0;
    while (true) {
        const qsizetype open = svg.indexOf(u'<', zoek);
        if (open < 0 || open + 1 >= svg.size())
            break;
        const qsizetype dicht = svg.indexOf(u'>', open + 1);
        if (dicht < 0)
            break;
        const QStringView el = svg.mid(open + 1, dicht - open - 1);
        zoek = open + 1;

        if (el.startsWith(u"path")) {
            if (const std::optional<QString> d = attribuut(u"d", el))
                icoon.vormen.append(maakPad(*d));
        } else if (el.startsWith(u"circle")) {
            icoon.vormen.append(Cirkel{{getalOfNul(attribuut(u"cx", el)), getalOfNul(attribuut(u"cy", el))},
                                       getalOfNul(attribuut(u"r", el))});
        } else if (el.startsWith(u"line")) {
            QPainterPath pad;
            pad.setFillRule(Qt::WindingFill);
            pad.moveTo(getalOfNul(attribuut(u"x1", el)), getalOfNul(attribuut(u"y1", el)));
            pad.lineTo(getalOfNul(attribuut(u"x2", el)), getalOfNul(attribuut(u"y2", el)));
            icoon.vormen.append(pad);
        } else if (el.startsWith(u"rect")) {
            icoon.vormen.append(QRectF(getalOfNul(attribuut(u"x", el)), getalOfNul(attribuut(u"y", el)),
                                       getalOfNul(attribuut(u"width", el)), getalOfNul(attribuut(u"height", el))));
        }
    }
    return icoon;
}

void SVGIcoon::teken(QPainter& p, const QColor& gevraagd, const QRectF& vak) const
{
    const QColor kleur = Sluierkleur::van(gevraagd);
    const qreal sx = vak.width() / viewBox.width();
    const qreal sy = vak.height() / viewBox.height();
    // An empty or endless viewBox has no sensible scale: draw nothing.
    if (!(viewBox.width() > 0) || !(viewBox.height() > 0) || !std::isfinite(sx) || !std::isfinite(sy))
        return;

    p.save();
    // The last call works first on a point: viewBox corner to the origin, then scale, then move to
    // vak. A viewBox of 0 0 24 24 in a 12 by 12 box at (100,50) has scale 0.5 and puts (24,12) at
    // (112,56). The line width scales along.
    p.translate(vak.topLeft());
    p.scale(sx, sy);
    p.translate(-viewBox.topLeft());
    QPen pen(kleur, lijndikte, Qt::SolidLine, rond ? Qt::RoundCap : Qt::FlatCap,
             rondeHoeken ? Qt::RoundJoin : Qt::MiterJoin);
    pen.setMiterLimit(10);
    p.setRenderHint(QPainter::Antialiasing);

    for (const Vorm& vorm : vormen) {
        QPainterPath pad;
        pad.setFillRule(Qt::WindingFill);
        if (const auto* pv = std::get_if<QPainterPath>(&vorm)) {
            pad = *pv;
        } else if (const auto* c = std::get_if<Cirkel>(&vorm)) {
            pad.addEllipse(QRectF(c->midden.x() - c->straal, c->midden.y() - c->straal, 2 * c->straal, 2 * c->straal));
        } else {
            pad.addRect(std::get<QRectF>(vorm));
        }
        // strokePath and fillPath take pen and colour as arguments; only drawPath uses the
        // painter's own, so those are set just there.
        if (!vul) {
            p.strokePath(pad, pen);
        } else if (lijn) {
            p.setPen(pen);
            p.setBrush(kleur);
            p.drawPath(pad);
        } else {
            p.fillPath(pad, kleur);
        }
    }
    p.restore();
}
