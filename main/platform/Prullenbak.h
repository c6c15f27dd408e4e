#pragma once

#include <QString>

namespace Prullenbak {

// Moves a file or folder to the desktop's trash; true when it went. A symbolic
// link goes as the link itself, wherever it points (Qt's own move judges the
// trash by the link's target and fails when that lies on another disk), so
// what it points at is never touched.
bool verplaats(const QString& pad);

} // namespace Prullenbak
