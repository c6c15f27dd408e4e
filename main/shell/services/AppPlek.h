#pragma once

#include <QList>
#include <QString>

#include <optional>
#include <variant>

// Whether the program runs from a disk image: a mounted CD/DVD image, a UDF
// medium or a loop-mounted image file, where it should not stay.
namespace AppPlek {

// One line of a mount table (/proc/self/mountinfo), escapes undone.
struct Koppeling {
    QString punt;   // mount point
    QString soort;  // file-system type
    QString bron;   // mount source
    bool operator==(const Koppeling&) const = default;
};

// The mounts of a mountinfo text, in its order; lines that do not parse are left out.
QList<Koppeling> leesKoppelingen(const QString& mountinfo);

// The mount holding the absolute path: the longest mount point above it, the later
// one when two share a point (it lies on top).
std::optional<Koppeling> koppelingVan(const QString& pad, const QList<Koppeling>& koppelingen);

// Whether that mount is a disk image: iso9660, udf or a /dev/loop* source.
bool isSchijfkopie(const QString& pad, const QString& mountinfo);

// What is judged: the AppImage file when the program runs as one (its own mount is a
// FUSE mount that says nothing), else the program's folder; links resolved.
QString eigenPad();

// Worked out once per run from eigenPad() and /proc/self/mountinfo.
bool vanSchijfkopie();

} // namespace AppPlek

// Moving the program into an applications folder: not offered on this platform,
// where a package manager or the user's own choice decides where it lives.
namespace Verplaats {

struct Fout {
    QString tekst;
};

// Always false here: the disk-image notice shows no move button.
constexpr bool aangeboden = false;

// The new program path, or why it did not move; here always the latter.
std::variant<QString, Fout> naarProgrammas();

} // namespace Verplaats
