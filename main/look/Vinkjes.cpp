/*
 * Paints the fixed check box and radio images and hands them out by key. A key such as
 * "actief.aan" goes from beeld to lookVan, which turns it into colours and a mark, and then to
 * teken, which draws that with QPainter at the asked scale. Finished images stay in a static hash
 * inside beeld, so a repeated request costs a lookup. sleutels and sleutel build the keys that
 * lookVan parses, so a change to the spelling of a state has to be made in all three.
 */
#include "look/Vinkjes.h"

#include <QHash>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace {

// What a key shows; the colours are the table's, in #RRGGBB.
struct Look {
    enum class Merk { geen, vink, streep, stip };
    bool uit = false; // the white "off" look with its ring
    QColor vulling;
    QColor ring;     // off looks only
    qreal randDekking = 0; // the thin black edge, off looks only
    Merk merk = Merk::geen;
    QColor merkKleur;
};

// Splits the key at its one dot, so "actief.uitUit" gives window "actief" and state "uitUit". A
// key with no dot, two dots or another window word gives none, and so does a state the kind lacks:
// bulk has no "aanUit", the other two have no "half".
std::optional<Look> lookVan(Vinkjes::Soort soort, const QString& sleutel)
{
    using Merk = Look::Merk;
    const bool radio = soort == Vinkjes::Soort::radio;
    const Merk aanMerk = radio ? Merk::stip : Merk::vink;
    const QString stand = sleutel.section(u'.', 1);
    const QString venster = sleutel.section(u'.', 0, 0);
    if (sleutel.count(u'.') != 1 || (venster != u"actief" && venster != u"inactief"))
        return std::nullopt;
    const bool actief = venster == u"actief";

    if (stand == u"uit")
        return Look{true, Qt::white, QColor(0x80, 0x80, 0x80), 0.5, Merk::geen, {}};
    if (stand == u"uitUit")
        return Look{true, Qt::white, QColor(0xBF, 0xBF, 0xBF), 0.25, Merk::geen, {}};
    if (stand == u"aan") {
        // The same values as signaal and accentSterk in the dark look, written out here so that a
        // change of theme does not reach them.
        const QColor vol = soort == Vinkjes::Soort::vinkvak ? QColor(0x4C, 0xC0, 0x8C) : QColor(0x2F, 0x6E, 0x90);
        return actief ? Look{false, vol, {}, 0, aanMerk, Qt::white}
                      : Look{false, QColor(0xF3, 0xF3, 0xF3), {}, 0, aanMerk, QColor(0x25, 0x25, 0x25)};
    }
    if (stand == u"half" && soort == Vinkjes::Soort::bulk)
        return actief ? Look{false, QColor(0x2F, 0x6E, 0x90), {}, 0, Merk::streep, Qt::white}
                      : Look{false, QColor(0xF3, 0xF3, 0xF3), {}, 0, Merk::streep, QColor(0x25, 0x25, 0x25)};
    if (stand == u"aanUit" && soort != Vinkjes::Soort::bulk) {
        if (!actief)
            return Look{false, QColor(0xF8, 0xF8, 0xF8), {}, 0, aanMerk, QColor(0x8F, 0x8F, 0x8F)};
        return radio ? Look{false, QColor(0x96, 0xB6, 0xC7), {}, 0, aanMerk, QColor(0xCB, 0xDB, 0xE3)}
                     : Look{false, QColor(0xA5, 0xDF, 0xC5), {}, 0, aanMerk, QColor(0xD2, 0xEF, 0xE2)};
    }
    return std::nullopt;
}

// A superellipse of exponent 3 (the rounder square of the check boxes), or a
// circle, of side d around c.
QPainterPath vorm(bool rondje, QPointF c, qreal d)
{
    QPainterPath p;
    p.setFillRule(Qt::WindingFill);
    const qreal r = d / 2;
    if (rondje) {
        p.addEllipse(c, r, r);
        return p;
    }
    // The outline is a polygon of 96 points. Raising |cos| and |sin| to 2/3 gives the exponent 3,
    // and copysign puts back the sign that squaring lost. At 45 degrees a point lies 0.79 r out on
    // both axes, where a circle has 0.71 r.
    constexpr int stappen = 96;
    for (int i = 0; i < stappen; ++i) {
        const qreal t = 2 * M_PI * i / stappen;
        const qreal cs = std::cos(t);
        const qreal sn = std::sin(t);
        const QPointF q(c.x() + r * std::copysign(std::cbrt(cs * cs), cs), c.y() + r * std::copysign(std::cbrt(sn * sn), sn));
        if (i == 0)
            p.moveTo(q);
        else
            p.lineTo(q);
    }
    p.closeSubpath();
    return p;
}

QImage teken(Vinkjes::Soort soort, const Look& l, qreal schaal)
{
    const bool radio = soort == Vinkjes::Soort::radio;
    // Drawn in the units of the 2× image (34 or 32 pixels).
    const qreal zijde = radio ? 32 : 34;
    // Rounded up so that a fractional scale does not cut off the edge: 17 points at 1.5 is 25.5,
    // hence 26 pixels.
    const int px = int(std::ceil(Vinkjes::punten(soort) * schaal));
    QImage b(px, px, QImage::Format_ARGB32_Premultiplied);
    b.fill(Qt::transparent);
    QPainter p(&b);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(schaal / 2, schaal / 2);
    const QPointF c(zijde / 2, zijde / 2);
    const qreal d = radio ? 28 : 30;

    if (l.uit) {
        // Three filled shapes on top of each other make the rings. Each step in diameter shows
        // half of it on either side: d to d - 2 leaves an edge of 1 unit, d - 2 to d - 6 a ring of
        // 2 units. The order matters, as each covers the middle of the one before.
        p.fillPath(vorm(radio, c, d), QColor::fromRgbF(0, 0, 0, float(l.randDekking)));
        p.fillPath(vorm(radio, c, d - 2), l.ring);
        p.fillPath(vorm(radio, c, d - 6), Qt::white);
    } else {
        p.fillPath(vorm(radio, c, d), l.vulling);
    }

    switch (l.merk) {
    case Look::Merk::vink: {
        QPainterPath v;
        v.moveTo(10, 17);
        v.lineTo(15, 23);
        v.lineTo(25, 10);
        p.strokePath(v, QPen(l.merkKleur, 3.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        break;
    }
    case Look::Merk::streep: {
        QPainterPath s;
        s.addRoundedRect(QRectF(11, 15, 12, 4), 2, 2);
        p.fillPath(s, l.merkKleur);
        break;
    }
    case Look::Merk::stip:
        p.setPen(Qt::NoPen);
        p.setBrush(l.merkKleur);
        p.drawEllipse(c, 4.25, 4.25);
        break;
    case Look::Merk::geen:
        break;
    }
    p.end();
    // Set after painting: a painter opened on an image that already has a ratio would scale by it
    // a second time.
    b.setDevicePixelRatio(schaal);
    return b;
}

} // namespace

namespace Vinkjes {

QStringList sleutels(Soort soort)
{
    const QString derde = soort == Soort::bulk ? QStringLiteral("half") : QStringLiteral("aanUit");
    QStringList uit;
    for (const char16_t* venster : {u"actief.", u"inactief."})
        for (const QString& stand : {QStringLiteral("aan"), QStringLiteral("uit"), derde, QStringLiteral("uitUit")})
            uit << QString::fromUtf16(venster) + stand;
    return uit;
}

QString sleutel(bool actief, const QString& stand, bool uit)
{
    return (actief ? QStringLiteral("actief.") : QStringLiteral("inactief.")) + stand
        + (uit ? QStringLiteral("Uit") : QString());
}

int punten(Soort soort)
{
    return soort == Soort::radio ? 16 : 17;
}

QImage beeld(Soort soort, const QString& sleutel, qreal schaal)
{
    // Written as a negation so that NaN is refused too. The upper bound keeps an image at 272
    // pixels a side at most.
    if (!(schaal > 0) || !std::isfinite(schaal) || schaal > 16)
        return {};
    const std::optional<Look> l = lookVan(soort, sleutel);
    if (!l)
        return {};
    // The off looks are the same for both window states: one image.
    const QString gedeeld = l->uit ? sleutel.section(u'.', 1) : sleutel;
    static QHash<QString, QImage> voorraad;
    // Kind, look and scale together name an image, as in "0/actief.aan@2" or, for a shared off
    // look, "0/uit@2".
    const QString k = QString::number(int(soort)) + u'/' + gedeeld + u'@' + QString::number(schaal);
    if (const auto gevonden = voorraad.constFind(k); gevonden != voorraad.cend())
        return *gevonden;
    const QImage b = teken(soort, *l, schaal);
    voorraad.insert(k, b);
    return b;
}

} // namespace Vinkjes
