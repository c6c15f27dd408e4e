#include "texts/Maten.h"

#include "texts/TaalStaat.h"
#include "texts/Teksten.h"

#include <algorithm>
#include <cmath>

namespace Maten {

namespace {

QString eenheid(const char* sleutel, const QString& waarde, const QString& taal)
{
    return Teksten::tekst(QString::fromLatin1(sleutel), taal).replace(QLatin1String("{1}"), waarde);
}

QString nu()
{
    return TaalStaat::gedeeld().ui();
}

} // namespace

QString getal(double x, int decimalen, const QString& taal)
{
    return Teksten::getalLocale(taal).toString(x, 'f', decimalen);
}

QString getal(double x, int decimalen)
{
    return getal(x, decimalen, nu());
}

QString gigabytes(double gb, const QString& taal)
{
    return eenheid("eenheid.gb", getal(gb, 1, taal), taal);
}

QString gigabytes(double gb)
{
    return gigabytes(gb, nu());
}

QString grootte(double mb, const QString& taal)
{
    if (!std::isfinite(mb) || mb < 0)
        mb = 0;
    if (mb >= 1024)
        return gigabytes(mb / 1024, taal);
    return eenheid("eenheid.mb", getal(std::round(mb), 0, taal), taal);
}

QString grootte(double mb)
{
    return grootte(mb, nu());
}

QString procent(qint64 p, const QString& taal)
{
    return eenheid("eenheid.procent", QString::number(p), taal);
}

QString procent(qint64 p)
{
    return procent(p, nu());
}

QString minuten(qint64 duur, const QString& taal)
{
    const qint64 m = std::max<qint64>(duur, 0);
    if (m < 60)
        return eenheid("eenheid.minuten", QString::number(m), taal);
    return Teksten::tekst(QStringLiteral("eenheid.uurMinuten"), taal)
        .replace(QLatin1String("{1}"), QString::number(m / 60))
        .replace(QLatin1String("{2}"), QStringLiteral("%1").arg(m % 60, 2, 10, QLatin1Char('0')));
}

QString minuten(qint64 m)
{
    return minuten(m, nu());
}

} // namespace Maten
