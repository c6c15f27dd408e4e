#pragma once

#include <QString>

// The visible texts of the native screens, each key with a Dutch and an
// English text (teksten.tsv). Safe from any thread.
namespace Teksten {

// "en" gives the English text, every other code the Dutch one; a key that is
// not in the table gives the key itself. Placeholders come back untouched.
QString tekst(const QString& sleutel, const QString& taal);

// The text of the key as the operator sees it now: Dutch or English by the
// interface language, the further languages translated from the English. On
// the main thread the read of the language is observed, so a view that looks a
// text up in its update shows the new text after a switch. Fill placeholders in
// the result.
QString tekst(const QString& sleutel);
QString tekst(const char* sleutel);

// The table writes a shortcut the Mac way (⌘F, ⇧⌘G, ⌘⇧S, ⌘,): this gives the
// text with each such shortcut in the platform's own notation of that key
// ("Ctrl+F", "Ctrl+Shift+G" here). Anything else in the text stays as it is;
// apply it after the text has been translated.
QString toetsenNatief(const QString& tekst);

} // namespace Teksten
