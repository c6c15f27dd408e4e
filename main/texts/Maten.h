#pragma once

#include <QString>

// Sizes, durations and shares as each interface language writes them: its
// decimal sign, and its unit words from the text table ("3,7 Go",
// "1 h 35 min"). The current language when none is given. Safe from any thread.
namespace Maten {

// A figure with a fixed number of decimals, without thousands grouping.
QString getal(double x, int decimalen, const QString& taal);
QString getal(double x, int decimalen);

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

// A duration in whole minutes: "35 min", "1 h 05 min", "1 h 05" (below zero
// is 0); the minutes of an hour with two digits.
QString minuten(qint64 duur, const QString& taal);
QString minuten(qint64 duur);

} // namespace Maten
