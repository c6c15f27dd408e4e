#pragma once

#include <QString>

// The visible texts of the native screens, each key with a Dutch and an
// English text (teksten.tsv). Safe from any thread.
namespace Teksten {

// "en" gives the English text, every other code the Dutch one; a key that is
// not in the table gives the key itself. Placeholders come back untouched.
QString tekst(const QString& sleutel, const QString& taal);

} // namespace Teksten
