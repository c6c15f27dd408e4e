#pragma once

#include <QLocale>
#include <QString>
#include <QStringList>

// The visible texts of the native screens, each key with a Dutch and an
// English text (teksten.tsv). Safe from any thread.
namespace Teksten {

// The text of the key in an interface language: "nl" Dutch, "en" English, an
// offered further language the key's own translation (English when it has
// none), any other code English, as the engine hears it (the same rule as
// getalLocale). A key that is not in the table gives the key itself.
// Placeholders come back untouched.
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

// Which form of a counted text the language takes for n: 0 the singular, 1
// the plural. French and Portuguese (the Brazilian rule, as the translations
// are) take the singular for 0 and 1, the other languages for 1 alone.
int vormVoor(qint64 n, const QString& taal);

// A counted text lists its forms with "|", singular first; one form alone
// serves every number. This gives the form the language takes for n with {1}
// the count as the language writes it (aantal). For a text already looked up;
// telling looks the key up first. The current language when none is given.
QString kiesVorm(const QString& vormen, qint64 n, const QString& taal);
QString kiesVorm(const QString& vormen, qint64 n);
QString telling(const QString& sleutel, qint64 n, const QString& taal);
QString telling(const char* sleutel, qint64 n);

// Names as one list the way the language joins them: "A, B and C", "A, B et
// C", "A, B y C". The current language when none is given.
QString lijst(const QStringList& namen, const QString& taal);
QString lijst(const QStringList& namen);

// The engine's own words, for a failure whose kind the program does not know:
// quoted and marked as the engine's, so they never read as the program's
// sentence, cleaned and isolated as to direction (VreemdeTekst::schoon). Only
// for words that VreemdeTekst::schoon leaves something of: the caller gives
// its own reason otherwise. The current language when none is given.
QString motorWoorden(const QString& woorden, const QString& taal);
QString motorWoorden(const QString& woorden);

} // namespace Teksten
