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

// The table writes a shortcut with glyphs (⌘F, ⇧⌘G, ⌘⇧S, ⌘,) in every
// language: this gives the text with each such shortcut as this platform writes
// that key in the language ("Ctrl+F", "Strg+Umschalt+G"). Anything else stays
// as it is. tekst() does this already.
QString toetsenNatief(const QString& tekst, const QString& taal);
QString toetsenNatief(const QString& tekst);

// How an interface language writes numbers (decimal comma or point), without
// thousands grouping, a code not offered read as tekst reads it; the current
// language when none is given.
QLocale getalLocale(const QString& taal);
QLocale getalLocale();

// A count as the language writes it, grouped by thousands ("2 000" in French,
// "2.000" in Dutch); the current language when none is given.
QString aantal(qint64 n, const QString& taal);
QString aantal(qint64 n);

} // namespace Teksten
