#pragma once

#include <QString>

#include <functional>
#include <optional>

// A real full disk for a test: runs `werk` in a child process that mounts a
// memory disk of `kB` kilobytes on the folder `map`, in a mount namespace of
// its own, so nothing outside the child ever sees it. Needs root or
// unprivileged user namespaces. What `werk` returns (empty for all well), or
// none when the disk could not be made, with the reason in `waarom`.
std::optional<QString> opKleineSchijf(const QString& map, int kB, const std::function<QString()>& werk,
                                      QString* waarom = nullptr);

// Fills the disk of the folder up to its last byte with a file of that name.
bool vulSchijf(const QString& pad);
