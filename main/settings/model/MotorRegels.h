#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <QStringList>

#include <optional>

// How the system page reads the engine's configuration and model status: which
// engine is in effect, what the status says of one engine, which engines offer
// a download, and the size of that download. Pure functions; they only read.
namespace MotorRegels {

inline const QString parakeet = QStringLiteral("parakeet_turbo");
inline const QString whisper = QStringLiteral("whisper_gpu");
inline const QString apple = QStringLiteral("apple");

// A JSON Boolean, or a number that is exactly 0 or 1; anything else is no Boolean.
std::optional<bool> alsBoolStrikt(const QJsonValue& waarde);
// A number as a double, a Boolean as 1 or 0; anything else is none.
std::optional<double> alsGetal(const QJsonValue& waarde);

// The engine in effect: `engine` when it is one of the three ids, else Parakeet.
QString huidigeEngine(const QJsonObject& config);
// The engine's entry; none when the status is absent, has no list, or one element is not an object.
std::optional<QJsonObject> engineInfo(const std::optional<QJsonObject>& status, const QString& id);
// An entry's `ready` and `available`, each read as alsBoolStrikt reads it (a
// Boolean, or exactly 0 or 1) wherever the page looks, so the card, the choice
// and the download rows never disagree about an engine; none when absent or
// when it is no Boolean.
std::optional<bool> klaarVan(const std::optional<QJsonObject>& entry);
std::optional<bool> beschikbaarVan(const std::optional<QJsonObject>& entry);
// Apple's recognition is on offer: its entry holds `available` as true.
bool appleBeschikbaar(const std::optional<QJsonObject>& status);
// False only when the engine's entry holds `ready` as false.
bool modelKlaar(const std::optional<QJsonObject>& status, const QString& id);
// The engines (never Apple) whose model is missing but can be fetched, in the card's order.
QStringList ontbrekendeModellen(const std::optional<QJsonObject>& status);
// The text key of a downloadable engine's label.
const char* labelSleutel(const QString& id);

// MB to fetch for an engine: its models' sizes, else its own, else 0.
double downloadMB(const std::optional<QJsonObject>& entry);
// "1,5 GB" from 1024 MB up, else whole MB ("600 MB"), as the interface language
// writes them; a non-finite or negative size counts as 0.
QString grootteTekst(double mb);
// The bar's fill as a fraction: 0…1, a non-finite figure as 0.
double balkDeel(double pct);

} // namespace MotorRegels
