#pragma once

#include <QString>

// Carries English interface texts into the further interface languages.
namespace Vertaler {

// The text unchanged for Dutch, English or an empty text; otherwise its translation,
// or the text itself when no translation is known.
QString vertaal(const QString& engels);

} // namespace Vertaler
