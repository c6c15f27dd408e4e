#pragma once

#include <QString>

namespace Schrijfplek {

// Call before writing a file of ours. QSaveFile and QSettings follow a symbolic
// link and would write into whatever it points at; a link found at `pad` is
// renamed aside (the link itself, to "<name>.link-<time>") so a fresh file takes
// its place and the target stays untouched. True when the path is free to write.
bool maakVrij(const QString& pad);

} // namespace Schrijfplek
