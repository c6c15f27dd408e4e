#pragma once

#include "look/Palet.h"

#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QString>

#include <optional>

// The channel rows of the display page, and the engine's system figures held
// against the display setting. How the page's rows read their keys is the
// display settings' own (Weergave::Waarden::gekozen and aan).
namespace WeergaveRegels {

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
// system figures (gewenst: Weergave::Waarden::systeemStats): the value to send
// then, none when they agree. An engine that never named the key counts as off.
std::optional<bool> systeemStatsVerschil(bool gewenst, const QJsonObject& motorConfig);

} // namespace WeergaveRegels
