#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// The program's own preferences, apart from the engine's configuration and the
// screen store: small values under a key, in one file in the application folder.
namespace Voorkeuren {

std::optional<QByteArray> data(const QString& sleutel);
// False when the file could not be written.
bool zetData(const QString& sleutel, const QByteArray& waarde);

// Window frames and a few choices: a file far larger is not ours to copy on
// every change, and a value that would take it past this is not set.
inline constexpr qint64 maxBytes = 4 * 1024 * 1024;

} // namespace Voorkeuren
