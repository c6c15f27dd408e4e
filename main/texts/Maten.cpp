/*
 * Turns numbers, durations and dates into text for one interface language. The overloads with a
 * language do the work; those without it look up the current language on each call and pass it on.
 * Where a unit is needed, the figure is formatted first and then put in place of {1} in a text of
 * the same language.
 */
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

QString getalMetTeken(double x, int decimalen, const QString& taal)
{
    const QLocale l = Teksten::getalLocale(taal);
    QString uit = l.toString(x, 'f', decimalen);
    const QString min = l.negativeSign();
    if (!uit.startsWith(min))
        return uit;
    // The locale's own sign is removed whatever its length, and the rest is read back with the
    // same locale. With a decimal comma and one decimal, -0.04 ends as "0,0" and -42.5 as "−42,5".
    uit.remove(0, min.size());
    // "-0,0" is a rounded nothing, not a level below zero.
    if (l.toDouble(uit) == 0)
        return uit;
    return QChar(0x2212) + uit;
}

QString getalMetTeken(double x, int decimalen)
{
    return getalMetTeken(x, decimalen, nu());
}

QString decibel(double db, const QString& taal)
{
    return eenheid("eenheid.db", getalMetTeken(db, 1, taal), taal);
}

QString decibel(double db)
{
    return decibel(db, nu());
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
    // Infinity becomes 0 here as well, not only NaN. Of the finite values, 1536 goes on as 1.5
    // gigabytes.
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

QString procentAfgerond(double p, const QString& taal)
{
    // -0.4 rounds to -0.0, which could print with a minus sign; it compares equal to 0, so a plain
    // 0.0 takes its place below.
    const double heel = std::isfinite(p) ? std::round(p) : 0.0;
    // Rounded first, then printed without decimals; -0 reads as 0.
    return eenheid("eenheid.procent", getal(heel == 0 ? 0.0 : heel, 0, taal), taal);
}

QString procentAfgerond(double p)
{
    return procentAfgerond(p, nu());
}

QString minuten(qint64 duur, const QString& taal)
{
    const qint64 m = std::max<qint64>(duur, 0);
    if (m < 60)
        return eenheid("eenheid.minuten", QString::number(m), taal);
    // 95 minutes fills in 1 and 35, 65 minutes 1 and 05.
    return Teksten::tekst(QStringLiteral("eenheid.uurMinuten"), taal)
        .replace(QLatin1String("{1}"), QString::number(m / 60))
        .replace(QLatin1String("{2}"), QStringLiteral("%1").arg(m % 60, 2, 10, QLatin1Char('0')));
}

QString minuten(qint64 m)
{
    return minuten(m, nu());
}

QString geleden(qint64 seconden, const QString& taal)
{
    const qint64 s = std::max<qint64>(seconden, 0);
    if (s < 60)
        return eenheid("eenheid.seconden", QString::number(s), taal);
    // Whole division drops the rest: 119 seconds is 1 minute.
    return minuten(s / 60, taal);
}

QString geleden(qint64 seconden)
{
    return geleden(seconden, nu());
}

QString klok(qint64 seconden, int minuutCijfers)
{
    const qint64 s = std::max<qint64>(seconden, 0);
    const auto twee = [](qint64 n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); };
    // 3725 gives 1, then 62 % 60 = 2, then 5: "1:02:05". The hours are not padded.
    if (s >= 3600)
        return QString::number(s / 3600) + u':' + twee((s / 60) % 60) + u':' + twee(s % 60);
    // At most 3599 gets here, "59:59". A width outside 1 to 2 is pulled into that range.
    return QStringLiteral("%1").arg(s / 60, std::clamp(minuutCijfers, 1, 2), 10, QLatin1Char('0')) + u':' + twee(s % 60);
}

QString datumKort(const QDate& dag, const QString& taal)
{
    return Teksten::getalLocale(taal).toString(dag, QLocale::ShortFormat);
}

QString datumTijdLang(const QDateTime& moment, const QString& taal)
{
    const QLocale l = Teksten::getalLocale(taal);
    return l.toString(moment.date(), QLocale::LongFormat) + QStringLiteral(", ")
           + l.toString(moment.time(), QLocale::ShortFormat);
}

} // namespace Maten
