#pragma once

#include <QLocale>
#include <QString>

// The visible texts of the native screens, each key with a Dutch and an
// English text (teksten.tsv). Safe from any thread.
namespace Teksten {

// The text of the key in an interface language: "nl" Dutch, "en" English, an
// offered further language the translation of the English, any other code
// English, as the engine hears it (the same rule as getalLocale). A key that is
// not in the table gives the key itself. Placeholders come back untouched.
QString tekst(const QString& sleutel, const QString& taal);

// The text of the key in the interface language of now. On the main thread the
// read of the language is observed, so a view that looks a text up in its
// update shows the new text after a switch. Fill placeholders in the result.
QString tekst(const QString& sleutel);
QString tekst(const char* sleutel);

// The table writes a shortcut the Mac way (⌘F, ⇧⌘G, ⌘⇧S, ⌘,): this gives the
// text with each such shortcut in the platform's own notation of that key
// ("Ctrl+F", "Ctrl+Shift+G" here). Anything else in the text stays as it is;
// apply it after the text has been translated.
QString toetsenNatief(const QString& tekst);

// How an interface language writes numbers (decimal comma or point), without
// thousands grouping, a code not offered read as tekst reads it; the current
// language when none is given.
QLocale getalLocale(const QString& taal);
QLocale getalLocale();

} // namespace Teksten
