#pragma once

#include <QString>

// Qt's own texts (the buttons and labels of the dialogs Qt draws, a field's
// context menu) in the interface language, from the system's Qt translations.
// Loaded again whenever the language switches; key captions stay with
// ToetsNamen, so Qt's shortcut column and our texts name keys alike.
namespace QtTeksten {

// Once the application exists; again does nothing.
void installeer();

// The language whose Qt texts are loaded: empty while Qt speaks its English
// (English chosen, or no translation found for the language).
QString geladen();

} // namespace QtTeksten
