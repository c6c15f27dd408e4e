#pragma once

#include <QList>
#include <QMap>
#include <QString>

#include <optional>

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

// Each loop device ("loop3") and the file it reads, from a folder laid out as
// /sys/block (loopN/loop/backing_file); devices that read no file are left out.
using Lussen = QMap<QString, QString>;
Lussen leesLussen(const QString& sysBlock = QStringLiteral("/sys/block"));
// The kernel writes one path there, at most a page; a larger or odd file is passed over.
inline constexpr qint64 maxAchterBestand = 4096;

// Whether the mount holding the path is a disk image: an iso9660 or udf file
// system, or a loop device reading an image file (.iso, .img, .dmg). A loop device
// alone says nothing: a snap's squashfs lies on one too.
bool isSchijfkopie(const QString& pad, const QString& mountinfo, const Lussen& lussen);

// What is judged: the AppImage file when the program runs as one (its own mount is a
// FUSE mount that says nothing), else the program's folder; links resolved.
QString eigenPad();

// Worked out once per run from eigenPad(), /proc/self/mountinfo and /sys/block.
bool vanSchijfkopie();

} // namespace AppPlek
