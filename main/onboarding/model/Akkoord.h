#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>

// The record of accepted terms (akkoord.json) and the terms documents.
namespace Akkoord {

// True while no accepted version is at least the required one.
bool nodig();

// The accepted entries, oldest first; empty on any problem with the file.
QList<QMap<QString, QString>> lees();

// Appends an acceptance of that version; true when the version is on record afterwards.
bool bewaar(const QString& versie);

// Dotted version comparison: -1, 0 or 1.
int vergelijk(const QString& a, const QString& b);

// The resource name (without ".md") of the terms document for a language.
QString documentNaam(const QString& taal);

// The cleaned text of the terms document; empty when it cannot be read.
QString documentTekst(const QString& taal);
// The terms run to a few pages; a larger file in their place is not ours and reads as none.
inline constexpr qint64 maxDocument = 1024 * 1024;

// A terms document's bytes cleaned as documentTekst cleans them; empty unless UTF-8.
QString documentUit(const QByteArray& inhoud);

// The version a terms text declares.
QString versie(const QString& tekst);

// The acceptance file's path.
QString pad();

} // namespace Akkoord
