#pragma once

#include "look/Palet.h"

#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QString>

#include <optional>

// How the display page shows and writes the display settings. Every reading
// takes the effective dictionary (stored values over the defaults), so a key
// stored with an odd type is shown by its rule and replaced by a proper value
// on the first click.
namespace WeergaveRegels {

// How a row reads its key.
enum class Lezing {
    keuze,         // the text when it is one; else nothing marked
    keuzeTerugval, // the same, with a fallback when missing or not a text
    keuzeNaToets,  // the fallback when the value reads as false; else as keuze
    tolerant,      // JavaScript's Boolean()
    streng,        // the Boolean when it is one; else on
};

// The rule a key of the display page is read by; keuze for keys it does not know.
Lezing lezing(const QString& sleutel);
// The fallback of a keuzeTerugval or keuzeNaToets key; empty for others.
QString terugval(const QString& sleutel);

// The option a segment marks for sleutel; none marks no option.
std::optional<QString> gekozen(const QJsonObject& effectief, const QString& sleutel);
// Whether a switch shows on for sleutel.
bool aan(const QJsonObject& effectief, const QString& sleutel);
// The strict flag: the stored Boolean, else true.
bool vlag(const QJsonObject& effectief, const QString& sleutel);

// The indicator style and the two densities as the channel and group tab marks them.
QString signaalStijl(const QJsonObject& effectief);
QString kanaalDichtheid(const QJsonObject& effectief);
// Unlike the sidebar, no fallback on the channel density.
QString groepDichtheid(const QJsonObject& effectief);

// One channel as the channel and group tab lists it.
struct KanaalRij {
    QString id;
    QString naam;
    QString kleur; // display form
    bool operator==(const KanaalRij&) const = default;
};
struct KanaalBron {
    QString id;
    QString naam;
    QString kleur;
};
// A name override wins even when empty; a colour override only when not empty.
QList<KanaalRij> kanaalRijen(const QList<KanaalBron>& kanalen, const QMap<QString, QString>& namen,
                             const QMap<QString, QString>& kleuren, bool licht = Palet::isLicht(),
                             bool cvd = Palet::isCvd());
// A colour text in the form the current look shows it; the text itself when it is none.
QString toonKleur(const QString& kleur, bool licht = Palet::isLicht(), bool cvd = Palet::isCvd());

// Whether the engine's configuration disagrees with the display setting on
// system figures: the value to send then, none when they agree. An engine
// that never named the key counts as off.
std::optional<bool> systeemStatsVerschil(const QJsonObject& effectief, const QJsonObject& motorConfig);

} // namespace WeergaveRegels
