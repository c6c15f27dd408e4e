#pragma once

#include "core/Weergave.h"

#include <QList>
#include <QString>

#include <optional>

// The choices the keyword tab offers for the flash settings of all keyword
// groups: which one the display settings mark, and what each writes. (Sound
// and flash on or off are the settings' own: Weergave::Waarden::alarmGeluid
// and alarmFlits.)
namespace Alertinstellingen {

// The intensity steps, lowest first; option ids are their positions "0"…"4".
const QList<double>& intensiteiten();
// The count options "1"…"4".
constexpr int maxAantalKeuze = 4;

// The step nearest to the intensity (Weergave::Waarden::flitsSterkte), the lower one on a tie.
int intensiteitStap(const Weergave::Waarden& weergave);
// The count option equal to the stored count (a number, else 1); none for any other value.
std::optional<int> aantalKeuze(const Weergave::Waarden& weergave);

// What a chosen option id writes.
double intensiteitVoor(const QString& id);
int aantalVoor(const QString& id);

} // namespace Alertinstellingen
