#pragma once

#include <QJsonValue>
#include <QMap>
#include <QString>

#include <optional>

// The web screen's local storage as WebKit left it on disk (one SQLite database
// per web origin), read without WebKit, and the JSON texts the stores hold.
// Every read gives an empty map when nothing could be read; nothing is reported.
namespace WebOpslag {

// The folder where WebKit keeps its website data per bundle identifier.
QString webkitMap();

// Every key of the identifier's local storage (the running application's when
// none is given), read in place and read-only.
QMap<QString, QString> lees(const std::optional<QString>& bundelId = std::nullopt);

// The same, read from a temporary copy of the database and its write-ahead log,
// so that another application's live files are never opened as a database.
QMap<QString, QString> leesKopie(const std::optional<QString>& bundelId = std::nullopt);

// The database of the identifier: the web screen's own origin when found,
// else the most recently written one; none when there is no database.
std::optional<QString> zoekDatabank(const std::optional<QString>& bundelId = std::nullopt);

// The rows of the database's ItemTable, values decoded from UTF-16LE, at most
// maxRijen + 1 of them (one past what the store takes shows there were too
// many). A database or log that is no regular file or larger than maxDatabank
// is not opened: it gives none.
QMap<QString, QString> leesDatabank(const QString& pad);
// WebKit keeps a page's local storage within a few megabytes.
inline constexpr qint64 maxDatabank = 32 * 1024 * 1024;
inline constexpr qsizetype maxRijen = 2'000;

// The web screen's qn_ keys. Its web view keeps local storage in a format we
// cannot read, so this reads our own mirror of those keys, which the web screen
// keeps; empty until it does, and for a file that is not such a mirror.
QMap<QString, QString> leesSpiegel();
// Replaces that mirror with the keys the web screen reported.
void schrijfSpiegel(const QMap<QString, QString>& sleutels);
// The mirror's file.
QString spiegelPad();

// The JSON object or array the text holds; none for anything else.
std::optional<QJsonValue> ontleed(const std::optional<QString>& tekst);
// The same for the text stored under the key.
std::optional<QJsonValue> ontleed(const QMap<QString, QString>& opslag, const QString& sleutel);

} // namespace WebOpslag
