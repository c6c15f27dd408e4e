#pragma once

#include <QKeySequence>
#include <QString>

// Key captions in the interface language, the way keyboards sold for it print
// the keys ("Strg+Umschalt+S", "Ctrl+Maj+S"). Qt writes its English names and
// this program loads no Qt translations, so one table of our own serves both
// our texts and Qt's own captions (a menu's shortcut column).
namespace ToetsNamen {

// A key or modifier by Qt's English name ("Shift", "Return") in a language; a
// name the table does not know stays as it is.
QString naam(const QString& qtNaam, const QString& taal);

// A key sequence in a language: the modifiers and the key joined by "+", as
// this platform writes them.
QString reeks(const QKeySequence& toetsen, const QString& taal);
QString reeks(const QKeySequence& toetsen);

// Lets Qt's own captions use the table, in the interface language of the moment.
void installeer();

} // namespace ToetsNamen
