#pragma once

#include <QString>

namespace Schrijfplek {

// Call before writing a file of ours. QSaveFile and QSettings follow a symbolic
// link and would write into whatever it points at; a link found at `pad` is
// renamed aside (the link itself, to "<name>.link-<time>") so a fresh file takes
// its place and the target stays untouched. True when the path is free to write.
bool maakVrij(const QString& pad);

// Writes a whole file of ours: its folder made, a link at the path moved aside,
// and the bytes replacing the old file only once all are written (a crash or a
// full disk leaves the previous file). True when the new file is in place.
bool schrijfHeel(const QString& pad, const QByteArray& bytes);

} // namespace Schrijfplek
