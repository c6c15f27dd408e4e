#pragma once

#include <QString>

// The app log quillarn.log: one timestamped line per event, never rotated.
namespace Meld {

// The log folder (Plekken::logMap()), the app log in it, and the application-support folder.
QString logMap();
QString logPad();
QString appMap();

// Appends "yyyy-MM-dd HH:mm:ss <bericht>\n". Callable from any thread; never fails loudly.
void schrijf(const QString& bericht);

// The open append descriptor of the log (the crash watcher opens it at launch);
// until then lines go to the log only when it already exists.
void gebruikDescriptor(int fd);

} // namespace Meld
