#pragma once

#include <QByteArray>
#include <QString>

class QTextDocument;
class QWidget;

// The program's own documents (terms, privacy statement, licences), each
// read-only in a window of its own, one window per file.
namespace Leesvenster {

// Shows the file in its window, or brings an open one to the front. A file that
// cannot be read as UTF-8, is no regular file or is past maxDocument shows
// nothing: false.
bool toon(const QString& titel, const QString& pad);

// Our documents hold a few pages; the licences of every part grow the most.
inline constexpr qint64 maxDocument = 4 * 1024 * 1024;

// The open window of that file, if any.
QWidget* venster(const QString& pad);

// Fills the document from the text: headings, bullets and bold; comments
// removed; everything else as written, one block per line.
void opmaakMarkdown(const QString& tekst, QTextDocument* doel);

// Window frames kept between runs (this window's and the main window's), by
// name, in a file of our own beside the store, read as the preferences are
// (bounded, never a pipe or a device); empty when none was kept.
QByteArray vensterStand(const QString& naam);
// A link in the file's place is moved aside before the save.
void bewaarVensterStand(const QString& naam, const QByteArray& vorm);

} // namespace Leesvenster
