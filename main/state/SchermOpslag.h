#pragma once

#include <QMap>
#include <QString>

#include <optional>

// The screen's own key-value store ("qn_" keys to texts) in scherm-opslag.json.
// This first form reads the file once and rewrites it whole on every change.
namespace SchermOpslag {

// The whole store; the file is read on the first call only.
QMap<QString, QString> laad();

// Stores a value under the key, or removes the key when there is none.
void zet(const QString& sleutel, const std::optional<QString>& waarde);

// Returns once every write so far has reached the file.
void bewaarNu();

// The store file's path.
QString pad();

// Tests only: forget the in-memory copy so the next laad() reads the file again.
void vergeetVoorTest();

} // namespace SchermOpslag
