#pragma once

#include <QFileDialog>

// Every file dialog of the program: Qt's own, never the desktop's. The
// desktop's dialog (GTK, KDE or the portal) speaks the desktop's language;
// Qt's own is in the interface language through Qt's translations.
//
// A panel picks a place; it never manages the disk. None renames or deletes
// what it lists, and one that opens files creates no folder either: a save
// or folder panel may make a new folder, as the operator may want one there.
// This follows the mode the panel has when it shows.
namespace Bestandspaneel {

inline constexpr QFileDialog::Option eigen = QFileDialog::DontUseNativeDialog;

// A dialog to set up and open; the caller chooses mode, modality and lifetime.
QFileDialog* nieuw(QWidget* ouder, const QString& titel = {});

// The waiting forms; the empty text when nothing was chosen.
QString open(QWidget* ouder, const QString& titel, const QString& map, const QString& filter);
QString bewaar(QWidget* ouder, const QString& titel, const QString& pad);
QString map(QWidget* ouder, const QString& titel, const QString& start);

} // namespace Bestandspaneel
