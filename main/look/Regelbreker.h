#pragma once

#include <QFont>
#include <QList>
#include <QString>
#include <QStringList>

// Breaks texts into lines for a width, as a centred block of short texts
// (an empty state) shows them: at a word boundary where one fits, else
// inside the word. Every line takes at least one character, so a width too
// small for anything still ends.
namespace Regelbreker {

// One text's lines in a font (from Letter), trailing white space removed.
QStringList breek(const QString& tekst, const QFont& letter, qreal breedte);

struct Lijn {
    QString tekst;
    QFont letter;
};

// All lines of all texts in order, the first text at 13 points and, with
// klein, the later ones at 11; an empty text gives no line.
QList<Lijn> lijnen(const QStringList& teksten, bool klein, qreal breedte);

} // namespace Regelbreker
