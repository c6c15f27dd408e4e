#pragma once

#include <QDir>
#include <QStandardPaths>
#include <QString>

// The default showfiles folder, one rule for the screen and the engine alike, so
// that both name one folder. Header only: the engine builds without our libraries.
namespace Plekken {

// "Quillarn Showfiles" in the documents folder the desktop names, also when that
// folder is still missing (it is made with it): falling back to the home folder
// here would put the screen's folder beside the engine's.
inline QString standaardShowfiles()
{
    QString documenten = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (documenten.isEmpty())
        documenten = QDir::homePath() + QStringLiteral("/Documents");
    // tekst-vrij: the engine's folder too, so one name in every language
    return documenten + QStringLiteral("/Quillarn Showfiles");
}

} // namespace Plekken
