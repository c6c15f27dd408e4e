#pragma once

#include <QString>

#include <optional>

// Why a vocabulary entry looks wrong. It only warns: nothing is blocked or changed.
namespace Woordenschat {

// In the order the rules are tried; the first that matches is the answer.
enum class Reden { ergLang, herhaling, vreemdeTekens, geenLetters, vooralCijfers, geenKlinkers };

// The reason the trimmed word looks suspicious, or none.
std::optional<Reden> verdachtReden(const QString& woord);

// A code point that is no letter, mark, ASCII digit, white space or one of ' ’ . -
bool heeftVreemdeTekens(const QString& tekst);
// Every code point a letter; true for the empty text.
bool alleenLetters(const QString& tekst);
// Only the letters, or only the ASCII digits, in their order.
QString letters(const QString& tekst);
QString cijfers(const QString& tekst);

} // namespace Woordenschat
