/*
 * Hands out the colours of the theme in force and calculates new ones from given colours. The
 * token getters go through nu() to the shared ThemaStaat on each call and store nothing, so what
 * they return follows the theme. The readability part is built in layers: luminantie feeds
 * contrastTussen, on which leesbaarOp and stipRing base their choice, and tekenStip paints the
 * outcome. That contrast looks at red, green and blue only, so a translucent colour has to be laid
 * over its ground with over() first.
 */
#include "look/Kleur.h"
#include "look/Leesbaarheid.h"

#include "look/ThemaStaat.h"
#include "platform/Blanco.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace Kleur {

namespace {

const ThemaTokens& nu()
{
    return ThemaStaat::gedeeld().tokens();
}

QColor rgbF(double r, double g, double b, double a)
{
    return QColor::fromRgbF(float(r), float(g), float(b), float(a));
}

} // namespace

QColor bg() { return nu().bg; }
QColor zij() { return nu().zij; }
QColor verhoogd() { return nu().verhoogd; }
QColor bediening() { return nu().bediening; }
QColor verzonken() { return nu().verzonken; }
QColor fg1() { return nu().fg1; }
QColor fg2() { return nu().fg2; }
QColor fg3() { return nu().fg3; }
QColor rand() { return nu().rand; }
QColor randSterk() { return nu().randSterk; }
QColor randBediening() { return nu().randBediening; }
QColor accent() { return nu().accent; }
QColor accentSterk() { return nu().accentSterk; }
QColor signaal() { return nu().signaal; }
QColor info() { return nu().info; }
QColor let_op() { return nu().let_op; }
QColor live() { return nu().live; }
QColor focus() { return nu().focus; }
QColor focusOpVlak() { return nu().focusOpVlak; }
QColor zweef() { return nu().zweef; }
QColor zweefSterk() { return nu().zweefSterk; }
QColor scrim() { return nu().scrim; }

QColor themaAccent()
{
    return ThemaStaat::gedeeld().palet().accent;
}

QColor themaAccentSterk()
{
    return ThemaStaat::gedeeld().palet().accentSterk;
}

QColor accentGedempt()
{
    return nu().accentGedempt();
}

// Light mode takes the signal colour from the fixed light tokens instead of nu(), so the tokens in
// force do not alter it. With the colour-blind switch on, both modes use a number of their own.
QColor groen()
{
    const ThemaStaat& t = ThemaStaat::gedeeld();
    const bool licht = t.licht();
    const bool cvd = t.cvd();
    if (licht)
        return cvd ? rgb(0x4E723C) : ThemaTokens::licht().signaal;
    // The colour-blind bluish green is lighter than the Okabe-Ito one, which does not read as text on dark.
    return rgb(cvd ? 0x1DB085 : 0x43A872);
}

QColor rgb(quint32 getal, double dekking)
{
    // For 0x4E723C this gives red 0x4E (78), green 0x72 (114) and blue 0x3C (60).
    QColor c = QColor::fromRgb(int((getal >> 16) & 0xFF), int((getal >> 8) & 0xFF), int(getal & 0xFF));
    c.setAlphaF(float(dekking));
    return c;
}

std::optional<quint32> leesHexGetal(QStringView s)
{
    bool negatief = false;
    if (!s.isEmpty() && (s.front() == u'+' || s.front() == u'-')) {
        negatief = s.front() == u'-';
        s = s.sliced(1);
    }
    if (s.isEmpty())
        return std::nullopt;
    quint64 waarde = 0;
    for (QChar c : s) {
        const char16_t u = c.unicode();
        int cijfer;
        if (u >= u'0' && u <= u'9')
            cijfer = u - u'0';
        else if (u >= u'a' && u <= u'f')
            cijfer = u - u'a' + 10;
        else if (u >= u'A' && u <= u'F')
            cijfer = u - u'A' + 10;
        else
            return std::nullopt;
        // The limit is tested after each digit, so waarde stays below 2^36 and the 64-bit number
        // cannot overflow, however long the text. Leading zeros cost nothing: "00000000FF" is
        // still 255.
        waarde = waarde * 16 + quint64(cijfer);
        if (waarde > 0xFFFFFFFFu)
            return std::nullopt;
    }
    // Tested after the digits because "-0" is accepted as zero while "-1" is not.
    if (negatief && waarde != 0)
        return std::nullopt;
    return quint32(waarde);
}

QColor hex(const QString& tekst, double dekking)
{
    QStringView s = Blanco::zonderBredeRand(tekst);
    if (s.startsWith(u'#'))
        s = s.sliced(1);
    // Declared outside the if because s may become a view into it and is still read below.
    QString verdubbeld;
    // "F80" becomes "FF8800". "+12" becomes "++1122", whose second sign is no digit, so it ends as
    // grey.
    if (s.size() == 3) {
        // Doubled before reading, so a sign in a short text doubles too and fails.
        for (QChar c : s)
            verdubbeld.append(c).append(c);
        s = verdubbeld;
    }
    // Other lengths are not refused: "FF" reads as 255 and gives pure blue, and of eight digits
    // the first two are dropped by rgb().
    return rgb(leesHexGetal(s).value_or(0x808080), dekking);
}

QColor metDekking(QColor kleur, qreal dekking)
{
    kleur.setAlphaF(float(kleur.alphaF() * dekking));
    return kleur;
}

QColor meng(const QColor& a, const QColor& b, double aandeel)
{
    // An invalid colour on either side yields a, even when a is the invalid one.
    if (!a.isValid() || !b.isValid())
        return a;
    const double rest = 1.0 - aandeel;
    // Opacity is mixed as a separate channel and does not weight the others. An aandeel outside 0
    // to 1 runs past the two colours instead of stopping at them.
    return rgbF(aandeel * a.redF() + rest * b.redF(), aandeel * a.greenF() + rest * b.greenF(),
                aandeel * a.blueF() + rest * b.blueF(), aandeel * a.alphaF() + rest * b.alphaF());
}

QColor verzadigd(const QColor& kleur, double s)
{
    if (s == 1.0 || !kleur.isValid())
        return kleur;
    // The W3C Filter Effects "saturate" matrix.
    const double r = kleur.redF();
    const double g = kleur.greenF();
    const double b = kleur.blueF();
    const auto klem = [](double v) { return std::clamp(v, 0.0, 1.0); };
    // The three factors in each row add up to 1 for any s, so a grey stays the same grey. An s
    // above 1 can push a channel below 0 or above 1, hence the clamp.
    return rgbF(klem((0.213 + 0.787 * s) * r + (0.715 - 0.715 * s) * g + (0.072 - 0.072 * s) * b),
                klem((0.213 - 0.213 * s) * r + (0.715 + 0.285 * s) * g + (0.072 - 0.072 * s) * b),
                klem((0.213 - 0.213 * s) * r + (0.715 - 0.715 * s) * g + (0.072 + 0.928 * s) * b), kleur.alphaF());
}

QColor helderder(const QColor& kleur, double factor)
{
    if (factor == 1.0 || !kleur.isValid())
        return kleur;
    return rgbF(std::min(kleur.redF() * factor, 1.0), std::min(kleur.greenF() * factor, 1.0),
                std::min(kleur.blueF() * factor, 1.0), kleur.alphaF());
}

QColor over(const QColor& a, const QColor& b)
{
    // The opacity of b is ignored and the result is opaque: black at 0.25 over white gives 0.75 in
    // each channel.
    const double d = a.alphaF();
    return rgbF(d * a.redF() + (1 - d) * b.redF(), d * a.greenF() + (1 - d) * b.greenF(),
                d * a.blueF() + (1 - d) * b.blueF(), 1);
}

namespace {

double luminantie(const QColor& k)
{
    // Undoes the sRGB transfer curve, because the weights below apply to linear light. They add up
    // to 1, so black gives 0 and white 1.
    const auto kanaal = [](double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    return 0.2126 * kanaal(k.redF()) + 0.7152 * kanaal(k.greenF()) + 0.0722 * kanaal(k.blueF());
}

} // namespace

double contrastTussen(const QColor& a, const QColor& b)
{
    const double la = luminantie(a);
    const double lb = luminantie(b);
    // The lighter colour goes on top, so the order of the arguments does not matter. White against
    // black is 1.05 / 0.05 = 21, and two equal colours give 1.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor leesbaarOp(const QColor& kleur, const QColor& grond, double minimum)
{
    if (!kleur.isValid() || !grond.isValid() || contrastTussen(kleur, grond) >= minimum)
        return kleur;
    // Goes towards the end that offers the most contrast. The better of white and black reaches at
    // least about 4.58:1 on any opaque ground, so the default minimum can be met; a higher one,
    // such as 7, may not be.
    const bool lichter = contrastTussen(Qt::white, grond) >= contrastTussen(Qt::black, grond);
    float h = 0, sat = 0, l = 0, a = 0;
    kleur.getHslF(&h, &sat, &l, &a);
    // In whole 8-bit channels, as it will be painted.
    const auto bij = [&](double t) {
        // With l at 0.4, a t of 0.5 gives 0.7 when lightening and 0.2 when darkening; t = 1 ends
        // at white or black.
        const double nieuw = lichter ? l + t * (1 - l) : l * (1 - t);
        return QColor(QColor::fromHslF(h, sat, float(std::clamp(nieuw, 0.0, 1.0)), a).rgba());
    };
    // The contrast grows with t: the least t that reads, found by halving.
    double laag = 0;
    double hoog = 1;
    // hoog is the smallest t found to read so far, or still 1 when none did, while laag has not
    // passed. That is why hoog is returned and not the last middle.
    for (int i = 0; i < 24; ++i) {
        const double midden = (laag + hoog) / 2;
        if (contrastTussen(bij(midden), grond) >= minimum)
            hoog = midden;
        else
            laag = midden;
    }
    return bij(hoog);
}

// The ring is chosen for its contrast with the dot, not with the ground. No ring is also the
// answer when either colour is invalid.
std::optional<QColor> stipRing(const QColor& stip, const QColor& grond, double minimum)
{
    if (!stip.isValid() || !grond.isValid() || contrastTussen(stip, grond) >= minimum)
        return std::nullopt;
    const QColor wit(Qt::white);
    const QColor zwart(Qt::black);
    // One of the two always sets a colour off by 4.5:1 or more.
    return contrastTussen(stip, wit) >= contrastTussen(stip, zwart) ? wit : zwart;
}

void tekenStip(QPainter& p, const QRectF& vak, const QColor& stip, const QColor& grond)
{
    p.save();
    p.setPen(Qt::NoPen);
    if (const std::optional<QColor> ring = stipRing(stip, grond)) {
        p.setBrush(*ring);
        // The ring is a larger filled ellipse under the dot, so it has to be painted first. It
        // reaches outside vak: a dot 10 wide takes up 13, room the caller must leave.
        p.drawEllipse(vak.adjusted(-stipRingDikte, -stipRingDikte, stipRingDikte, stipRingDikte));
    }
    p.setBrush(stip);
    p.drawEllipse(vak);
    p.restore();
}

QColor hcAangepast(const QColor& kleur)
{
    const ThemaStaat& t = ThemaStaat::gedeeld();
    if (!t.hc() || !t.licht())
        return kleur;
    // Keeps 58% of the colour and takes 42% of the near-black, opacity included, so a translucent
    // colour also becomes more opaque.
    return meng(kleur, rgb(0x0B0B0C), 0.58);
}

} // namespace Kleur
