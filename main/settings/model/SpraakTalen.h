#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

// The spoken languages the engine's speech model knows, named in the interface
// language and sorted the Dutch way whatever that language is.
namespace SpraakTalen {

// The model's 100 codes, in its own order.
const QStringList& codes();
// A code's name in `taal` with its first letter upper-cased; the code itself when none is known.
QString taalNaam(const QString& code, const QString& taal);
// Dutch and English first, then the other 98 by name, named and sorted in
// `taal` (stable).
QList<QPair<QString, QString>> spraakTaalOpties(const QString& taal);

} // namespace SpraakTalen
