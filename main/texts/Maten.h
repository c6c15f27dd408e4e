#pragma once

#include <QDateTime>
#include <QString>

// Sizes, durations and shares as each interface language writes them: its
// decimal sign, and its unit words from the text table ("3,7 Go",
// "1 h 35 min"). The current language when none is given. Safe from any thread.
namespace Maten {

// A figure with a fixed number of decimals, without thousands grouping.
QString getal(double x, int decimalen, const QString& taal);
QString getal(double x, int decimalen);

// A figure that can be below zero, written with the minus sign (U+2212), not
// a hyphen: "−42,5". One that rounds to zero has no sign.
QString getalMetTeken(double x, int decimalen, const QString& taal);
QString getalMetTeken(double x, int decimalen);

// A level in decibels with one decimal, signed as getalMetTeken: "−42,5 dB".
QString decibel(double db, const QString& taal);
QString decibel(double db);

// Gigabytes with one decimal: "1,5 GB", "1,5 Go".
QString gigabytes(double gb, const QString& taal);
QString gigabytes(double gb);

// A size in megabytes: from 1024 MB on gigabytes with one decimal, below that
// whole megabytes ("512 MB", halves away from zero); not a number, or below
// zero, is 0 MB.
QString grootte(double mb, const QString& taal);
QString grootte(double mb);

// A whole percentage: "87%", "87 %".
QString procent(qint64 p, const QString& taal);
QString procent(qint64 p);

// A share as a whole percentage, rounded half away from zero; not a number is
// 0 %. Printed, never cast, so a runaway figure stays whole.
QString procentAfgerond(double p, const QString& taal);
QString procentAfgerond(double p);

// A duration in whole minutes: "35 min", "1 h 05 min", "1 h 05" (below zero
// is 0); the minutes of an hour with two digits.
QString minuten(qint64 duur, const QString& taal);
QString minuten(qint64 duur);

// How long ago, for a duration in seconds: below a minute in seconds ("5 s"),
// from then on in whole minutes as minuten writes them (below zero is 0).
QString geleden(qint64 seconden, const QString& taal);
QString geleden(qint64 seconden);

// A running time as a clock counts it: minutes and seconds ("2:05", with
// minuutCijfers 2 "02:05"), from an hour on "1:02:05". Below zero is 0.
QString klok(qint64 seconden, int minuutCijfers = 1);

// A date in the language's short form, from the locale data: "05.03.25",
// "3/5/25", "05-03-2025".
QString datumKort(const QDate& dag, const QString& taal);

// A date in the language's long form with the time of day in its short form:
// "woensdag 5 maart 2025, 15:07", "Wednesday, March 5, 2025, 3:07 PM".
QString datumTijdLang(const QDateTime& moment, const QString& taal);

} // namespace Maten
