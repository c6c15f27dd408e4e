/*
 * Reads JSON values without coercing between kinds, and converts whole numbers to and from text.
 * The readers that take an object and a key look the value up first; a missing key gives an
 * undefined value, which fails the same kind test as a wrong one, so callers cannot tell the two
 * apart. The list readers build their result element by element and drop it at the first misfit.
 * Both integer parsers share one template that sees the text only through a character accessor.
 */
#include "core/Strikt.h"

#include <limits>

#include <QLocale>

#include <cmath>

namespace Strikt {

std::optional<QString> tekst(const QJsonObject& o, QLatin1String sleutel)
{
    const QJsonValue v = o.value(sleutel);
    if (!v.isString())
        return std::nullopt;
    return v.toString();
}

std::optional<QJsonObject> object(const QJsonObject& o, QLatin1String sleutel)
{
    const QJsonValue v = o.value(sleutel);
    if (!v.isObject())
        return std::nullopt;
    return v.toObject();
}

std::optional<bool> vlag(const QJsonObject& o, QLatin1String sleutel)
{
    return vlag(o.value(sleutel));
}

std::optional<bool> vlag(const QJsonValue& v)
{
    if (v.isBool())
        return v.toBool();
    // Compared exactly, so 1.0 is true while 0.5 and 2 give none.
    if (v.isDouble() && (v.toDouble() == 0 || v.toDouble() == 1))
        return v.toDouble() == 1;
    return std::nullopt;
}

std::optional<double> getal(const QJsonObject& o, QLatin1String sleutel)
{
    const QJsonValue v = o.value(sleutel);
    if (v.isBool())
        return v.toBool() ? 1.0 : 0.0;
    if (v.isDouble() && std::isfinite(v.toDouble()))
        return v.toDouble();
    return std::nullopt;
}

std::optional<QList<QJsonObject>> objecten(const QJsonObject& o, QLatin1String sleutel)
{
    return objecten(o.value(sleutel));
}

std::optional<QList<QJsonObject>> objecten(const QJsonValue& v)
{
    if (!v.isArray())
        return std::nullopt;
    QList<QJsonObject> uit;
    const QJsonArray lijst = v.toArray();
    uit.reserve(lijst.size());
    for (const QJsonValue& e : lijst) {
        if (!e.isObject())
            return std::nullopt;
        uit.append(e.toObject());
    }
    return uit;
}

std::optional<QStringList> teksten(const QJsonValue& v)
{
    if (!v.isArray())
        return std::nullopt;
    QStringList uit;
    const QJsonArray lijst = v.toArray();
    uit.reserve(lijst.size());
    for (const QJsonValue& e : lijst) {
        if (!e.isString())
            return std::nullopt;
        uit.append(e.toString());
    }
    return uit;
}

constexpr double grens53 = 9007199254740992.0; // 2^53

QString getalTekst(double x)
{
    // The bound is tested before the cast, since converting a double outside the range of qint64
    // is undefined. 3.0 becomes "3", and -0.0 becomes "0".
    if (std::isfinite(x) && std::trunc(x) == x && std::fabs(x) <= grens53)
        return QString::number(static_cast<qint64>(x));
    // The shortest text that reads back as the same number.
    return QString::number(x, 'g', QLocale::FloatingPointShortest);
}

bool isCanoniekGetal(const QString& id)
{
    bool ok = false;
    const qint64 n = id.toLongLong(&ok);
    constexpr qint64 grens = qint64(1) << 53;
    // Writing the number back and comparing rejects spellings that toLongLong accepts, such as
    // "+5" or "007".
    return ok && n >= -grens && n <= grens && QString::number(n) == id;
}

namespace {

// teken(i) gives the code of the character at i.
template <typename Teken>
std::optional<qint64> geheelUit(qsizetype n, Teken teken)
{
    const bool negatief = n > 0 && teken(0) == u'-';
    const qsizetype begin = n > 0 && (teken(0) == u'+' || negatief) ? 1 : 0;
    // Covers both the empty text and a lone sign.
    if (begin == n)
        return std::nullopt;
    // Counted on the negative side, which holds one more than the positive.
    constexpr qint64 kleinste = std::numeric_limits<qint64>::min();
    qint64 waarde = 0;
    for (qsizetype i = begin; i < n; ++i) {
        const char16_t c = teken(i);
        if (c < u'0' || c > u'9')
            return std::nullopt;
        const int cijfer = int(c - u'0');
        // Tested before multiplying, so the product cannot overflow. Division rounds toward zero:
        // at -922337203685477580 a digit 8 still passes and lands exactly on the minimum, while a
        // 9 is refused.
        if (waarde < (kleinste + cijfer) / 10)
            return std::nullopt;
        waarde = waarde * 10 - cijfer;
    }
    if (negatief)
        return waarde;
    // The minimum has no positive counterpart, so 9223372036854775808 gives none, though it is
    // valid with a minus sign.
    if (waarde == kleinste)
        return std::nullopt;
    return -waarde;
}

} // namespace

std::optional<qint64> geheel(QStringView tekst)
{
    return geheelUit(tekst.size(), [tekst](qsizetype i) { return char16_t(tekst[i].unicode()); });
}

std::optional<qint64> geheel(QByteArrayView tekst)
{
    return geheelUit(tekst.size(), [tekst](qsizetype i) { return char16_t(uchar(tekst[i])); });
}

} // namespace Strikt
