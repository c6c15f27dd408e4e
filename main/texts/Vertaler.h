#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>

// Carries the interface texts into the further interface languages (de, fr,
// es, it, pt) through the translation files in the bundle's resources: per key
// of the text table (vertaling/<code>.tsv). Files keyed by English text
// (vertaling/<code>.json, extra.json), where a change brings them before
// tools/texts/vertaling-per-sleutel.py folds them in, serve keys without a
// row of their own. Safe from any thread. Teksten
// looks its texts up through this; views take theirs from Teksten.
namespace Vertaler {

// The translation of the table's key in the further language, or a null text
// when there is none (or the code is not a further language). Two keys with
// the same English each have their own.
QString vanSleutel(const QString& sleutel, const QString& taal);

// An English text in the given interface language, or the current one: for
// texts from outside the table, and English the keys of the table translate
// alike. Dutch, English, a code that is not offered, an empty text and a text
// without letters come back unchanged, and so does a text for which no
// translation is found.
QString vertaal(const QString& tekst, const QString& taal);
QString vertaal(const QString& tekst);

// A language's name by its code, as one of the further interface languages
// writes it (taalnamen.tsv); none for another language or a code not listed.
std::optional<QString> taalNaamVanCode(const QString& code, const QString& taal);

// A translation file larger than this is not read: the ones shipped hold about
// a hundred kilobytes.
inline constexpr qint64 maxBestand = 4 * 1024 * 1024;

// Results remembered per language; past this many the language starts afresh.
inline constexpr qsizetype maxOnthouden = 10000;

// Tests only: how many results are remembered, and back to the state of a
// fresh process (files are read again).
qsizetype onthoudenVoorTest();
void herstelVoorTest();

} // namespace Vertaler
