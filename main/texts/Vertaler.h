#pragma once

#include <QString>

#include <optional>

// Carries English interface texts into the further interface languages (de,
// fr, es, it, pt) through the translation files in the bundle's resources
// (vertaling/<code>.json and vertaling/extra.json). Safe from any thread.
// Teksten looks its texts up through this; views take theirs from Teksten.
namespace Vertaler {

// The text in the given interface language, or the current one. Dutch, English,
// a code that is not offered, an empty text and a text without letters come
// back unchanged, and so does a text for which no translation is found.
QString vertaal(const QString& tekst, const QString& taal);
QString vertaal(const QString& tekst);

// A language's name by its code, as one of the further interface languages
// writes it (taalnamen.tsv); none for another language or a code not listed.
std::optional<QString> taalNaamVanCode(const QString& code, const QString& taal);

// Results remembered per language; past this many the language starts afresh.
inline constexpr qsizetype maxOnthouden = 10000;

// Tests only: how many results are remembered, and back to the state of a
// fresh process (files are read again).
qsizetype onthoudenVoorTest();
void herstelVoorTest();

} // namespace Vertaler
