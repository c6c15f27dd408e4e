#pragma once

#include "core/Weergave.h"

#include <QString>
#include <QtGlobal>

#include <optional>

// The figures of the right panel as text. A value that is not a finite number,
// or lies beyond what a figure can sensibly hold, shows as onbekend.
namespace Opmaak {

inline const QString onbekend = QStringLiteral("\u2013");

// At least two digits: 7 gives "07", 12 gives "12".
QString tweeCijfers(qint64 n);
// Elapsed session seconds as minutes and seconds, both at least two digits
// ("00:00", "01:05"), from an hour on with the hours ("1:02:05"); below zero
// counts as zero.
QString duurTekst(qint64 seconden);
// Rounded half away from zero, as the language writes a percentage: 37.5
// gives "38%" ("38 %" in German).
QString procentTekst(double x);
// From 1024 MB on gigabytes with one decimal, below that whole megabytes, as
// the language writes them: "512 MB", "1,5 GB", "3,7 Go".
QString geheugenTekst(double mb);
// The charge cut to whole percent; with minutes left above 0 also the time
// left as the language writes it: "45m", "1h 35m", "1 h 35 min".
QString accuTekst(std::optional<double> minuten, double procent);
// Used and installed memory in GB as the language writes them:
// "12,3 / 16,0 GB".
QString geheugenPaar(double gebruiktMB, double totaalMB);

} // namespace Opmaak

// What the display settings say about the right panel: each key by its
// Boolean, anything else as the key's default (the getters of Weergave::Waarden).
struct PaneelKeuzes {
    bool sessie = true;
    bool duur = true;
    bool regels = true;
    bool woorden = true;
    bool systeem = false;
    bool systeemTotaal = false;
    bool treffers = false;
    bool notities = false;

    static PaneelKeuzes uit(const Weergave::Waarden& weergave);
    // During the tour's demonstration both lower sections show when neither is on.
    PaneelKeuzes metTour(bool voorbeeldMomenten) const;

    bool operator==(const PaneelKeuzes&) const = default;
};
