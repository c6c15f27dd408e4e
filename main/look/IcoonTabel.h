#pragma once

#include <QHash>
#include <QString>

#include <optional>

// The drawings behind the screens' icon keys, all on one 24 × 24 grid. The
// texts carry "{KLEUR}" as their stroke (or fill) only to switch it on; the
// colour is given when drawing.
namespace IcoonTabel {

// Key to complete SVG text.
const QHash<QString, QString>& data();
const QHash<QString, QString>& extra();
// Key to path data, paths separated by "|".
const QHash<QString, QString>& web();

// Path data (split at "|", empty paths dropped) as a one-line stroked icon.
QString svg(const QString& paden, const QString& lijn = QStringLiteral("1.75"));

// The text of a key: data first, then extra, then web through the template.
std::optional<QString> tekst(const QString& sleutel);

} // namespace IcoonTabel
