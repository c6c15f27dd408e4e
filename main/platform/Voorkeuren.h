#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// The program's own preferences, apart from the engine's configuration and the
// screen store: small values under a key, in one file in the application folder.
// Another program may leave anything at such a file's place: it is read through
// the bounded reader into a copy of our own before it is parsed, so a pipe, a
// device or a file past maxBytes reads as holding nothing and is never opened.
namespace Voorkeuren {

std::optional<QByteArray> data(const QString& sleutel);
// The preferences' file.
QString pad();
// False when the file could not be written.
bool zetData(const QString& sleutel, const QByteArray& waarde);

// The same for another file of ours in this form (the window frames).
std::optional<QByteArray> dataIn(const QString& pad, const QString& sleutel);
bool zetDataIn(const QString& pad, const QString& sleutel, const QByteArray& waarde);

// Window frames and a few choices: a file far larger is not ours to copy on
// every change, and a value that would take it past this is not set.
inline constexpr qint64 maxBytes = 4 * 1024 * 1024;

} // namespace Voorkeuren
