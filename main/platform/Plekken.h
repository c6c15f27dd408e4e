#pragma once

#include <QString>

#include <optional>

// Every folder the program reads or writes comes from here, so tests can move
// them all at once by pointing HOME and the XDG variables elsewhere.
namespace Plekken {

// "~/Library/Application Support/Quillarn Chat" on macOS,
// "$XDG_DATA_HOME/Quillarn Chat" (default ~/.local/share) elsewhere.
QString appOndersteuning();

// "~/Library/Logs/Quillarn Native" on macOS,
// "$XDG_STATE_HOME/Quillarn Native" (default ~/.local/state) elsewhere.
QString logMap();

// The desktop and documents folders; the home folder when the desktop's own is missing.
QString bureaublad();
QString documenten();

// Where the web view keeps its website data per bundle identifier
// ("~/Library/WebKit" on macOS, "<application support>/WebKit" elsewhere).
QString webKitMap();

// Why the folder cannot be made or take a new file (a trial file made and
// removed again); none when it can.
std::optional<QString> nietSchrijfbaar(const QString& map);

// The user's home folder.
QString thuis();

} // namespace Plekken
