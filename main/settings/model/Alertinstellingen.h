#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>

#include <optional>

// The four alert settings of all keyword groups, read from the effective display
// settings and written one key at a time.
namespace Alertinstellingen {

// The intensity steps, lowest first; option ids are their positions "0"…"4".
const QList<double>& intensiteiten();
// The count options "1"…"4".
constexpr int maxAantalKeuze = 4;

// Anything but a Boolean counts as on.
bool geluid(const QJsonObject& weergave);
bool flits(const QJsonObject& weergave);
// The step nearest to the stored intensity, the lower one on a tie; 0.45 when no number.
int intensiteitStap(const QJsonObject& weergave);
// The count option equal to the stored count; none for any other value.
std::optional<int> aantalKeuze(const QJsonObject& weergave);

// What a chosen option id writes.
double intensiteitVoor(const QString& id);
int aantalVoor(const QString& id);

} // namespace Alertinstellingen
